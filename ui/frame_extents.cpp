#include "ui/frame_extents.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

namespace tintora::ui {

namespace {

// How long a window manager gets to answer the request; an answering one
// takes a round trip or two.
constexpr auto kAnswerTime = std::chrono::milliseconds(200);

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// The atoms of the given names, asked for together: one round trip to the
// server for all of them.
template <std::size_t Count>
std::array<xcb_atom_t, Count> atomsNamed(xcb_connection_t* connection, const std::array<std::string_view, Count>& names)
{
    std::array<xcb_intern_atom_cookie_t, Count> cookies{};
    for (std::size_t i = 0; i < Count; ++i) {
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<uint16_t>(names[i].size()), names[i].data());
    }
    std::array<xcb_atom_t, Count> atoms{};
    for (std::size_t i = 0; i < Count; ++i) {
        const ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr),
                                                          &std::free);
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return atoms;
}

xcb_get_property_cookie_t askForProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                         xcb_atom_t type, uint32_t count)
{
    return xcb_get_property(connection, 0, window, property, type, 0, count);
}

// Up to `count` 32-bit items of a window's property of the given type, from
// the answer to askForProperty.
template <typename Item>
std::vector<Item> propertyItems(xcb_connection_t* connection, xcb_get_property_cookie_t asked, xcb_atom_t type)
{
    const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, asked, nullptr),
                                                       &std::free);
    if (!reply || reply->format != 32 || reply->type != type) {
        return {};
    }
    const auto* items = static_cast<const Item*>(xcb_get_property_value(reply.get()));
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

struct WindowManagerAtoms {
    xcb_atom_t check;
    xcb_atom_t supported;
    xcb_atom_t request;
};

// A window manager is running and says it answers frame-extent requests:
// its check window names itself, and its supported list has the request.
// The root window's two properties are asked for together.
bool windowManagerAnswersRequests(xcb_connection_t* connection, xcb_window_t root, const WindowManagerAtoms& atoms)
{
    const auto askedCheck = askForProperty(connection, root, atoms.check, XCB_ATOM_WINDOW, 1);
    const auto askedSupported = askForProperty(connection, root, atoms.supported, XCB_ATOM_ATOM, 1024);
    const auto fromRoot = propertyItems<xcb_window_t>(connection, askedCheck, XCB_ATOM_WINDOW);
    const auto supported = propertyItems<xcb_atom_t>(connection, askedSupported, XCB_ATOM_ATOM);
    if (fromRoot.empty() || std::find(supported.begin(), supported.end(), atoms.request) == supported.end()) {
        return false;
    }
    return propertyItems<xcb_window_t>(connection,
                                       askForProperty(connection, fromRoot.front(), atoms.check, XCB_ATOM_WINDOW, 1),
                                       XCB_ATOM_WINDOW) == fromRoot;
}

} // namespace

std::optional<QMargins> frameExtentsBeforeMapping(QWindow& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Other platforms may offer the interface without a connection.
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (QGuiApplication::platformName() != QLatin1String("xcb") || connection == nullptr) {
        return std::nullopt;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto [check, supported, request, extents] = atomsNamed<4>(
        connection, {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"});
    if (!windowManagerAnswersRequests(connection, root, {check, supported, request})) {
        return std::nullopt;
    }

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    // The answer is a property on the window, left, right, top, bottom.
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
    do {
        const auto sides = propertyItems<uint32_t>(
            connection, askForProperty(connection, id, extents, XCB_ATOM_CARDINAL, 4), XCB_ATOM_CARDINAL);
        if (sides.size() == 4) {
            return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]), static_cast<int>(sides[1]),
                            static_cast<int>(sides[3]));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

} // namespace tintora::ui

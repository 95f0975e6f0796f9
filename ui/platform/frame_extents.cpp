#include "ui/platform/frame_extents.h"

#include "ui/platform/xcb_connection.h"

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

constexpr std::array<std::string_view, 4> kAtomNames = {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",
                                                        "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"};
// Where each name's atom stands in FrameExtentsQuery's list.
constexpr std::size_t kCheck = 0;
constexpr std::size_t kSupported = 1;
constexpr std::size_t kRequest = 2;
constexpr std::size_t kExtents = 3;

} // namespace

FrameExtentsQuery::FrameExtentsQuery() : m_connection(x11Connection())
{
    if (m_connection == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < kAtomNames.size(); ++i) {
        m_atomRequests[i] =
            xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(kAtomNames[i].size()), kAtomNames[i].data()).sequence;
    }
    xcb_flush(m_connection);
    m_stage = Stage::AtomsAsked;
}

FrameExtentsQuery::~FrameExtentsQuery()
{
    // Answers never read are dropped where they arrive.
    if (m_stage == Stage::AtomsAsked) {
        for (const uint32_t request : m_atomRequests) {
            xcb_discard_reply(m_connection, request);
        }
    } else if (m_stage == Stage::RootAsked) {
        for (const uint32_t request : m_rootRequests) {
            xcb_discard_reply(m_connection, request);
        }
    }
}

void FrameExtentsQuery::askWindowManager()
{
    if (m_stage != Stage::AtomsAsked) {
        return;
    }
    for (std::size_t i = 0; i < m_atoms.size(); ++i) {
        const ReplyPointer<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_connection, xcb_intern_atom_cookie_t{m_atomRequests[i]}, nullptr), &std::free);
        m_atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    const xcb_window_t root = rootOf(m_connection);
    m_rootRequests = {askForProperty(m_connection, root, m_atoms[kCheck], XCB_ATOM_WINDOW, 1).sequence,
                      askForProperty(m_connection, root, m_atoms[kSupported], XCB_ATOM_ATOM, 1024).sequence};
    xcb_flush(m_connection);
    m_stage = Stage::RootAsked;
}

uint32_t FrameExtentsQuery::extentsAtom() const
{
    return m_stage == Stage::RootAsked || m_stage == Stage::Done ? m_atoms[kExtents] : uint32_t{XCB_ATOM_NONE};
}

bool FrameExtentsQuery::windowManagerAnswersRequests()
{
    const auto fromRoot =
        propertyItems<xcb_window_t>(m_connection, xcb_get_property_cookie_t{m_rootRequests[0]}, XCB_ATOM_WINDOW);
    const auto supported =
        propertyItems<xcb_atom_t>(m_connection, xcb_get_property_cookie_t{m_rootRequests[1]}, XCB_ATOM_ATOM);
    if (fromRoot.empty() || std::find(supported.begin(), supported.end(), m_atoms[kRequest]) == supported.end()) {
        return false;
    }
    // The root names a check window and lists the request; a window manager
    // runs only if that window names itself too, which costs one round trip,
    // made only here.
    const auto fromCheckWindow = propertyItems<xcb_window_t>(
        m_connection, askForProperty(m_connection, fromRoot.front(), m_atoms[kCheck], XCB_ATOM_WINDOW, 1),
        XCB_ATOM_WINDOW);
    return fromCheckWindow == fromRoot;
}

std::optional<QMargins> FrameExtentsQuery::beforeMapping(QWindow& window)
{
    askWindowManager();
    if (m_stage != Stage::RootAsked) {
        return std::nullopt;
    }
    m_stage = Stage::Done;
    if (!windowManagerAnswersRequests()) {
        return std::nullopt;
    }

    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = m_atoms[kRequest];
    xcb_send_event(m_connection, 0, rootOf(m_connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(m_connection);

    // The answer is a property on the window, left, right, top, bottom.
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
    do {
        const auto sides = propertyItems<uint32_t>(
            m_connection, askForProperty(m_connection, id, m_atoms[kExtents], XCB_ATOM_CARDINAL, 4), XCB_ATOM_CARDINAL);
        if (sides.size() == 4) {
            // mutter 48 answers 0, 0, 0, 0: a client of its own
            // (mutter-x11-frames) draws its frames, and it learns a frame
            // only once that has framed the mapped window. Taken as a frame
            // not told in advance, so that the window is centred again
            // when the frame appears.
            if (sides[0] == 0 && sides[1] == 0 && sides[2] == 0 && sides[3] == 0) {
                return std::nullopt;
            }
            return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]), static_cast<int>(sides[1]),
                            static_cast<int>(sides[3]));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

} // namespace tintora::ui

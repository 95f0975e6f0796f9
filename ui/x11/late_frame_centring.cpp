#include "ui/x11/late_frame_centring.h"

#include "ui/x11/xcb_connection.h"
#include "ui/x11/xcb_properties.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>

namespace tintora::ui {

namespace {

// _NET_MOVERESIZE_WINDOW's first item: the gravity in its low byte, then
// which of x, y, width and height it sets, then who asks.
constexpr uint32_t kStaticGravity = XCB_GRAVITY_STATIC;
constexpr uint32_t kSetsX = 1U << 8;
constexpr uint32_t kSetsY = 1U << 9;
constexpr uint32_t kFromApplication = 1U << 12;

// Up to four 32-bit CARDINAL items of a window's property, or none.
std::vector<int> cardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    if (property == XCB_ATOM_NONE) {
        return {};
    }
    const auto items = propertyItems<uint32_t>(
        connection, askForProperty(connection, window, property, XCB_ATOM_CARDINAL, 4), XCB_ATOM_CARDINAL);
    return {items.begin(), items.end()};
}

// Asks for the client area at a device place; the frame's top left is
// where it would stand then. Without a manager the client is moved itself.
void askForPlace(xcb_connection_t* connection, const FramingManager* manager, xcb_window_t window, DevicePoint client,
                 DevicePoint frame)
{
    if (manager != nullptr && manager->moveResizeAtom != XCB_ATOM_NONE) {
        // Asked with the client's own place and static gravity, which every
        // manager takes as that place whatever gravity Qt set for the
        // window, and in device pixels, between those of Qt's own pixels.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = manager->moveResizeAtom;
        message.data.data32[0] = kStaticGravity | kSetsX | kSetsY | kFromApplication;
        message.data.data32[1] = static_cast<uint32_t>(client.x);
        message.data.data32[2] = static_cast<uint32_t>(client.y);
        xcb_send_event(connection, 0, rootOf(connection),
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
    } else {
        // The window was placed before it was made, so that Qt 6.4 gave it
        // north-west gravity: the place asked of a manager is the frame's
        // top left, and without one the client's.
        const DevicePoint asked = manager != nullptr ? frame : client;
        const std::array<uint32_t, 2> values{static_cast<uint32_t>(asked.x), static_cast<uint32_t>(asked.y)};
        xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values.data());
    }
    xcb_flush(connection);
}

} // namespace

std::optional<DevicePoint> clientPlaceOnServer(const QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr || !window.windowHandle()) {
        return std::nullopt;
    }
    const ReplyPointer<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(
            connection,
            xcb_translate_coordinates(connection, static_cast<xcb_window_t>(window.winId()), rootOf(connection), 0, 0),
            nullptr),
        &std::free);
    if (!place) {
        return std::nullopt;
    }
    return DevicePoint{place->dst_x, place->dst_y};
}

void moveClientTo(const QWidget& window, DevicePoint client, const std::optional<FramingManager>& manager)
{
    xcb_connection_t* connection = x11Connection();
    // A manager without _NET_MOVERESIZE_WINDOW takes a frame's place, which
    // is not known here; it keeps the frame where it stands.
    if (connection == nullptr || (manager && manager->moveResizeAtom == XCB_ATOM_NONE)) {
        return;
    }
    askForPlace(connection, manager ? &*manager : nullptr, static_cast<xcb_window_t>(window.winId()), client, client);
}

DeviceRect screenInDevicePixels(const QWidget& window)
{
    const qreal scale = window.devicePixelRatioF();
    const QRect screen = window.screen()->geometry();
    return {qRound(screen.x() * scale), qRound(screen.y() * scale), qRound(screen.width() * scale),
            qRound(screen.height() * scale)};
}

void LateFrameCentring::watch(QWidget& window, const FramingManager& manager)
{
    QCoreApplication::instance()->installNativeEventFilter(new LateFrameCentring(window, manager));
}

LateFrameCentring::LateFrameCentring(QWidget& window, const FramingManager& manager)
    : QObject(&window), m_window(window), m_manager(manager), m_windowId(static_cast<uint32_t>(window.winId()))
{
}

bool LateFrameCentring::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const auto type = event->response_type & 0x7f;
    // Whether the window is framed and its extents set is read from the
    // server's events alone: Qt calls the filter installed last first, so
    // this one sees what other clients make up before X11ClientGuard can drop
    // it. A ConfigureNotify only asks for another look at the window tree,
    // and window managers send it made up on purpose.
    const bool madeUp = (event->response_type & 0x80) != 0;
    if (madeUp && type != XCB_CONFIGURE_NOTIFY) {
        return false;
    }
    if (type == XCB_REPARENT_NOTIFY) {
        const auto* reparent = static_cast<const xcb_reparent_notify_event_t*>(message);
        if (reparent->window == m_windowId) {
            m_framed = reparent->parent != rootOf(m_manager.connection);
        }
    } else if (type == XCB_PROPERTY_NOTIFY) {
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window == m_windowId) {
            m_extentsSet =
                m_extentsSet || (change->atom == m_manager.extentsAtom && change->state == XCB_PROPERTY_NEW_VALUE);
        }
    } else if (type != XCB_CONFIGURE_NOTIFY ||
               static_cast<const xcb_configure_notify_event_t*>(message)->window != m_windowId) {
        return false;
    }
    if (m_framed && m_extentsSet && centreInFrame()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        deleteLater();
    }
    return false;
}

bool LateFrameCentring::centreInFrame()
{
    // The frame is measured on the window tree, the manager's frame window
    // being the root's child that holds the window: kwin 5.27 gives its
    // extents in unscaled pixels where X11 programs draw at their own scale,
    // and mutter's leave out the invisible borders around its frame.
    xcb_connection_t* connection = m_manager.connection;
    const xcb_window_t root = rootOf(connection);
    xcb_window_t frameWindow = m_windowId;
    for (;;) {
        const ReplyPointer<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, frameWindow), nullptr), &std::free);
        if (!tree) {
            return true;
        }
        if (tree->parent == root) {
            break;
        }
        frameWindow = tree->parent;
    }
    const auto clientAsked = xcb_get_geometry(connection, m_windowId);
    const auto frameAsked = xcb_get_geometry(connection, frameWindow);
    const auto offsetAsked = xcb_translate_coordinates(connection, m_windowId, frameWindow, 0, 0);
    const ReplyPointer<xcb_get_geometry_reply_t> client(xcb_get_geometry_reply(connection, clientAsked, nullptr),
                                                        &std::free);
    const ReplyPointer<xcb_get_geometry_reply_t> frame(xcb_get_geometry_reply(connection, frameAsked, nullptr),
                                                       &std::free);
    const ReplyPointer<xcb_translate_coordinates_reply_t> offset(
        xcb_translate_coordinates_reply(connection, offsetAsked, nullptr), &std::free);
    if (!client || !frame || !offset) {
        return true;
    }
    if (frame->width < client->width || frame->height < client->height) {
        return false;
    }
    // mutter 48's frames client first sets the extents to nothing, and
    // draws its frame window with invisible borders round the visible frame,
    // which it names on the frame window; mutter places the visible frame.
    const auto extents = cardinals(connection, m_windowId, m_manager.extentsAtom);
    if (extents.size() == 4 && std::all_of(extents.begin(), extents.end(), [](int side) { return side == 0; })) {
        return false;
    }
    auto invisible = frameWindow != m_windowId ? cardinals(connection, frameWindow, m_manager.invisibleBordersAtom)
                                               : std::vector<int>();
    if (invisible.size() != 4) {
        invisible = {0, 0, 0, 0};
    }
    const int left = offset->dst_x;
    const int top = offset->dst_y;
    FrameSides sides{left - invisible[0], top - invisible[2], frame->width - client->width - left - invisible[1],
                     frame->height - client->height - top - invisible[3]};
    // kwin 6 holds the window in a frame window of the window's own size and
    // draws the frame outside the X server's windows: the frame is the
    // extents (left, right, top, bottom).
    if (frame->width == client->width && frame->height == client->height && extents.size() == 4) {
        sides = {extents[0], extents[2], extents[1], extents[3]};
    }
    const DevicePoint place = centredClientPlace(
        {screenInDevicePixels(m_window),
         client->width,
         client->height,
         sides,
         m_window.devicePixelRatioF(),
         m_manager.rule});
    const DevicePoint standing{frame->x + left, frame->y + top};
    if (place != standing) {
        askForPlace(m_manager.connection, &m_manager, m_windowId, place, {place.x - sides.left, place.y - sides.top});
    }
    return true;
}

} // namespace tintora::ui

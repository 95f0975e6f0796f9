#include "ui/platform/late_frame_centring.h"

#include "ui/platform/frame_extents.h"
#include "ui/platform/kwin_x11_place.h"
#include "ui/platform/xcb_connection.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>

namespace tintora::ui {

std::optional<QPoint> centredFrameOnceFramed(const FramedWindow& window)
{
    if (window.frame.isNull()) {
        return std::nullopt;
    }
    const QSize frameSize = window.client.grownBy(window.frame);
    const QPoint centred(
        placeNearCentre(2 * window.screen.x() + window.screen.width() - frameSize.width(), window.scale),
        placeNearCentre(2 * window.screen.y() + window.screen.height() - frameSize.height(), window.scale));
    if (centred == window.placedFrame) {
        return std::nullopt;
    }
    return centred;
}

std::vector<uint32_t> LateFrameCentring::cardinals(uint32_t window, uint32_t atom) const
{
    if (atom == XCB_ATOM_NONE) {
        return {};
    }
    const ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(m_connection, xcb_get_property(m_connection, 0, window, atom, XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32) {
        return {};
    }
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

uint32_t LateFrameCentring::gtkFrameExtentsAtom()
{
    if (!m_gtkFrameExtentsAtom) {
        constexpr std::string_view name = "_GTK_FRAME_EXTENTS";
        const ReplyPointer<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_connection,
                                  xcb_intern_atom(m_connection, 1, static_cast<uint16_t>(name.size()), name.data()),
                                  nullptr),
            &std::free);
        m_gtkFrameExtentsAtom = reply ? reply->atom : static_cast<uint32_t>(XCB_ATOM_NONE);
    }
    return *m_gtkFrameExtentsAtom;
}

void LateFrameCentring::watch(QWidget& window, const FrameExtentsQuery& query)
{
    if (query.connection() != nullptr && query.extentsAtom() != XCB_ATOM_NONE) {
        QCoreApplication::instance()->installNativeEventFilter(
            new LateFrameCentring(window, query.connection(), query.extentsAtom()));
    }
}

LateFrameCentring::LateFrameCentring(QWidget& window, xcb_connection_t* connection, uint32_t extentsAtom)
    : QObject(&window), m_window(window), m_connection(connection),
      m_windowId(static_cast<uint32_t>(window.winId())), m_extentsAtom(extentsAtom),
      // Not framed yet, so that the window's place is its frame's.
      m_placedFrame(window.pos() * window.devicePixelRatioF())
{
}

bool LateFrameCentring::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const auto type = event->response_type & 0x7f;
    if (type == XCB_REPARENT_NOTIFY) {
        const auto* reparent = static_cast<const xcb_reparent_notify_event_t*>(message);
        if (reparent->window == m_windowId) {
            m_framed = reparent->parent != rootOf(m_connection);
        }
    } else if (type == XCB_PROPERTY_NOTIFY) {
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window == m_windowId) {
            m_extentsSet = m_extentsSet || (change->atom == m_extentsAtom && change->state == XCB_PROPERTY_NEW_VALUE);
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
    // extents in unscaled pixels where X11 programs draw at their own scale.
    const xcb_window_t root = rootOf(m_connection);
    xcb_window_t frameWindow = m_windowId;
    for (;;) {
        const ReplyPointer<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, frameWindow), nullptr), &std::free);
        if (!tree) {
            return true;
        }
        if (tree->parent == root) {
            break;
        }
        frameWindow = tree->parent;
    }
    const auto clientAsked = xcb_get_geometry(m_connection, m_windowId);
    const auto frameAsked = xcb_get_geometry(m_connection, frameWindow);
    const auto offsetAsked = xcb_translate_coordinates(m_connection, m_windowId, frameWindow, 0, 0);
    const ReplyPointer<xcb_get_geometry_reply_t> client(xcb_get_geometry_reply(m_connection, clientAsked, nullptr),
                                                        &std::free);
    const ReplyPointer<xcb_get_geometry_reply_t> frame(xcb_get_geometry_reply(m_connection, frameAsked, nullptr),
                                                       &std::free);
    const ReplyPointer<xcb_translate_coordinates_reply_t> offset(
        xcb_translate_coordinates_reply(m_connection, offsetAsked, nullptr), &std::free);
    if (!client || !frame || !offset) {
        return true;
    }
    if (frame->width < client->width || frame->height < client->height) {
        return false;
    }
    // mutter 48's frames client sets the window's extents to nothing first,
    // and draws its frame window with invisible borders around the visible
    // frame, which it names on the frame window (_GTK_FRAME_EXTENTS, left,
    // right, top, bottom); mutter places the visible frame.
    const auto extents = cardinals(m_windowId, m_extentsAtom);
    if (extents.size() == 4 && std::all_of(extents.begin(), extents.end(), [](uint32_t side) { return side == 0; })) {
        return false;
    }
    auto invisible = cardinals(frameWindow, gtkFrameExtentsAtom());
    if (frameWindow == m_windowId || invisible.size() != 4) {
        invisible = {0, 0, 0, 0};
    }
    int left = offset->dst_x - static_cast<int>(invisible[0]);
    int top = offset->dst_y - static_cast<int>(invisible[2]);
    frame->width = static_cast<uint16_t>(frame->width - invisible[0] - invisible[1]);
    frame->height = static_cast<uint16_t>(frame->height - invisible[2] - invisible[3]);
    // kwin 6 holds the window in a frame window of the window's own size and
    // draws the frame outside the X server's windows: the frame is the
    // extents (left, right, top, bottom).
    if (frame->width == client->width && frame->height == client->height && extents.size() == 4) {
        left = static_cast<int>(extents[0]);
        top = static_cast<int>(extents[2]);
        frame->width = static_cast<uint16_t>(client->width + extents[0] + extents[1]);
        frame->height = static_cast<uint16_t>(client->height + extents[2] + extents[3]);
    }
    const qreal scale = m_window.devicePixelRatioF();
    const QRect screen = m_window.screen()->geometry();
    const auto place = centredFrameOnceFramed(
        {QRect(screen.topLeft() * scale, screen.size() * scale), QSize(client->width, client->height),
         QMargins(left, top, frame->width - client->width - left, frame->height - client->height - top),
         m_placedFrame, scale});
    if (place) {
        // Asked in device pixels, as Qt 6.4 would ask for a frame's place
        // (with the window's north-west gravity, the frame's top left), but
        // at places between those of its own pixels, which it cannot ask for.
        const std::array<uint32_t, 2> values{static_cast<uint32_t>(place->x()), static_cast<uint32_t>(place->y())};
        xcb_configure_window(m_connection, m_windowId, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values.data());
        xcb_flush(m_connection);
    }
    return true;
}

} // namespace tintora::ui

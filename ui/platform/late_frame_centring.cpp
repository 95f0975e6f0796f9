#include "ui/platform/late_frame_centring.h"

#include "ui/platform/kwin_x11_place.h"
#include "ui/platform/xcb_connection.h"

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

namespace {

constexpr std::string_view kExtentsName = "_NET_FRAME_EXTENTS";

QPoint devicePoint(QPoint point, qreal scale)
{
    return {qRound(point.x() * scale), qRound(point.y() * scale)};
}

} // namespace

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

void LateFrameCentring::watch(QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (connection != nullptr) {
        QCoreApplication::instance()->installNativeEventFilter(new LateFrameCentring(window, connection));
    }
}

LateFrameCentring::LateFrameCentring(QWidget& window, xcb_connection_t* connection)
    : QObject(&window), m_window(window), m_connection(connection),
      m_windowId(static_cast<uint32_t>(window.winId())),
      m_atomRequest(
          xcb_intern_atom(connection, 0, static_cast<uint16_t>(kExtentsName.size()), kExtentsName.data()).sequence),
      // Not framed yet, so that the window's place is its frame's.
      m_placedFrame(devicePoint(window.pos(), window.devicePixelRatioF()))
{
    xcb_flush(connection);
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
            if (m_extentsAtom == 0) {
                const ReplyPointer<xcb_intern_atom_reply_t> reply(
                    xcb_intern_atom_reply(m_connection, xcb_intern_atom_cookie_t{m_atomRequest}, nullptr),
                    &std::free);
                m_extentsAtom = reply ? reply->atom : uint32_t{XCB_ATOM_NONE};
            }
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
    const int left = offset->dst_x;
    const int top = offset->dst_y;
    const qreal scale = m_window.devicePixelRatioF();
    const QRect screen = m_window.screen()->geometry();
    const auto place = centredFrameOnceFramed(
        {QRect(devicePoint(screen.topLeft(), scale), screen.size() * scale), QSize(client->width, client->height),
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

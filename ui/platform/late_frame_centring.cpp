#include "ui/platform/late_frame_centring.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace tintora::ui {

namespace {

constexpr std::string_view kExtentsName = "_NET_FRAME_EXTENTS";

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    return QGuiApplication::platformName() == QLatin1String("xcb") ? connection : nullptr;
}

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
    const QPoint centred = window.screen.topLeft() + QPoint((window.screen.width() - frameSize.width()) / 2,
                                                            (window.screen.height() - frameSize.height()) / 2);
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
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if (change->window != m_windowId) {
        return false;
    }
    if (m_extentsAtom == 0) {
        const ReplyPointer<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_connection, xcb_intern_atom_cookie_t{m_atomRequest}, nullptr), &std::free);
        m_extentsAtom = reply ? reply->atom : uint32_t{XCB_ATOM_NONE};
    }
    if (change->atom == m_extentsAtom && change->state == XCB_PROPERTY_NEW_VALUE) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        centreInFrame();
        deleteLater();
    }
    return false;
}

void LateFrameCentring::centreInFrame()
{
    const auto extentsAsked = xcb_get_property(m_connection, 0, m_windowId, m_extentsAtom, XCB_ATOM_CARDINAL, 0, 4);
    const auto sizeAsked = xcb_get_geometry(m_connection, m_windowId);
    const ReplyPointer<xcb_get_property_reply_t> extents(xcb_get_property_reply(m_connection, extentsAsked, nullptr),
                                                         &std::free);
    const ReplyPointer<xcb_get_geometry_reply_t> size(xcb_get_geometry_reply(m_connection, sizeAsked, nullptr),
                                                      &std::free);
    if (!extents || !size || extents->format != 32 || xcb_get_property_value_length(extents.get()) != 16) {
        return;
    }
    // Left, right, top, bottom.
    const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(extents.get()));
    const qreal scale = m_window.devicePixelRatioF();
    const QRect screen = m_window.screen()->geometry();
    const auto frame = centredFrameOnceFramed(
        {QRect(devicePoint(screen.topLeft(), scale), screen.size() * scale), QSize(size->width, size->height),
         QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]), static_cast<int>(sides[1]),
                  static_cast<int>(sides[3])),
         m_placedFrame});
    if (frame) {
        m_window.windowHandle()->setFramePosition(QPoint(qRound(frame->x() / scale), qRound(frame->y() / scale)));
    }
}

} // namespace tintora::ui

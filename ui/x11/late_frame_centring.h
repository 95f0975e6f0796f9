#pragma once

#include "ui/x11/window_manager.h"

#include <cstdint>
#include <optional>

#include <QAbstractNativeEventFilter>
#include <QObject>

class QWidget;

namespace tintora::ui {

// Centres a window once more, counting its frame, when an X11 window
// manager has put the window in its frame (Qt's xcb platform knows no frame
// before the window is mapped: frame_before_map in
// ui/qt_faults/qt_faults.json) and set the frame's extents on
// it. Driven by the manager's events alone (the reparenting, the extents'
// PropertyNotify, the window's ConfigureNotify), so that the window ends up
// in the same place however late the manager answers; it never waits. The
// extents appear as the manager takes the window on, before the window
// shows and so before the user can move it; only their first appearance
// moves the window, so a window the user has moved stays. Where no manager
// ever frames the window, it stays where its client area was centred.
// The screen that holds the window, in its device pixels.
DeviceRect screenInDevicePixels(const QWidget& window);

// Where the window's client area stands on the X server, in device pixels
// of the root; none where the window system is not X11.
std::optional<DevicePoint> clientPlaceOnServer(const QWidget& window);

// Asks for the window's client area at a device place, as the centring
// moves it; where a manager frames the window, through the manager.
void moveClientTo(const QWidget& window, DevicePoint client, const std::optional<FramingManager>& manager);

class LateFrameCentring : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // Watches the window, which must exist natively and be unmapped; ends
    // with the window or once it is centred in its frame.
    static void watch(QWidget& window, const FramingManager& manager);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    LateFrameCentring(QWidget& window, const FramingManager& manager);
    // False while the frame does not hold the window yet: kwin 5.27 may set
    // the extents on a window it takes on just after starting before it
    // has sized the frame, which it does next.
    bool centreInFrame();

    QWidget& m_window;
    FramingManager m_manager;
    uint32_t m_windowId;
    bool m_extentsSet = false;
    bool m_framed = false;
};

} // namespace tintora::ui

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;
struct xcb_connection_t;

namespace tintora::ui {

class FrameExtentsQuery;

// A window's client area and the frame that has just appeared around it, in
// the screen's device pixels, with the place the program gave the window.
struct FramedWindow {
    QRect screen;
    QSize client;
    QMargins frame;
    QPoint placedFrame; // the frame's top left as the program asked for it
    qreal scale = 1.0;  // device pixels to a pixel
};

// The frame's top left to move the framed window to so that it stands
// centred on its screen, or nothing where the window needs no move: no
// frame, or centred already. Up to a device pixel off the exact centre, so
// that kwin 5.27 puts it on the X server within a device pixel of the centre
// as well (kwinX11Place).
std::optional<QPoint> centredFrameOnceFramed(const FramedWindow& window);

// Centres a window once more, counting its frame, the moment an X11 window
// manager has put the window in its frame and first set the frame's
// extents on it: a manager that does not
// answer a request for the frame before mapping (kwin's and weston's for
// Xwayland), or answers it with no frame (mutter 48's), frames a window
// placed by its client area alone. The extents
// appear as the manager takes the window on, before the window shows and so
// before the user can move it; only their first appearance moves the
// window, so a window the user has moved stays. Does nothing on other
// window systems.
class LateFrameCentring : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // Watches the window, which must exist natively and be unmapped; ends
    // with the window.
    static void watch(QWidget& window, const FrameExtentsQuery& query);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    LateFrameCentring(QWidget& window, xcb_connection_t* connection, uint32_t extentsAtom);
    // False while the frame does not hold the window yet: kwin 5.27 may set
    // the extents on a window it takes on just after starting before it
    // has sized the frame, which it does next.
    bool centreInFrame();
    // The window's CARDINAL property, or nothing.
    std::vector<uint32_t> cardinals(uint32_t window, uint32_t atom) const;
    uint32_t gtkFrameExtentsAtom();

    QWidget& m_window;
    xcb_connection_t* m_connection;
    uint32_t m_windowId;
    uint32_t m_extentsAtom;
    bool m_extentsSet = false;
    bool m_framed = false;
    QPoint m_placedFrame;
    std::optional<uint32_t> m_gtkFrameExtentsAtom;
};

} // namespace tintora::ui

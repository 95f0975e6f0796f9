#pragma once

#include "ui/scaling/box_device_pixels.h"
#include "ui/widgets/sunken_box.h"

#include <optional>

#include <QColor>
#include <QImage>
#include <QPoint>

namespace tintora::ui {

// Draws a picture unscaled at the top-left of its inner area and reports presses and moves of the mouse in whole pixels of
// the inner area. On a scaled screen the box draws every device pixel itself
// and reports a press in the picture pixel that the device pixel under the
// pointer shows, by the device pixels it last drew: while the ratio changes
// under it, until it is drawn again, a press takes what the screen still
// shows. What a press or a move does is the binding's business.
class PaletteBox : public SelfPaintedBox {
    Q_OBJECT

public:
    explicit PaletteBox(QWidget* parent);

    // `background` fills whatever of the inner area the picture leaves.
    void showPicture(const QImage& picture, const QColor& background);

signals:
    void pressed(QPoint innerPixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void moved(QPoint innerPixel, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

protected:
    void paintInnerArea(QPainter& painter, const BoxDevicePixels& pixels, const QRect& inner) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint innerPixelUnder(const QMouseEvent& event) const;
    QImage innerAreaInDevicePixels(const BoxDevicePixels& pixels, const QRect& inner) const;

    QImage m_picture;
    QColor m_background;
    std::optional<BoxDevicePixels> m_drawn;
    // Whether the window system gives positions on the last buffer drawn
    // (Wayland), not on its own pixels at the window's ratio now (X11).
    bool m_positionsOnLastBuffer;
};

} // namespace tintora::ui

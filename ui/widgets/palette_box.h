#pragma once

#include "core/picture_box.h"
#include "ui/scaling/box_device_pixels.h"

#include <QFrame>
#include <QImage>

namespace tintora::ui {

// Draws a picture box's picture unscaled at the top-left of its inner area,
// inside a sunken 2-pixel edge, and reports the mouse to the model in whole
// pixels of the inner area. On a scaled screen the box draws every device
// pixel itself and reports a press in the picture pixel that the device pixel
// under the pointer shows. What a press or a move does is the model's.
class PaletteBox : public QFrame {
public:
    PaletteBox(const PictureBox& model, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    MouseEvent toModelEvent(const QMouseEvent& event, Qt::MouseButtons buttons) const;
    QImage innerAreaInDevicePixels(const BoxDevicePixels& pixels, const QRect& inner) const;

    const PictureBox& m_model;
    QImage m_image;
};

} // namespace tintora::ui

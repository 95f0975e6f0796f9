#pragma once

#include <QFrame>

class QPainter;

namespace tintora::ui {

class BoxDevicePixels;

// A box of the window inside its sunken edge, kPictureBoxEdge pixels wide on
// every side, with the colours of a sunken window panel: dark and shadow
// above and to the left, light and midlight below and to the right. The
// frame draws the edge of a box that leaves its painting to Qt; a box that
// paints its own device pixels draws it with paintEdge.
class SunkenBox : public QFrame {
    Q_OBJECT

public:
    explicit SunkenBox(QWidget* parent);

protected:
    // The edge in whole device pixels; the painter draws in device pixels
    // (BoxDevicePixels::paintInDevicePixels).
    void paintEdge(QPainter& painter, const BoxDevicePixels& pixels) const;
};

} // namespace tintora::ui

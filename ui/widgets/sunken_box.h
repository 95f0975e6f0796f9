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

// A sunken box that paints every device pixel of its place itself, edge and
// inner area by one rule, so that on a scaled screen no row or column
// between them is left to the window behind, and nothing behind the box is
// drawn first. It takes the focus by click and by key.
class SelfPaintedBox : public SunkenBox {
    Q_OBJECT

public:
    explicit SelfPaintedBox(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) final;
    // The inner area, `inner` in device pixels counted from the box's first
    // one; the painter draws in device pixels.
    virtual void paintInnerArea(QPainter& painter, const BoxDevicePixels& pixels, const QRect& inner) = 0;
};

} // namespace tintora::ui

#include "ui/widgets/preview_box.h"

#include "ui/scaling/box_device_pixels.h"

#include <QPainter>

namespace tintora::ui {

PreviewBox::PreviewBox(QWidget* parent) : SunkenBox(parent)
{
    // Every pixel is painted below, so nothing behind the box is drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void PreviewBox::showColour(const QColor& colour)
{
    m_colour = colour;
    update();
}

void PreviewBox::paintEvent(QPaintEvent* /*event*/)
{
    // Edge and fill in whole device pixels by one rule, so that on a scaled
    // screen no row or column between them is left to the window behind.
    const BoxDevicePixels pixels(*this);
    QPainter painter(this);
    pixels.paintInDevicePixels(painter);
    paintEdge(painter, pixels);
    painter.fillRect(pixels.deviceRect(contentsRect()), m_colour);
}

} // namespace tintora::ui

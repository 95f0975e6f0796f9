#include "ui/widgets/preview_box.h"

#include <QPainter>

namespace tintora::ui {

PreviewBox::PreviewBox(QWidget* parent) : SelfPaintedBox(parent) {}

void PreviewBox::showColour(const QColor& colour)
{
    m_colour = colour;
    update();
}

void PreviewBox::paintInnerArea(QPainter& painter, const BoxDevicePixels& /*pixels*/, const QRect& inner)
{
    painter.fillRect(inner, m_colour);
}

} // namespace tintora::ui

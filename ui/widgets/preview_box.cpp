#include "ui/widgets/preview_box.h"

#include <QAccessible>
#include <QPainter>

namespace tintora::ui {

PreviewBox::PreviewBox(QWidget* parent) : SelfPaintedBox(parent) {}

void PreviewBox::showColour(const QColor& colour)
{
    m_colour = colour;
    update();
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
}

void PreviewBox::paintInnerArea(QPainter& painter, const BoxDevicePixels& /*pixels*/, const QRect& inner)
{
    painter.fillRect(inner, m_colour);
}

} // namespace tintora::ui

#include "ui/widgets/preview_box.h"

#include "ui/scaling/box_device_pixels.h"
#include "ui/style/colours.h"
#include "ui/binding/model_link.h"

#include <QPainter>

namespace tintora::ui {

PreviewBox::PreviewBox(PictureBox& model, QWidget* parent) : QFrame(parent), m_model(model)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // Every pixel is painted below, so nothing behind the box is drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    showModelColour();
    new ModelLink(model, *this, [this] { showModelColour(); });
}

void PreviewBox::showModelColour()
{
    const QColor colour = colourOf(m_model.backColor(), palette());
    setAccessibleDescription(QStringLiteral("Red %1, green %2, blue %3").arg(colour.red()).arg(colour.green()).arg(colour.blue()));
    update();
}

void PreviewBox::paintEvent(QPaintEvent* /*event*/)
{
    // Edge and fill in whole device pixels by one rule, so that on a scaled
    // screen no row or column between them is left to the window behind.
    const BoxDevicePixels pixels(*this);
    QPainter painter(this);
    pixels.paintInDevicePixels(painter);
    paintSunkenEdge(painter, pixels, size(), palette());
    painter.fillRect(pixels.deviceRect(contentsRect()), colourOf(m_model.backColor(), palette()));
}

} // namespace tintora::ui

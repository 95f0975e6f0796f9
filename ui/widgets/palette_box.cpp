#include "ui/widgets/palette_box.h"

#include <vector>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace tintora::ui {

PaletteBox::PaletteBox(QWidget* parent)
    : SelfPaintedBox(parent), m_positionsOnLastBuffer(QGuiApplication::platformName().startsWith(u"wayland"))
{
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
}

void PaletteBox::showPicture(const QImage& picture, const QColor& background)
{
    m_picture = picture;
    m_background = background;
    update();
}

void PaletteBox::paintInnerArea(QPainter& painter, const BoxDevicePixels& pixels, const QRect& inner)
{
    m_drawn = pixels;
    // Drawn by hand rather than scaled by the painter, whose sampling at a
    // fractional scale is not the rule by which a press is read.
    const QRect pictureShown(QPoint(0, 0), inner.size());
    if (devicePixelRatioF() == 1.0 && m_picture.rect().contains(pictureShown)) {
        // A device pixel to each window pixel, and the picture covers the
        // inner area: by the rule the inner area shows the picture as it is
        // kept, so it is drawn from there, without building a copy at every
        // paint.
        painter.drawImage(inner.topLeft(), m_picture, pictureShown);
        return;
    }
    painter.drawImage(inner.topLeft(), innerAreaInDevicePixels(pixels, inner));
}

QImage PaletteBox::innerAreaInDevicePixels(const BoxDevicePixels& pixels, const QRect& inner) const
{
    // One picture pixel to one window pixel, however many device pixels that
    // is; the last row falls outside the inner area and is cut off.
    const QPoint pictureOrigin = contentsRect().topLeft();
    const QRgb background = m_background.rgb();
    QImage shown(inner.size(), QImage::Format_RGB32);
    std::vector<int32_t> columns(static_cast<std::size_t>(inner.width()));
    for (int32_t x = 0; x < inner.width(); ++x) {
        columns[static_cast<std::size_t>(x)] = pixels.boxColumnAt(inner.left() + x) - pictureOrigin.x();
    }
    for (int32_t y = 0; y < inner.height(); ++y) {
        const int32_t row = pixels.boxRowAt(inner.top() + y) - pictureOrigin.y();
        const bool rowInPicture = row >= 0 && row < m_picture.height();
        const auto* source = rowInPicture ? reinterpret_cast<const QRgb*>(m_picture.constScanLine(row)) : nullptr;
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int32_t x = 0; x < inner.width(); ++x) {
            const int32_t column = columns[static_cast<std::size_t>(x)];
            line[x] = rowInPicture && column >= 0 && column < m_picture.width() ? source[column] : background;
        }
    }
    return shown;
}

void PaletteBox::mousePressEvent(QMouseEvent* event)
{
    emit pressed(innerPixelUnder(*event), event->button(), event->modifiers());
}

void PaletteBox::mouseMoveEvent(QMouseEvent* event)
{
    emit moved(innerPixelUnder(*event), event->buttons(), event->modifiers());
}

QPoint PaletteBox::innerPixelUnder(const QMouseEvent& event) const
{
    // The pixel that the device pixel under the pointer shows, by the rule
    // the drawing follows, among the device pixels drawn last.
    const BoxDevicePixels drawn = m_drawn && m_drawn->placedAs(*this) ? *m_drawn : BoxDevicePixels(*this);
    if (m_positionsOnLastBuffer) {
        // A Wayland compositor gives positions in the window's own pixels
        // and shows the last buffer the window attached, stretched to a new
        // scale until another comes (Qt 6.4.2 makes none after an output's
        // rescale): a position falls on the device pixels of the scale that
        // buffer was drawn at, whatever ratio Qt reports now.
        return drawn.boxPixelUnder(event.scenePosition()) - contentsRect().topLeft();
    }
    // On X11 Qt gives the position at the window's ratio now, which the
    // device pixels drawn last may not have been laid out at yet.
    return drawn.boxPixelUnder(event.scenePosition(), devicePixelRatioF()) - contentsRect().topLeft();
}

} // namespace tintora::ui

#include "ui/widgets/palette_box.h"

#include "ui/style/colours.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include <QMouseEvent>
#include <QPainter>

namespace tintora::ui {

namespace {

// The event's buttons and modifier keys as the window's bits: for buttons 1
// left, 2 right, 4 middle; for keys 1 Shift, 2 Ctrl, 4 Alt.
template <typename Flags, typename Flag>
int16_t bitsOf(Flags held, std::initializer_list<std::pair<Flag, int16_t>> bits)
{
    int16_t result = 0;
    for (const auto& [flag, bit] : bits) {
        if (held.testFlag(flag)) {
            result = static_cast<int16_t>(result | bit);
        }
    }
    return result;
}

int16_t buttonBits(Qt::MouseButtons buttons)
{
    return bitsOf(buttons, {std::pair{Qt::LeftButton, int16_t{1}}, {Qt::RightButton, int16_t{2}},
                            {Qt::MiddleButton, int16_t{4}}});
}

int16_t modifierBits(Qt::KeyboardModifiers modifiers)
{
    return bitsOf(modifiers, {std::pair{Qt::ShiftModifier, int16_t{1}}, {Qt::ControlModifier, int16_t{2}},
                              {Qt::AltModifier, int16_t{4}}});
}

} // namespace

PaletteBox::PaletteBox(const PictureBox& model, QWidget* parent) : QFrame(parent), m_model(model)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // Every pixel is painted below, so nothing behind the box is drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    if (m_model.picture()) {
        // Shown from the model's own pixels, which are kept as a 32-bit RGB
        // image's and outlive the box: no converted copy to build or hold.
        const palette::Image& picture = *m_model.picture();
        m_image = QImage(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height,
                         picture.width * static_cast<int>(sizeof(uint32_t)), QImage::Format_RGB32);
    }
}

void PaletteBox::paintEvent(QPaintEvent* /*event*/)
{
    // Drawn by hand rather than scaled by the painter, whose sampling at a
    // fractional scale is not the rule by which a press is read.
    const BoxDevicePixels pixels(*this);
    QPainter painter(this);
    pixels.paintInDevicePixels(painter);
    paintSunkenEdge(painter, pixels, size(), palette());
    const QRect inner = pixels.deviceRect(contentsRect());
    const QRect pictureShown(QPoint(0, 0), inner.size());
    if (devicePixelRatioF() == 1.0 && m_image.rect().contains(pictureShown)) {
        // A device pixel to each window pixel, and the picture covers the
        // inner area: by the rule the inner area shows the picture as it is
        // kept, so it is drawn from there, without building a copy at every
        // paint.
        painter.drawImage(inner.topLeft(), m_image, pictureShown);
        return;
    }
    painter.drawImage(inner.topLeft(), innerAreaInDevicePixels(pixels, inner));
}

QImage PaletteBox::innerAreaInDevicePixels(const BoxDevicePixels& pixels, const QRect& inner) const
{
    // One picture pixel to one window pixel, however many device pixels that
    // is; the last row falls outside the inner area and is cut off.
    const QPoint pictureOrigin = contentsRect().topLeft();
    const QRgb background = colourOf(m_model.backColor(), palette()).rgb();
    QImage shown(inner.size(), QImage::Format_RGB32);
    std::vector<int32_t> columns(static_cast<std::size_t>(inner.width()));
    for (int32_t x = 0; x < inner.width(); ++x) {
        columns[static_cast<std::size_t>(x)] = pixels.boxColumnAt(inner.left() + x) - pictureOrigin.x();
    }
    for (int32_t y = 0; y < inner.height(); ++y) {
        const int32_t row = pixels.boxRowAt(inner.top() + y) - pictureOrigin.y();
        const bool rowInPicture = row >= 0 && row < m_image.height();
        const auto* source = rowInPicture ? reinterpret_cast<const QRgb*>(m_image.constScanLine(row)) : nullptr;
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int32_t x = 0; x < inner.width(); ++x) {
            const int32_t column = columns[static_cast<std::size_t>(x)];
            line[x] = rowInPicture && column >= 0 && column < m_image.width() ? source[column] : background;
        }
    }
    return shown;
}

void PaletteBox::mousePressEvent(QMouseEvent* event)
{
    m_model.userMouseDown(toModelEvent(*event, event->button()));
}

void PaletteBox::mouseMoveEvent(QMouseEvent* event)
{
    m_model.userMouseMove(toModelEvent(*event, event->buttons()));
}

MouseEvent PaletteBox::toModelEvent(const QMouseEvent& event, Qt::MouseButtons buttons) const
{
    // The pixel that the device pixel under the pointer shows, by the rule
    // the drawing follows.
    const QPoint inner = BoxDevicePixels(*this).boxPixelUnder(event.scenePosition()) - contentsRect().topLeft();
    return {buttonBits(buttons), modifierBits(event.modifiers()), static_cast<float>(inner.x()),
            static_cast<float>(inner.y())};
}

} // namespace tintora::ui

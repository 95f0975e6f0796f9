#include "ui/palette_box.h"

#include <cmath>
#include <initializer_list>
#include <utility>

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

PaletteBox::PaletteBox(const PictureBox& model, QWidget* parent) : QFrame(parent), model(model)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    if (model.picture()) {
        // Shown from the model's own pixels, which are kept as a 32-bit RGB
        // image's and outlive the box: no converted copy to build or hold.
        const palette::Image& picture = *model.picture();
        image = QImage(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height,
                       picture.width * static_cast<int>(sizeof(uint32_t)), QImage::Format_RGB32);
    }
}

void PaletteBox::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setClipRect(contentsRect());
        // One picture pixel to one device-independent pixel; the last row
        // falls outside the inner area and is cut off.
        painter.drawImage(QRect(contentsRect().topLeft(), image.size()), image);
    }
    QFrame::paintEvent(event);
}

void PaletteBox::mousePressEvent(QMouseEvent* event)
{
    model.userMouseDown(toModelEvent(*event, event->button()));
}

void PaletteBox::mouseMoveEvent(QMouseEvent* event)
{
    model.userMouseMove(toModelEvent(*event, event->buttons()));
}

MouseEvent PaletteBox::toModelEvent(const QMouseEvent& event, Qt::MouseButtons buttons) const
{
    // The window position is taken unrounded, so that on a scaled screen
    // every device pixel falls in the whole pixel it belongs to.
    const QPointF origin = QPointF(mapTo(window(), contentsRect().topLeft()));
    const QPointF inner = event.scenePosition() - origin;
    return {buttonBits(buttons), modifierBits(event.modifiers()), static_cast<float>(std::floor(inner.x())),
            static_cast<float>(std::floor(inner.y()))};
}

} // namespace tintora::ui

#include "ui/widgets/sunken_box.h"

#include "core/picture_geometry.h"
#include "ui/scaling/box_device_pixels.h"

#include <array>

#include <QPainter>
#include <QPalette>

namespace tintora::ui {

namespace {

// The edge's rings from the outside in, each a pixel wide.
struct Ring {
    QPalette::ColorRole aboveAndLeft;
    QPalette::ColorRole belowAndRight;
};
constexpr std::array<Ring, kPictureBoxEdge> kRings = {{
    {QPalette::Dark, QPalette::Light},
    {QPalette::Shadow, QPalette::Midlight},
}};
// The frame style below draws the same two rings for the boxes that leave
// their edge to Qt.
static_assert(kPictureBoxEdge == 2, "QFrame::WinPanel draws a sunken edge two pixels wide");

} // namespace

SunkenBox::SunkenBox(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
}

void SunkenBox::paintEdge(QPainter& painter, const BoxDevicePixels& pixels) const
{
    const int w = width();
    const int h = height();
    // Each ring's top row and left column stop short of its far corners,
    // where its bottom row and right column take over, as a sunken window
    // panel's lines meet.
    for (int i = 0; i < static_cast<int>(kRings.size()); ++i) {
        const Ring& ring = kRings[static_cast<std::size_t>(i)];
        const QColor aboveAndLeft = palette().color(ring.aboveAndLeft);
        const QColor belowAndRight = palette().color(ring.belowAndRight);
        painter.fillRect(pixels.deviceRect({i, i, w - 1 - 2 * i, 1}), aboveAndLeft);
        painter.fillRect(pixels.deviceRect({i, i, 1, h - 1 - 2 * i}), aboveAndLeft);
        painter.fillRect(pixels.deviceRect({i, h - 1 - i, w - 2 * i, 1}), belowAndRight);
        painter.fillRect(pixels.deviceRect({w - 1 - i, i, 1, h - 2 * i}), belowAndRight);
    }
}

SelfPaintedBox::SelfPaintedBox(QWidget* parent) : SunkenBox(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void SelfPaintedBox::paintEvent(QPaintEvent* /*event*/)
{
    const BoxDevicePixels pixels(*this);
    QPainter painter(this);
    pixels.paintInDevicePixels(painter);
    paintEdge(painter, pixels);
    paintInnerArea(painter, pixels, pixels.deviceRect(contentsRect()));
}

} // namespace tintora::ui

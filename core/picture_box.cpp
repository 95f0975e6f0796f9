#include "core/picture_box.h"

#include <cmath>
#include <utility>

namespace tintora {

PictureBox::PictureBox(InnerArea inner, PackedColour backColor, std::optional<palette::Image> picture,
                       MouseHandler mouseDown, MouseHandler mouseMove)
    : inner(inner), background(backColor), image(std::move(picture)), mouseDown(std::move(mouseDown)),
      mouseMove(std::move(mouseMove))
{
}

void PictureBox::setBackColor(PackedColour colour)
{
    background = colour;
    notifyObserver();
}

PackedColour PictureBox::point(float x, float y) const
{
    if (!insideInnerArea(x, y)) {
        return kNoColour;
    }
    const auto column = static_cast<int32_t>(std::floor(x));
    const auto row = static_cast<int32_t>(std::floor(y));
    if (image && column < image->width && row < image->height) {
        return image->pixel(column, row);
    }
    return background;
}

void PictureBox::userMouseDown(const MouseEvent& event) const
{
    if (mouseDown && insideInnerArea(event.x, event.y)) {
        mouseDown(event);
    }
}

void PictureBox::userMouseMove(const MouseEvent& event) const
{
    if (mouseMove) {
        mouseMove(event);
    }
}

bool PictureBox::insideInnerArea(float x, float y) const
{
    // Written so that a NaN falls outside.
    return x >= 0.0f && y >= 0.0f && x < static_cast<float>(inner.width) && y < static_cast<float>(inner.height);
}

} // namespace tintora

/*
 * Tells which colour a pixel shows and passes the user's mouse events to the handlers given at
 * construction. Both paths floor positions to whole pixels, so a handler can give its event's
 * position straight to point().
 */
#include "core/picture_box.h"

#include <cmath>
#include <utility>

namespace tintora {

PictureBox::PictureBox(InnerArea inner, PackedColour backColor, std::optional<palette::Image> picture,
                       MouseHandler mouseDown, MouseHandler mouseMove)
    : m_innerArea(inner), m_backColor(backColor), m_picture(std::move(picture)), m_mouseDown(std::move(mouseDown)),
      m_mouseMove(std::move(mouseMove))
{
}

void PictureBox::setBackColor(PackedColour colour)
{
    m_backColor = colour;
    notifyObservers();
}

PackedColour PictureBox::point(float x, float y) const
{
    // Must come before the casts: a NaN or a huge position has no int32_t value to convert to.
    if (!insideInnerArea(x, y)) {
        return kNoColour;
    }
    const auto column = static_cast<int32_t>(std::floor(x));
    const auto row = static_cast<int32_t>(std::floor(y));
    // Column and row are at least 0 by now, so only the upper bounds are tested; beyond a smaller
    // picture the background answers.
    if (m_picture && column < m_picture->width && row < m_picture->height) {
        return m_picture->pixel(column, row);
    }
    return m_backColor;
}

void PictureBox::userMouseDown(const MouseEvent& event) const
{
    // The position is tested before flooring: in a box 186 wide, 185.9 passes and arrives as 185.
    if (m_mouseDown && insideInnerArea(event.x, event.y)) {
        m_mouseDown(inWholePixels(event));
    }
}

void PictureBox::userMouseMove(const MouseEvent& event) const
{
    // Without a bounds test here, a handler must expect positions outside the area, such as -0.5
    // arriving as -1.
    if (m_mouseMove) {
        m_mouseMove(inWholePixels(event));
    }
}

MouseEvent PictureBox::inWholePixels(const MouseEvent& event)
{
    return {event.button, event.shift, std::floor(event.x), std::floor(event.y)};
}

bool PictureBox::insideInnerArea(float x, float y) const
{
    // Written so that a NaN falls outside.
    return x >= 0.0f && y >= 0.0f && x < static_cast<float>(m_innerArea.width) && y < static_cast<float>(m_innerArea.height);
}

} // namespace tintora

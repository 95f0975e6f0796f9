#pragma once

#include "core/observable.h"
#include "core/channels.h"
#include "core/picture_geometry.h"
#include "palette/palette_image.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace tintora {

// The bits of a mouse event's buttons and of its modifier keys: an event
// holds the sum of those that came with it.
namespace mouse {
inline constexpr int16_t kLeftButton = 1;
inline constexpr int16_t kRightButton = 2;
inline constexpr int16_t kMiddleButton = 4;
inline constexpr int16_t kShiftKey = 1;
inline constexpr int16_t kCtrlKey = 2;
inline constexpr int16_t kAltKey = 4;
} // namespace mouse

// Position of a mouse event in a picture box's inner area, with the buttons
// and modifier keys that came with it. The box's handlers receive whole
// pixels; the screen may report any position.
struct MouseEvent {
    int16_t button;
    int16_t shift;
    float x;
    float y;
};

// A picture box: shows a background colour, or a picture drawn unscaled from
// the top-left of its inner area, and reads back the colour of one shown
// pixel. Raises MouseDown and MouseMove; where it stands on screen is not its
// business.
class PictureBox : public Observable {
public:
    using MouseHandler = std::function<void(const MouseEvent&)>;

    PictureBox(InnerArea inner, PackedColour backColor, std::optional<palette::Image> picture = std::nullopt,
               MouseHandler mouseDown = {}, MouseHandler mouseMove = {});

    PackedColour backColor() const { return m_backColor; }
    void setBackColor(PackedColour colour);

    // The packed colour of the pixel shown at (x, y) of the inner area; -1
    // outside it. Each coordinate counts for the whole pixel it falls in.
    PackedColour point(float x, float y) const;

    const std::optional<palette::Image>& picture() const { return m_picture; }
    InnerArea innerArea() const { return m_innerArea; }

    // Each raises its event at the whole pixel the position falls in.
    // A press inside the inner area raises MouseDown; a press anywhere else,
    // the edge included, raises nothing.
    void userMouseDown(const MouseEvent& event) const;
    // Every move over the box, and while a button pressed inside is held,
    // every move outside it too.
    void userMouseMove(const MouseEvent& event) const;

private:
    bool insideInnerArea(float x, float y) const;
    static MouseEvent inWholePixels(const MouseEvent& event);

    InnerArea m_innerArea;
    PackedColour m_backColor;
    std::optional<palette::Image> m_picture;
    MouseHandler m_mouseDown;
    MouseHandler m_mouseMove;
};

} // namespace tintora

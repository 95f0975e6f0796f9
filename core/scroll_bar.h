#pragma once

#include "core/observable.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace tintora {

struct BarRange {
    int16_t minimum;
    int16_t maximum;

    bool contains(int32_t value) const { return value >= minimum && value <= maximum; }
    // The value inside the range nearest to the given one.
    int16_t held(int32_t value) const { return static_cast<int16_t>(std::clamp<int32_t>(value, minimum, maximum)); }
};

// A vertical scroll bar: holds a value inside its range and raises Change
// or Scroll for it. Setting a new value runs Change nested inside the
// setter, hidden or not; setting the value held runs nothing. Knows nothing
// about drawing.
class ScrollBar : public Observable {
public:
    using Handler = std::function<void()>;

    ScrollBar(BarRange range, int16_t largeStep, Handler change, Handler scroll);

    int16_t value() const { return m_value; }
    // A value outside the range is a programming error: it stops a debug
    // build and is held to the range in a release build.
    void setValue(int16_t value);

    bool visible() const { return m_visible; }
    void setVisible(bool visible);

    BarRange range() const { return m_range; }
    int16_t largeStep() const { return m_largeStep; }

    // The user's click, key or release of a dragged thumb: the value is
    // stored and Change raised, even when the value did not move.
    void userChange(int16_t value);
    // One step of a thumb drag: the value is stored and Scroll raised.
    void userScroll(int16_t value);

private:
    // A hidden bar takes no input from the user.
    void takeUserValue(int16_t value, const Handler& raised);

    BarRange m_range;
    int16_t m_largeStep;
    int16_t m_value = 0;
    bool m_visible = true;
    Handler m_change;
    Handler m_scroll;
};

} // namespace tintora

#include "core/scroll_bar.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace tintora {

ScrollBar::ScrollBar(BarRange range, int16_t largeStep, Handler change, Handler scroll)
    : limits(range), step(largeStep), current(heldInRange(0)), change(std::move(change)), scroll(std::move(scroll))
{
}

void ScrollBar::setValue(int16_t value)
{
    assert(limits.contains(value) && "a scroll bar value outside its range");
    value = heldInRange(value);
    if (value == current) {
        return;
    }
    current = value;
    notifyObserver();
    if (change) {
        change();
    }
}

void ScrollBar::setVisible(bool visible)
{
    shown = visible;
    notifyObserver();
}

void ScrollBar::userChange(int16_t value)
{
    if (!shown) {
        return;
    }
    current = heldInRange(value);
    if (change) {
        change();
    }
}

void ScrollBar::userScroll(int16_t value)
{
    if (!shown) {
        return;
    }
    current = heldInRange(value);
    if (scroll) {
        scroll();
    }
}

int16_t ScrollBar::heldInRange(int32_t value) const
{
    return static_cast<int16_t>(std::clamp<int32_t>(value, limits.minimum, limits.maximum));
}

} // namespace tintora

#include "core/scroll_bar.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace tintora {

ScrollBar::ScrollBar(BarRange range, int16_t largeStep, Handler change, Handler scroll)
    : m_range(range), m_largeStep(largeStep), m_value(heldInRange(0)), m_change(std::move(change)), m_scroll(std::move(scroll))
{
}

void ScrollBar::setValue(int16_t value)
{
    assert(m_range.contains(value) && "a scroll bar value outside its range");
    value = heldInRange(value);
    if (value == m_value) {
        return;
    }
    m_value = value;
    notifyObservers();
    if (m_change) {
        m_change();
    }
}

void ScrollBar::setVisible(bool visible)
{
    m_visible = visible;
    notifyObservers();
}

void ScrollBar::userChange(int16_t value)
{
    takeUserValue(value, m_change);
}

void ScrollBar::userScroll(int16_t value)
{
    takeUserValue(value, m_scroll);
}

void ScrollBar::takeUserValue(int16_t value, const Handler& raised)
{
    if (!m_visible) {
        return;
    }
    m_value = heldInRange(value);
    if (raised) {
        raised();
    }
}

int16_t ScrollBar::heldInRange(int32_t value) const
{
    return static_cast<int16_t>(std::clamp<int32_t>(value, m_range.minimum, m_range.maximum));
}

} // namespace tintora

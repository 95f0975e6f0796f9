/*
 * Keeps a value within its range and reports it by two routes: a program's setting tells the
 * observers and then runs the change handler, while the user's input runs only the handler for its
 * kind.
 */
#include "core/scroll_bar.h"

#include <cassert>
#include <utility>

namespace tintora {

// The starting value is 0 or the range's nearest end; it reads m_range, which is declared earlier
// and so is already set.
ScrollBar::ScrollBar(BarRange range, int16_t largeStep, Handler change, Handler scroll)
    : m_range(range), m_largeStep(largeStep), m_value(m_range.held(0)), m_change(std::move(change)), m_scroll(std::move(scroll))
{
}

void ScrollBar::setValue(int16_t value)
{
    assert(m_range.contains(value) && "a scroll bar value outside its range");
    value = m_range.held(value);
    if (value == m_value) {
        return;
    }
    // Stored before anyone is told, because the handlers read it back through value().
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
    m_value = m_range.held(value);
    if (raised) {
        raised();
    }
}

} // namespace tintora

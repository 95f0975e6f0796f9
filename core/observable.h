#pragma once

#include <functional>
#include <utility>

namespace tintora {

// Lets one observer, the screen binding, hear that a control's state was set
// by the program, so that it can show it at once. Input that the user made
// through the screen is not echoed back.
class Observable {
public:
    void setObserver(std::function<void()> observer) { m_observer = std::move(observer); }

protected:
    void notifyObserver() const
    {
        if (m_observer) {
            m_observer();
        }
    }

private:
    std::function<void()> m_observer;
};

} // namespace tintora

#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <utility>

namespace tintora {

// Lets any number of observers hear that a control's state was set by the
// program: the screen binding shows it, the screen-reader announcer listens
// for the colour and the mode. Input that the user made through the screen
// is not echoed back. Each observer hears for as long as it holds the
// Subscription that observe() gave it; observers may subscribe or leave
// while they are being told.
class Observable {
public:
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept { *this = std::move(other); }
        Subscription& operator=(Subscription&& other) noexcept
        {
            if (this != &other) {
                reset();
                m_source = std::exchange(other.m_source, nullptr);
                m_entry = other.m_entry;
            }
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { reset(); }

        // Stops hearing; nothing once stopped.
        void reset()
        {
            if (m_source != nullptr) {
                std::exchange(m_source, nullptr)->leave(m_entry);
            }
        }

    private:
        friend class Observable;
        using Entry = std::list<std::function<void()>>::iterator;
        Subscription(const Observable& source, Entry entry) : m_source(&source), m_entry(entry) {}

        const Observable* m_source = nullptr;
        Entry m_entry;
    };

    Observable() = default;
    // A control's observers are those of that control alone.
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    // Hearing changes the control in nothing, so a const control can be heard.
    [[nodiscard]] Subscription observe(std::function<void()> observer) const
    {
        m_observers.push_back(observer ? std::move(observer) : [] {});
        return Subscription(*this, std::prev(m_observers.end()));
    }

protected:
    ~Observable() = default;

    void notifyObservers() const
    {
        ++m_notifying;
        // The list only grows while it is walked, and a new observer hears
        // the next setting, not this one.
        const std::size_t count = m_observers.size();
        auto observer = m_observers.begin();
        for (std::size_t i = 0; i < count; ++i, ++observer) {
            if (*observer) {
                (*observer)();
            }
        }
        if (--m_notifying == 0 && m_left > 0) {
            m_observers.remove_if([](const std::function<void()>& left) { return !left; });
            m_left = 0;
        }
    }

private:
    void leave(Subscription::Entry entry) const
    {
        if (m_notifying > 0) {
            // Still walked: emptied now, taken out when the walk ends.
            *entry = nullptr;
            ++m_left;
        } else {
            m_observers.erase(entry);
        }
    }

    mutable std::list<std::function<void()>> m_observers;
    mutable int m_notifying = 0;
    mutable std::size_t m_left = 0;
};

} // namespace tintora

#pragma once

#include "core/text.h"

#include <functional>
#include <string_view>
#include <utility>

namespace tintora {

// A menu of the menu bar. Opening it runs nothing.
struct Menu {
    Text caption;
};

// An item of a menu, chosen by the user or by its keyboard shortcut; its
// captions never change while the program runs.
class MenuItem {
public:
    MenuItem(Text caption, std::string_view shortcut, std::function<void()> click)
        : m_caption(std::move(caption)), m_shortcut(shortcut), m_click(std::move(click))
    {
    }

    const Text& caption() const { return m_caption; }
    // Written the portable way, "Ctrl+C"; empty for none.
    std::string_view shortcut() const { return m_shortcut; }

    void userClick() const
    {
        if (m_click) {
            m_click();
        }
    }

private:
    Text m_caption;
    std::string_view m_shortcut;
    std::function<void()> m_click;
};

} // namespace tintora

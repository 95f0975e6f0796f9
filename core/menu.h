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
        : text(std::move(caption)), keys(shortcut), click(std::move(click))
    {
    }

    const Text& caption() const { return text; }
    // Written the portable way, "Ctrl+C"; empty for none.
    std::string_view shortcut() const { return keys; }

    void userClick() const
    {
        if (click) {
            click();
        }
    }

private:
    Text text;
    std::string_view keys;
    std::function<void()> click;
};

} // namespace tintora

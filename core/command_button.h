#pragma once

#include "core/observable.h"
#include "core/text.h"

#include <functional>
#include <utility>

namespace tintora {

// A push button: a caption that the program sets, and Click when chosen.
class CommandButton : public Observable {
public:
    CommandButton(Text caption, std::function<void()> click) : text(std::move(caption)), click(std::move(click)) {}

    const Text& caption() const { return text; }
    void setCaption(TextView caption)
    {
        text = Text(caption);
        notifyObserver();
    }

    void userClick() const
    {
        if (click) {
            click();
        }
    }

private:
    Text text;
    std::function<void()> click;
};

} // namespace tintora

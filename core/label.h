#pragma once

#include "core/observable.h"
#include "core/text.h"

#include <utility>

namespace tintora {

// A label: a caption that the program sets, shown or hidden. It raises nothing.
class Label : public Observable {
public:
    explicit Label(Text caption) : text(std::move(caption)) {}

    const Text& caption() const { return text; }
    void setCaption(TextView caption)
    {
        text = Text(caption);
        notifyObserver();
    }

    bool visible() const { return shown; }
    void setVisible(bool visible)
    {
        shown = visible;
        notifyObserver();
    }

private:
    Text text;
    bool shown = true;
};

} // namespace tintora

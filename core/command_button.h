#pragma once

#include "core/observable.h"
#include "core/text.h"

#include <functional>
#include <utility>

namespace tintora {

// A push button: a caption that the program sets, and Click when chosen.
class CommandButton : public Observable {
public:
    CommandButton(Text caption, std::function<void()> click) : m_caption(std::move(caption)), m_click(std::move(click)) {}

    const Text& caption() const { return m_caption; }
    void setCaption(TextView caption)
    {
        m_caption = Text(caption);
        notifyObservers();
    }

    void userClick() const
    {
        if (m_click) {
            m_click();
        }
    }

private:
    Text m_caption;
    std::function<void()> m_click;
};

} // namespace tintora

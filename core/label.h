#pragma once

#include "core/observable.h"
#include "core/text.h"

#include <utility>

namespace tintora {

// A label: a caption that the program sets, shown or hidden. It raises nothing.
class Label : public Observable {
public:
    explicit Label(Text caption) : m_caption(std::move(caption)) {}

    const Text& caption() const { return m_caption; }
    void setCaption(TextView caption)
    {
        m_caption = Text(caption);
        notifyObservers();
    }

    bool visible() const { return m_visible; }
    void setVisible(bool visible)
    {
        m_visible = visible;
        notifyObservers();
    }

private:
    Text m_caption;
    bool m_visible = true;
};

} // namespace tintora

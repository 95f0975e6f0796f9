#pragma once

#include "core/observable.h"
#include "core/text.h"

#include <utility>

namespace tintora {

// A single-line text box: holds the text last set or typed. Typing raises
// nothing; no length limit applies.
class TextBox : public Observable {
public:
    explicit TextBox(Text text) : m_text(std::move(text)) {}

    const Text& text() const { return m_text; }
    void setText(TextView text)
    {
        m_text = Text(text);
        notifyObservers();
    }

    // What the user typed, as the box now holds it. The screen already shows it.
    void userType(TextView text) { m_text = Text(text); }

private:
    Text m_text;
};

} // namespace tintora

#pragma once

#include <functional>

#include <QValidator>

namespace tintora::ui {

// Sees every text a text box is about to lay out before it does: what is
// set, typed, pasted or dropped (a validator that accepts everything, which
// QLineEdit asks before it lays the text out), and an input method's text
// being composed. Calls `beyond` for a text that holds a character
// `isKept` refuses.
class TypedTextWatch : public QValidator {
public:
    TypedTextWatch(std::function<bool(const QString&)> isKept, std::function<void()> beyond, QObject* parent);

    State validate(QString& text, int& position) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void look(const QString& text) const;

    std::function<bool(const QString&)> m_isKept;
    std::function<void()> m_beyond;
};

} // namespace tintora::ui

#include "ui/fonts/typed_text_watch.h"

#include <utility>

#include <QInputMethodEvent>

namespace tintora::ui {

TypedTextWatch::TypedTextWatch(std::function<bool(const QString&)> isKept, std::function<void()> beyond, QObject* parent)
    : QValidator(parent), m_isKept(std::move(isKept)), m_beyond(std::move(beyond))
{
}

QValidator::State TypedTextWatch::validate(QString& text, int& /*position*/) const
{
    look(text);
    return Acceptable;
}

bool TypedTextWatch::eventFilter(QObject* /*watched*/, QEvent* event)
{
    if (event->type() == QEvent::InputMethod) {
        // The text being composed is laid out without being validated.
        const auto* input = static_cast<const QInputMethodEvent*>(event);
        look(input->preeditString() + input->commitString());
    }
    return false;
}

void TypedTextWatch::look(const QString& text) const
{
    if (!m_isKept(text)) {
        m_beyond();
    }
}

} // namespace tintora::ui

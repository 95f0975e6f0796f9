#include "ui/text_box_widget.h"

#include "ui/colours.h"
#include "ui/qt_text.h"

#include <limits>

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

namespace tintora::ui {

TextBoxWidget::TextBoxWidget(TextBox& model, const QColor& tint, QWidget* parent)
    : QFrame(parent), model(model), edit(new QLineEdit(this))
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    QPalette tinted = palette();
    tinted.setColor(QPalette::Window, tint);
    tinted.setColor(QPalette::Base, tint);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        tinted.setColor(group, QPalette::Text, readableTextColour(tinted.color(group, QPalette::Text), tint));
    }
    setPalette(tinted);
    setAutoFillBackground(true);

    edit->setFrame(false);
    edit->setAlignment(Qt::AlignCenter);
    edit->setPalette(tinted);
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setTextMargins(0, 0, 0, 0);
    edit->setContentsMargins(0, 0, 0, 0);
    setFocusProxy(edit);
    edit->installEventFilter(this);

    showModelText();
    QObject::connect(edit, &QLineEdit::textEdited, this, [this](const QString& typed) { this->model.userType(toText(typed)); });
    model.setObserver([this] { showModelText(); });
}

void TextBoxWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    edit->setGeometry(contentsRect());
}

bool TextBoxWidget::eventFilter(QObject* watched, QEvent* event)
{
    // A line edit claims Ctrl+C even with nothing selected; without a
    // selection its claim is held back here, so the key reaches Copy Hex.
    if (watched == edit && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) && !edit->hasSelectedText()) {
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TextBoxWidget::showModelText()
{
    const QString text = toQString(model.text());
    if (edit->text() != text) {
        edit->setText(text);
    }
}

} // namespace tintora::ui

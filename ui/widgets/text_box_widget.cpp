#include "ui/widgets/text_box_widget.h"

#include "ui/style/colours.h"

#include <limits>

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

namespace tintora::ui {

TextBoxWidget::TextBoxWidget(const QColor& tint, Qt::Alignment alignment, QWidget* parent)
    : SunkenBox(parent), m_edit(new QLineEdit(this))
{
    QPalette tinted = palette();
    tinted.setColor(QPalette::Window, tint);
    tinted.setColor(QPalette::Base, tint);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        tinted.setColor(group, QPalette::Text, readableTextColour(tinted.color(group, QPalette::Text), tint));
    }
    setPalette(tinted);
    setAutoFillBackground(true);

    m_edit->setFrame(false);
    // The one line stands in the middle of the box's height.
    m_edit->setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    m_edit->setPalette(tinted);
    // The line fills its own place with the tint, so that a new text
    // repaints the line alone and not the box's fill behind it.
    m_edit->setAutoFillBackground(true);
    // QLineEdit cuts a text at 32767 characters unless told otherwise (Qt 6
    // as Qt 5); the box sets no limit of its own, and text that assistive
    // technology inserts meets the same rule as typing and pasting.
    m_edit->setMaxLength(std::numeric_limits<int>::max());
    m_edit->setTextMargins(0, 0, 0, 0);
    m_edit->setContentsMargins(0, 0, 0, 0);
    setFocusProxy(m_edit);
    m_edit->installEventFilter(this);

    connect(m_edit, &QLineEdit::textEdited, this, &TextBoxWidget::typed);
}

void TextBoxWidget::resizeEvent(QResizeEvent* event)
{
    SunkenBox::resizeEvent(event);
    m_edit->setGeometry(contentsRect());
}

bool TextBoxWidget::eventFilter(QObject* watched, QEvent* event)
{
    // A line edit claims Ctrl+C even with nothing selected; without a
    // selection its claim is held back here, so the key reaches Copy Hex.
    if (watched == m_edit && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) && !m_edit->hasSelectedText()) {
            return true;
        }
    }
    return SunkenBox::eventFilter(watched, event);
}

void TextBoxWidget::showText(const QString& text)
{
    if (m_edit->text() != text) {
        m_edit->setText(text);
    }
}

} // namespace tintora::ui

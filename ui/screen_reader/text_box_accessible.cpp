#include "ui/screen_reader/text_box_accessible.h"

#include "ui/screen_reader/text_segments.h"

#include <algorithm>

#include <QFontMetrics>
#include <QLineEdit>

namespace tintora::ui {

namespace {

constexpr int kEndOfText = -1;
constexpr int kCaret = -2;

QString segmentText(const QString& text, TextSegment segment, int* startOffset, int* endOffset)
{
    *startOffset = segment.start;
    *endOffset = segment.end;
    if (segment.start < 0) {
        return {};
    }
    return text.mid(segment.start, segment.end - segment.start);
}

} // namespace

TextBoxAccessible::TextBoxAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

QLineEdit* TextBoxAccessible::lineEdit() const
{
    return static_cast<QLineEdit*>(widget());
}

int TextBoxAccessible::resolved(int offset) const
{
    if (offset == kEndOfText) {
        return characterCount();
    }
    if (offset == kCaret) {
        return cursorPosition();
    }
    return offset;
}

QString TextBoxAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value) {
        return lineEdit()->text();
    }
    return QAccessibleWidget::text(kind);
}

void TextBoxAccessible::setText(QAccessible::Text kind, const QString& text)
{
    if (kind == QAccessible::Value) {
        typeOver(0, characterCount(), text);
        return;
    }
    QAccessibleWidget::setText(kind, text);
}

QAccessible::State TextBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !lineEdit()->isReadOnly();
    state.readOnly = lineEdit()->isReadOnly();
    state.selectableText = true;
    return state;
}

void* TextBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

void TextBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText()) {
        *startOffset = *endOffset = cursorPosition();
        return;
    }
    *startOffset = lineEdit()->selectionStart();
    *endOffset = lineEdit()->selectionEnd();
}

int TextBoxAccessible::selectionCount() const
{
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

void TextBoxAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void TextBoxAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) {
        lineEdit()->deselect();
    }
}

void TextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0) {
        return;
    }
    const int length = characterCount();
    const int start = std::clamp(resolved(startOffset), 0, length);
    const int end = std::clamp(resolved(endOffset), 0, length);
    lineEdit()->setSelection(start, end - start);
}

int TextBoxAccessible::cursorPosition() const
{
    return lineEdit()->cursorPosition();
}

void TextBoxAccessible::setCursorPosition(int position)
{
    lineEdit()->setCursorPosition(std::clamp(resolved(position), 0, characterCount()));
}

QString TextBoxAccessible::text(int startOffset, int endOffset) const
{
    const int length = characterCount();
    const int start = std::clamp(resolved(startOffset), 0, length);
    const int end = std::clamp(resolved(endOffset), 0, length);
    if (end <= start) {
        return {};
    }
    return lineEdit()->text().mid(start, end - start);
}

QString TextBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                            int* endOffset) const
{
    const QString all = lineEdit()->text();
    return segmentText(all, TextSegments(all).before(resolved(offset), boundaryType), startOffset, endOffset);
}

QString TextBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                           int* endOffset) const
{
    const QString all = lineEdit()->text();
    return segmentText(all, TextSegments(all).after(resolved(offset), boundaryType), startOffset, endOffset);
}

QString TextBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                        int* endOffset) const
{
    const QString all = lineEdit()->text();
    return segmentText(all, TextSegments(all).at(resolved(offset), boundaryType), startOffset, endOffset);
}

int TextBoxAccessible::characterCount() const
{
    return static_cast<int>(lineEdit()->text().size());
}

QRect TextBoxAccessible::characterRect(int offset) const
{
    // The line edit keeps its text layout to itself; this lays the text out
    // the same way (one line, centred, unscrolled), close enough for a
    // magnifier to follow the caret.
    const QString all = lineEdit()->text();
    const int at = resolved(offset);
    if (at < 0 || at > all.size()) {
        return {};
    }
    const QFontMetrics metrics(lineEdit()->font());
    const QRect area = lineEdit()->contentsRect();
    const int textWidth = metrics.horizontalAdvance(all);
    const int left = area.left() + std::max(0, (area.width() - textWidth) / 2);
    const int x = left + metrics.horizontalAdvance(all.left(at));
    const int width = at < all.size() ? metrics.horizontalAdvance(all.mid(at, 1)) : 1;
    const int top = area.top() + (area.height() - metrics.height()) / 2;
    return {lineEdit()->mapToGlobal(QPoint(x, top)), QSize(width, metrics.height())};
}

int TextBoxAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = lineEdit()->mapFromGlobal(point);
    if (!lineEdit()->rect().contains(local)) {
        return -1;
    }
    return lineEdit()->cursorPositionAt(local);
}

void TextBoxAccessible::scrollToSubstring(int, int)
{
    // The box shows its whole text; there is nothing to scroll.
}

QString TextBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // The text has one look throughout: one run covers all of it, so that a
    // reader that reads run by run reads every character.
    const int length = characterCount();
    const int at = resolved(offset);
    if (at < 0 || at > length) {
        *startOffset = *endOffset = -1;
    } else {
        *startOffset = 0;
        *endOffset = length;
    }
    return {};
}

void TextBoxAccessible::deleteText(int startOffset, int endOffset)
{
    typeOver(startOffset, endOffset, {});
}

void TextBoxAccessible::insertText(int offset, const QString& text)
{
    typeOver(offset, offset, text);
}

void TextBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    typeOver(startOffset, endOffset, text);
}

void TextBoxAccessible::typeOver(int startOffset, int endOffset, const QString& text)
{
    const int length = characterCount();
    const int start = std::clamp(resolved(startOffset), 0, length);
    const int end = std::clamp(resolved(endOffset), start, length);
    // Selecting and inserting is what typing does, so the box hears it as
    // the user's edit.
    lineEdit()->setSelection(start, end - start);
    if (text.isEmpty()) {
        if (end > start) {
            lineEdit()->del();
        }
    } else {
        lineEdit()->insert(text);
    }
}

} // namespace tintora::ui

#pragma once

#include <QAccessibleWidget>

class QLineEdit;

namespace tintora::ui {

// line_edit_text_interface (ui/qt_faults/qt_faults.json), in the process:
// the text interface that Qt 6.4 gives a QLineEdit spins for ever on some
// text queries at some offsets, the end of the text above all (still in
// 6.8.2: the word at offset -1 of a box is never answered). This is what a screen reader sees of a text box's line
// edit instead: every query, at any offset and by any boundary, is answered
// at once, with one attribute run over the whole text. Edits that assistive
// technology makes reach the box as the user's typing. It never moves the
// caret or the selection unless asked to. (The text calls that Qt 6.4's
// AT-SPI bridge itself cannot bound are atspi_guard/bus_text_calls.h.)
class TextBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit TextBoxAccessible(QLineEdit* edit);

    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* lineEdit() const;
    // Qt's convention: -1 stands for the end of the text, -2 for the caret.
    int resolved(int offset) const;
    void typeOver(int startOffset, int endOffset, const QString& text);
};

} // namespace tintora::ui

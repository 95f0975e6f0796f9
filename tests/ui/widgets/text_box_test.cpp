/*
 * Drives real key presses through a text box and checks where the text ends up: in the form's
 * model, and from there in the hex code that the copy action puts on the clipboard.
 */
#include "tintora_testing/window_fixture.h"
#include "ui/widgets/text_box_widget.h"

#include <QClipboard>
#include <QLineEdit>

namespace tintora::testing {
namespace {

using TextBoxes = WindowWithClipboardTest;

TEST_F(TextBoxes, TypingReachesTheModelAndRunsNothing)
{
    QLineEdit* edit = control<ui::TextBoxWidget>(&Form1::Text5)->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "zz9");
    EXPECT_EQ(form->Text5.text(), u"zz9");
    EXPECT_EQ(form->Label3.caption(), u"Color #0");
    // Text5 supplies the middle part, between "00" and "00", and goes in exactly as typed.
    window.action(&Form1::onCopyHex)->trigger();
    EXPECT_EQ(clipboardText(), QStringLiteral("#00zz900"));
}

TEST_F(TextBoxes, CtrlCInATextBoxCopiesItsSelectionAndOtherwiseRunsCopyHex)
{
    QLineEdit* edit = control<ui::TextBoxWidget>(&Form1::Text5)->lineEdit();
    edit->setFocus();
    // Clears any selection and appends, so "00" becomes "007" and Ctrl+C finds nothing selected to
    // copy.
    edit->end(false);
    QTest::keyClicks(edit, "7");
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), QStringLiteral("#0000700"));
    EXPECT_EQ(form->Text5.text(), u"007");

    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), QStringLiteral("007"));
}

} // namespace
} // namespace tintora::testing

#include "tintora_testing/window_fixture.h"
#include "ui/binding/qt_text.h"

#include <QAccessible>
#include <QLineEdit>

#include <climits>
#include <vector>

namespace tintora::testing {
namespace {

using TextBoxAccessibility = WindowTest;

struct Answer {
    QString text;
    int start;
    int end;
};

enum class Query { At, Before, After };

Answer ask(QAccessibleTextInterface& reader, Query query, int offset, QAccessible::TextBoundaryType boundary)
{
    Answer answer{{}, -7, -7};
    switch (query) {
    case Query::At:
        answer.text = reader.textAtOffset(offset, boundary, &answer.start, &answer.end);
        break;
    case Query::Before:
        answer.text = reader.textBeforeOffset(offset, boundary, &answer.start, &answer.end);
        break;
    case Query::After:
        answer.text = reader.textAfterOffset(offset, boundary, &answer.start, &answer.end);
        break;
    }
    return answer;
}

const QAccessible::TextBoundaryType kBoundaries[] = {
    QAccessible::CharBoundary,     QAccessible::WordBoundary,      QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary,     QAccessible::NoBoundary,
};

QString longText()
{
    QString text;
    for (int i = 0; i < 120; ++i) {
        text += QStringLiteral("word%1, and more. ").arg(i);
    }
    return text;
}

// Every text a box can come to hold: what the model writes, what a user
// may type or paste.
std::vector<QString> boxTexts()
{
    return {
        QStringLiteral("00"),
        QStringLiteral("0B"),
        QStringLiteral("251"),
        QStringLiteral("7"),
        QString(),
        QStringLiteral("  12 ab, cd. Ef!  gh?  "),
        QStringLiteral("...,;"),
        QStringLiteral("Grün é \u4E2D\u6587 \U0001F600 e\u0301"),
        QStringLiteral("a\tb\x01" "c\x7F" "d"),
        longText(),
    };
}

class Box {
public:
    Box(QWidget* control, const QString& text) : edit(control->findChild<QLineEdit*>())
    {
        edit->setText(text);
        reader = QAccessible::queryAccessibleInterface(edit);
    }

    QLineEdit* edit;
    QAccessibleInterface* reader;
};

// The freeze: Qt's own text interface for line edits spins for ever on
// some of these queries, the end of the text above all.
TEST_F(TextBoxAccessibility, EveryQueryAtEveryOffsetIsAnsweredWithAPieceOfTheText)
{
    for (const QString& text : boxTexts()) {
        Box box(control(&Form1::Text3), text);
        ASSERT_NE(box.reader, nullptr);
        QAccessibleTextInterface* reader = box.reader->textInterface();
        ASSERT_NE(reader, nullptr);
        const int length = static_cast<int>(text.size());
        ASSERT_EQ(reader->characterCount(), length);
        std::vector<int> offsets = {INT_MIN, -3, length + 1, length + 2, INT_MAX};
        for (int offset = -2; offset <= length; ++offset) {
            offsets.push_back(offset);
        }
        for (const QAccessible::TextBoundaryType boundary : kBoundaries) {
            for (const int offset : offsets) {
                for (const Query query : {Query::At, Query::Before, Query::After}) {
                    const Answer answer = ask(*reader, query, offset, boundary);
                    SCOPED_TRACE(::testing::Message() << "text '" << text.left(30).toStdString() << "' boundary "
                                                      << boundary << " offset " << offset << " query "
                                                      << static_cast<int>(query));
                    if (answer.start == -1) {
                        EXPECT_EQ(answer.end, -1);
                        EXPECT_TRUE(answer.text.isEmpty());
                        continue;
                    }
                    ASSERT_LE(0, answer.start);
                    ASSERT_LE(answer.start, answer.end);
                    ASSERT_LE(answer.end, length);
                    EXPECT_EQ(answer.text, text.mid(answer.start, answer.end - answer.start));
                }
                if (offset < -2 || offset > length) {
                    const Answer at = ask(*reader, Query::At, offset, boundary);
                    EXPECT_EQ(at.start, -1) << "out of range at " << offset;
                }
            }
        }
    }
}

TEST_F(TextBoxAccessibility, PiecesAtEachOffsetTileTheTextAndTheirNeighboursTouchThem)
{
    for (const QString& text : boxTexts()) {
        Box box(control(&Form1::Text1), text);
        QAccessibleTextInterface* reader = box.reader->textInterface();
        const int length = static_cast<int>(text.size());
        for (const QAccessible::TextBoundaryType boundary : kBoundaries) {
            SCOPED_TRACE(::testing::Message() << "text '" << text.left(30).toStdString() << "' boundary "
                                              << boundary);
            QString joined;
            int previousEnd = 0;
            for (int offset = 0; offset < length; ++offset) {
                const Answer at = ask(*reader, Query::At, offset, boundary);
                ASSERT_LE(at.start, offset);
                ASSERT_LT(offset, at.end);
                if (at.start == previousEnd) {
                    joined += at.text;
                    previousEnd = at.end;
                } else {
                    ASSERT_LT(at.start, previousEnd) << "a piece skipped text at " << offset;
                }
                const Answer before = ask(*reader, Query::Before, offset, boundary);
                if (at.start == 0) {
                    EXPECT_EQ(before.start, -1);
                } else {
                    EXPECT_EQ(before.end, at.start);
                }
                const Answer after = ask(*reader, Query::After, offset, boundary);
                if (at.end == length) {
                    EXPECT_EQ(after.start, -1);
                } else {
                    EXPECT_EQ(after.start, at.end);
                }
            }
            EXPECT_EQ(joined, text);
        }
    }
}

TEST_F(TextBoxAccessibility, PiecesEndWhereAReaderExpectsThem)
{
    const QString mixed = QStringLiteral("12 ab, cd. Ef!");
    const QString marks = QStringLiteral("e\u0301\U0001F600");
    struct Case {
        QString text;
        QAccessible::TextBoundaryType boundary;
        int offset;
        QString at;
        QString before;
        QString after;
    };
    const Case cases[] = {
        // Numbers as the boxes show them are one word, heard whole.
        {"00", QAccessible::WordBoundary, 0, "00", "", ""},
        {"00", QAccessible::WordBoundary, 2, "00", "", ""},
        {"0B", QAccessible::LineBoundary, 2, "0B", "", ""},
        {"251", QAccessible::CharBoundary, 3, "", "1", ""},
        {"251", QAccessible::CharBoundary, -1, "", "1", ""},
        {"", QAccessible::WordBoundary, 0, "", "", ""},
        {"", QAccessible::LineBoundary, -1, "", "", ""},
        // A word carries the spaces and marks after it up to the next word.
        {mixed, QAccessible::WordBoundary, 0, "12 ", "", "ab, "},
        {mixed, QAccessible::WordBoundary, 4, "ab, ", "12 ", "cd. "},
        {mixed, QAccessible::WordBoundary, 14, "Ef!", "cd. ", ""},
        {mixed, QAccessible::WordBoundary, -1, "Ef!", "cd. ", ""},
        {mixed, QAccessible::SentenceBoundary, 2, "12 ab, cd. ", "", "Ef!"},
        {mixed, QAccessible::SentenceBoundary, 14, "Ef!", "12 ab, cd. ", ""},
        {mixed, QAccessible::LineBoundary, 5, mixed, "", ""},
        {"  go", QAccessible::WordBoundary, 1, "  ", "", "go"},
        // A character is what the user sees as one, however many code units.
        {marks, QAccessible::CharBoundary, 1, "e\u0301", "", "\U0001F600"},
        {marks, QAccessible::CharBoundary, 3, "\U0001F600", "e\u0301", ""},
    };
    for (const Case& c : cases) {
        Box box(control(&Form1::Text6), c.text);
        QAccessibleTextInterface* reader = box.reader->textInterface();
        SCOPED_TRACE(::testing::Message() << "text '" << c.text.toStdString() << "' boundary " << c.boundary
                                          << " offset " << c.offset);
        EXPECT_EQ(ask(*reader, Query::At, c.offset, c.boundary).text, c.at);
        EXPECT_EQ(ask(*reader, Query::Before, c.offset, c.boundary).text, c.before);
        EXPECT_EQ(ask(*reader, Query::After, c.offset, c.boundary).text, c.after);
    }
}

TEST_F(TextBoxAccessibility, OneAttributeRunCoversTheWholeTextSoAReaderReadsItAll)
{
    for (const QString& text : boxTexts()) {
        Box box(control(&Form1::Text4), text);
        QAccessibleTextInterface* reader = box.reader->textInterface();
        const int length = static_cast<int>(text.size());
        for (int offset = 0; offset <= length; ++offset) {
            int start = -7;
            int end = -7;
            EXPECT_TRUE(reader->attributes(offset, &start, &end).isEmpty());
            EXPECT_EQ(start, 0);
            EXPECT_EQ(end, length);
        }
        // A reader that speaks run by run, as Orca does when a box takes the focus.
        QString heard;
        for (int start = 0, end = 0; start < length; start = end) {
            int runStart = 0;
            reader->attributes(start, &runStart, &end);
            ASSERT_GT(end, start) << "empty run at " << start;
            heard += reader->text(start, end);
        }
        EXPECT_EQ(heard, text);
    }
}

TEST_F(TextBoxAccessibility, ReadsTheBoxesAsTheModelFillsThemAndTypingChangesWhatIsRead)
{
    clickInWindow(control(&Form1::Picture2), QPoint(2 + 4, 2));
    QAccessibleInterface* hex = QAccessible::queryAccessibleInterface(control(&Form1::Text5)->findChild<QLineEdit*>());
    int start = 0;
    int end = 0;
    EXPECT_EQ(hex->textInterface()->textAtOffset(2, QAccessible::WordBoundary, &start, &end), ui::toQString(form->Text5.text()));
    EXPECT_EQ(hex->role(), QAccessible::EditableText);
    EXPECT_TRUE(hex->state().editable);
    EXPECT_TRUE(hex->state().selectableText);

    QLineEdit* edit = control(&Form1::Text2)->findChild<QLineEdit*>();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "4 2, x.");
    QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(edit)->textInterface();
    EXPECT_EQ(reader->text(0, -1), QStringLiteral("4 2, x."));
    EXPECT_EQ(reader->cursorPosition(), 7);
    EXPECT_EQ(reader->textAtOffset(-2, QAccessible::WordBoundary, &start, &end), QStringLiteral("x."));
    EXPECT_EQ(reader->textAtOffset(-2, QAccessible::CharBoundary, &start, &end), QString());
}

TEST_F(TextBoxAccessibility, EditsMadeByAssistiveTechnologyReachTheModelAsTyping)
{
    QLineEdit* edit = control(&Form1::Text1)->findChild<QLineEdit*>();
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(edit);
    QAccessibleEditableTextInterface* editor = reader->editableTextInterface();
    ASSERT_NE(editor, nullptr);
    editor->replaceText(0, -1, QStringLiteral("128"));
    EXPECT_EQ(ui::toQString(form->Text1.text()), QStringLiteral("128"));
    editor->insertText(3, QStringLiteral("9"));
    EXPECT_EQ(ui::toQString(form->Text1.text()), QStringLiteral("1289"));
    editor->deleteText(0, 2);
    EXPECT_EQ(ui::toQString(form->Text1.text()), QStringLiteral("89"));
    reader->setText(QAccessible::Value, QStringLiteral("7"));
    EXPECT_EQ(ui::toQString(form->Text1.text()), QStringLiteral("7"));
    EXPECT_EQ(edit->text(), QStringLiteral("7"));
    // Typing runs nothing: the bars keep their values.
    EXPECT_EQ(barsOf(*form), (Channels{0, 0, 0}));
}

TEST_F(TextBoxAccessibility, SelectionCaretAndPlacesAreTheBoxOwn)
{
    QLineEdit* edit = control(&Form1::Text3)->findChild<QLineEdit*>();
    edit->setText(QStringLiteral("abcdef"));
    QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(edit)->textInterface();
    reader->setSelection(0, 1, 4);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("bcd"));
    ASSERT_EQ(reader->selectionCount(), 1);
    int start = 0;
    int end = 0;
    reader->selection(0, &start, &end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 4);
    reader->removeSelection(0);
    EXPECT_EQ(reader->selectionCount(), 0);
    reader->setCursorPosition(2);
    EXPECT_EQ(edit->cursorPosition(), 2);
    reader->setCursorPosition(99);
    EXPECT_EQ(edit->cursorPosition(), 6);
    EXPECT_EQ(reader->text(-5, 99), QStringLiteral("abcdef"));
    EXPECT_EQ(reader->text(4, 2), QString());
    const QRect first = reader->characterRect(0);
    const QRect last = reader->characterRect(5);
    EXPECT_GT(first.width(), 0);
    EXPECT_LT(first.x(), last.x());
    EXPECT_EQ(reader->offsetAtPoint(QPoint(first.left() + 1, first.center().y())), 0);
}

} // namespace
} // namespace tintora::testing

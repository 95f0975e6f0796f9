#pragma once

#include <QAccessible>
#include <QString>

namespace tintora::ui {

// A piece of a text from start up to, not including, end. Both are -1 where
// there is no such piece.
struct TextSegment {
    int start;
    int end;

    friend bool operator==(const TextSegment&, const TextSegment&) = default;
};

inline constexpr TextSegment kNoSegment{-1, -1};

// TextBoxAccessible's segmentation, in place of Qt 6.4's. Splits a
// single-line text into characters (graphemes), words (each from
// its start up to the next word's start, so the spaces after a word belong
// to it; whatever comes before the first word is a piece of its own),
// sentences, and one line. Every answer walks at most across the pieces it
// returns, so any offset is answered at once.
//
// An offset is a UTF-16 position from 0 to the text's length. At the length
// the piece at the offset is the last word, sentence or line, the one a
// caret at the end stands after; for characters it is the empty piece at
// the end. Any other offset has no piece.
class TextSegments {
public:
    explicit TextSegments(const QString& text) : m_text(text) {}

    TextSegment at(int offset, QAccessible::TextBoundaryType boundary) const;
    TextSegment before(int offset, QAccessible::TextBoundaryType boundary) const;
    TextSegment after(int offset, QAccessible::TextBoundaryType boundary) const;

private:
    TextSegment containing(int offset, QAccessible::TextBoundaryType boundary) const;

    const QString& m_text;
};

} // namespace tintora::ui

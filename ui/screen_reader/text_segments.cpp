#include "ui/screen_reader/text_segments.h"

#include <QTextBoundaryFinder>

namespace tintora::ui {

namespace {

bool isWholeLine(QAccessible::TextBoundaryType boundary)
{
    return boundary != QAccessible::CharBoundary && boundary != QAccessible::WordBoundary &&
           boundary != QAccessible::SentenceBoundary;
}

QTextBoundaryFinder::BoundaryType finderType(QAccessible::TextBoundaryType boundary)
{
    switch (boundary) {
    case QAccessible::WordBoundary:
        return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary:
        return QTextBoundaryFinder::Sentence;
    default:
        return QTextBoundaryFinder::Grapheme;
    }
}

// Where a piece may begin: for words only where a word starts; for
// characters and sentences at every boundary the finder reports.
bool beginsPiece(const QTextBoundaryFinder& finder, QAccessible::TextBoundaryType boundary)
{
    if (boundary == QAccessible::WordBoundary) {
        return finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem);
    }
    return finder.isAtBoundary();
}

} // namespace

TextSegment TextSegments::containing(int offset, QAccessible::TextBoundaryType boundary) const
{
    const int length = static_cast<int>(m_text.size());
    if (isWholeLine(boundary)) {
        return {0, length};
    }
    QTextBoundaryFinder finder(finderType(boundary), m_text);

    // Back to the piece's beginning: every step moves strictly towards 0.
    int start = offset;
    finder.setPosition(start);
    while (start > 0 && !beginsPiece(finder, boundary)) {
        const int previous = static_cast<int>(finder.toPreviousBoundary());
        start = previous < 0 ? 0 : previous;
    }

    // On to the next beginning: every step moves strictly towards the end.
    int end = offset;
    finder.setPosition(end);
    while (end < length) {
        const int next = static_cast<int>(finder.toNextBoundary());
        end = next < 0 || next > length ? length : next;
        if (beginsPiece(finder, boundary)) {
            break;
        }
    }
    return {start, end};
}

TextSegment TextSegments::at(int offset, QAccessible::TextBoundaryType boundary) const
{
    const int length = static_cast<int>(m_text.size());
    if (offset < 0 || offset > length) {
        return kNoSegment;
    }
    if (offset == length) {
        if (length == 0 || boundary == QAccessible::CharBoundary) {
            return {length, length};
        }
        return containing(length - 1, boundary);
    }
    return containing(offset, boundary);
}

TextSegment TextSegments::before(int offset, QAccessible::TextBoundaryType boundary) const
{
    const TextSegment here = at(offset, boundary);
    if (here.start <= 0) {
        return kNoSegment;
    }
    return containing(here.start - 1, boundary);
}

TextSegment TextSegments::after(int offset, QAccessible::TextBoundaryType boundary) const
{
    const int length = static_cast<int>(m_text.size());
    const TextSegment here = at(offset, boundary);
    if (here.start < 0 || here.end >= length) {
        return kNoSegment;
    }
    return containing(here.end, boundary);
}

} // namespace tintora::ui

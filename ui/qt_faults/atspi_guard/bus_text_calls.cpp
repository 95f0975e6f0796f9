#include "ui/qt_faults/atspi_guard/bus_text_calls.h"

#include "ui/qt_faults/atspi_guard/bus_types.h"

#include <algorithm>

#include <QAccessible>
#include <QPoint>
#include <QRect>

namespace tintora::ui {

namespace {

constexpr uint kCoordWindow = 1;
constexpr uint kCoordParent = 2;
constexpr uint kClipMin = 1;
constexpr uint kClipMax = 2;

// An area as a caller names it, any numbers allowed.
struct BoundingBox {
    int x;
    int y;
    int width;
    int height;
};

// Where the coordinate type's origin lies on the screen, found as the bridge
// finds it: the enclosing window or dialog, or the parent.
QPoint coordinateOrigin(QAccessibleInterface& accessible, uint coordType)
{
    QAccessibleInterface* upper = nullptr;
    if (coordType == kCoordWindow) {
        upper = &accessible;
        while (upper && upper->role() != QAccessible::Window && upper->role() != QAccessible::Dialog) {
            upper = upper->parent();
        }
    } else if (coordType == kCoordParent) {
        upper = accessible.parent();
    }
    return upper ? upper->rect().topLeft() : QPoint();
}

// The first offset in [0, count) for which goesOn is false, goesOn being
// true up to some offset and false after it.
template <typename Predicate>
int firstOffsetWhereNot(int count, Predicate goesOn)
{
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (goesOn(middle)) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

int clippedOffset(int offset, int characterCount)
{
    return offset == -1 ? offset : std::clamp(offset, 0, characterCount);
}

QVariantList rangeExtents(QAccessibleInterface& accessible, int start, int end, uint coordType)
{
    QAccessibleTextInterface* text = accessible.textInterface();
    const int count = text ? text->characterCount() : 0;
    const int first = std::clamp(start, 0, count);
    const int last = end == -1 ? count : std::clamp(end, 0, count);
    if (!text || last <= first) {
        return {-1, -1, 0, 0};
    }
    // One line: the first and the last character span all between them.
    const QRect screen = text->characterRect(first) | text->characterRect(last - 1);
    const QRect rect = screen.translated(-coordinateOrigin(accessible, coordType));
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QList<AtSpiTextRange> boundedRanges(QAccessibleInterface& accessible, const BoundingBox& area, uint coordType,
                                    uint xClip, uint yClip)
{
    QAccessibleTextInterface* text = accessible.textInterface();
    const int count = text ? text->characterCount() : 0;
    if (count == 0 || area.width <= 0 || area.height <= 0) {
        return {};
    }
    // On the screen, and wide enough for any corner the caller may name.
    const QPoint origin = coordinateOrigin(accessible, coordType);
    const qint64 left = qint64{area.x} + origin.x();
    const qint64 top = qint64{area.y} + origin.y();
    const qint64 right = left + area.width - 1;
    const qint64 bottom = top + area.height - 1;
    const QRect line = text->characterRect(0) | text->characterRect(count - 1);
    const bool cutAbove = line.top() < top;
    const bool cutBelow = line.bottom() > bottom;
    if (line.bottom() < top || line.top() > bottom || (cutAbove && (yClip & kClipMin)) ||
        (cutBelow && (yClip & kClipMax))) {
        return {};
    }
    const int first = firstOffsetWhereNot(count, [&](int offset) {
        const QRect character = text->characterRect(offset);
        return (xClip & kClipMin) ? character.left() < left : character.right() < left;
    });
    const int end = firstOffsetWhereNot(count, [&](int offset) {
        const QRect character = text->characterRect(offset);
        return (xClip & kClipMax) ? character.right() <= right : character.left() <= right;
    });
    if (end <= first) {
        return {};
    }
    return {AtSpiTextRange{first, end, text->text(first, end), QDBusVariant(0)}};
}

bool insertText(QAccessibleInterface& accessible, int position, const QString& text, int length)
{
    QAccessibleEditableTextInterface* editable = accessible.editableTextInterface();
    QAccessibleTextInterface* current = accessible.textInterface();
    if (!editable || !current) {
        return false;
    }
    const int count = current->characterCount();
    // No more than the text brings: the rest of the room is the box's own
    // business, as for typing and pasting.
    editable->insertText(clippedOffset(position, count), length < 0 ? text : text.left(length));
    return true;
}

} // namespace

AtSpiAnswer answerRangeExtents(AtSpiCallTarget& target, const QVariantList& arguments)
{
    return {
        rangeExtents(target.accessible, arguments.at(0).toInt(), arguments.at(1).toInt(), arguments.at(2).toUInt())};
}

AtSpiAnswer answerBoundedRanges(AtSpiCallTarget& target, const QVariantList& arguments)
{
    const BoundingBox area{arguments.at(0).toInt(), arguments.at(1).toInt(), arguments.at(2).toInt(),
                           arguments.at(3).toInt()};
    return {{QVariant::fromValue(boundedRanges(target.accessible, area, arguments.at(4).toUInt(),
                                               arguments.at(5).toUInt(), arguments.at(6).toUInt()))}};
}

AtSpiAnswer answerInsertText(AtSpiCallTarget& target, const QVariantList& arguments)
{
    return {
        {insertText(target.accessible, arguments.at(0).toInt(), arguments.at(1).toString(), arguments.at(2).toInt())}};
}

} // namespace tintora::ui

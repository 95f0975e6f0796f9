#pragma once

#include "ui/atspi/types.h"

#include <QList>
#include <QVariant>

class QAccessibleInterface;
class QString;

namespace tintora::ui {

// The text calls that Qt 6.4's bridge cannot answer within bounds, answered
// here from the object's own text interface: range extents (the bridge asks
// every offset between the two it is given, however far apart), bounded
// ranges (the bridge's answer does not marshal) and insertion (the bridge
// first grows the text to whatever length the caller names). Offsets are
// clipped to the text; -1 stands for its end, as in AT-SPI.
int clippedOffset(int offset, int characterCount);
bool isAtSpiCoordType(uint coordType);

// (iiii): x, y, width and height of the characters from start up to end.
QVariantList rangeExtents(QAccessibleInterface& accessible, int start, int end, uint coordType);
// An area as a caller names it, any numbers allowed.
struct BoundingBox {
    int x;
    int y;
    int width;
    int height;
};

// The characters of a one-line text that lie in the area; the clip types say
// whether a character cut by an edge counts (AT-SPI's none, min, max, both).
QList<AtSpiTextRange> boundedRanges(QAccessibleInterface& accessible, const BoundingBox& area, uint coordType,
                                    uint xClip, uint yClip);
// Inserts the first length characters of text (all of them for a negative
// length); false where the object is not editable.
bool insertText(QAccessibleInterface& accessible, int position, const QString& text, int length);

} // namespace tintora::ui

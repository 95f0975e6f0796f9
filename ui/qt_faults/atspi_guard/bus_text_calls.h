#pragma once

#include "ui/qt_faults/atspi_guard/call_table.h"

namespace tintora::ui {

// Qt 6.4 workaround, on the bus: the text calls that Qt 6.4's AT-SPI bridge
// cannot answer within bounds, answered here from the object's own text
// interface (for a text box, TextBoxAccessible): range extents (the bridge asks
// every offset between the two it is given, however far apart), bounded
// ranges (the bridge's answer does not marshal) and insertion (the bridge
// first grows the text to whatever length the caller names). Offsets are
// clipped to the text; -1 stands for its end, as in AT-SPI. The arguments
// have been checked against the method's row.

// (iiu) start, end, coordinate type: (iiii), the x, y, width and height of
// the characters from start up to end.
AtSpiAnswer answerRangeExtents(AtSpiCallTarget& target, const QVariantList& arguments);
// (iiiiuuu) an area as a caller names it, any numbers allowed, its
// coordinate type and the clip types across and down: a(iisv), the
// characters of a one-line text that lie in the area; a clip type says
// whether a character cut by an edge counts (AT-SPI's none, min, max, both).
AtSpiAnswer answerBoundedRanges(AtSpiCallTarget& target, const QVariantList& arguments);
// (isi) position, text, length: (b), whether the first length characters
// of the text (all of them for a negative length) went in.
AtSpiAnswer answerInsertText(AtSpiCallTarget& target, const QVariantList& arguments);

} // namespace tintora::ui

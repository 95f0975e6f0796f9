#pragma once

#include "palette/packed_colour.h"

#include <QColor>
#include <QPalette>

namespace tintora::ui {

// The colour a packed colour names: its own red, green and blue, or, with the
// top bit set, the colour of the desktop's scheme that best stands for the
// system colour index in its lowest byte.
QColor colourOf(PackedColour colour, const QPalette& scheme);

// The contrast of two colours as a ratio of their relative luminances, from
// 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& one, const QColor& other);

// The scheme's text colour where it reads well on the background (a contrast
// of at least 4.5 to 1), otherwise black or white, whichever reads better:
// a dark scheme's light text on a light tint becomes dark.
QColor readableTextColour(const QColor& schemeText, const QColor& background);

// The scheme with shades that draw a sunken edge that shows on its window
// colour: a scheme whose shadow shades are too close to the window colour
// (as the flat Adwaita styles of adwaita-qt 1.4 give) gets shades worked out
// from that colour.
QPalette withVisibleBevel(QPalette scheme);

} // namespace tintora::ui

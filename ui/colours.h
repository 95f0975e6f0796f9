#pragma once

#include "core/packed_colour.h"

#include <QColor>
#include <QPalette>

namespace tintora::ui {

// The colour a packed colour names: its own red, green and blue, or, with the
// top bit set, the colour of the desktop's scheme that best stands for the
// system colour index in its lowest byte.
QColor colourOf(PackedColour colour, const QPalette& scheme);

} // namespace tintora::ui

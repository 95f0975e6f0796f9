#pragma once

#include "palette/packed_colour.h"

#include <QString>

namespace tintora::ui {

// A colour of its own as a screen reader says it: "Red 255, green 128, blue 0".
inline QString colourWords(PackedColour colour)
{
    return QStringLiteral("Red %1, green %2, blue %3").arg(redOf(colour)).arg(greenOf(colour)).arg(blueOf(colour));
}

} // namespace tintora::ui

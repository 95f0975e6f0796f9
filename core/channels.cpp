/*
 * Peels blue, then green, then red off a packed colour, each step working on what the higher
 * channels leave.
 */
#include "core/channels.h"

#include <cmath>

namespace tintora {

Channels splitColour(PackedColour colour)
{
    const double value = colour;
    // For 197121 this gives 3; green is then 513 / 256, cut to 2, and red is the 1 left over.
    const double blue = std::trunc(value / 65536.0);
    const double green = std::trunc((value - 65536.0 * blue) / 256.0);
    const double red = std::trunc(value - (65536.0 * blue + 256.0 * green));
    return {static_cast<int16_t>(red), static_cast<int16_t>(green), static_cast<int16_t>(blue)};
}

} // namespace tintora

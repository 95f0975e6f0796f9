#pragma once

#include "palette/packed_colour.h"

#include <cstdint>

namespace tintora {

// A colour's three channels as the channel bars hold them.
struct Channels {
    int16_t red;
    int16_t green;
    int16_t blue;

    friend bool operator==(const Channels&, const Channels&) = default;
};

// Splits a packed colour by truncating real-number divisions, highest
// channel first. For 0 to 16777215 that gives the three bytes; -1 gives
// red -1, green 0, blue 0 (a byte mask would give 255, 255, 255).
Channels splitColour(PackedColour colour);

} // namespace tintora

#pragma once

#include <cstdint>

namespace tintora {

// A colour as one 32-bit number: red + 256 * green + 65536 * blue.
// -1 stands for no colour at all.
using PackedColour = int32_t;

inline constexpr PackedColour kNoColour = -1;

constexpr PackedColour packColour(int32_t red, int32_t green, int32_t blue)
{
    return red + 256 * green + 65536 * blue;
}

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

#pragma once

#include <cstdint>

namespace tintora::palette {

struct Rgb {
    int32_t red;
    int32_t green;
    int32_t blue;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Integer hue-lightness-saturation to colour. Hue, lightness and saturation are
// on a scale of 0 to 240; each channel comes out as 0 to 255. Every division
// works on non-negative numbers and drops the remainder, so the result is
// exact and the same on every machine.
Rgb hlsToRgb(int32_t hue, int32_t lightness, int32_t saturation);

} // namespace tintora::palette

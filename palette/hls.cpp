/*
 * Turns hue, lightness and saturation into channels in integers: lightness and saturation fix a
 * high and a low bound, and the three channels read one shared hue ramp at points 80 apart on the
 * circle of 240.
 */
#include "palette/hls.h"

namespace tintora::palette {

namespace {

constexpr int32_t kScale = 240;

int32_t hueValue(int32_t low, int32_t high, int32_t hue)
{
    if (hue < 0) {
        hue += kScale;
    }
    if (hue > kScale) { // exactly 240 stays 240
        hue -= kScale;
    }
    if (hue < 40) {
        return low + ((high - low) * hue + 20) / 40;
    }
    if (hue < 120) {
        return high;
    }
    if (hue < 160) {
        return low + ((high - low) * (160 - hue) + 20) / 40;
    }
    return low;
}

int32_t toChannel(int32_t value)
{
    return (value * 255 + 120) / kScale;
}

} // namespace

Rgb hlsToRgb(int32_t hue, int32_t lightness, int32_t saturation)
{
    if (saturation == 0) {
        const int32_t grey = lightness * 255 / kScale;
        return {grey, grey, grey};
    }
    const int32_t high = lightness <= 120
        ? (lightness * (kScale + saturation) + 120) / kScale
        : lightness + saturation - (lightness * saturation + 120) / kScale;
    const int32_t low = 2 * lightness - high;
    // Hue 0, lightness 120, saturation 240 give high 240 and low 0; red reads the ramp at 80,
    // green at 0, blue at 160, hence 255, 0, 0.
    return {
        toChannel(hueValue(low, high, hue + 80)),
        toChannel(hueValue(low, high, hue)),
        toChannel(hueValue(low, high, hue - 80)),
    };
}

} // namespace tintora::palette

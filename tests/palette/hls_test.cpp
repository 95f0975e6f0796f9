#include "palette/hls.h"

#include <gtest/gtest.h>

namespace tintora::palette {
namespace {

TEST(HlsToRgb, ColoursAroundTheWheelAndTheGreysComeOutExact)
{
    struct Case {
        int32_t hue;
        int32_t lightness;
        int32_t saturation;
        Rgb expected;
    };
    const Case cases[] = {
        {0, 120, 240, {255, 0, 0}},    {40, 120, 240, {255, 255, 0}},  {80, 120, 240, {0, 255, 0}},
        {120, 120, 240, {0, 255, 255}}, {160, 120, 240, {0, 0, 255}}, {200, 120, 240, {255, 0, 255}},
        {4, 120, 240, {255, 26, 0}},   {236, 120, 240, {255, 0, 26}}, {0, 120, 8, {132, 123, 123}},
        {0, 240, 0, {255, 255, 255}},  {0, 120, 0, {127, 127, 127}},  {0, 0, 0, {0, 0, 0}},
        {0, 200, 240, {255, 170, 170}}, // the upper value's other branch: lightness above 120
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hlsToRgb(c.hue, c.lightness, c.saturation), c.expected)
            << c.hue << ", " << c.lightness << ", " << c.saturation;
    }
}

TEST(HlsToRgb, HueOfTwoHundredFortyStaysWhereItIsAfterTheBlueShift)
{
    // Hue 160 puts red's argument at 240, which must not wrap to 0.
    EXPECT_EQ(hlsToRgb(160, 120, 240).red, 0);
    // Hue 0 puts blue's argument at -80, which wraps to 160.
    EXPECT_EQ(hlsToRgb(0, 120, 240).blue, 0);
}

} // namespace
} // namespace tintora::palette

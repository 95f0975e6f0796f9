/*
 * Checks the two colour layouts and the conversions between them. A packed colour has red in its
 * lowest byte, a screen word has blue there and alpha on top, and a set top bit marks a packed
 * value as a desktop colour index.
 */
#include "palette/packed_colour.h"

#include <gtest/gtest.h>

namespace tintora {
namespace {

TEST(PackedColour, PacksAndSplitsRedGreenAndBlueByTheirBytes)
{
    struct Case {
        int32_t red;
        int32_t green;
        int32_t blue;
        PackedColour packed;
    };
    // For 255, 128, 0 the sum is 255 + 128 * 256 = 33023.
    const Case cases[] = {
        {0, 0, 0, 0},           {255, 0, 0, 255},        {0, 255, 0, 65280},
        {0, 0, 255, 16711680},  {255, 255, 255, 16777215}, {255, 128, 0, 33023},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(packColour(c.red, c.green, c.blue), c.packed);
        EXPECT_EQ(redOf(c.packed), c.red) << c.packed;
        EXPECT_EQ(greenOf(c.packed), c.green) << c.packed;
        EXPECT_EQ(blueOf(c.packed), c.blue) << c.packed;
        EXPECT_FALSE(isDesktopColour(c.packed)) << c.packed;
        EXPECT_EQ(packedColourOf(screenWordOf(c.packed)), c.packed);
    }
}

TEST(PackedColour, ScreenWordsAreOpaqueRedGreenBlueFromTheHighByteDown)
{
    // From the high byte down: alpha FF, red FF, green 80, blue 01.
    EXPECT_EQ(screenWordOf(packColour(255, 128, 1)), 0xFFFF8001U);
    EXPECT_EQ(packedColourOf(0xFF0000FFU), packColour(0, 0, 255));
    EXPECT_EQ(packedColourOf(0x00FF0000U), packColour(255, 0, 0)); // the alpha byte is not read
}

TEST(PackedColour, TheTopBitNamesADesktopColourByItsLowestByte)
{
    // The top bit makes the signed value negative, so it is cast before comparing with the
    // unsigned literal.
    EXPECT_EQ(static_cast<uint32_t>(desktopColour(DesktopColourIndex::ActiveBorder)), 0x8000000AU);
    EXPECT_EQ(static_cast<uint32_t>(desktopColour(DesktopColourIndex::ButtonFace)), 0x8000000FU);
    EXPECT_TRUE(isDesktopColour(desktopColour(DesktopColourIndex::ButtonFace)));
    EXPECT_EQ(desktopColourIndex(desktopColour(DesktopColourIndex::ButtonFace)), DesktopColourIndex::ButtonFace);
}

} // namespace
} // namespace tintora

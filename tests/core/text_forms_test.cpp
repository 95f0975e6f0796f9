/*
 * Tables of inputs and expected results for turning numbers into text, text into numbers and
 * packed colours into channels. The functions are called directly, without a window.
 */
#include "core/channels.h"
#include "core/text.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tintora {
namespace {

TEST(DecimalText, DigitsWithoutLeadingZerosAndAMinusForNegatives)
{
    struct Case {
        int32_t value;
        TextView expected;
    };
    // The smallest 32-bit value is the hard case, because its positive counterpart does not fit in
    // 32 bits.
    const Case cases[] = {
        {0, u"0"},          {5, u"5"},           {255, u"255"},        {-40, u"-40"},
        {-255, u"-255"},    {16777215, u"16777215"}, {INT16_MIN, u"-32768"}, {INT32_MAX, u"2147483647"},
        {INT32_MIN, u"-2147483648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decimalText(c.value), c.expected) << c.value;
    }
}

TEST(HexadecimalText, CapitalDigitsWithoutLeadingZerosOrPrefix)
{
    struct Case {
        int32_t value;
        TextView expected;
    };
    // Single digits stay single here, so two-digit text such as 00 needs padding by the caller.
    const Case cases[] = {{0, u"0"}, {9, u"9"}, {10, u"A"}, {15, u"F"}, {16, u"10"}, {171, u"AB"}, {255, u"FF"}};
    for (const Case& c : cases) {
        EXPECT_EQ(hexadecimalText(c.value), c.expected) << c.value;
    }
}

TEST(NumberSpelledBy, ReadsASignAndTheLeadingDigits)
{
    struct Case {
        TextView text;
        int32_t expected;
    };
    // Reading stops at the first character that is not a digit, so 12ab gives 12. Text without
    // digits gives 0, and a number too large gives the largest 32-bit value.
    const Case cases[] = {
        {u"0", 0}, {u"255", 255}, {u"007", 7}, {u"-40", -40}, {u"12ab", 12}, {u"", 0}, {u"x", 0}, {u"-", 0},
        {u"99999999999", INT32_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numberSpelledBy(c.text), c.expected);
    }
}

TEST(SplitColour, TruncatingDivisionsGiveTheBytesAndMinusOneGivesRedMinusOne)
{
    struct Case {
        PackedColour colour;
        Channels expected;
    };
    // Division truncates toward zero, so -1 leaves remainder -1 for red and 0 for the rest;
    // masking bytes would give 255 three times.
    const Case cases[] = {
        {16777215, {255, 255, 255}}, {65535, {255, 255, 0}}, {65536, {0, 0, 1}}, {256, {0, 1, 0}},
        {255, {255, 0, 0}},          {-1, {-1, 0, 0}},       {0, {0, 0, 0}},     {8355711, {127, 127, 127}},
    };
    for (const Case& c : cases) {
        const Channels got = splitColour(c.colour);
        EXPECT_EQ(got, c.expected) << c.colour << " gave " << got.red << ", " << got.green << ", " << got.blue;
    }
}

} // namespace
} // namespace tintora

/*
 * Checks the generated palette picture pixel by pixel against its layout. Columns 0 to 174 hold 60
 * hue steps across and 30 saturation bands down, column 175 is a black divider, and columns 176 to
 * 185 are a grey strip running from white to black. Expected colours come from fixed tables or
 * from hlsToRgb, packed in the same way as the image's own pixel reading.
 */
#include "palette/hls.h"
#include "palette/palette_image.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace tintora::palette {
namespace {

// The picture is built once for the whole suite and shared through a static pointer, so tests must
// only read it.
class PaletteImage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { image = new Image(makePaletteImage()); }
    static void TearDownTestSuite()
    {
        delete image;
        // Clearing the pointer lets the suite be set up again without a stale address.
        image = nullptr;
    }
    static Image* image;
};

Image* PaletteImage::image = nullptr;

TEST_F(PaletteImage, IsOneHundredEightySixByOneHundredEightySeven)
{
    EXPECT_EQ(image->width, 186);
    EXPECT_EQ(image->height, 187);
    EXPECT_EQ(image->pixels.size(), 186U * 187U);
}

TEST_F(PaletteImage, HueCornersGreysAndTheLastRowHaveTheirColours)
{
    struct Case {
        int32_t x;
        int32_t y;
        int32_t packed;
    };
    // Packed values have red lowest: 6911 is 255 + 26 * 256, or red 255 and green 26. Row 6 is the
    // first row of the second band, where red has already faded to 251, 4, 4.
    const Case cases[] = {
        {0, 0, 255},        {2, 0, 6911},       {29, 0, 65535},    {58, 0, 65280},     {87, 0, 16776960},
        {116, 0, 16711680}, {145, 0, 16711935}, {174, 0, 1704191}, {0, 6, 263419},     {0, 186, 8092548},
        {87, 93, 12566336}, {180, 0, 16777215}, {180, 93, 8355711}, {180, 186, 0},     {185, 185, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(image->pixel(c.x, c.y), c.packed) << "pixel " << c.x << ", " << c.y;
    }
}

// A window shows the pixels as they are kept, as a 32-bit RGB image.
TEST_F(PaletteImage, KeepsEachPixelAsAnOpaqueRedGreenBlueWord)
{
    struct Case {
        int32_t x;
        int32_t y;
        uint32_t word;
    };
    const Case cases[] = {
        {0, 0, 0xFFFF0000U}, {58, 0, 0xFF00FF00U}, {116, 0, 0xFF0000FFU}, {174, 0, 0xFFFF001AU},
        {175, 50, 0xFF000000U}, {180, 0, 0xFFFFFFFFU}, {180, 93, 0xFF7F7F7FU},
    };
    for (const Case& c : cases) {
        // Pixels are stored row by row from the top, so 175, 50 is at 50 * 186 + 175 = 9475.
        EXPECT_EQ(image->pixels[static_cast<std::size_t>(c.y * image->width + c.x)], c.word)
            << "pixel " << c.x << ", " << c.y;
    }
}

TEST_F(PaletteImage, DividerColumnIsBlackInEveryRow)
{
    for (int32_t y = 0; y < image->height; ++y) {
        EXPECT_EQ(image->pixel(175, y), 0) << "row " << y;
    }
}

// Runs of equal columns along row 0, which is fully saturated and so has a
// different colour in every hue step.
TEST_F(PaletteImage, HueStepsAreTwoColumnsWideAtEveryTwelfthStepAndThreeOtherwise)
{
    int32_t step = 0;
    int32_t x = 0;
    while (x < 175) {
        int32_t width = 1;
        // The bound keeps the last run from reaching into the divider column.
        while (x + width < 175 && image->pixel(x + width, 0) == image->pixel(x, 0)) {
            ++width;
        }
        // Steps 0, 12, 24, 36 and 48 are two columns wide and the other 55 are three: 10 + 165 =
        // 175 columns.
        const int32_t expected = step % 12 == 0 ? 2 : 3;
        EXPECT_EQ(width, expected) << "hue step " << step << " at column " << x;
        const Rgb rgb = hlsToRgb(4 * step, 120, 240);
        EXPECT_EQ(image->pixel(x, 0), packColour(rgb.red, rgb.green, rgb.blue)) << "hue step " << step;
        x += width;
        ++step;
    }
    // A count of 60 also proves that no two neighbouring steps merged into one run.
    EXPECT_EQ(step, 60);
    EXPECT_EQ(image->pixel(172, 0), image->pixel(174, 0)); // step 59 covers 172 to 174
    EXPECT_NE(image->pixel(171, 0), image->pixel(172, 0));
}

TEST_F(PaletteImage, SaturationBandsAreSixRowsHighOrSevenForTheListedBands)
{
    // Seven bands of seven rows and 23 of six make 49 + 138 = 187 rows.
    const std::set<int32_t> sevenRows = {4, 8, 12, 17, 21, 25, 29};
    int32_t y = 0;
    for (int32_t band = 0; band < 30; ++band) {
        const int32_t height = sevenRows.count(band) ? 7 : 6;
        // Saturation falls by 8 a band, from 240 in the first to 8 in the last, so the bottom band
        // is not quite grey.
        const Rgb rgb = hlsToRgb(0, 120, 240 - 8 * band);
        for (int32_t row = y; row < y + height; ++row) {
            EXPECT_EQ(image->pixel(0, row), packColour(rgb.red, rgb.green, rgb.blue)) << "band " << band << " row " << row;
        }
        if (band > 0) {
            EXPECT_NE(image->pixel(0, y - 1), image->pixel(0, y)) << "band " << band << " starts at row " << y;
        }
        y += height;
    }
    EXPECT_EQ(y, 187);
}

TEST_F(PaletteImage, GreyStripFollowsItsLevelTable)
{
    struct Level {
        int32_t firstRow;
        int32_t lastRow;
        int32_t grey;
    };
    // The greys are 255 * (30 - level) / 30 with the fraction dropped: level 1 gives 246 and level
    // 15 gives 127.
    const Level levels[] = {
        {0, 3, 255},     {4, 9, 246},     {10, 15, 238},   {16, 21, 229},   {22, 27, 221},   {28, 34, 212},
        {35, 40, 204},   {41, 46, 195},   {47, 52, 187},   {53, 59, 178},   {60, 65, 170},   {66, 71, 161},
        {72, 77, 153},   {78, 84, 144},   {85, 90, 136},   {91, 96, 127},   {97, 102, 119},  {103, 108, 110},
        {109, 115, 102}, {116, 121, 93},  {122, 127, 85},  {128, 133, 76},  {134, 140, 68},  {141, 146, 59},
        {147, 152, 51},  {153, 158, 42},  {159, 165, 34},  {166, 171, 25},  {172, 177, 17},  {178, 182, 8},
        {183, 186, 0},
    };
    int32_t expectedRow = 0;
    for (const Level& level : levels) {
        // This checks the table itself: each level must start right after the one before, with no
        // gap or overlap.
        EXPECT_EQ(level.firstRow, expectedRow);
        for (int32_t y = level.firstRow; y <= level.lastRow; ++y) {
            for (int32_t x = 176; x < 186; ++x) {
                // An assertion ends the test at the first wrong pixel instead of reporting up to
                // 1870 of them.
                ASSERT_EQ(image->pixel(x, y), packColour(level.grey, level.grey, level.grey)) << x << ", " << y;
            }
        }
        expectedRow = level.lastRow + 1;
    }
    EXPECT_EQ(expectedRow, 187);
}

TEST_F(PaletteImage, OnlyTheLastBandHasEqualNeighbouringHueSteps)
{
    // First column of each hue step.
    std::vector<int32_t> stepStarts;
    for (int32_t step = 0; step < 60; ++step) {
        // Twelve steps take 2 + 11 * 3 = 35 columns, so step 1 starts at 35 / 12 = 2 and step 13
        // at 455 / 12 = 37.
        stepStarts.push_back(35 * step / 12);
    }
    const int32_t bandFirstRows[30] = {0,   6,   12,  18,  24,  31,  37,  43,  49,  56,  62,  68,  74,  81,  87,
                                       93,  99,  105, 112, 118, 124, 130, 137, 143, 149, 155, 161, 168, 174, 180};
    for (int32_t band = 0; band < 30; ++band) {
        int equalPairs = 0;
        for (size_t step = 0; step + 1 < stepStarts.size(); ++step) {
            if (image->pixel(stepStarts[step], bandFirstRows[band]) ==
                image->pixel(stepStarts[step + 1], bandFirstRows[band])) {
                ++equalPairs;
            }
        }
        // In the last band the channels stay between 123 and 132. A channel then climbs nine
        // values over ten hue steps, so some neighbours must share a colour.
        EXPECT_EQ(equalPairs, band == 29 ? 12 : 0) << "band " << band;
    }
    // Columns 5 and 8 start steps 2 and 3, one such equal pair.
    EXPECT_EQ(image->pixel(5, 180), image->pixel(8, 180));
}

} // namespace
} // namespace tintora::palette

/*
 * Paints the palette in two passes over separate columns: the spectrum fills columns 0 to 174,
 * then the strip pass draws the divider at 175 and the greys from 176 on. Both take their colours
 * from hlsToRgb.
 */
#include "palette/palette_image.h"

#include "palette/hls.h"

#include <array>

namespace tintora::palette {

namespace {

constexpr int32_t kHueSteps = 60;
constexpr int32_t kSaturationBands = 30;
constexpr int32_t kSpectrumWidth = 175;
constexpr int32_t kDividerColumn = 175;

// First row of each grey level, white at the top. The boundaries follow no
// single rule, so they are listed rather than computed.
constexpr int32_t kGreyLevels = 31;
constexpr std::array<int32_t, kGreyLevels> kGreyLevelFirstRow = {
    0,   4,   10,  16,  22,  28,  35,  41,  47,  53,  60,  66,  72,  78,  85,  91,
    97,  103, 109, 116, 122, 128, 134, 141, 147, 153, 159, 166, 172, 178, 183,
};

PackedColour pack(Rgb colour)
{
    return packColour(colour.red, colour.green, colour.blue);
}

// 175 columns do not divide evenly by 60, so steps are 2 or 3 wide: they start at 0, 2, 5, 8. Step
// 60 gives 175, the end of the last one.
int32_t firstColumnOfHueStep(int32_t step)
{
    return kSpectrumWidth * step / kHueSteps;
}

int32_t firstRowOfBand(int32_t band)
{
    return kPaletteHeight * band / kSaturationBands;
}

void fillSpectrum(Image& image)
{
    for (int32_t band = 0; band < kSaturationBands; ++band) {
        // Runs from 240 down to 8, so no band reaches the grey case of saturation 0.
        const int32_t saturation = 240 - 8 * band;
        const int32_t rowEnd = firstRowOfBand(band + 1);
        for (int32_t step = 0; step < kHueSteps; ++step) {
            const PackedColour colour = pack(hlsToRgb(4 * step, 120, saturation));
            const int32_t columnEnd = firstColumnOfHueStep(step + 1);
            for (int32_t y = firstRowOfBand(band); y < rowEnd; ++y) {
                for (int32_t x = firstColumnOfHueStep(step); x < columnEnd; ++x) {
                    image.setPixel(x, y, colour);
                }
            }
        }
    }
}

void fillGreyStrip(Image& image)
{
    int32_t level = 0;
    for (int32_t y = 0; y < image.height; ++y) {
        // Rows and boundaries both ascend, so the level never has to go back: row 4 moves it to 1.
        // The last level has no successor and runs to the bottom.
        while (level + 1 < kGreyLevels && kGreyLevelFirstRow[static_cast<std::size_t>(level + 1)] <= y) {
            ++level;
        }
        // Level 0 has lightness 240, white; level 30 has 0, black.
        const PackedColour colour = pack(hlsToRgb(0, 240 - 8 * level, 0));
        image.setPixel(kDividerColumn, y, 0);
        for (int32_t x = kDividerColumn + 1; x < image.width; ++x) {
            image.setPixel(x, y, colour);
        }
    }
}

} // namespace

Image makePaletteImage()
{
    Image image{kPaletteWidth, kPaletteHeight,
                std::vector<uint32_t>(static_cast<std::size_t>(kPaletteWidth) * kPaletteHeight)};
    fillSpectrum(image);
    fillGreyStrip(image);
    return image;
}

} // namespace tintora::palette

// Writes the palette picture as raw RGB, row by row, three bytes a pixel, for
// the end-to-end scripts: what the palette's inner area shows at ratio 1, the
// reference for a screenshot at any other ratio.
#include "palette/packed_colour.h"
#include "palette/palette_image.h"

#include <cstdio>

int main()
{
    const tintora::palette::Image picture = tintora::palette::makePaletteImage();
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
            const tintora::PackedColour colour = picture.pixel(x, y);
            std::putchar(tintora::redOf(colour));
            std::putchar(tintora::greenOf(colour));
            std::putchar(tintora::blueOf(colour));
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

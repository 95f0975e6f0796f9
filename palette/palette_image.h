#pragma once

#include "palette/packed_colour.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tintora::palette {

// A fixed picture of packed colours. Its pixels are kept row by row as
// 32-bit words 0xFFRRGGBB, the layout of a 32-bit RGB screen image, so that
// a window shows the picture as it is kept, without a converted copy. It
// only holds pixels; where and how it is shown is up to its user.
struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;

    PackedColour pixel(int32_t x, int32_t y) const { return packedColourOf(pixels[index(x, y)]); }
    void setPixel(int32_t x, int32_t y, PackedColour colour) { pixels[index(x, y)] = screenWordOf(colour); }

private:
    std::size_t index(int32_t x, int32_t y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x); }
};

inline constexpr int32_t kPaletteWidth = 186;
inline constexpr int32_t kPaletteHeight = 187;

// The palette from which colours are picked: 60 hue steps across by 30
// saturation bands down, a black divider column and a strip of 31 greys.
Image makePaletteImage();

} // namespace tintora::palette

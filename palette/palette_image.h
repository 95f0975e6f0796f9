#pragma once

#include "palette/packed_colour.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tintora::palette {

// A fixed picture of packed colours, stored row by row. It only holds pixels; where and how it is shown is up to its user.
struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<PackedColour> pixels;

    PackedColour pixel(int32_t x, int32_t y) const { return pixels[index(x, y)]; }
    PackedColour& pixel(int32_t x, int32_t y) { return pixels[index(x, y)]; }

private:
    std::size_t index(int32_t x, int32_t y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x); }
};

inline constexpr int32_t kPaletteWidth = 186;
inline constexpr int32_t kPaletteHeight = 187;

// The palette from which colours are picked: 60 hue steps across by 30
// saturation bands down, a black divider column and a strip of 31 greys.
Image makePaletteImage();

} // namespace tintora::palette

#pragma once

#include <cstdint>

namespace tintora {

// The area inside a picture box's edge, in pixels.
struct InnerArea {
    int32_t width;
    int32_t height;
};

// The window's two picture boxes: a sunken edge this many pixels wide on
// every side, and inside it the inner area where their positions are counted.
// The layout's box sizes are these plus the two edges.
inline constexpr int32_t kPictureBoxEdge = 2;
inline constexpr InnerArea kPreviewInnerArea{149, 173};
inline constexpr InnerArea kPaletteInnerArea{186, 186};

} // namespace tintora

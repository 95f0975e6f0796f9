#pragma once

#include <cstdint>

namespace tintora::ui {

// Where the window's whole pixels fall among the device pixels of a screen
// of any scale (device pixels per window pixel). The window's pixel edge n
// lies on device edge round(n * scale), the rounding by which Qt clips and
// fills a widget's rectangle, so each window pixel covers whole device pixels
// and each device pixel belongs to exactly one window pixel. Drawing a box
// and picking from it both go through these functions, so that a press takes
// the pixel that the device pixel under the pointer shows.

// The device edge, counted from the window's left or top, of window edge n.
int32_t deviceEdge(int32_t windowEdge, double scale);

// The window pixel that the device pixel belongs to.
int32_t windowPixelAt(int32_t devicePixel, double scale);

// The device pixel under a position given in window pixels: a device pixel's
// corner arrives divided by the scale and rounded to the window system's
// step (1/256 window pixel on Wayland) either way, and is taken back to that
// pixel.
int32_t devicePixelAt(double windowPosition, double scale);

} // namespace tintora::ui

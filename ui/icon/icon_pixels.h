#pragma once

#include "ui/icon/xpm_pixels.h"

#include <cstdint>

namespace tintora::ui {

namespace drawing {
#include "ui/icon/tintora_icon.xpm"
} // namespace drawing

constexpr int32_t kIconSize = 32;
// The 32 x 32 drawing that the window and the program file carry, as
// 0xAARRGGBB row by row; every pixel is opaque or transparent black.
constexpr auto kIconPixels = xpmPixels<kIconSize, kIconSize>(drawing::tintora_icon_xpm);

} // namespace tintora::ui

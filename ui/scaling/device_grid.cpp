#include "ui/scaling/device_grid.h"

#include <cmath>

namespace tintora::ui {

namespace {

// Far below a device pixel, far above what dividing by the scale and
// multiplying back leaves behind.
constexpr double kPositionTolerance = 1.0 / 1024.0;
// The finest step of a position that a window system sends: Wayland carries
// positions in window pixels as fixed-point numbers with 8 bits of fraction,
// which the compositor rounds either way (kwin 6.3 at 1.25 sends device
// column 919, window position 386.4, as 386.3984375).
constexpr double kPositionStep = 1.0 / 256.0;
// Well beyond any screen, well inside the range of int32_t.
constexpr double kFarthestDevicePixel = 1 << 24;

} // namespace

int32_t deviceEdge(int32_t windowEdge, double scale)
{
    return static_cast<int32_t>(std::floor(static_cast<double>(windowEdge) * scale + 0.5));
}

int32_t windowPixelAt(int32_t devicePixel, double scale)
{
    auto pixel = static_cast<int32_t>(std::floor((static_cast<double>(devicePixel) + 0.5) / scale));
    // The estimate is off by one where the division lands on an edge; the
    // edges themselves decide.
    while (deviceEdge(pixel, scale) > devicePixel) {
        --pixel;
    }
    while (deviceEdge(pixel + 1, scale) <= devicePixel) {
        ++pixel;
    }
    return pixel;
}

int32_t devicePixelAt(double windowPosition, double scale)
{
    // A position up to one step short of a device edge is taken as on it;
    // one step is less than a device pixel at every scale below 256.
    const double device = std::floor(windowPosition * scale + kPositionStep * scale + kPositionTolerance);
    if (!(device > -kFarthestDevicePixel)) { // NaN included
        return static_cast<int32_t>(-kFarthestDevicePixel);
    }
    return static_cast<int32_t>(std::fmin(device, kFarthestDevicePixel));
}

} // namespace tintora::ui

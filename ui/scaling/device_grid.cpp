#include "ui/scaling/device_grid.h"

#include <cmath>

namespace tintora::ui {

namespace {

// Far below a device pixel, far above what dividing by the scale and
// multiplying back leaves behind.
constexpr double kPositionTolerance = 1.0 / 1024.0;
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
    const double device = std::floor(windowPosition * scale + kPositionTolerance);
    if (!(device > -kFarthestDevicePixel)) { // NaN included
        return static_cast<int32_t>(-kFarthestDevicePixel);
    }
    return static_cast<int32_t>(std::fmin(device, kFarthestDevicePixel));
}

} // namespace tintora::ui

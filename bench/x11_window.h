#pragma once

// What the side-by-side probe and the start-up profile share: finding a
// program's window on the X server by its title, the places of its palette
// and preview on the screen, and the test that its first frame is painted.
#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace tintora::bench {

using Clock = std::chrono::steady_clock;

inline constexpr unsigned long kRed = 0xFF0000;
inline constexpr unsigned long kBlue = 0x0000FF;
inline constexpr auto kTimeout = std::chrono::seconds(20);

// Screen places of the palette's first inner pixel and of a pixel in the
// preview's middle.
struct Place {
    int paletteX;
    int paletteY;
    int previewX;
    int previewY;
};

double millisecondsSince(Clock::time_point start);

// The colour of one screen pixel as 0xRRGGBB.
unsigned long pixelAt(Display* display, int x, int y);

// A mapped child of `parent` with that title.
std::optional<Window> findViewable(Display* display, Window parent, const std::string& title);

// Where the palette and the preview of that window stand now.
Place placeOf(Display* display, Window window);

// The first frame is on screen: the palette's first pixel is red and the
// preview black.
bool firstFramePainted(Display* display, const Place& place);

// Polls `condition` until it holds or the timeout since `since` has passed.
bool waitFor(Clock::time_point since, const auto& condition)
{
    while (!condition()) {
        if (Clock::now() - since > kTimeout) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

} // namespace tintora::bench

#pragma once

#include <optional>

namespace tintora::ui {

// Where the window goes so that it stands centred on its screen, counting
// the window manager's frame once the manager has drawn one, worked out in
// the screen's device pixels. The arithmetic alone: it asks nothing of the
// window system and moves nothing.

struct DeviceRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const DeviceRect&) const = default;
};

struct DevicePoint {
    int x = 0;
    int y = 0;

    bool operator==(const DevicePoint&) const = default;
};

// The frame's window around the client on each side, as the window tree
// holds it: the parts a manager draws invisible (mutter's resize borders)
// included, since they stand around the client evenly.
struct FrameSides {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const FrameSides&) const = default;
};

// How the window manager turns the place a client asks for into the place
// where the window stands on the X server.
enum class PlacementRule {
    // Where it was asked (mutter, openbox, and with no window manager).
    Exact,
    // kwin 5.27 keeps an X11 window's place in its own logical pixels: a
    // window moved to a device place is drawn there, but stands on the X
    // server at the whole logical pixel below it, which at a scale such as
    // 1.25 can be a device pixel off the centre it was moved to. Its frame
    // is what it places so: the client stands at the frame's edge from there.
    KwinLogicalPixels,
};

struct CentringInput {
    DeviceRect screen;
    int clientWidth = 0;
    int clientHeight = 0;
    // None while no frame is known: before the manager has framed the
    // window, or where no manager frames it.
    std::optional<FrameSides> frame;
    double scale = 1.0; // device pixels to a pixel
    PlacementRule rule = PlacementRule::Exact;
};

// The client's top left to ask for, so that the frame, or without one the
// client, stands within a device pixel of the screen's centre both where the
// manager draws it and where it stands on the X server.
DevicePoint centredClientPlace(const CentringInput& window);

// Where a frame moved to `place` along one axis stands on the X server
// under the rule, in device pixels.
int placeOnServer(int place, double scale, PlacementRule rule);

} // namespace tintora::ui

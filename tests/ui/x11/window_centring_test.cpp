#include "ui/x11/window_centring.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tintora::testing {
namespace {

TEST(WindowCentring, TheFrameOrWithoutOneTheClientStandsWithinADevicePixelOfTheScreensCentre)
{
    using ui::FrameSides;
    using ui::PlacementRule;
    struct Case {
        std::string_view description;
        ui::CentringInput window;
        ui::DevicePoint client; // the client's top left to ask for
    };
    const ui::DeviceRect screen{0, 0, 1600, 1200};
    const auto kwin = PlacementRule::KwinLogicalPixels;
    const Case cases[] = {
        {"no window manager, or one that never frames the window", {screen, 582, 239, std::nullopt}, {509, 480}},
        {"never framed, at scale 2", {screen, 1164, 478, std::nullopt, 2.0}, {218, 361}},
        // The frame window as the tree holds it: mutter's title bar and an
        // invisible device pixel on every side, its extents saying 0, 0, 37, 0.
        {"mutter at scale 1", {screen, 582, 239, FrameSides{1, 38, 1, 1}}, {509, 499}},
        {"mutter at scale 2: a frame 1166 wide for a client 1164 wide, on an odd device pixel",
         {screen, 1164, 478, FrameSides{1, 38, 1, 1}, 2.0},
         {218, 379}},
        // kwin frames the window only after it is mapped.
        {"kwin's title bar at scale 1", {screen, 582, 239, FrameSides{0, 37, 0, 0}, 1.0, kwin}, {509, 499}},
        {"kwin's title bar at scale 2", {screen, 1164, 478, FrameSides{0, 74, 0, 0}, 2.0, kwin}, {218, 398}},
        // kwin 5.27 at 1.25 puts a window moved to x 436 at 435 on the X
        // server, a pixel and a half off the centre, 436.5; one moved to 437
        // it puts at 436.
        {"kwin at scale 1.25, the centre between two device pixels",
         {screen, 727, 299, FrameSides{0, 46, 0, 0}, 1.25, kwin},
         {437, 474}},
        {"kwin at scale 1.25, a place it keeps as asked before one nearer the centre",
         {screen, 728, 299, FrameSides{0, 46, 0, 0}, 1.25, kwin},
         {435, 474}},
        {"the same at 1.25 under a manager that keeps every place", {screen, 727, 299, FrameSides{0, 46, 0, 0}, 1.25},
         {436, 473}},
        {"a frame on every side, uneven", {screen, 582, 239, FrameSides{5, 30, 7, 3}}, {508, 494}},
        {"a second screen to the right", {{1600, 0, 1600, 1200}, 582, 239, FrameSides{0, 37, 0, 0}}, {2109, 499}},
    };
    for (const Case& c : cases) {
        const ui::DevicePoint place = ui::centredClientPlace(c.window);
        EXPECT_EQ(place, c.client) << c.description;
        // Twice the frame's place and its size against twice the screen's
        // centre, where the manager draws it and where it stands on the server.
        const FrameSides frame = c.window.frame.value_or(FrameSides{});
        const int outerWidth = c.window.clientWidth + frame.left + frame.right;
        const int outerHeight = c.window.clientHeight + frame.top + frame.bottom;
        const int frameX = place.x - frame.left;
        const int frameY = place.y - frame.top;
        for (const int x : {frameX, ui::placeOnServer(frameX, c.window.scale, c.window.rule)}) {
            EXPECT_LE(std::abs(2 * x + outerWidth - 2 * c.window.screen.x - c.window.screen.width), 2)
                << c.description << ", across at " << x;
        }
        for (const int y : {frameY, ui::placeOnServer(frameY, c.window.scale, c.window.rule)}) {
            EXPECT_LE(std::abs(2 * y + outerHeight - 2 * c.window.screen.y - c.window.screen.height), 2)
                << c.description << ", down at " << y;
        }
    }
}

TEST(WindowCentring, KwinPutsAWindowMovedAtAFractionalScaleOnTheServerAtTheWholeLogicalPixelBelow)
{
    struct Case {
        int asked;
        double scale;
        int onServer;
    };
    // As measured under kwin_wayland 5.27, whose frames have no side edges.
    const Case cases[] = {
        {430, 1.25, 430}, {431, 1.25, 430}, {432, 1.25, 431}, {433, 1.25, 433}, {434, 1.25, 434},
        {435, 1.25, 435}, {436, 1.25, 435}, {437, 1.25, 436}, {438, 1.25, 438}, {437, 1.0, 437},
        {218, 2.0, 218},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::placeOnServer(c.asked, c.scale, ui::PlacementRule::KwinLogicalPixels), c.onServer)
            << c.asked << " at scale " << c.scale;
        EXPECT_EQ(ui::placeOnServer(c.asked, c.scale, ui::PlacementRule::Exact), c.asked)
            << c.asked << " at scale " << c.scale;
    }
}

} // namespace
} // namespace tintora::testing

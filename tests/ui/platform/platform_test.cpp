#include "ui/platform/kwin_x11_place.h"
#include "ui/platform/late_frame_centring.h"
#include "ui/platform/platform_choice.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tintora::testing {
namespace {

using ui::SessionEnvironment;

TEST(QtPlatformChoice, OnlyGnomesWaylandSessionWithXwaylandRunsOnX11UnlessTheUserNamesAPlatform)
{
    struct Case {
        std::string_view description;
        SessionEnvironment session;
        std::string_view platform;
    };
    const Case cases[] = {
        {"GNOME on Wayland, as it starts its programs", {"", "wayland", "GNOME", "wayland-0", ":0"}, "xcb;wayland"},
        {"a desktop derived from GNOME", {"", "wayland", "ubuntu:GNOME", "wayland-0", ":0"}, "xcb;wayland"},
        {"GNOME's classic session", {"", "wayland", "GNOME-Classic:GNOME", "wayland-0", ":0"}, "xcb;wayland"},
        {"GNOME without Xwayland", {"", "wayland", "GNOME", "wayland-0", ""}, ""},
        {"GNOME's Wayland display alone", {"", "", "GNOME", "wayland-0", ":0"}, "xcb;wayland"},
        {"GNOME on X11", {"", "x11", "GNOME", "", ":0"}, ""},
        {"the user names Wayland", {"wayland", "wayland", "GNOME", "wayland-0", ":0"}, ""},
        {"the user names X11", {"xcb", "wayland", "KDE", "wayland-0", ":0"}, ""},
        {"KDE on Wayland", {"", "wayland", "KDE", "wayland-0", ":0"}, ""},
        {"weston, which names no desktop", {"", "wayland", "", "wayland-1", ":1"}, ""},
        {"sway", {"", "wayland", "sway", "wayland-1", ""}, ""},
        {"a name that merely contains GNOME", {"", "wayland", "GNOMEISH", "wayland-0", ":0"}, ""},
        {"no desktop session", {"", "", "", "", ":0"}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::chosenPlatform(c.session), c.platform) << c.description;
    }
}

TEST(QtPlatformChoice, QtSeesTheProgramsNameAndThePlatformChosen)
{
    char name[] = "tintora";
    ui::QtCommandLine chosen(name, "xcb;wayland");
    ASSERT_EQ(chosen.count(), 3);
    EXPECT_STREQ(chosen.values()[0], "tintora");
    EXPECT_STREQ(chosen.values()[1], "-platform");
    EXPECT_STREQ(chosen.values()[2], "xcb;wayland");
    EXPECT_EQ(chosen.values()[3], nullptr);

    ui::QtCommandLine left(name, "");
    ASSERT_EQ(left.count(), 1);
    EXPECT_EQ(left.values()[1], nullptr);

    ui::QtCommandLine nameless(nullptr, "xcb");
    EXPECT_EQ(nameless.count(), 0);
    EXPECT_EQ(nameless.values()[0], nullptr);
}

TEST(LateFrameCentring, TheFrameThatAppearedIsCentredOnTheScreen)
{
    struct Case {
        std::string_view description;
        ui::FramedWindow window;
        std::optional<QPoint> frame;
    };
    const QRect screen(0, 0, 1600, 1200);
    const Case cases[] = {
        // A title bar alone, the window placed by its client area.
        {"kwin's title bar at scale 1", {screen, {582, 239}, {0, 37, 0, 0}, {509, 480}}, QPoint(509, 462)},
        {"kwin's title bar at scale 2", {screen, {1164, 478}, {0, 74, 0, 0}, {218, 361}, 2.0}, QPoint(218, 324)},
        // kwin 5.27 at 1.25 puts a window moved to x 436 at 435 on the X
        // server, a pixel and a half off the centre, 436.5; one moved to 437
        // it puts at 436.
        {"kwin at scale 1.25, the centre between two device pixels",
         {screen, {727, 299}, {0, 46, 0, 0}, {436, 450}, 1.25}, QPoint(437, 428)},
        {"kwin at scale 1.25, a place it keeps as asked before one nearer the centre",
         {screen, {728, 299}, {0, 46, 0, 0}, {436, 450}, 1.25}, QPoint(435, 428)},
        {"a frame on every side, uneven", {screen, {582, 239}, {5, 30, 7, 3}, {509, 480}}, QPoint(503, 464)},
        {"a second screen to the right", {QRect(1600, 0, 1600, 1200), {582, 239}, {0, 37, 0, 0}, {2109, 480}},
         QPoint(2109, 462)},
        {"no frame", {screen, {582, 239}, {}, {509, 480}}, std::nullopt},
        {"centred already", {screen, {582, 239}, {0, 37, 0, 0}, {509, 462}}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::centredFrameOnceFramed(c.window), c.frame) << c.description;
    }
}

TEST(KwinX11Place, AWindowMovedAtAFractionalScaleStandsOnTheServerAtTheWholeLogicalPixelBelow)
{
    struct Case {
        int asked;
        qreal scale;
        int onServer;
    };
    // As measured under kwin_wayland 5.27 moving a window by its client.
    const Case cases[] = {
        {430, 1.25, 430}, {431, 1.25, 430}, {432, 1.25, 431}, {433, 1.25, 433}, {434, 1.25, 434},
        {435, 1.25, 435}, {436, 1.25, 435}, {437, 1.25, 436}, {438, 1.25, 438}, {437, 1.0, 437},
        {218, 2.0, 218},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::kwinX11Place(c.asked, c.scale), c.onServer) << c.asked << " at scale " << c.scale;
    }
}

} // namespace
} // namespace tintora::testing

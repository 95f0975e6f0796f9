/*
 * Checks the choice of a Qt platform plugin in two steps. The first test hands descriptions of
 * desktop sessions to chosenPlatform and compares the string it returns; the second gives such a
 * string to QtCommandLine and reads back the argument array. An empty string stands for no choice,
 * and then no -platform argument is added.
 */
#include "ui/session/qt_platform_plugin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace tintora::testing {
namespace {

using ui::SessionEnvironment;

TEST(QtPlatformChoice, OnlyGnomesWaylandSessionWithXwaylandRunsOnX11UnlessTheUserNamesAPlatform)
{
    struct Case {
        std::string_view description;
        // Holds, in order, the platform the user names, the session type, the colon-separated
        // desktop names, the Wayland display and the X display.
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
    // A wrong count stops the test here, so the indexing below stays within the array.
    ASSERT_EQ(chosen.count(), 3);
    EXPECT_STREQ(chosen.values()[0], "tintora");
    EXPECT_STREQ(chosen.values()[1], "-platform");
    EXPECT_STREQ(chosen.values()[2], "xcb;wayland");
    EXPECT_EQ(chosen.values()[3], nullptr);

    ui::QtCommandLine left(name, "");
    ASSERT_EQ(left.count(), 1);
    EXPECT_EQ(left.values()[1], nullptr);

    // Without a program name the list stays empty although a platform is given, and the closing
    // null is still there.
    ui::QtCommandLine nameless(nullptr, "xcb");
    EXPECT_EQ(nameless.count(), 0);
    EXPECT_EQ(nameless.values()[0], nullptr);
}

} // namespace
} // namespace tintora::testing

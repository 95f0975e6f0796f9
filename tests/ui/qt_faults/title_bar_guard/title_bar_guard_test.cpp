#include "ui/qt_faults/title_bar_guard/title_bar_guard.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tintora::testing {
namespace {

using ui::QtWaylandSettings;
using ui::SessionEnvironment;

bool drawsTitleBars() { return true; }
bool leavesTitleBarsToClients() { return false; }

TEST(WaylandTitleBars, QtsAreTurnedOffOnlyWhereTheCompositorDrawsThemAndTheUserSetNothingOfQts)
{
    struct Case {
        std::string_view description;
        SessionEnvironment session;
        std::string_view chosenPlatform;
        QtWaylandSettings settings;
        bool (*compositor)();
        bool turnedOff;
    };
    const SessionEnvironment sway{"", "wayland", "sway", "wayland-1", ""};
    const SessionEnvironment kde{"", "wayland", "KDE", "wayland-0", ":0"};
    const Case cases[] = {
        {"sway", sway, "", {}, drawsTitleBars, true},
        {"KDE on Wayland", kde, "", {}, drawsTitleBars, true},
        {"a Wayland display without a session type", {"", "", "", "wayland-0", ""}, "", {}, drawsTitleBars, true},
        {"the user names Wayland", {"wayland", "wayland", "KDE", "wayland-0", ":0"}, "", {}, drawsTitleBars, true},
        {"the user names Wayland before X11", {"wayland;xcb", "", "", "wayland-0", ":0"}, "", {}, drawsTitleBars, true},
        {"a compositor that leaves title bars to its clients", {"", "wayland", "", "wayland-1", ""}, "", {},
         leavesTitleBarsToClients, false},
        {"GNOME, where the program runs on X11", {"", "wayland", "GNOME", "wayland-0", ":0"}, "xcb;wayland", {},
         drawsTitleBars, false},
        {"the user names X11", {"xcb", "wayland", "KDE", "wayland-0", ":0"}, "", {}, drawsTitleBars, false},
        {"the user names X11 before Wayland", {"xcb;wayland", "wayland", "KDE", "wayland-0", ":0"}, "", {},
         drawsTitleBars, false},
        {"an X11 session", {"", "x11", "KDE", "", ":0"}, "", {}, drawsTitleBars, false},
        {"the user's own title bar switch, on", kde, "", {"1", "", "", ""}, drawsTitleBars, false},
        {"the user's own title bar switch, off", kde, "", {"0", "", "", ""}, drawsTitleBars, false},
        {"the user's buffer integration", kde, "", {"", "wayland-egl", "", ""}, drawsTitleBars, false},
        {"the user's shell integration", sway, "", {"", "", "wl-shell", ""}, drawsTitleBars, false},
        {"a connection handed over by the compositor", sway, "", {"", "", "", "3"}, drawsTitleBars, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::leaveTitleBarsToCompositor(c.session, c.chosenPlatform, c.settings, c.compositor), c.turnedOff)
            << c.description;
    }
}

TEST(WaylandTitleBars, TheCompositorIsNotAskedWhereNothingElseAllows)
{
    static int asked = 0;
    const auto countAsked = [] {
        ++asked;
        return true;
    };
    EXPECT_FALSE(ui::leaveTitleBarsToCompositor({"", "x11", "", "", ":0"}, "", {}, countAsked));
    EXPECT_FALSE(ui::leaveTitleBarsToCompositor({"", "wayland", "sway", "wayland-1", ""}, "", {"1", "", "", ""},
                                                countAsked));
    EXPECT_FALSE(ui::leaveTitleBarsToCompositor({"", "wayland", "sway", "", ""}, "", {"", "", "", "3"}, countAsked));
    EXPECT_EQ(asked, 0);
}

TEST(WaylandTitleBars, NoCompositorToAskIsNoCompositorThatDrawsThem)
{
    // A display name that no socket answers: the connection fails and the
    // title bars stay Qt's.
    ASSERT_EQ(setenv("WAYLAND_DISPLAY", "tintora-test-no-such-display", 1), 0);
    EXPECT_FALSE(ui::compositorDrawsTitleBars());
    unsetenv("WAYLAND_DISPLAY");
}

} // namespace
} // namespace tintora::testing

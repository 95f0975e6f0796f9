#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tintora::ui {

// What a desktop session tells its programs about the window systems it
// offers, as its environment variables say it (empty where unset).
struct SessionEnvironment {
    std::string_view userPlatform;   // QT_QPA_PLATFORM
    std::string_view sessionType;    // XDG_SESSION_TYPE
    std::string_view currentDesktop; // XDG_CURRENT_DESKTOP, a list separated by colons
    std::string_view waylandDisplay; // WAYLAND_DISPLAY
    std::string_view x11Display;     // DISPLAY
};

// The session this process runs in.
SessionEnvironment sessionEnvironment();

// The Qt platform the window is to run on where Qt's own choice would not
// serve the desktop, or empty where Qt chooses. On a Wayland session Qt 6.4
// takes its Wayland platform wherever it can; under GNOME's compositor a
// Wayland client gets neither a title bar from the desktop nor a place of
// its choosing, so there the window runs on X11 (Xwayland), where it is
// dressed and centred like every other window. A platform the user names
// always wins.
std::string_view chosenPlatform(const SessionEnvironment& session);

// The command line Qt is given: the program's name alone, and the platform
// where one is chosen. Kept alive as long as the application.
class QtCommandLine {
public:
    QtCommandLine(char* programName, std::string_view platform);
    QtCommandLine(const QtCommandLine&) = delete;
    QtCommandLine& operator=(const QtCommandLine&) = delete;

    int& count() { return m_count; }
    char** values() { return m_values.data(); }

private:
    std::string m_option = "-platform";
    std::string m_platform;
    int m_count = 0;
    std::array<char*, 4> m_values{};
};

} // namespace tintora::ui

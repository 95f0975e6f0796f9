#include "ui/session/qt_platform_plugin.h"

#include <cstdlib>

namespace tintora::ui {

namespace {

std::string_view variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

bool listHas(std::string_view list, std::string_view wanted)
{
    while (!list.empty()) {
        const auto separator = list.find(':');
        if (list.substr(0, separator) == wanted) {
            return true;
        }
        list = separator == std::string_view::npos ? std::string_view() : list.substr(separator + 1);
    }
    return false;
}

} // namespace

SessionEnvironment sessionEnvironment()
{
    return {variable("QT_QPA_PLATFORM"), variable("XDG_SESSION_TYPE"), variable("XDG_CURRENT_DESKTOP"),
            variable("WAYLAND_DISPLAY"), variable("DISPLAY")};
}

std::string_view chosenPlatform(const SessionEnvironment& session)
{
    const bool qtTakesWayland = session.sessionType == "wayland" || !session.waylandDisplay.empty();
    // Xwayland first, and the Wayland platform should it fail to connect.
    if (session.userPlatform.empty() && qtTakesWayland && !session.x11Display.empty() &&
        listHas(session.currentDesktop, "GNOME")) {
        return "xcb;wayland";
    }
    return {};
}

QtCommandLine::QtCommandLine(char* programName, std::string_view platform) : m_platform(platform)
{
    if (programName == nullptr) {
        return;
    }
    m_values[m_count++] = programName;
    if (!m_platform.empty()) {
        m_values[m_count++] = m_option.data();
        m_values[m_count++] = m_platform.data();
    }
}

} // namespace tintora::ui

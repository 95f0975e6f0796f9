#include "ui/platform/wayland_title_bars.h"

#include <cstdint>
#include <cstdlib>

#include <wayland-client.h>

namespace tintora::ui {

namespace {

std::string_view variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

bool qtRunsOnWayland(const SessionEnvironment& session, std::string_view chosenPlatform)
{
    if (!chosenPlatform.empty()) {
        return false; // X11 first: the platform is chosen for a desktop that has Xwayland.
    }
    if (!session.userPlatform.empty()) {
        return session.userPlatform.substr(0, session.userPlatform.find(';')).starts_with("wayland");
    }
    return session.sessionType == "wayland" || !session.waylandDisplay.empty();
}

void noteGlobal(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t)
{
    if (std::string_view(interface) == "zxdg_decoration_manager_v1") {
        *static_cast<bool*>(data) = true;
    }
}

void ignoreRemoval(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener kGlobalsListener{noteGlobal, ignoreRemoval};

} // namespace

QtWaylandSettings qtWaylandSettings()
{
    return {variable("QT_WAYLAND_DISABLE_WINDOWDECORATION"), variable("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"),
            variable("QT_WAYLAND_SHELL_INTEGRATION"), variable("WAYLAND_SOCKET")};
}

bool leaveTitleBarsToCompositor(const SessionEnvironment& session, std::string_view chosenPlatform,
                                const QtWaylandSettings& settings, bool (*compositorDrawsTitleBars)())
{
    const bool userSetQt = !settings.titleBarsOff.empty() || !settings.bufferIntegration.empty() ||
                           !settings.shellIntegration.empty();
    // A handed-over connection serves Qt's one connection alone.
    return !userSetQt && settings.socket.empty() && qtRunsOnWayland(session, chosenPlatform) &&
           compositorDrawsTitleBars();
}

bool compositorDrawsTitleBars()
{
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        return false;
    }
    bool offered = false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kGlobalsListener, &offered);
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return answered && offered;
}

void leaveTitleBarsToCompositorWhereItDrawsThem(const SessionEnvironment& session, std::string_view chosenPlatform)
{
    if (leaveTitleBarsToCompositor(session, chosenPlatform, qtWaylandSettings(), compositorDrawsTitleBars)) {
        setenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1", 0);
    }
}

} // namespace tintora::ui

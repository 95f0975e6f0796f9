#include "ui/qt_faults/title_bar_guard/title_bar_guard.h"

#include "ui/session/dynamic_symbol.h"

#include <cstdint>
#include <cstdlib>

#include <dlfcn.h>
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

// The calls of libwayland-client that listing the compositor's globals
// takes. The library is opened only where the compositor is asked, so that
// on X11 the program maps no Wayland library; it is left open, since Qt's
// Wayland platform links the same library.
struct WaylandClient {
    decltype(&wl_display_connect) connect = nullptr;
    decltype(&wl_display_disconnect) disconnect = nullptr;
    decltype(&wl_display_roundtrip) roundtrip = nullptr;
    decltype(&wl_proxy_marshal_flags) marshalFlags = nullptr;
    decltype(&wl_proxy_get_version) version = nullptr;
    decltype(&wl_proxy_add_listener) addListener = nullptr;
    decltype(&wl_proxy_destroy) destroy = nullptr;
    const wl_interface* registryInterface = nullptr;
};

bool openWaylandClient(WaylandClient& client)
{
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);
    return library != nullptr && resolveSymbol(library, "wl_display_connect", client.connect) &&
           resolveSymbol(library, "wl_display_disconnect", client.disconnect) &&
           resolveSymbol(library, "wl_display_roundtrip", client.roundtrip) &&
           resolveSymbol(library, "wl_proxy_marshal_flags", client.marshalFlags) &&
           resolveSymbol(library, "wl_proxy_get_version", client.version) &&
           resolveSymbol(library, "wl_proxy_add_listener", client.addListener) &&
           resolveSymbol(library, "wl_proxy_destroy", client.destroy) &&
           resolveSymbol(library, "wl_registry_interface", client.registryInterface);
}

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
    WaylandClient client;
    if (!openWaylandClient(client)) {
        return false;
    }
    wl_display* display = client.connect(nullptr);
    if (display == nullptr) {
        return false;
    }
    // wl_display_get_registry and wl_registry_add_listener, as the protocol
    // header writes them.
    auto* displayProxy = reinterpret_cast<wl_proxy*>(display);
    wl_proxy* registry = client.marshalFlags(displayProxy, WL_DISPLAY_GET_REGISTRY, client.registryInterface,
                                             client.version(displayProxy), 0, nullptr);
    bool offered = false;
    wl_registry_listener listener{noteGlobal, ignoreRemoval};
    const bool answered = registry != nullptr &&
                          client.addListener(registry, reinterpret_cast<void (**)(void)>(&listener), &offered) == 0 &&
                          client.roundtrip(display) >= 0;
    if (registry != nullptr) {
        client.destroy(registry);
    }
    client.disconnect(display);
    return answered && offered;
}

void installTitleBarGuard(const SessionEnvironment& session, std::string_view chosenPlatform)
{
    if (leaveTitleBarsToCompositor(session, chosenPlatform, qtWaylandSettings(), compositorDrawsTitleBars)) {
        setenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1", 0);
    }
}

} // namespace tintora::ui

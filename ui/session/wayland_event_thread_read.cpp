#include "ui/session/wayland_event_thread_read.h"

#include <cstring>

#include <dlfcn.h>
#include <wayland-client.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QVersionNumber>
#include <qpa/qplatformnativeinterface.h>

namespace tintora::ui {

void letWaylandEventThreadTakeItsRead()
{
    // The call below goes through a class of Qt's private headers, whose
    // layout only the Qt this was built against promises: a later Qt at run
    // time (a Debian 12 package on Debian 13) is left alone.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
        QLibraryInfo::version().majorVersion() != QT_VERSION_MAJOR ||
        QLibraryInfo::version().minorVersion() != QT_VERSION_MINOR) {
        return;
    }
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = native != nullptr
                        ? static_cast<wl_display*>(native->nativeResourceForIntegration(QByteArrayLiteral("wl_display")))
                        : nullptr;
    // The library Qt's Wayland platform has loaded: opened again only to
    // find the call, never loaded by this.
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (library == nullptr) {
        return;
    }
    void* address = dlsym(library, "wl_display_roundtrip");
    decltype(&wl_display_roundtrip) roundtrip = nullptr;
    std::memcpy(&roundtrip, &address, sizeof roundtrip);
    if (display != nullptr && roundtrip != nullptr) {
        // On a broken connection it returns at once, and the teardown goes on as before.
        roundtrip(display);
    }
    dlclose(library);
}

} // namespace tintora::ui

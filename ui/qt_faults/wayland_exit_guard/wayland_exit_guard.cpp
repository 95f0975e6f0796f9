#include "ui/qt_faults/wayland_exit_guard/wayland_exit_guard.h"

#include "ui/session/dynamic_symbol.h"

#include <dlfcn.h>

#include <QGuiApplication>
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#include <QtGui/qguiapplication_platform.h>
#else
#include <QByteArray>
#include <QLibraryInfo>
#include <qpa/qplatformnativeinterface.h>
#endif

// libwayland-client's, as Qt hands it out; only its address is used here.
struct wl_display;

namespace tintora::ui {
namespace {

// libwayland-client's wl_display_roundtrip.
using Roundtrip = int (*)(wl_display*);

// Qt's own connection to the compositor, or null.
wl_display* qtWaylandConnection()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#if QT_CONFIG(wayland)
    auto* wayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>();
    return wayland != nullptr ? wayland->display() : nullptr;
#else
    return nullptr;
#endif
#else
    // Before 6.5 the connection is found through a class of Qt's private
    // headers, whose layout only the Qt this was built against promises: a
    // later Qt at run time (a Debian 12 package on Debian 13) is left alone.
    if (QLibraryInfo::version().majorVersion() != QT_VERSION_MAJOR ||
        QLibraryInfo::version().minorVersion() != QT_VERSION_MINOR) {
        return nullptr;
    }
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native != nullptr
               ? static_cast<wl_display*>(native->nativeResourceForIntegration(QByteArrayLiteral("wl_display")))
               : nullptr;
#endif
}

} // namespace

void runWaylandExitGuard()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    wl_display* display = qtWaylandConnection();
    // The library Qt's Wayland platform has loaded: opened again only to
    // find the call, never loaded by this.
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (library == nullptr) {
        return;
    }
    Roundtrip roundtrip = nullptr;
    if (display != nullptr && resolveSymbol(library, "wl_display_roundtrip", roundtrip)) {
        // On a broken connection it returns at once, and the teardown goes on as before.
        roundtrip(display);
    }
    dlclose(library);
}

} // namespace tintora::ui

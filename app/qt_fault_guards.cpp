#include "app/qt_fault_guards.h"

#include "ui/qt_faults/qt_fault_index.h"

// Each guard's entry, where the program is built with it: its target
// defines its option's name for the program.
#ifdef TINTORA_ATSPI_GUARD
#include "ui/qt_faults/atspi_guard/atspi_guard.h"
#endif
#ifdef TINTORA_FRAME_CALLBACK_GUARD
#include "ui/qt_faults/frame_callback_guard/frame_callback_guard.h"
#endif
#ifdef TINTORA_TITLE_BAR_GUARD
#include "ui/qt_faults/title_bar_guard/title_bar_guard.h"
#endif
#ifdef TINTORA_WAYLAND_EXIT_GUARD
#include "ui/qt_faults/wayland_exit_guard/wayland_exit_guard.h"
#endif
#ifdef TINTORA_X11_CLIENT_GUARD
#include "ui/qt_faults/x11_client_guard/x11_client_guard.h"
#endif

namespace tintora::ui {

// Every guard the same way: built with its option, run where the Qt the
// program runs on has its fault; the guard itself looks at the window
// system.

QtFaultGuards::QtFaultGuards([[maybe_unused]] const SessionEnvironment& session,
                             [[maybe_unused]] std::string_view chosenPlatform)
{
#ifdef TINTORA_TITLE_BAR_GUARD
    if (runningQtHas(qt_faults::kTitleBarGuard)) {
        installTitleBarGuard(session, chosenPlatform);
    }
#endif
}

QtFaultGuards::~QtFaultGuards() = default;

void QtFaultGuards::installInApplication()
{
#ifdef TINTORA_FRAME_CALLBACK_GUARD
    if (runningQtHas(qt_faults::kFrameCallbackGuard)) {
        installFrameCallbackGuard();
    }
#endif
#ifdef TINTORA_ATSPI_GUARD
    if (runningQtHas(qt_faults::kAtspiGuard)) {
        installAtSpiGuard();
    }
#endif
#ifdef TINTORA_X11_CLIENT_GUARD
    if (runningQtHas(qt_faults::kX11ClientGuard)) {
        m_x11ClientGuard = std::make_unique<X11ClientGuard>();
    }
#endif
}

void QtFaultGuards::afterCopy()
{
#ifdef TINTORA_X11_CLIENT_GUARD
    if (m_x11ClientGuard) {
        m_x11ClientGuard->afterCopy();
    }
#endif
}

void QtFaultGuards::afterEventLoop()
{
#ifdef TINTORA_WAYLAND_EXIT_GUARD
    if (runningQtHas(qt_faults::kWaylandExitGuard)) {
        runWaylandExitGuard();
    }
#endif
#ifdef TINTORA_X11_CLIENT_GUARD
    m_x11ClientGuard.reset();
#endif
}

} // namespace tintora::ui

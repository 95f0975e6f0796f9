#pragma once

#include "ui/session/qt_platform_plugin.h"

#include <memory>
#include <string_view>

namespace tintora::ui {

class X11ClientGuard;

// The one entry to the guards against Qt's faults (ui/qt_faults/): installs
// those the program was built with (each one's option) where the Qt it runs
// on has the fault (the index's Qt that mends it) and the desktop session
// needs it, each at its moment of the program's run.
class QtFaultGuards {
public:
    // Before the QApplication is made: what Qt reads as it starts.
    QtFaultGuards(const SessionEnvironment& session, std::string_view chosenPlatform);
    ~QtFaultGuards();
    QtFaultGuards(const QtFaultGuards&) = delete;
    QtFaultGuards& operator=(const QtFaultGuards&) = delete;

    // Once the QApplication is made, before a window is shown.
    void installInApplication();
    // Right after the program has put text on the clipboard.
    void afterCopy();
    // Once the event loop has ended, before the QApplication ends.
    void afterEventLoop();

private:
#ifdef TINTORA_X11_CLIENT_GUARD
    std::unique_ptr<X11ClientGuard> m_x11ClientGuard;
#endif
};

} // namespace tintora::ui

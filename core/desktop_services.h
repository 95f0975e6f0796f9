#pragma once

#include "core/text.h"

namespace tintora {

// What the window needs of the desktop beyond its own controls: the
// clipboard, a message box and the end of the program. The screen binding
// provides them (ui/binding/qt_desktop_services.h); tests provide a fake.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    virtual void clearClipboard() = 0;
    // Puts one text on the clipboard in the plain-text format.
    virtual void putClipboardText(TextView text) = 0;
    // A modal message with one OK button and no icon, under the application's
    // title; returns when the user closes it.
    virtual void showMessage(TextView message) = 0;
    // Ends the program at once; nothing runs on the way out.
    virtual void endProgram() = 0;
};

} // namespace tintora

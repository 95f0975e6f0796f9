/*
 * Carries out the menu commands by handing each one to the desktop services, changing none of the
 * window's controls or variables.
 */
#include "core/about_message.h"
#include "core/form1.h"

namespace tintora {

void Form1::copyHex()
{
    // The texts are joined as they stand, relying on onColors() to have padded each to two
    // characters.
    const Text& red = Text4.text();
    const Text& green = Text5.text();
    const Text& blue = Text6.text();
    const Text joined = u"#" + red + green + blue;
    m_desktopServices.clearClipboard();
    m_desktopServices.putClipboardText(joined);
}

void Form1::showAbout()
{
    m_desktopServices.showMessage(aboutMessage());
}

void Form1::exitProgram()
{
    m_desktopServices.endProgram();
}

} // namespace tintora

#include "core/about_message.h"
#include "core/form1.h"
#include "core/program_identity.h"

#include <array>

namespace tintora {

Text aboutMessage()
{
    constexpr std::array<TextView, 7> kLines = {
        kProgramCaption,
        u"",
        u"Designed and written by the Tintora 2000 team.",
        u"",
        u"Palette and colour arithmetic by the same small crew.",
        u"",
        u"Thank you for picking your colours with us.",
    };
    Text message;
    for (size_t i = 0; i < kLines.size(); ++i) {
        if (i > 0) {
            message += u"\r\n";
        }
        message += kLines[i];
    }
    return message;
}

void Form1::copyHex()
{
    const Text& red = Text4.text();
    const Text& green = Text5.text();
    const Text& blue = Text6.text();
    const Text joined = u"#" + red + green + blue;
    m_platform.clearClipboard();
    m_platform.putClipboardText(joined);
}

void Form1::showAbout()
{
    m_platform.showMessage(aboutMessage());
}

void Form1::exitProgram()
{
    m_platform.endProgram();
}

} // namespace tintora

/*
 * Builds the text anew on each call from a constant table whose first entry is the window's own
 * caption, so a changed caption shows here too.
 */
#include "core/about_message.h"

#include "core/program_identity.h"

#include <array>
#include <cstddef>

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
    for (std::size_t i = 0; i < kLines.size(); ++i) {
        // Empty entries get their break as well, which is what makes the blank lines.
        if (i > 0) {
            message += u"\r\n";
        }
        message += kLines[i];
    }
    return message;
}

} // namespace tintora

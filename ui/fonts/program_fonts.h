#pragma once

#include "ui/fonts/kept_fonts.h"

#include <string>
#include <vector>

#include <QFont>

namespace tintora::ui {

// Hands Qt a fontconfig configuration that is the user's own limited to
// the faces its texts are drawn in, so that Qt's font database reads those
// and not every font installed: called before the QApplication is made, it
// leaves the work to the application's start, once Qt's platform theme can
// say which font it gives widgets and before Qt reads any font. Writes no
// file and changes nothing outside the program; where the configuration
// cannot be read or nothing would be kept, Qt reads fontconfig as it would
// have.
void keepOnlyTheProgramsFonts();

// What the program's texts ask fontconfig for: the layout's family, and
// each font the platform theme gives (`themeFonts`), once each.
std::vector<FontRequest> programFontRequests(const std::vector<QFont>& themeFonts);

// Every character the program's texts can hold: the window's, the menus'
// and the About box's texts are plain ASCII.
std::u16string programCharacters();

// Limits the current configuration, the user's own, to the faces of the
// program's texts; false, with it left as it is, where nothing would be
// kept.
bool useLimitedConfiguration(FcConfig& user, const std::vector<FontRequest>& requests);

} // namespace tintora::ui

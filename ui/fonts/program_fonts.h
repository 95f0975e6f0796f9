#pragma once

#include "ui/fonts/kept_fonts.h"

#include <string>
#include <vector>

#include <QFont>

class QWidget;

namespace tintora::ui {

// The fonts Qt reads. Made once the QApplication is, before anything asks
// Qt for a font: Qt is handed the user's fontconfig configuration limited to
// the faces fontconfig chooses for the program's own texts, so that its font
// database reads those and not every font installed. The first time a text
// box is to show a character beyond them (typed or pasted), Qt is handed the
// user's whole configuration and reads it again, and from then on chooses
// as it always would. Writes no file and changes nothing outside the
// program; where the configuration cannot be read or nothing would be kept,
// Qt reads fontconfig as it would have.
class ProgramFonts {
public:
    ProgramFonts();
    ProgramFonts(const ProgramFonts&) = delete;
    ProgramFonts& operator=(const ProgramFonts&) = delete;

    // Whether Qt reads the limited configuration.
    bool limited() const { return m_limited; }

    // Watches every text box of `window` (which outlives nothing of this).
    void watchTextBoxes(QWidget& window);

private:
    void useWholeConfiguration();

    bool m_limited = false;
    // A kept face, which Qt is given and takes back to read its fonts again.
    std::string m_keptFile;
};

// What the program's texts ask fontconfig for: the layout's family, and the
// family of each font Qt gives the widgets that take none from the layout
// (`widgetFonts`: the menus and the About box), once
// each. None where one of those fonts is not upright: the kept faces are
// chosen for upright texts.
std::vector<FontRequest> programFontRequests(const std::vector<QFont>& widgetFonts);

// Every character the kept faces are chosen for: printable ASCII, which
// holds every text of the window, the menus and the About box.
std::u32string programCharacters();

// Whether each character of `text` is one of programCharacters().
bool onlyProgramCharacters(const QString& text);

} // namespace tintora::ui

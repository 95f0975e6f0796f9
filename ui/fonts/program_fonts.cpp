#include "ui/fonts/program_fonts.h"

#include <algorithm>
#include <memory>

#include <QCoreApplication>
#include <QFontDatabase>

namespace tintora::ui {

namespace {

// The generic family Qt's fontconfig database adds for a style hint
// (getFcFamilyForStyleHint in qfontconfigdatabase.cpp).
std::string genericFamilyOf(QFont::StyleHint hint)
{
    switch (hint) {
    case QFont::SansSerif:
        return "sans-serif";
    case QFont::Serif:
        return "serif";
    case QFont::TypeWriter:
    case QFont::Monospace:
        return "monospace";
    case QFont::Cursive:
        return "cursive";
    case QFont::Fantasy:
        return "fantasy";
    default:
        return {};
    }
}

void limitFontsOnceThemeIsKnown()
{
    // Qt calls this inside QCoreApplication's constructor, after the
    // platform plugin and its theme are made and before any widget asks for
    // a font. The configuration FcInit would make is current first, so
    // that whatever asks fontconfig meanwhile reads it and nothing makes
    // another.
    const Config user(FcInitLoadConfigAndFonts());
    if (!user || !FcConfigSetCurrent(user.get())) {
        return;
    }
    // The general font is what every widget without a font of its own
    // takes, the menus and the About box included.
    useLimitedConfiguration(*user, programFontRequests({QFontDatabase::systemFont(QFontDatabase::GeneralFont)}));
}

} // namespace

void keepOnlyTheProgramsFonts()
{
    qAddPreRoutine(&limitFontsOnceThemeIsKnown);
}

std::vector<FontRequest> programFontRequests(const std::vector<QFont>& themeFonts)
{
    // The layout's fonts (MainWindow's makeFont): "Sans Serif" with the
    // sans-serif hint, in every size and weight.
    std::vector<FontRequest> requests = {{"Sans Serif", "sans-serif"}};
    for (const QFont& font : themeFonts) {
        const FontRequest request{font.family().toStdString(), genericFamilyOf(font.styleHint())};
        if (std::find(requests.begin(), requests.end(), request) == requests.end()) {
            requests.push_back(request);
        }
    }
    return requests;
}

std::u16string programCharacters()
{
    std::u16string characters;
    for (char16_t c = u' '; c <= u'~'; ++c) {
        characters += c;
    }
    return characters;
}

bool useLimitedConfiguration(FcConfig& user, const std::vector<FontRequest>& requests)
{
    return keepOnlyChosenFonts(user, requests, programCharacters());
}

} // namespace tintora::ui

#include "ui/fonts/program_fonts.h"

#include "ui/fonts/fontconfig_handles.h"
#include "ui/fonts/limited_configuration.h"
#include "ui/fonts/typed_text_watch.h"

#include <algorithm>

#include <QApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QWidget>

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

constexpr char32_t kFirstProgramCharacter = U' ';
constexpr char32_t kLastProgramCharacter = U'~';

} // namespace

ProgramFonts::ProgramFonts()
{
    // The configuration FcInit would make, which Qt would read.
    const Config config(FcInitLoadConfigAndFonts());
    if (!config) {
        return;
    }
    // The fonts the theme gives the widgets the layout gives none: Qt's
    // general font, and those it keeps by class (QApplicationPrivate::
    // initializeWidgetFontHash) for the widgets of the menus and the About
    // box. (Asking Qt for a system font the theme lacks would have Qt read
    // fontconfig's configuration itself.)
    const std::vector<FontRequest> requests = programFontRequests(
        {QApplication::font(), QApplication::font("QMenuBar"), QApplication::font("QMenu"), QApplication::font("QMessageBox"),
         QApplication::font("QLabel"), QApplication::font("QPushButton")});
    if (requests.empty()) {
        return;
    }
    const KeptFonts kept = chooseKeptFonts(*config, requests, programCharacters());
    // fontconfig 2.13.1 and later take a reference of their own to the
    // current configuration.
    if (kept.files.empty() || !keepOnlyFamilies(*config, kept.families) || !FcConfigSetCurrent(config.get())) {
        return;
    }
    m_limited = true;
    m_keptFile = kept.files.front();
}

void ProgramFonts::watchTextBoxes(QWidget& window)
{
    if (!m_limited) {
        return;
    }
    auto* watch = new TypedTextWatch([this](const QString& text) { return !m_limited || onlyProgramCharacters(text); },
                                     [this] { useWholeConfiguration(); }, &window);
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        box->setValidator(watch);
        box->installEventFilter(watch);
    }
}

void ProgramFonts::useWholeConfiguration()
{
    m_limited = false;
    const Config whole(FcInitLoadConfigAndFonts());
    if (!whole || !FcConfigSetCurrent(whole.get())) {
        return;
    }
    // font_database_reread (ui/qt_faults/qt_faults.json): Qt's font
    // database reads fontconfig once and has no call to read it again
    // (6.4.2, 6.8.2); giving it an application font and taking it back
    // makes it (QFontDatabasePrivate::invalidate), before the text box lays
    // out the text that asked for it.
    QFontDatabase::removeApplicationFont(QFontDatabase::addApplicationFont(QString::fromStdString(m_keptFile)));
}

std::vector<FontRequest> programFontRequests(const std::vector<QFont>& widgetFonts)
{
    // The layout's fonts (MainWindow's makeFont): "Sans Serif" with the
    // sans-serif hint, in every size and weight.
    std::vector<FontRequest> requests = {{"Sans Serif", "sans-serif"}};
    for (const QFont& font : widgetFonts) {
        if (font.style() != QFont::StyleNormal) {
            return {};
        }
        const FontRequest request{font.family().toStdString(), genericFamilyOf(font.styleHint())};
        if (std::find(requests.begin(), requests.end(), request) == requests.end()) {
            requests.push_back(request);
        }
    }
    return requests;
}

std::u32string programCharacters()
{
    std::u32string characters;
    for (char32_t c = kFirstProgramCharacter; c <= kLastProgramCharacter; ++c) {
        characters += c;
    }
    return characters;
}

bool onlyProgramCharacters(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= kFirstProgramCharacter && c.unicode() <= kLastProgramCharacter;
    });
}

} // namespace tintora::ui

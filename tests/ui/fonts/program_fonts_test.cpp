// The fonts Qt is given, in a process that limits them before its
// QApplication as the program does (fonts_test_main.cpp).
#include "core/about_message.h"
#include "core/form1.h"
#include "tintora_testing/window_fixture.h"
#include "ui/binding/qt_text.h"
#include "ui/fonts/fontconfig_handles.h"
#include "ui/fonts/kept_fonts.h"
#include "ui/fonts/limited_configuration.h"
#include "ui/fonts/program_fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QTextLayout>
#include <QTimer>

namespace tintora::testing {
namespace {

// A text as the program shows it, with the font it is drawn in.
struct ShownText {
    // Names the widget in failure messages; no check depends on it.
    QString where;
    QFont font;
    QString text;
};

// Whether a face of the current configuration, of that family and style,
// holds `c`.
bool keptFaceHolds(const QString& family, const QString& style, char16_t c)
{
    // The set belongs to the configuration and must not be freed here. It can be null, which the
    // loop condition treats as having no faces.
    const FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* faceFamily = nullptr;
        FcChar8* faceStyle = nullptr;
        FcCharSet* charset = nullptr;
        bool ofFamily = false;
        // A face can list several family names, for instance one for each language, and Qt may
        // report one that is not the first. The loop therefore tries every index until fontconfig
        // finds no further value.
        for (int f = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, f, &faceFamily) == FcResultMatch; ++f) {
            ofFamily = ofFamily || QString::fromUtf8(reinterpret_cast<const char*>(faceFamily)) == family;
        }
        bool ofStyle = false;
        for (int s = 0; FcPatternGetString(fonts->fonts[i], FC_STYLE, s, &faceStyle) == FcResultMatch; ++s) {
            ofStyle = ofStyle || QString::fromUtf8(reinterpret_cast<const char*>(faceStyle)) == style;
        }
        if (ofFamily && ofStyle && FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &charset) == FcResultMatch &&
            FcCharSetHasChar(charset, c)) {
            return true;
        }
    }
    return false;
}

// Every character of each text is in the face Qt draws it in, and that
// face is one fontconfig kept.
void expectDrawnWholeInKeptFaces(const std::vector<ShownText>& texts)
{
    // An empty list would pass the loop below without checking anything.
    ASSERT_FALSE(texts.empty());
    for (const ShownText& shown : texts) {
        const QRawFont face = QRawFont::fromFont(shown.font);
        ASSERT_TRUE(face.isValid()) << shown.where.toStdString();
        for (const QChar c : shown.text) {
            if (c.unicode() < u' ') {
                continue; // the About text's line breaks
            }
            EXPECT_TRUE(face.supportsCharacter(c))
                << shown.where.toStdString() << ": '" << QString(c).toStdString() << "' is not in "
                << face.familyName().toStdString() << " " << face.styleName().toStdString();
            // supportsCharacter speaks only for the face Qt opened. Looking up the same family and
            // style in the current configuration also shows that the face is among those kept.
            EXPECT_TRUE(keptFaceHolds(face.familyName(), face.styleName(), c.unicode()))
                << shown.where.toStdString() << ": no kept face of " << face.familyName().toStdString() << " "
                << face.styleName().toStdString() << " holds '" << QString(c).toStdString() << "'";
        }
    }
}

// Gathers texts from the widget tree, so the same function serves the main window and a message
// box. Widgets of other kinds add nothing, and the title entry means that the result is never
// empty.
std::vector<ShownText> textsOf(const QWidget& window)
{
    std::vector<ShownText> texts{{"the title", QFontDatabase::systemFont(QFontDatabase::TitleFont), window.windowTitle()}};
    // The search is recursive and includes hidden widgets. It reaches the line edits inside the
    // text boxes, and controls that only one of the window's modes shows.
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const QString where = widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            texts.push_back({where, label->font(), label->text()});
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            texts.push_back({where, button->font(), button->text()});
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            texts.push_back({where, edit->font(), edit->text()});
        } else if (const auto* bar = qobject_cast<const QMenuBar*>(widget)) {
            // Menu texts belong to actions, not to child widgets with a text of their own, so they
            // are reached from the bar. Titles use the bar's font and items the menu's font. Every
            // title must open a menu, since its items are read directly.
            for (const QAction* title : bar->actions()) {
                texts.push_back({"menu bar", bar->font(), title->text()});
                const QMenu* menu = title->menu();
                for (const QAction* item : menu->actions()) {
                    texts.push_back({"menu " + title->text(), menu->font(), item->text()});
                    // An item without a shortcut adds an empty text. The character loop then has
                    // nothing to compare, though the font must still resolve to a valid face.
                    texts.push_back({"menu " + title->text(), menu->font(), item->shortcut().toString(QKeySequence::NativeText)});
                }
            }
        }
    }
    return texts;
}

// The program's fonts, made before the window as the program makes them,
// its text boxes watched.
struct ProgramFontsFirst {
    ui::ProgramFonts fonts;
};

// The order of the bases matters. C++ constructs them from left to right, so the fonts are limited
// before WindowTest builds the window, and they are destroyed after it. With the bases swapped, Qt
// could read the user's whole configuration first.
class ProgramFontsTest : public ProgramFontsFirst, public WindowTest {
protected:
    // Both bases are complete when this body runs, so the window and its text boxes already exist.
    ProgramFontsTest() { fonts.watchTextBoxes(window); }
};

TEST_F(ProgramFontsTest, everyTextOfTheWindowAndItsMenusIsDrawnWholeInAKeptFace)
{
    expectDrawnWholeInKeptFaces(textsOf(window));
    // The texts the window changes to: the button's other caption, the
    // brightness number and the largest colour number.
    QTest::mouseClick(control(&Form1::Command1), Qt::LeftButton);
    form->VScroll4.setValue(form->VScroll4.range().minimum);
    form->VScroll1.setValue(255);
    form->VScroll2.setValue(255);
    form->VScroll3.setValue(255);
    expectDrawnWholeInKeptFaces(textsOf(window));
}

TEST_F(ProgramFontsTest, theAboutBoxIsDrawnWholeInAKeptFace)
{
    std::vector<ShownText> texts;
    // Queued before showMessage because that call returns only once the box is closed. The timer
    // fires inside the box's own event loop, copies the texts while the box exists, and accepts it
    // so that the test can go on.
    QTimer::singleShot(0, &window, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        texts = textsOf(*box);
        box->accept();
    });
    ui::QtDesktopServices services;
    services.setDialogParent(&window);
    services.showMessage(aboutMessage());
    // A failed assertion inside the timer's function leaves only that function. This check stops
    // the test itself if no texts were collected.
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const ShownText& t) { return t.text == ui::toQString(aboutMessage()); }));
    expectDrawnWholeInKeptFaces(texts);
}

// The configuration fontconfig would read, with all its fonts.
ui::Config userConfiguration()
{
    // Each call loads a new configuration and leaves the current one alone. Tests can thus hold an
    // untouched copy to compare with, or change one without affecting Qt or each other.
    return ui::Config(FcInitLoadConfigAndFonts());
}

// Returns the families in order of preference after the configuration's rules have run. Comparing
// two such lists shows whether aliases survived, even where the fonts they name were dropped.
std::vector<std::string> familiesAfterSubstitution(FcConfig* config, const char* family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    std::vector<std::string> families;
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        // The string belongs to the pattern, so it is copied before the pattern is destroyed.
        families.emplace_back(reinterpret_cast<const char*>(value));
    }
    FcPatternDestroy(pattern);
    return families;
}

bool configurationHoldsFamily(FcConfig& config, const QString& family)
{
    const FcFontSet* fonts = FcConfigGetFonts(&config, FcSetSystem);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* name = nullptr;
        for (int f = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, f, &name) == FcResultMatch; ++f) {
            if (QString::fromUtf8(reinterpret_cast<const char*>(name)) == family) {
                return true;
            }
        }
    }
    return false;
}

// Counts faces, not files: a font collection holds several faces in one file. The configuration
// must already have its fonts built, as the set is read without a null check.
int installedFaces(FcConfig& config)
{
    return FcConfigGetFonts(&config, FcSetSystem)->nfont;
}

TEST_F(ProgramFontsTest, qtReadsTheUsersConfigurationWithFewerFaces)
{
    // If limiting had not taken effect, Qt would be reading the user's full set and the
    // comparisons below would say nothing about a limited one.
    ASSERT_TRUE(fonts.limited());
    const ui::Config user = userConfiguration();
    ASSERT_TRUE(user);
    FcConfig* current = FcConfigGetCurrent();
    ASSERT_NE(current, user.get());
    EXPECT_LT(FcConfigGetFonts(current, FcSetSystem)->nfont, FcConfigGetFonts(user.get(), FcSetSystem)->nfont);
    // Its aliases and substitutions are the user's.
    for (const char* family : {"Sans Serif", "sans-serif", "serif", "monospace", "Helvetica"}) {
        EXPECT_EQ(familiesAfterSubstitution(current, family), familiesAfterSubstitution(user.get(), family)) << family;
    }
    // Qt's database holds the kept families and its own three names.
    for (const QString& family : QFontDatabase::families()) {
        // These are generic names that Qt lists itself. No installed face has to carry them, so
        // looking them up among the kept faces could fail for no good reason.
        if (family == "Sans Serif" || family == "Serif" || family == "Monospace") {
            continue;
        }
        EXPECT_TRUE(configurationHoldsFamily(*current, family)) << family.toStdString();
    }
}

// What Qt's fontconfig database puts first for a family, in a
// configuration.
std::string firstFamilyFor(FcConfig& config, const ui::FontRequest& request)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
    FcValue generic{};
    generic.type = FcTypeString;
    generic.u.s = reinterpret_cast<const FcChar8*>(request.genericFamily.c_str());
    // The generic name is appended with a weak binding, so it serves as a fallback and counts for
    // less than the family asked for. A strong binding could change which family sorts first.
    FcPatternAddWeak(pattern, FC_FAMILY, generic, FcTrue);
    FcConfigSubstitute(&config, pattern, FcMatchPattern);
    // Fills in properties the pattern leaves open, such as weight and size. Fontconfig expects
    // this step after the configuration's substitutions and before sorting.
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultMatch;
    FcFontSet* sorted = FcFontSort(&config, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    FcChar8* family = nullptr;
    std::string first;
    if (sorted && sorted->nfont > 0 && FcPatternGetString(sorted->fonts[0], FC_FAMILY, 0, &family) == FcResultMatch) {
        // Copied while the sorted set still exists. If the set holds no face, the result stays an
        // empty string.
        first = reinterpret_cast<const char*>(family);
    }
    FcFontSetDestroy(sorted);
    return first;
}


TEST(KeptFonts, theLimitedConfigurationPutsTheSameFamilyFirstAndHoldsOnlyTheKeptFiles)
{
    const ui::Config user = userConfiguration();
    ASSERT_TRUE(user);
    const std::vector<ui::FontRequest> requests = {{"Sans Serif", "sans-serif"}, {"Serif", "serif"}, {"Monospace", "monospace"}};
    const ui::KeptFonts kept = ui::chooseKeptFonts(*user, requests, ui::programCharacters());
    ASSERT_FALSE(kept.files.empty());
    // Loaded separately because keepOnlyFamilies changes the configuration it is given, while the
    // user's full one is still needed for the comparisons.
    const ui::Config limited = userConfiguration();
    ASSERT_TRUE(limited && ui::keepOnlyFamilies(*limited, kept.families));
    EXPECT_LT(installedFaces(*limited), installedFaces(*user));
    for (const ui::FontRequest& request : requests) {
        EXPECT_EQ(firstFamilyFor(*limited, request), firstFamilyFor(*user, request)) << request.family;
    }
    // A set, because several faces can come from the same file and the order of the faces does not
    // matter. Equality then catches both a missing file and one too many.
    std::set<std::string> files;
    const FcFontSet* fonts = FcConfigGetFonts(limited.get(), FcSetSystem);
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* face = nullptr;
        ASSERT_EQ(FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &face), FcResultMatch);
        files.insert(reinterpret_cast<const char*>(face));
    }
    EXPECT_EQ(files, std::set<std::string>(kept.files.begin(), kept.files.end()));
    // A family with upright faces keeps those alone.
    for (int i = 0; i < fonts->nfont; ++i) {
        // Starts as upright because the call leaves the variable alone when a face states no
        // slant.
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(fonts->fonts[i], FC_SLANT, 0, &slant);
        EXPECT_TRUE(slant == FC_SLANT_ROMAN || std::none_of(kept.families.begin(), kept.families.end(), [&](const ui::KeptFamily& family) {
                        return family.uprightOnly && configurationHoldsFamily(*limited, QString::fromStdString(family.name));
                    }));
    }
}

TEST(KeptFonts, theRuleNamesEachFamilyEscapedForXml)
{
    // The first family is marked upright only, so its pattern must also ask for a roman slant; the
    // second has the family alone. Its ampersand and angle brackets must come out as entities, or
    // the rule would not be well-formed XML. The empty reject pattern matches every font, and
    // fontconfig lets the accepted patterns override it.
    const std::string rule = ui::acceptOnlyRule({{"DejaVu Sans", true}, {"A&B <Sans>", false}});
    for (const char* element : {"<pattern><patelt name=\"family\"><string>DejaVu Sans</string></patelt>"
                                "<patelt name=\"slant\"><const>roman</const></patelt></pattern>",
                                "<pattern><patelt name=\"family\"><string>A&amp;B &lt;Sans&gt;</string></patelt></pattern>",
                                "<rejectfont><pattern/></rejectfont>"}) {
        EXPECT_NE(rule.find(element), std::string::npos) << element << " in " << rule;
    }
}

TEST(ProgramFonts, theRequestsAreTheLayoutsFamilyAndEachWidgetFontsOnceAndNoneWhereOneIsNotUpright)
{
    QFont general(QStringLiteral("Cantarell"));
    general.setStyleHint(QFont::SansSerif);
    QFont menu(QStringLiteral("DejaVu Serif"));
    menu.setStyleHint(QFont::Serif);
    QFont bold = general;
    bold.setBold(true);
    // Four fonts go in and three requests come out. The layout's Sans Serif leads, Cantarell and
    // DejaVu Serif follow, and the bold and repeated Cantarell add nothing, since a request holds
    // only a family and its generic name.
    const std::vector<ui::FontRequest> expected = {
        {"Sans Serif", "sans-serif"}, {"Cantarell", "sans-serif"}, {"DejaVu Serif", "serif"}};
    EXPECT_EQ(ui::programFontRequests({general, menu, bold, general}), expected);
    // One slanted font empties the whole list, even though the general font beside it is upright.
    for (const QFont::Style style : {QFont::StyleItalic, QFont::StyleOblique}) {
        QFont slanted = menu;
        slanted.setStyle(style);
        EXPECT_TRUE(ui::programFontRequests({general, slanted}).empty()) << style;
    }
}

// Where nothing would be kept, the configuration is not limited, and Qt
// reads the user's whole.
TEST(KeptFonts, nothingIsKeptWhereNoFontCoversTheTextsOrThereAreNoFonts)
{
    // The text tried first below pairs a common letter with the uncovered character, so covering
    // part of a text must not be enough to keep a font.
    const std::vector<ui::FontRequest> sans = {{"Sans Serif", "sans-serif"}};
    const ui::Config user = userConfiguration();
    ASSERT_TRUE(user);
    // A private-use character no font of the machine holds.
    EXPECT_TRUE(ui::chooseKeptFonts(*user, sans, U"A\U000F0001").files.empty());
    // A newly created configuration names no font directories. Building its fonts succeeds and
    // yields none, which tests the case of a machine without fonts.
    const ui::Config empty(FcConfigCreate());
    ASSERT_TRUE(empty && FcConfigBuildFonts(empty.get()));
    EXPECT_TRUE(ui::chooseKeptFonts(*empty, sans, ui::programCharacters()).files.empty());
    // An empty list and a list that matches no installed family must both be refused. Each call
    // gets its own configuration, which lives until the end of the statement.
    EXPECT_FALSE(ui::keepOnlyFamilies(*userConfiguration(), {}));
    EXPECT_FALSE(ui::keepOnlyFamilies(*userConfiguration(), {{"No Such Family Anywhere", false}}));
}

// A character that a face of the user's whole configuration holds and no
// face of the current one does; none where every face is kept.
std::optional<char32_t> characterOnlyTheWholeConfigurationHolds()
{
    const ui::Config user = userConfiguration();
    // Collects the union of all characters the current faces hold. A character counts as missing
    // only when no kept face has it, not merely when one face lacks it.
    FcCharSet* kept = FcCharSetCreate();
    const FcFontSet* current = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    for (int i = 0; i < current->nfont; ++i) {
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(current->fonts[i], FC_CHARSET, 0, &charset) == FcResultMatch) {
            FcCharSetMerge(kept, charset, nullptr);
        }
    }
    std::optional<char32_t> found;
    const FcFontSet* whole = FcConfigGetFonts(user.get(), FcSetSystem);
    // Every loop from here inwards also tests found. A break would leave only the innermost loop,
    // and a return would skip freeing the two character sets.
    for (int i = 0; i < whole->nfont && !found; ++i) {
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(whole->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch) {
            continue;
        }
        // The subtraction creates a new set, which this function owns and destroys at the end of
        // each round.
        FcCharSet* beyond = FcCharSetSubtract(charset, kept);
        FcChar32 map[FC_CHARSET_MAP_SIZE];
        FcChar32 next = 0;
        for (FcChar32 page = FcCharSetFirstPage(beyond, map, &next); page != FC_CHARSET_DONE && !found;
             page = FcCharSetNextPage(beyond, map, &next)) {
            for (int word = 0; word < FC_CHARSET_MAP_SIZE && !found; ++word) {
                for (int bit = 0; bit < 32 && !found; ++bit) {
                    // Fontconfig hands out a set in pages of 256 characters, each a bitmap of
                    // 32-bit words. For the page at 0x0400, word 1 and bit 5 give 0x0400 + 37 =
                    // 0x0425.
                    const char32_t c = page + static_cast<char32_t>(word * 32 + bit);
                    // A letter or sign in the Basic Multilingual Plane, which a key gives.
                    if ((map[word] >> bit & 1U) != 0 && c < 0x10000 && QChar(c).isPrint() && !QChar(c).isSpace() && !QChar(c).isMark()) {
                        found = c;
                    }
                }
            }
        }
        FcCharSetDestroy(beyond);
    }
    FcCharSetDestroy(kept);
    return found;
}

// Whether Qt draws each character of `text` in `font` from a face that
// holds it.
bool drawnWhole(const QString& text, const QFont& font)
{
    // Lays the text out as Qt does for drawing, so font fallback takes part. A check of the font's
    // own face would wrongly fail characters that Qt takes from another one.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // Each run uses a single face, so a text that needs fallback comes back in several runs and
    // all of them are checked.
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return !runs.isEmpty() && std::all_of(runs.begin(), runs.end(), [](const QGlyphRun& run) {
        const QList<quint32> glyphs = run.glyphIndexes();
        // Glyph 0 is the one a font shows for a character it does not have.
        return std::none_of(glyphs.begin(), glyphs.end(), [](quint32 glyph) { return glyph == 0; });
    });
}

// The ways a text reaches a box.
enum class Entry { Keys, Insert, InputMethodComposing, InputMethodCommit, SetByTheWindow };

void enter(QLineEdit& box, const QString& text, Entry entry)
{
    switch (entry) {
    case Entry::Keys: // a key that gives the character, as a keyboard layout does
        for (const QChar c : text) {
            // The line edit inserts the text the event carries, so the key code can stay unknown.
            // sendEvent delivers at once, which lets the event live on the stack.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&box, &press);
        }
        break;
    case Entry::Insert: // as a paste or a drop does
        box.insert(text);
        break;
    case Entry::InputMethodComposing: {
        // Composing text is displayed in the box but is not yet part of text(). A watch on the
        // box's text alone would miss it, although it is already being drawn.
        QInputMethodEvent composing(text, {});
        QApplication::sendEvent(&box, &composing);
        break;
    }
    case Entry::InputMethodCommit: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(&box, &commit);
        break;
    }
    case Entry::SetByTheWindow:
        // setText emits textChanged but not textEdited, so this entry also covers text that the
        // user did not type.
        box.setText(text);
        break;
    }
}

std::string entryName(const ::testing::TestParamInfo<Entry>& entry)
{
    // Indexed by the enum's value, so the names must stay in the order of Entry. A new way of
    // entry needs its name at the same position.
    constexpr const char* names[] = {"Keys", "Insert", "InputMethodComposing", "InputMethodCommit", "SetByTheWindow"};
    return names[static_cast<int>(entry.param)];
}

class TypedTextTest : public ProgramFontsTest, public ::testing::WithParamInterface<Entry> {};

TEST_P(TypedTextTest, aCharacterNoKeptFaceHoldsIsDrawnFromTheWholeConfiguration)
{
    ASSERT_TRUE(fonts.limited());
    const std::optional<char32_t> beyond = characterOnlyTheWholeConfigurationHolds();
    // On a machine where the kept faces cover every suitable character there is nothing to try, so
    // the test is skipped instead of failed.
    if (!beyond) {
        GTEST_SKIP() << "every installed face is kept";
    }
    // The control wraps the actual line edit, which is the widget that receives the events.
    auto* box = control(&Form1::Text4)->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    // Starts with a digit that the kept faces hold, so the text mixes a covered character with an
    // uncovered one.
    const QString text = QStringLiteral("7") + QString::fromUcs4(&*beyond, 1);
    enter(*box, text, GetParam());
    // Checked without running the event loop: the limit must be lifted by the time the text has
    // been entered, before the box is painted.
    EXPECT_FALSE(fonts.limited());
    EXPECT_TRUE(drawnWhole(text, box->font())) << "U+" << std::hex << static_cast<std::uint32_t>(*beyond);
    // Equal face counts show that the current configuration is again as large as the user's whole
    // one.
    EXPECT_EQ(installedFaces(*FcConfigGetCurrent()), installedFaces(*userConfiguration()));
}

TEST_P(TypedTextTest, printableAsciiKeepsTheLimitedConfiguration)
{
    auto* box = control(&Form1::Text4)->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    // Space and tilde are the first and last printable ASCII characters, 0x20 and 0x7E, so the
    // text touches both ends of the range.
    enter(*box, QStringLiteral("7f ~#"), GetParam());
    EXPECT_TRUE(fonts.limited());
}

INSTANTIATE_TEST_SUITE_P(Entries, TypedTextTest,
                         ::testing::Values(Entry::Keys, Entry::Insert, Entry::InputMethodComposing, Entry::InputMethodCommit,
                                           Entry::SetByTheWindow),
                         entryName);

} // namespace
} // namespace tintora::testing

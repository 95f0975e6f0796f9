// The fonts Qt is given, in a process that limits them before its
// QApplication as the program does (fonts_test_main.cpp).
#include "core/about_message.h"
#include "core/form1.h"
#include "tintora_testing/window_fixture.h"
#include "ui/binding/qt_text.h"
#include "ui/fonts/kept_fonts.h"
#include "ui/fonts/program_fonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QTimer>

namespace tintora::testing {
namespace {

// A text as the program shows it, with the font it is drawn in.
struct ShownText {
    QString where;
    QFont font;
    QString text;
};

// Whether a face of the current configuration, of that family and style,
// holds `c`.
bool keptFaceHolds(const QString& family, const QString& style, char16_t c)
{
    const FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* faceFamily = nullptr;
        FcChar8* faceStyle = nullptr;
        FcCharSet* charset = nullptr;
        bool ofFamily = false;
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
            EXPECT_TRUE(keptFaceHolds(face.familyName(), face.styleName(), c.unicode()))
                << shown.where.toStdString() << ": no kept face of " << face.familyName().toStdString() << " "
                << face.styleName().toStdString() << " holds '" << QString(c).toStdString() << "'";
        }
    }
}

std::vector<ShownText> textsOf(const QWidget& window)
{
    std::vector<ShownText> texts{{"the title", QFontDatabase::systemFont(QFontDatabase::TitleFont), window.windowTitle()}};
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const QString where = widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            texts.push_back({where, label->font(), label->text()});
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            texts.push_back({where, button->font(), button->text()});
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            texts.push_back({where, edit->font(), edit->text()});
        } else if (const auto* bar = qobject_cast<const QMenuBar*>(widget)) {
            for (const QAction* title : bar->actions()) {
                texts.push_back({"menu bar", bar->font(), title->text()});
                const QMenu* menu = title->menu();
                for (const QAction* item : menu->actions()) {
                    texts.push_back({"menu " + title->text(), menu->font(), item->text()});
                    texts.push_back({"menu " + title->text(), menu->font(), item->shortcut().toString(QKeySequence::NativeText)});
                }
            }
        }
    }
    return texts;
}

using ProgramFontsTest = WindowTest;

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
    QTimer::singleShot(0, &window, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        texts = textsOf(*box);
        box->accept();
    });
    ui::QtDesktopServices services;
    services.setDialogParent(&window);
    services.showMessage(aboutMessage());
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const ShownText& t) { return t.text == ui::toQString(aboutMessage()); }));
    expectDrawnWholeInKeptFaces(texts);
}

// The configuration fontconfig would read, with all its fonts.
ui::Config userConfiguration()
{
    return ui::Config(FcInitLoadConfigAndFonts());
}

std::vector<std::string> familiesAfterSubstitution(FcConfig* config, const char* family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    std::vector<std::string> families;
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        families.emplace_back(reinterpret_cast<const char*>(value));
    }
    FcPatternDestroy(pattern);
    return families;
}

TEST(ProgramFonts, qtReadsTheUsersConfigurationWithFewerFaces)
{
    const ui::Config user = userConfiguration();
    ASSERT_TRUE(user);
    FcConfig* current = FcConfigGetCurrent();
    ASSERT_NE(current, user.get());
    EXPECT_LT(FcConfigGetFonts(current, FcSetSystem)->nfont, FcConfigGetFonts(user.get(), FcSetSystem)->nfont);
    // Its aliases and substitutions are the user's.
    for (const char* family : {"Sans Serif", "sans-serif", "serif", "monospace", "Helvetica"}) {
        EXPECT_EQ(familiesAfterSubstitution(current, family), familiesAfterSubstitution(user.get(), family)) << family;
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
    FcPatternAddWeak(pattern, FC_FAMILY, generic, FcTrue);
    FcConfigSubstitute(&config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultMatch;
    FcFontSet* sorted = FcFontSort(&config, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    FcChar8* family = nullptr;
    std::string first;
    if (sorted && sorted->nfont > 0 && FcPatternGetString(sorted->fonts[0], FC_FAMILY, 0, &family) == FcResultMatch) {
        first = reinterpret_cast<const char*>(family);
    }
    FcFontSetDestroy(sorted);
    return first;
}

int installedFaces(FcConfig& config)
{
    return FcConfigGetFonts(&config, FcSetSystem)->nfont;
}

TEST(KeptFonts, theLimitedConfigurationPutsTheSameFamilyFirstAndHoldsOnlyTheKeptFiles)
{
    const ui::Config user = userConfiguration();
    const ui::Config limited = userConfiguration();
    ASSERT_TRUE(user && limited);
    const std::vector<ui::FontRequest> requests = {{"Sans Serif", "sans-serif"}, {"Serif", "serif"}, {"Monospace", "monospace"}};
    const ui::KeptFonts kept = ui::chooseKeptFonts(*user, requests, ui::programCharacters());
    ASSERT_FALSE(kept.files.empty());
    ASSERT_TRUE(ui::keepOnlyChosenFonts(*limited, requests, ui::programCharacters()));
    EXPECT_EQ(installedFaces(*limited), static_cast<int>(kept.faces.size()));
    for (const ui::FontRequest& request : requests) {
        EXPECT_EQ(firstFamilyFor(*limited, request), firstFamilyFor(*user, request)) << request.family;
    }
    const FcFontSet* fonts = FcConfigGetFonts(limited.get(), FcSetSystem);
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* face = nullptr;
        ASSERT_EQ(FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &face), FcResultMatch);
        EXPECT_NE(std::find(kept.files.begin(), kept.files.end(), reinterpret_cast<const char*>(face)), kept.files.end()) << face;
    }
}

// Where nothing would be kept, the configuration stays as it is, and Qt
// reads it whole.
TEST(KeptFonts, nothingIsKeptWhereNoFontCoversTheTextsOrThereAreNoFonts)
{
    const std::vector<ui::FontRequest> sans = {{"Sans Serif", "sans-serif"}};
    const ui::Config user = userConfiguration();
    ASSERT_TRUE(user);
    const int faces = installedFaces(*user);
    // A private-use character no font of the machine holds.
    EXPECT_FALSE(ui::keepOnlyChosenFonts(*user, sans, u"A\U000F0001"));
    EXPECT_EQ(installedFaces(*user), faces);
    const ui::Config empty(FcConfigCreate());
    ASSERT_TRUE(empty && FcConfigBuildFonts(empty.get()));
    EXPECT_FALSE(ui::keepOnlyChosenFonts(*empty, sans, ui::programCharacters()));
}

} // namespace
} // namespace tintora::testing

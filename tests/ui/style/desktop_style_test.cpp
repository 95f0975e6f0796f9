// The window keeps its layout under whatever style and colour scheme the
// desktop sets (the test command also runs every widget test under other
// styles through QT_STYLE_OVERRIDE).
#include "tintora_testing/scroll_bar_parts.h"
#include "tintora_testing/window_fixture.h"
#include "ui/style/colours.h"
#include "ui/widgets/text_box_widget.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace tintora::testing {
namespace {

constexpr ui::ControlMember kTextBoxes[] = {&Form1::Text1, &Form1::Text2, &Form1::Text3, &Form1::Text4, &Form1::Text5, &Form1::Text6};

// Where an image's pixels differ clearly from the background.
struct Ink {
    // Edges are inclusive pixel positions; -1 in all four means that no ink was found.
    int left = -1;
    int right = -1;
    int top = -1;
    int bottom = -1;

    // Both edges count, so ink from 3 to 9 is 7 wide. Without the test for -1 an image with no ink
    // would measure 1 instead of 0.
    int width() const { return left < 0 ? 0 : right - left + 1; }
};

// Scans the image column by column and returns the smallest rectangle that holds all the inked
// pixels.
Ink inkOf(const QImage& image, const QColor& background)
{
    Ink ink;
    for (int x = 0; x < image.width(); ++x) {
        bool inked = false;
        for (int y = 0; y < image.height(); ++y) {
            const QColor pixel(image.pixel(x, y));
            const int difference = std::abs(pixel.red() - background.red()) +
                                   std::abs(pixel.green() - background.green()) +
                                   std::abs(pixel.blue() - background.blue());
            // The three channel differences are summed: grey text 60 levels darker than its
            // background differs by 180 and counts, while a smoothed edge pixel 50 levels darker
            // gives 150 and does not.
            if (difference > 150) {
                inked = true;
                // The smallest row needs the test for -1, since std::min would keep -1 for good;
                // the largest row below can start from -1 as it is.
                ink.top = ink.top < 0 ? y : std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
        if (inked) {
            // Columns come from left to right, so the first inked one sets the left edge and the
            // last one to overwrite the right edge is the right edge.
            ink.left = ink.left < 0 ? x : ink.left;
            ink.right = x;
        }
    }
    return ink;
}

class DesktopStyle : public WindowTest {
protected:
    // Each box's text area as painted, in device-independent pixels.
    QImage textAreaOf(ui::ControlMember box) const
    {
        QLineEdit* edit = control<ui::TextBoxWidget>(box)->lineEdit();
        QImage image = edit->grab().toImage();
        // On a scaled screen the grab has more pixels than the widget has units, so it is brought
        // back to the widget's size to compare with font metrics. The fast transformation takes
        // existing pixels without blending them, which keeps the ink's colours clear of the
        // threshold in inkOf.
        return image.scaled(edit->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
};

TEST_F(DesktopStyle, EveryBoxShowsItsTwoCharactersWholeAndCentred)
{
    // Moving the bars fills the boxes through the form: each value appears once in decimal and
    // once in hexadecimal, as 208 = 13 * 16 + 0 gives "D0".
    form->VScroll1.setValue(51);  // "51" and "33"
    form->VScroll2.setValue(208); // "208" and "D0"
    form->VScroll3.setValue(77);  // "77" and "4D"
    for (const ui::ControlMember box : kTextBoxes) {
        QLineEdit* edit = control<ui::TextBoxWidget>(box)->lineEdit();
        const QImage area = textAreaOf(box);
        const Ink ink = inkOf(area, edit->palette().color(QPalette::Base));
        // The ink spans the whole text as its font draws it, less the faint
        // edge pixels that the measure leaves out: a character cut off at the
        // box's edge, or scrolled out of it, leaves less ink, and anything
        // else drawn over the text more.
        const int textWidth = edit->fontMetrics().tightBoundingRect(edit->text()).width();
        // A text 14 pixels wide may leave ink from 11 to 15 pixels wide.
        EXPECT_LE(ink.width(), textWidth + 1) << box << " " << edit->text().toStdString();
        EXPECT_GE(ink.width(), textWidth - 3) << box << " " << edit->text().toStdString();
        // This also fails when nothing was drawn, because left is then -1.
        EXPECT_GT(ink.left, 0) << box;
        EXPECT_LT(ink.right, area.width() - 1) << box;
        EXPECT_GT(ink.top, 0) << box;
        EXPECT_LT(ink.bottom, area.height() - 1) << box;
        // Compares the free columns on both sides: in an area 30 wide, ink from 8 to 20 leaves 8
        // and 9, which differ by 1 and pass.
        EXPECT_LE(std::abs(ink.left - (area.width() - 1 - ink.right)), 2) << box << ": not centred";
    }
}

TEST_F(DesktopStyle, ChannelBarsAreDrawnWithArrowsAndATrackAndAnArrowClickStepsByOne)
{
    for (const ui::ControlMember name : Controls{&Form1::VScroll1, &Form1::VScroll2, &Form1::VScroll3, &Form1::VScroll4}) {
        auto* bar = control<QScrollBar>(name);
        for (const QStyle::SubControl part :
             {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarGroove}) {
            const QRect rect = rectOf(*bar, part);
            // A style that leaves a part out or squeezes it to a sliver fails here, as an empty
            // rectangle has no height.
            EXPECT_GE(rect.height(), 10) << name << " part " << part;
            EXPECT_GE(rect.width(), 10) << name << " part " << part;
        }
    }
    auto* red = control<QScrollBar>(&Form1::VScroll1);
    const QRect downArrow = rectOf(*red, QStyle::SC_ScrollBarAddLine);
    // The bar still stands at 0, so a single step up through the real arrow position gives 1; a
    // click that landed in the track would move it by another amount or not at all.
    clickInWindow(red, downArrow.center());
    EXPECT_EQ(form->VScroll1.value(), 1); // an arrow click is one small step
}

TEST_F(DesktopStyle, PictureBoxesAndTextBoxesHaveAVisibleSunkenEdge)
{
    // The edge is judged against the colour around the box, which depends on the desktop's scheme,
    // so no fixed colours are expected.
    const QColor window = control(&Form1::Picture1)->parentWidget()->palette().color(QPalette::Window);
    for (const ui::ControlMember name : Controls{&Form1::Picture1, &Form1::Picture2, &Form1::Text1, &Form1::Text6}) {
        QWidget* widget = control(name);
        const QImage image =
            widget->grab().toImage().scaled(widget->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const int middleX = image.width() / 2;
        const int middleY = image.height() / 2;
        // Shadow at the top and left, light at the bottom and right.
        const QColor top(image.pixel(middleX, 0));
        const QColor left(image.pixel(0, middleY));
        const QColor bottom(image.pixel(middleX, image.height() - 1));
        // Dark schemes leave less room for a shadow, so the demand shrinks with the window's
        // lightness: 240 asks for 20 levels, 45 only for 15.
        const int depth = std::min(20, window.lightness() / 3);
        EXPECT_LE(top.lightness(), window.lightness() - depth) << name;
        EXPECT_LE(left.lightness(), window.lightness() - depth) << name;
        EXPECT_GE(bottom.lightness(), top.lightness() + 20) << name;
        // The edge takes two pixels on each side, so what the widget draws inside must start
        // there; a box 190 wide keeps 186.
        EXPECT_EQ(widget->contentsRect(), widget->rect().adjusted(2, 2, -2, -2)) << name;
    }
}

TEST_F(DesktopStyle, TextOnEveryTintReadsWell)
{
    for (const ui::ControlMember box : kTextBoxes) {
        const QPalette colours = control<ui::TextBoxWidget>(box)->lineEdit()->palette();
        // 4.5 to 1 is the least contrast that WCAG level AA asks of text of normal size.
        EXPECT_GE(ui::contrastRatio(colours.color(QPalette::Text), colours.color(QPalette::Base)), 4.5) << box;
    }
}

// The program's window, built while the test has set the scheme.
struct DarkWindow : WindowTest {
    // An empty body makes the fixture a concrete class that a test can create itself, at the
    // moment it chooses. The using lines below open the fixture's members to that test.
    void TestBody() override {}
    using WindowTest::control;
    using WindowTest::form;
};

TEST(DarkColourScheme, BoxTextTurnsDarkOnTheLightTintsAndTheEdgesStillShow)
{
    // Kept to be put back at the end, because the palette belongs to the whole application and
    // later tests share it.
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, QColor(238, 238, 236));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(255, 255, 255));
    // Dark and Shadow lie so close to the window's 45 that an edge drawn in them would be too
    // faint: even 35 is above the 30 allowed below.
    dark.setColor(QPalette::Dark, QColor(40, 40, 40));
    dark.setColor(QPalette::Shadow, QColor(35, 35, 35));
    // Has to come before the window is built, so that the widgets start out under the dark scheme.
    QApplication::setPalette(dark);
    {
        // The inner block destroys this window before the light palette returns. The checks inside
        // are EXPECTs, which do not leave the test, so a failed one still lets the palette be
        // restored.
        auto shown = std::make_unique<DarkWindow>();
        for (const ui::ControlMember box : kTextBoxes) {
            const QPalette colours = shown->control<ui::TextBoxWidget>(box)->lineEdit()->palette();
            EXPECT_GE(ui::contrastRatio(colours.color(QPalette::Text), colours.color(QPalette::Base)), 4.5) << box;
        }
        QWidget* client = shown->control(&Form1::Picture1)->parentWidget();
        EXPECT_EQ(client->palette().color(QPalette::Window), QColor(45, 45, 45)); // the scheme's colour stays
        const QImage preview = shown->control(&Form1::Picture1)->grab().toImage();
        EXPECT_LE(QColor(preview.pixel(preview.width() / 2, 0)).lightness(), 45 - 15); // the edge's shadow
        EXPECT_GE(QColor(preview.pixel(preview.width() / 2, preview.height() - 1)).lightness(), 45 + 20);
    }
    QApplication::setPalette(light);
}

TEST(ReadableTextColour, KeepsTheSchemesTextWhereItReadsAndOtherwiseTakesTheBetterOfBlackAndWhite)
{
    struct Case {
        QColor text;
        QColor background;
        QColor expected;
    };
    // White on the light red reaches only about 2.4 to 1 and black about 8.7, so black replaces
    // it. Grey 40 on the light green reaches about 11.6 and is kept, although black would contrast
    // still more.
    const Case cases[] = {
        {QColor(0, 0, 0), QColor(255, 128, 128), QColor(0, 0, 0)},
        {QColor(255, 255, 255), QColor(255, 128, 128), QColor(0, 0, 0)},
        {QColor(255, 255, 255), QColor(128, 128, 255), QColor(0, 0, 0)},
        {QColor(40, 40, 40), QColor(128, 255, 128), QColor(40, 40, 40)},
        {QColor(30, 30, 30), QColor(20, 20, 60), QColor(255, 255, 255)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::readableTextColour(c.text, c.background), c.expected)
            << c.text.name().toStdString() << " on " << c.background.name().toStdString();
    }
    // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance: 1.05 / 0.05 = 21 for
    // white on black, and 1 for a colour on itself.
    EXPECT_NEAR(ui::contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ui::contrastRatio(QColor(255, 128, 128), QColor(255, 128, 128)), 1.0, 1e-9);
}

// The channel values in linear light come from a table written at build
// time; against black, each channel's contrast shows its weighted value.
TEST(ContrastRatio, EveryChannelValueOfEachChannelAgainstBlackFollowsTheSrgbCurve)
{
    // The sRGB decoding worked out afresh as the reference. Channel 10 (0.039) still falls on the
    // straight part, 11 (0.043) on the power curve.
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    struct Channel {
        const char* name;
        // The channel's share of relative luminance; the three add up to 1, so white has luminance
        // 1.
        double weight;
        QColor (*colour)(int);
    };
    const Channel channels[] = {
        {"red", 0.2126, [](int v) { return QColor(v, 0, 0); }},
        {"green", 0.7152, [](int v) { return QColor(0, v, 0); }},
        {"blue", 0.0722, [](int v) { return QColor(0, 0, v); }},
    };
    for (const Channel& channel : channels) {
        for (int value = 0; value < 256; ++value) {
            // Black adds no luminance of its own, so a single channel stands alone in the ratio:
            // red 0 gives 1, red 255 gives 0.2626 / 0.05 = 5.252. The comparison allows only a few
            // units in the last place, so a table rounded to fewer digits would fail.
            EXPECT_DOUBLE_EQ(ui::contrastRatio(channel.colour(value), Qt::black),
                             (channel.weight * linear(value) + 0.05) / 0.05)
                << channel.name << " " << value;
        }
    }
}

} // namespace
} // namespace tintora::testing

/*
 * Drives the real window with simulated clicks and keys to check the mode in which one brightness
 * bar takes the place of the three channel bars. Both tests set a colour, click Command1 to enter
 * the mode, move VScroll4 and read the result back from the channel bars and Label4. The first
 * notification after entry does not shift the colour, so each test spends one key press on it
 * before it expects a shift.
 */
#include "tintora_testing/scroll_bar_parts.h"
#include "tintora_testing/window_fixture.h"

#include <string_view>

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace tintora::testing {
namespace {

using BrightnessModeOnScreen = WindowTest;

TEST_F(BrightnessModeOnScreen, BrightnessButtonSwapsTheBarsAndTheBrightnessBarShiftsTheColour)
{
    form->VScroll1.setValue(100);
    QTest::mouseClick(control(&Form1::Command1), Qt::LeftButton);
    EXPECT_EQ(control<QPushButton>(&Form1::Command1)->text(), QStringLiteral("Done"));
    for (const ui::ControlMember bar : Controls{&Form1::VScroll1, &Form1::VScroll2, &Form1::VScroll3}) {
        EXPECT_FALSE(control(bar)->isVisible()) << bar;
    }
    auto* brightness = control<QScrollBar>(&Form1::VScroll4);
    ASSERT_TRUE(brightness->isVisible());
    ASSERT_TRUE(control(&Form1::Label4)->isVisible());
    EXPECT_EQ(brightness->value(), 0);
    const QPoint thumb = centreOf(*brightness, QStyle::SC_ScrollBarSlider);
    EXPECT_NEAR(thumb.y(), brightness->height() / 2, 2); // 0 stands in the middle of the track

    brightness->setFocus();
    // Down takes the bar from 0 to 1 and Page Down adds the page step of 20, giving 21. The red
    // bar goes from 100 to 121 because the shift follows the bar's position, not the size of the
    // last step.
    QTest::keyClick(brightness, Qt::Key_Down); // the first notification after entry is swallowed
    QTest::keyClick(brightness, Qt::Key_PageDown);
    EXPECT_EQ(control<QLabel>(&Form1::Label4)->text(), QStringLiteral("21"));
    EXPECT_EQ(barsOf(*form), (Channels{121, 21, 21})); // the swallowed step is not lost

    QTest::mouseClick(control(&Form1::Command1), Qt::LeftButton);
    EXPECT_FALSE(brightness->isVisible());
    EXPECT_FALSE(control(&Form1::Label4)->isVisible());
    EXPECT_TRUE(control(&Form1::VScroll1)->isVisible());
    EXPECT_EQ(control<QScrollBar>(&Form1::VScroll1)->value(), 121);
}

TEST_F(BrightnessModeOnScreen, AtMinus255AfterAPickTheTopArrowBringsBackTheShiftedColour)
{
    form->VScroll1.setValue(100);
    form->VScroll2.setValue(200);
    form->VScroll3.setValue(250);
    QTest::mouseClick(control(&Form1::Command1), Qt::LeftButton);
    auto* brightness = control<QScrollBar>(&Form1::VScroll4);
    brightness->setFocus();
    QTest::keyClick(brightness, Qt::Key_Up); // swallowed: the first notification after entry
    // Up has left the bar at -1, so 13 pages of 20 already pass -255. The remaining presses meet
    // the minimum and must change nothing.
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(brightness, Qt::Key_PageUp);
    }
    ASSERT_EQ(form->VScroll4.value(), -255);
    ASSERT_EQ(barsOf(*form), (Channels{0, 0, 0}));

    form->Picture2.userMouseDown({1, 0, 0.0F, 0.0F}); // pure red from the palette's corner
    ASSERT_EQ(barsOf(*form), (Channels{255, 0, 0}));
    // The bar is already at its minimum, so its value cannot change here. The colour must still go
    // from red to black, which a handler that runs on value changes alone would miss.
    clickInWindow(brightness, centreOf(*brightness, QStyle::SC_ScrollBarSubLine));
    EXPECT_EQ(form->VScroll4.value(), -255);
    EXPECT_EQ(barsOf(*form), (Channels{0, 0, 0}));
    EXPECT_EQ(form->Label4.caption(), u"-255");
}

} // namespace
} // namespace tintora::testing

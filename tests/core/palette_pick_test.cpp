/*
 * Sends mouse presses and moves to the palette box and checks the colour that arrives in the
 * channel bars, and from there in the texts, preview and colour number. A press picks with
 * whichever button is used, while a move picks only with the left button alone and inside the
 * border. Tests that must tell a pick from no pick first set the bars to 1, 2, 3, a colour none of
 * their points holds.
 */
#include "tintora_testing/form_fixture.h"

#include <string>

#include <utility>

namespace tintora::testing {
namespace {

using namespace tintora::mouse;

class PalettePick : public FormTest {
protected:
    void press(int16_t button, float x, float y) { form->Picture2.userMouseDown({button, 0, x, y}); }
    void move(int16_t button, float x, float y, int16_t shift = 0) { form->Picture2.userMouseMove({button, shift, x, y}); }

    // Which channel steps ran, by the decimal box each one writes.
    std::string stepsDuring(const std::function<void()>& action)
    {
        // The subscriptions are local, so listening ends on return. A channel written twice would
        // add its letter twice, so the string checks order and count together.
        std::string steps;
        const auto heard1 = form->Text1.observe([&] { steps += 'r'; });
        const auto heard2 = form->Text2.observe([&] { steps += 'g'; });
        const auto heard3 = form->Text3.observe([&] { steps += 'b'; });
        action();
        return steps;
    }
};

TEST_F(PalettePick, PressPicksTheColourUnderThePointer)
{
    struct Case {
        float x;
        float y;
        Channels expected;
    };
    // The points cover each region: hue field at the top, middle and bottom, black divider at
    // column 175, and grey strip to its right. At 87, 93 the hue is cyan at half saturation, which
    // gives 64, 191, 191.
    const Case cases[] = {
        {0, 0, {255, 0, 0}},     {116, 0, {0, 0, 255}},     {175, 50, {0, 0, 0}},   {180, 0, {255, 255, 255}},
        {180, 93, {127, 127, 127}}, {185, 185, {0, 0, 0}}, {87, 93, {64, 191, 191}}, {0, 185, {132, 123, 123}},
    };
    for (const Case& c : cases) {
        // Resetting the bars keeps a press that does nothing from passing on the colour of the
        // case before.
        setColour(1, 2, 3);
        press(kLeftButton, c.x, c.y);
        EXPECT_EQ(barsOf(*form), c.expected) << "press at " << c.x << ", " << c.y;
    }
}

TEST_F(PalettePick, PressedRedReachesTheTextsThePreviewAndTheColourNumber)
{
    press(kLeftButton, 0, 0);
    EXPECT_EQ(form->Text1.text(), u"255");
    EXPECT_EQ(form->Text4.text(), u"FF");
    EXPECT_EQ(form->Text5.text(), u"00");
    // Red is the lowest byte of a packed colour, so full red is 255 and the caption shows that
    // number.
    EXPECT_EQ(form->Picture1.backColor(), 255);
    EXPECT_EQ(form->Label3.caption(), u"Color #255");
}

TEST_F(PalettePick, EveryButtonPressPicksAlike)
{
    for (const int16_t button : {kLeftButton, kRightButton, kMiddleButton}) {
        setColour(1, 2, 3);
        press(button, 58, 0);
        EXPECT_EQ(barsOf(*form), (Channels{0, 255, 0})) << "button " << button;
    }
}

TEST_F(PalettePick, LeftDragPicksStrictlyInsideTheOutermostRowsAndColumns)
{
    struct Case {
        float x;
        float y;
        bool picks;
    };
    // Columns and rows 1 to 184 pick, while 0 and 185 do not. Fractions are dropped before the
    // test: 184.75 counts as 184 and picks, 0.5 counts as 0 and does not.
    const Case cases[] = {
        {1, 1, true},     {184, 184, true},  {0, 50, false},   {185, 50, false}, {50, 0, false},
        {50, 185, false}, {-3, 50, false},   {300, 50, false}, {50, -3, false},  {50, 300, false},
        // A position counts for the whole pixel it falls in.
        {0.5f, 50, false}, {184.75f, 50, true}, {50, 185.5f, false}, {1.25f, 1.5f, true}, {-0.5f, 50, false},
    };
    for (const Case& c : cases) {
        setColour(1, 2, 3);
        move(kLeftButton, c.x, c.y);
        const bool picked = !(barsOf(*form) == Channels{1, 2, 3});
        EXPECT_EQ(picked, c.picks) << "move to " << c.x << ", " << c.y;
        if (c.picks) {
            EXPECT_EQ(form->Picture1.backColor(), form->Picture2.point(c.x, c.y));
        }
    }
}

TEST_F(PalettePick, DragPicksWithTheLeftButtonAloneWhateverModifiersAreHeld)
{
    struct Case {
        int16_t button;
        int16_t shift;
        bool picks;
    };
    // The button value must be exactly the left button. Left and right together do not pick, even
    // though the left one is down, while modifier keys play no part.
    const Case cases[] = {
        {kLeftButton, kShiftKey, true},
        {kLeftButton, kCtrlKey, true},
        {kLeftButton, kAltKey, true},
        {kLeftButton, kShiftKey | kCtrlKey | kAltKey, true},
        {kLeftButton | kRightButton, 0, false},
        {kLeftButton | kMiddleButton, 0, false},
        {kLeftButton | kRightButton | kMiddleButton, 0, false},
        {kRightButton, 0, false},
        {kMiddleButton, 0, false},
        {0, 0, false},
    };
    for (const Case& c : cases) {
        setColour(1, 2, 3);
        move(c.button, 100, 100, c.shift);
        const bool picked = !(barsOf(*form) == Channels{1, 2, 3});
        EXPECT_EQ(picked, c.picks) << "button " << c.button << " shift " << c.shift;
    }
}

TEST_F(PalettePick, DragThatLeavesTheBoxResumesOnTheWayBack)
{
    // No press comes first: each move carries its own button state, so dragging depends on no
    // remembered press.
    move(kLeftButton, 58, 10);
    const Channels inside = barsOf(*form);
    EXPECT_EQ(inside, splitColour(form->Picture2.point(58, 10)));
    move(kLeftButton, 400, 10);
    move(kLeftButton, 58, -20);
    // Both moves outside, one past the right edge and one above the top, must leave the last
    // picked colour in place.
    EXPECT_EQ(barsOf(*form), inside);
    move(kLeftButton, 116, 1);
    EXPECT_EQ(barsOf(*form), (Channels{0, 0, 255}));
}

TEST_F(PalettePick, PickingTheHeldColourRunsNoStep)
{
    press(kLeftButton, 87, 0);
    // The second press sets each bar to the value it already has, and an unchanged bar must not
    // run its step.
    EXPECT_EQ(stepsDuring([&] { press(kLeftButton, 87, 0); }), "");
}

TEST_F(PalettePick, PickThatChangesGreenAloneRunsTheGreenStepAlone)
{
    // Column 2 starts the second hue step, which differs from pure red in green only, so the red
    // and blue bars see no change.
    setColour(255, 0, 0);
    EXPECT_EQ(stepsDuring([&] { press(kLeftButton, 2, 0); }), "g"); // 255, 26, 0
    EXPECT_EQ(barsOf(*form), (Channels{255, 26, 0}));
}

TEST_F(PalettePick, PickThatChangesAllChannelsRunsRedGreenBlue)
{
    // The window starts at black and this point is white, so all three bars change.
    EXPECT_EQ(stepsDuring([&] { press(kLeftButton, 180, 0); }), "rgb");
}

TEST_F(PalettePick, PressInBrightnessModeSetsTheHiddenBarsAndLeavesTheModeAlone)
{
    setColour(10, 200, 250);
    form->Command1.userClick();
    // Moving the brightness bar first gives the mode's variables values other than those at
    // start-up, so a pick that reset them would be noticed.
    form->VScroll4.userChange(20);
    form->VScroll4.userChange(40);
    FormSnapshot before = snapshotOf(*form);

    press(kLeftButton, 58, 0);
    const FormSnapshot after = snapshotOf(*form);
    EXPECT_EQ(barsOf(*form), (Channels{0, 255, 0}));
    EXPECT_EQ(form->Text2.text(), u"255");
    EXPECT_EQ(form->Text5.text(), u"FF");
    EXPECT_EQ(form->Picture1.backColor(), 65280);
    EXPECT_EQ(after.variables, before.variables);
    EXPECT_EQ(after.brightness, before.brightness);
    for (const auto& [shownBefore, shownAfter] : {std::pair{before.red, after.red}, {before.green, after.green},
                                                  {before.blue, after.blue}}) {
        // Only the visibility is compared, because the pick is meant to change the values of these
        // hidden bars.
        EXPECT_EQ(shownAfter.shown, shownBefore.shown);
    }
    EXPECT_EQ(after.brightnessNumber, before.brightnessNumber);
    EXPECT_EQ(after.buttonCaption, u"Done");
    EXPECT_TRUE(after.brightnessNumberShown);
}

} // namespace
} // namespace tintora::testing

/*
 * Drives the form's brightness mode through Command1 and VScroll4. Entering captures the channel
 * bars' colour as running values and puts the offset bar at 0. The first notification from that
 * bar is swallowed and only arms the mode; later ones add the difference from the last offset to
 * the running values. Those may leave 0 to 255, while the channel bars show them clamped, so a
 * colour pushed past an end comes back intact.
 */
#include "tintora_testing/form_fixture.h"

#include <string>

namespace tintora::testing {
namespace {

class BrightnessMode : public FormTest {
protected:
    void clickButton() { form->Command1.userClick(); }
    void moveTo(int16_t value) { form->VScroll4.userChange(value); }

    // The unclamped values to which the offset steps are added; barsOf gives the clamped ones on
    // show.
    Channels running() const
    {
        const FormVariables& v = form->variables();
        return {v.baseRed, v.baseGreen, v.baseBlue};
    }
};

// Each row starts from the state the row before it left, so the rows cannot be reordered or run
// alone. Offset 40 takes blue from 250 to 290, shown as 255; the step of -40 back to 0 then
// restores 250, which clamped values could not do.
TEST_F(BrightnessMode, SequenceFromTenTwoHundredTwoHundredFifty)
{
    enum class Action { ClickButton, Move };
    struct Row {
        const char* what;
        Action action;
        int16_t moveTo;
        int16_t bar;
        TextView label;
        // The new offset minus the last applied one: from -255 to 255 it is 510.
        int16_t offsetStep;
        Channels running;
        Channels channels;
        int16_t lastOffset;
        // 0 after entering until a notification has been swallowed, then -1.
        int16_t offsetArmed;
        bool brightnessShown;
    };
    // On the second entry the bar's reset from 40 to 0 is the swallowed notification: it arms the
    // mode at once and leaves the step at -215. The capture reads the clamped bars, so blue goes
    // on from 255, not 290.
    const Row rows[] = {
        {"click Brightness", Action::ClickButton, 0, 0, u"0", 0, {10, 200, 250}, {10, 200, 250}, 0, 0, true},
        {"move to 20", Action::Move, 20, 20, u"0", 0, {10, 200, 250}, {10, 200, 250}, 0, -1, true},
        {"move to 40", Action::Move, 40, 40, u"40", 40, {50, 240, 290}, {50, 240, 255}, 40, -1, true},
        {"move to 0", Action::Move, 0, 0, u"0", -40, {10, 200, 250}, {10, 200, 250}, 0, -1, true},
        {"move to -255", Action::Move, -255, -255, u"-255", -255, {-245, -55, -5}, {0, 0, 0}, -255, -1, true},
        {"move to 255", Action::Move, 255, 255, u"255", 510, {265, 455, 505}, {255, 255, 255}, 255, -1, true},
        {"move to 40", Action::Move, 40, 40, u"40", -215, {50, 240, 290}, {50, 240, 255}, 40, -1, true},
        {"click Done", Action::ClickButton, 0, 40, u"40", -215, {50, 240, 290}, {50, 240, 255}, 40, -1, false},
        {"click Brightness", Action::ClickButton, 0, 0, u"0", -215, {50, 240, 255}, {50, 240, 255}, 0, -1, true},
        {"move to -40", Action::Move, -40, -40, u"-40", -40, {10, 200, 215}, {10, 200, 215}, -40, -1, true},
    };
    setColour(10, 200, 250);
    for (const Row& row : rows) {
        if (row.action == Action::ClickButton) {
            clickButton();
        } else {
            moveTo(row.moveTo);
        }
        SCOPED_TRACE(row.what);
        EXPECT_EQ(form->VScroll4.value(), row.bar);
        EXPECT_EQ(form->Label4.caption(), row.label);
        EXPECT_EQ(form->variables().offsetStep, row.offsetStep);
        EXPECT_EQ(running(), row.running);
        EXPECT_EQ(barsOf(*form), row.channels);
        EXPECT_EQ(form->variables().lastOffset, row.lastOffset);
        EXPECT_EQ(form->variables().offsetArmed, row.offsetArmed);
        EXPECT_EQ(form->VScroll4.visible(), row.brightnessShown);
        EXPECT_EQ(form->Label4.visible(), row.brightnessShown);
        EXPECT_EQ(form->VScroll1.visible(), !row.brightnessShown);
        EXPECT_EQ(form->VScroll2.visible(), !row.brightnessShown);
        EXPECT_EQ(form->VScroll3.visible(), !row.brightnessShown);
        EXPECT_EQ(form->Command1.caption(), row.brightnessShown ? u"Done" : u"Brightness");
        EXPECT_EQ(form->Picture1.backColor(),
                  packColour(row.channels.red, row.channels.green, row.channels.blue));
    }
}

// Each control adds its mark when it notifies, so the string gives the order of the screen
// updates. On leaving, the brightness bar and its label go before the three channel bars come
// back, and the button's caption changes last.
TEST_F(BrightnessMode, EnteringShowsAndHidesInOrderAndCapturesBeforeHiding)
{
    std::string order;
    const auto heard1 = form->VScroll1.observe([&] { order += "1"; });
    const auto heard2 = form->VScroll2.observe([&] { order += "2"; });
    const auto heard3 = form->VScroll3.observe([&] { order += "3"; });
    const auto heard4 = form->VScroll4.observe([&] { order += "4"; });
    const auto heard5 = form->Label4.observe([&] { order += "L"; });
    const auto heard6 = form->Command1.observe([&] { order += "C"; });
    clickButton();
    EXPECT_EQ(order, "1234LCL"); // the bar is at 0 already, so only its visibility changes
    order.clear();
    clickButton();
    EXPECT_EQ(order, "4L123C");
}

// Steps are measured from the last offset, not from the start of the drag: 5 - 0, 12 - 5, then 12
// - 12 on release. From 100 this gives 105, 112 and 112.
TEST_F(BrightnessMode, ThumbDragMakesStepsOfFiveSevenAndZero)
{
    setColour(100, 100, 100);
    clickButton();
    moveTo(1);  // swallowed, arms
    moveTo(0);  // applied step back to the captured colour
    ASSERT_EQ(form->variables().offsetArmed, kFlagTrue);
    ASSERT_EQ(form->variables().lastOffset, 0);

    std::vector<int16_t> steps;
    std::vector<Channels> bars;
    const auto record = [&] {
        steps.push_back(form->variables().offsetStep);
        bars.push_back(barsOf(*form));
    };
    form->VScroll4.userScroll(5);
    record();
    form->VScroll4.userScroll(12);
    record();
    int refreshes = 0;
    // A channel refresh writes Label3, so its notifications count the refreshes.
    const auto heard7 = form->Label3.observe([&] { ++refreshes; });
    form->VScroll4.userChange(12);
    record();
    EXPECT_EQ(steps, (std::vector<int16_t>{5, 7, 0}));
    EXPECT_EQ(bars, (std::vector<Channels>{{105, 105, 105}, {112, 112, 112}, {112, 112, 112}}));
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(form->Label4.caption(), u"12");
}

// Offsets reach from -255 to 255 and are relative to the captured colour, so running values stay
// within -255 to 510 and a step within -510 to 510.
TEST_F(BrightnessMode, RunningValuesAndStepsReachTheirExtremesWithoutOverflow)
{
    setColour(255, 255, 255);
    clickButton();
    // Swallowed, so the move to 255 is applied in full from offset 0.
    moveTo(1);
    moveTo(255);
    EXPECT_EQ(running(), (Channels{510, 510, 510}));
    moveTo(-255);
    EXPECT_EQ(form->variables().offsetStep, -510);
    EXPECT_EQ(barsOf(*form), (Channels{0, 0, 0}));
    moveTo(255);
    EXPECT_EQ(form->variables().offsetStep, 510);
    EXPECT_EQ(barsOf(*form), (Channels{255, 255, 255}));
    clickButton();

    setColour(0, 0, 0);
    clickButton(); // the bar held 255: its reset is the swallowed notification
    moveTo(-255);
    EXPECT_EQ(running(), (Channels{-255, -255, -255}));
    EXPECT_EQ(form->Label4.caption(), u"-255");
}

// A repeated offset of 8 gives step 0: the label is written again with the same text, but no
// channel bar changes, so no refresh follows.
TEST_F(BrightnessMode, StepOfZeroRewritesTheLabelAndSetsNothingNew)
{
    setColour(10, 20, 30);
    clickButton();
    moveTo(5);
    moveTo(8);
    const FormSnapshot before = snapshotOf(*form);
    int labelWrites = 0;
    int refreshes = 0;
    const auto heard8 = form->Label4.observe([&] { ++labelWrites; });
    const auto heard9 = form->Label3.observe([&] { ++refreshes; });
    form->VScroll4.userChange(8);
    EXPECT_EQ(labelWrites, 1);
    EXPECT_EQ(refreshes, 0);
    FormSnapshot after = snapshotOf(*form);
    EXPECT_EQ(after.variables.offsetStep, 0);
    // The step is the one field expected to differ; levelling it lets the whole snapshots be
    // compared.
    after.variables.offsetStep = before.variables.offsetStep;
    EXPECT_EQ(after, before);
}

// A pick sets the channel bars but not the running values, which are still 50, 240, 290 at offset
// 40. The move to 60 adds 20 to those, giving 70, 260, 310, and the picked blue is lost.
TEST_F(BrightnessMode, PickInTheModeShowsAtOnceAndTheNextMoveStartsFromTheRunningValues)
{
    setColour(10, 200, 250);
    clickButton();
    moveTo(20);
    moveTo(40);
    form->Picture2.userMouseDown({mouse::kLeftButton, 0, 116, 0}); // blue
    EXPECT_EQ(barsOf(*form), (Channels{0, 0, 255}));
    EXPECT_EQ(form->Picture1.backColor(), 16711680);
    moveTo(60);
    EXPECT_EQ(barsOf(*form), (Channels{70, 255, 255}));
}

// Leaving writes nothing to the channel bars, so the pick survives and the next entry captures it
// as the new starting colour.
TEST_F(BrightnessMode, LeavingStraightAfterAPickKeepsThePickForTheNextEntry)
{
    setColour(10, 200, 250);
    clickButton();
    moveTo(20);
    moveTo(40);
    form->Picture2.userMouseDown({mouse::kLeftButton, 0, 58, 0}); // green
    clickButton();
    EXPECT_EQ(barsOf(*form), (Channels{0, 255, 0}));
    clickButton();
    EXPECT_EQ(running(), (Channels{0, 255, 0}));
}

// With the bar already at 0, entering causes no change, so the user's first move is the one
// swallowed: the bar stands at 100 while the label and the colour stay put.
TEST_F(BrightnessMode, OneMoveAfterEnteringAtZeroNeverShiftsTheColour)
{
    setColour(90, 90, 90);
    clickButton();
    moveTo(100); // swallowed
    EXPECT_EQ(form->Label4.caption(), u"0");
    clickButton();
    EXPECT_EQ(barsOf(*form), (Channels{90, 90, 90}));
    EXPECT_FALSE(form->VScroll4.visible());
    EXPECT_EQ(form->VScroll4.value(), 100);

    // Leaving kept the bar at 100, so this entry's reset is a real change and arms the mode. The
    // user's first move, to 10, therefore counts at once: 90 becomes 100.
    int refreshes = 0;
    const auto heard10 = form->Label3.observe([&] { ++refreshes; });
    clickButton(); // the reset to 0 is swallowed
    EXPECT_EQ(form->VScroll4.value(), 0);
    EXPECT_EQ(form->variables().offsetArmed, kFlagTrue);
    EXPECT_EQ(refreshes, 0);
    moveTo(10);
    EXPECT_EQ(barsOf(*form), (Channels{100, 100, 100}));
}

} // namespace
} // namespace tintora::testing

/*
 * Checks the window as the user first sees it and how the load step brings it there. The fixture's
 * window has already been loaded, so the load tests build a form directly and look at it before or
 * after calling load themselves.
 */
#include "tintora_testing/form_fixture.h"

namespace tintora::testing {
namespace {

using StartUp = FormTest;

TEST_F(StartUp, WindowShowsBlackAtZeroWithTheBrightnessControlsHidden)
{
    // The channel boxes show zero as two digits, decimal ones included, while the colour and
    // brightness numbers show a single 0.
    const FormSnapshot expected{
        .red = {0, true},
        .green = {0, true},
        .blue = {0, true},
        .brightness = {0, false},
        .redDecimal = u"00",
        .greenDecimal = u"00",
        .blueDecimal = u"00",
        .redHexadecimal = u"00",
        .greenHexadecimal = u"00",
        .blueHexadecimal = u"00",
        .rgbHeading = u"RGB",
        .hexHeading = u"HEX",
        .colourNumber = u"Color #0",
        .brightnessNumber = u"0",
        .buttonCaption = u"Brightness",
        .brightnessNumberShown = false,
        .preview = 0,
        .variables = FormVariables{0, 0, 0, 0, 0, 0},
    };
    EXPECT_EQ(snapshotOf(*form), expected);
    EXPECT_FALSE(form->inBrightnessMode());
    EXPECT_EQ(form->caption(), u"Tintora 2000");
}

TEST_F(StartUp, CreatedStateIsWhatARefreshOfBlackWouldShow)
{
    const FormSnapshot loaded = snapshotOf(*form);
    // Setting 0 on bars already at 0 would run no step, so the bars move to 1 first to force a
    // real refresh.
    setColour(1, 1, 1);
    setColour(0, 0, 0);
    EXPECT_EQ(snapshotOf(*form), loaded);
}

TEST(LoadStep, RunsNoHandlerSoTheBrightnessFlagStaysUnarmed)
{
    FakeDesktopServices desktopServices;
    Form1 form{desktopServices};
    int refreshes = 0;
    // Observing between construction and load catches a refresh made by load itself.
    const auto heard1 = form.Label3.observe([&] { ++refreshes; });
    form.load();
    // A Change of the brightness bar during Load would have armed the flag.
    EXPECT_EQ(form.variables().offsetArmed, kFlagFalse);
    EXPECT_EQ(refreshes, 0);
    EXPECT_FALSE(form.VScroll4.visible());
    EXPECT_FALSE(form.Label4.visible());
    EXPECT_EQ(form.Label4.caption(), u"0");
}

TEST(LoadStep, BeforeLoadEveryControlIsShown)
{
    FakeDesktopServices desktopServices;
    const Form1 form{desktopServices};
    EXPECT_TRUE(form.VScroll4.visible());
    EXPECT_TRUE(form.Label4.visible());
}

TEST_F(StartUp, HiddenBrightnessBarTakesNoUserInput)
{
    const FormSnapshot before = snapshotOf(*form);
    // Both kinds of input are tried, since a bar reports a finished change and a scroll
    // separately.
    form->VScroll4.userChange(40);
    form->VScroll4.userScroll(60);
    EXPECT_EQ(snapshotOf(*form), before);
}

} // namespace
} // namespace tintora::testing

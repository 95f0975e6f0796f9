/*
 * Checks what a step of one channel bar does to the rest of the form. It writes that channel's
 * decimal and hexadecimal boxes, pads short texts with a zero, in other channels' boxes too, and
 * updates the preview and the colour number. Typing into a box runs none of this, so typed text
 * stays until a later step pads or overwrites it.
 */
#include "tintora_testing/form_fixture.h"

#include <string>

namespace tintora::testing {
namespace {

using ColourRefresh = FormTest;

// Pointers to members, so that one loop can run the same cases on whichever channel of the test's
// own form.
struct Channel {
    const char* name;
    ScrollBar Form1::*bar;
    TextBox Form1::*decimalBox;
    TextBox Form1::*hexadecimalBox;
};

const Channel kChannels[] = {
    {"red", &Form1::VScroll1, &Form1::Text1, &Form1::Text4},
    {"green", &Form1::VScroll2, &Form1::Text2, &Form1::Text5},
    {"blue", &Form1::VScroll3, &Form1::Text3, &Form1::Text6},
};

TEST_F(ColourRefresh, EachChannelWritesItsDecimalAndHexadecimalTextsPadded)
{
    struct Case {
        int16_t value;
        TextView decimal;
        TextView hexadecimal;
    };
    // Zero stands last so that it is a change from 255: setting a bar to the value it holds runs
    // nothing, and the bars start at 0.
    const Case cases[] = {
        {5, u"05", u"05"},  {9, u"09", u"09"},   {10, u"10", u"0A"},   {15, u"15", u"0F"},   {16, u"16", u"10"},
        {99, u"99", u"63"}, {100, u"100", u"64"}, {255, u"255", u"FF"}, {0, u"00", u"00"},
    };
    for (const Channel& channel : kChannels) {
        for (const Case& c : cases) {
            ((*form).*channel.bar).setValue(c.value);
            EXPECT_EQ(((*form).*channel.decimalBox).text(), c.decimal) << channel.name << " " << c.value;
            EXPECT_EQ(((*form).*channel.hexadecimalBox).text(), c.hexadecimal) << channel.name << " " << c.value;
        }
    }
}

// Red counts once, green 256 times and blue 65536 times, so full green is 255 * 256 = 65280.
TEST_F(ColourRefresh, PreviewAndColourNumberShowThePackedColour)
{
    struct Case {
        int16_t red;
        int16_t green;
        int16_t blue;
        PackedColour number;
    };
    const Case cases[] = {
        {255, 0, 0, 255}, {0, 255, 0, 65280}, {0, 0, 255, 16711680}, {255, 255, 255, 16777215}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        setColour(c.red, c.green, c.blue);
        EXPECT_EQ(form->Picture1.backColor(), c.number);
        EXPECT_EQ(form->Label3.caption(), u"Color #" + decimalText(c.number));
    }
}

// 171 is 10 * 16 + 11, hence "AB". The change at the held value runs the step again and must leave
// everything as it was.
TEST_F(ColourRefresh, ScrollAndChangeRunTheSameStep)
{
    form->VScroll2.userScroll(171);
    const FormSnapshot afterScroll = snapshotOf(*form);
    EXPECT_EQ(form->Text5.text(), u"AB");
    form->VScroll2.userChange(171);
    EXPECT_EQ(snapshotOf(*form), afterScroll);
}

// A refresh adds at most one zero, and only to a text shorter than two characters, so an empty box
// needs two. Moving red leaves green's box to the padding alone.
TEST_F(ColourRefresh, EmptiedBoxGainsOneZeroPerRefresh)
{
    form->Text5.userType(u"");
    form->VScroll1.userChange(1);
    EXPECT_EQ(form->Text5.text(), u"0");
    form->VScroll1.userChange(2);
    EXPECT_EQ(form->Text5.text(), u"00");
    form->VScroll1.userChange(3);
    EXPECT_EQ(form->Text5.text(), u"00");
}

TEST_F(ColourRefresh, OneTypedCharacterGetsOneZeroAndLongerTextsStay)
{
    struct Case {
        TextView typed;
        TextView afterRefresh;
    };
    const Case cases[] = {{u"7", u"07"}, {u"x", u"0x"}, {u"\u00e9", u"0\u00e9"}, {u"zz", u"zz"}, {u"1234", u"1234"}};
    for (const Case& c : cases) {
        form->Text3.userType(c.typed);
        form->Text6.userType(c.typed);
        // Red is moved because a step of blue would overwrite the typed texts. Alternating between
        // 0 and 1 gives a new value each time.
        form->VScroll1.userChange(static_cast<int16_t>(form->VScroll1.value() == 0 ? 1 : 0));
        EXPECT_EQ(form->Text3.text(), c.afterRefresh);
        EXPECT_EQ(form->Text6.text(), c.afterRefresh);
    }
}

// The red decimal box is the one field that typing alters. Red's next step takes its value from
// the bar, so the typed 200 has no effect on the hexadecimal box: 17 gives "11".
TEST_F(ColourRefresh, TypingRunsNothingAndTheChannelsNextStepOverwritesItWithoutReachingTheHexBox)
{
    const FormSnapshot before = snapshotOf(*form);
    form->Text1.userType(u"200");
    FormSnapshot typed = before;
    typed.redDecimal = u"200";
    EXPECT_EQ(snapshotOf(*form), typed);

    form->VScroll1.userChange(17);
    EXPECT_EQ(form->Text1.text(), u"17");
    EXPECT_EQ(form->Text4.text(), u"11");

    form->Text4.userType(u"QQ");
    form->VScroll2.userChange(3); // another channel leaves typed hex text alone
    EXPECT_EQ(form->Text4.text(), u"QQ");
    form->VScroll1.userChange(18);
    EXPECT_EQ(form->Text4.text(), u"12");
}

// Each bar refreshes as it is set, with the later bars still at 0: 255, then 255 + 65280 = 65535,
// then white.
TEST_F(ColourRefresh, SettingAllThreeBarsRunsThreeRefreshesRedGreenBlue)
{
    std::vector<Text> captions;
    std::vector<PackedColour> previews;
    const auto heard1 = form->Label3.observe([&] { captions.push_back(form->Label3.caption()); });
    const auto heard2 = form->Picture1.observe([&] { previews.push_back(form->Picture1.backColor()); });
    setColour(255, 255, 255);
    EXPECT_EQ(captions, (std::vector<Text>{u"Color #255", u"Color #65535", u"Color #16777215"}));
    EXPECT_EQ(previews, (std::vector<PackedColour>{255, 65535, 16777215}));
}

// Hiding a bar shuts out the user, not the program. The number is 128 * 65536.
TEST_F(ColourRefresh, HiddenChannelBarStillRefreshes)
{
    form->VScroll3.setVisible(false);
    form->VScroll3.setValue(128);
    EXPECT_EQ(form->Text3.text(), u"128");
    EXPECT_EQ(form->Text6.text(), u"80");
    EXPECT_EQ(form->Label3.caption(), u"Color #8388608");
}

} // namespace
} // namespace tintora::testing

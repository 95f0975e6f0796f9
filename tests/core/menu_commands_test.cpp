/*
 * Clicks the menu commands of a freshly started window and reads back what the fake desktop
 * recorded: clipboard text, clipboard calls, messages and end requests. GoogleTest builds a new
 * fixture for each test, so nothing recorded by one reaches another. The about text is also tested
 * by itself, without a window.
 */
#include "core/about_message.h"
#include "tintora_testing/form_fixture.h"

#include <string>

namespace tintora::testing {
namespace {

class MenuCommands : public FormTest {
protected:
    Text copyHex()
    {
        // The fallback text lets a click that puts nothing on an empty clipboard fail the
        // comparison instead of reading an empty optional.
        form->onCopyHex.userClick();
        return desktopServices.clipboard.value_or(u"<nothing>");
    }
};

TEST_F(MenuCommands, CopyHexPutsTheSignAndTheThreeHexadecimalBoxes)
{
    struct Case {
        int16_t red;
        int16_t green;
        int16_t blue;
        TextView expected;
    };
    // Values below 16 need their leading zero: 1, 171, 16 must give 01, AB, 10.
    const Case cases[] = {
        {0, 0, 0, u"#000000"}, {255, 255, 255, u"#FFFFFF"}, {255, 128, 0, u"#FF8000"}, {1, 171, 16, u"#01AB10"},
    };
    for (const Case& c : cases) {
        setColour(c.red, c.green, c.blue);
        EXPECT_EQ(copyHex(), c.expected);
    }
}

TEST_F(MenuCommands, CopyHexCopiesTypedTextUnchanged)
{
    // The other two boxes still hold 00, so an emptied middle box leaves the sign and four zeros.
    form->Text5.userType(u"");
    EXPECT_EQ(copyHex(), u"#0000");
    form->Text4.userType(u"zq\u00e9\t");
    EXPECT_EQ(copyHex(), u"#zq\u00e9\t00");
}

TEST_F(MenuCommands, CopyHexClearsTheClipboardBeforePuttingTheOneText)
{
    desktopServices.clipboard = u"something older";
    EXPECT_EQ(copyHex(), u"#000000");
    EXPECT_EQ(desktopServices.calls, (std::vector<Text>{u"clear", u"put"}));
}

TEST_F(MenuCommands, CommandsChangeNothingInTheWindow)
{
    setColour(12, 34, 56);
    // The typed x is not a text a colour refresh writes, so a command that refreshed the boxes
    // would alter the snapshot.
    form->Text6.userType(u"x");
    const FormSnapshot before = snapshotOf(*form);
    form->onCopyHex.userClick();
    form->onAbout.userClick();
    form->onExit.userClick();
    EXPECT_EQ(snapshotOf(*form), before);
}

TEST_F(MenuCommands, AboutShowsItsMessageAndLeavesTheClipboardAlone)
{
    desktopServices.clipboard = u"kept";
    form->onAbout.userClick();
    ASSERT_EQ(desktopServices.messages.size(), 1U);
    EXPECT_EQ(desktopServices.messages.front(), aboutMessage());
    EXPECT_EQ(desktopServices.clipboard, Text(u"kept"));
    EXPECT_TRUE(desktopServices.calls.empty());
}

TEST(AboutMessage, SevenLinesWithTheNameFirstAndEmptyLinesBetween)
{
    const Text message = aboutMessage();
    ASSERT_FALSE(message.empty());
    EXPECT_NE(message.back(), u'\n');
    EXPECT_NE(message.back(), u'\r');
    std::vector<Text> lines;
    size_t start = 0;
    // Each turn cuts one line and steps over the two characters of its break. The text after the
    // last break is added below, so six breaks give seven lines.
    for (size_t end; (end = message.find(u"\r\n", start)) != Text::npos; start = end + 2) {
        lines.push_back(message.substr(start, end - start));
    }
    lines.push_back(message.substr(start));
    ASSERT_EQ(lines.size(), 7U);
    EXPECT_EQ(lines[0], u"Tintora 2000");
    for (const size_t empty : {1U, 3U, 5U}) {
        EXPECT_EQ(lines[empty], u"") << empty;
    }
    for (const size_t credit : {2U, 4U, 6U}) {
        EXPECT_FALSE(lines[credit].empty()) << credit;
        EXPECT_EQ(lines[credit].find(u'\r'), Text::npos);
        EXPECT_EQ(lines[credit].find(u'\n'), Text::npos);
    }
    EXPECT_EQ(std::count(message.begin(), message.end(), u'\n'), 6);
}

TEST_F(MenuCommands, ExitAsksToEndTheProgramOnce)
{
    form->onExit.userClick();
    EXPECT_EQ(desktopServices.endRequests, 1);
}

TEST_F(MenuCommands, CopyHexIsReachedByItsShortcut)
{
    EXPECT_EQ(form->onCopyHex.shortcut(), "Ctrl+C");
    EXPECT_EQ(form->onExit.shortcut(), "");
    EXPECT_EQ(form->onAbout.shortcut(), "");
}

} // namespace
} // namespace tintora::testing

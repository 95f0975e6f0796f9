#include "ui/qt_faults/x11_client_guard/x11_event_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace tintora::testing {
namespace {

using ui::ClientMessageRule;
using ui::ServerClock;
using ui::SyntheticEvent;

TEST(X11Times, LaterAcrossTheWrapOfTheServersClock)
{
    struct Case {
        std::string_view description;
        uint32_t a;
        uint32_t b;
        bool later;
    };
    const Case cases[] = {
        {"a millisecond after", 1001, 1000, true},
        {"the same time", 1000, 1000, false},
        {"a millisecond before", 999, 1000, false},
        {"just after the wrap", 5, 0xfffffff0u, true},
        {"just before the wrap", 0xfffffff0u, 5, false},
        {"2^30 ms ahead", 1000 + (1u << 30), 1000, true},
        {"2^31 - 1 ms ahead", 1000 + 0x7fffffffu, 1000, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::laterThan(c.a, c.b), c.later) << c.description;
    }
}

TEST(X11Times, OnlyTimesNotAheadOfTheServersLatestAreBelieved)
{
    ServerClock clock;
    EXPECT_EQ(clock.believable(5000), ui::kCurrentTime) << "no time known yet: nothing later than CurrentTime";
    EXPECT_EQ(clock.believable(ui::kCurrentTime), ui::kCurrentTime);

    clock.saw(5000);
    clock.saw(4000); // an older event seen later does not put the clock back
    clock.saw(ui::kCurrentTime);
    EXPECT_EQ(clock.latest(), 5000u);

    struct Case {
        std::string_view description;
        uint32_t claimed;
        uint32_t believed;
    };
    const Case cases[] = {
        {"the latest itself", 5000, 5000},
        {"an earlier time", 100, 100},
        {"CurrentTime", ui::kCurrentTime, ui::kCurrentTime},
        {"a millisecond ahead", 5001, 5000},
        {"2^30 ms ahead", 5000 + (1u << 30), 5000},
        {"the largest time", 0xffffffffu, 0xffffffffu}, // before 5000 across the wrap
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clock.believable(c.claimed), c.believed) << c.description;
    }

    ServerClock wrapped;
    wrapped.saw(0xfffffff0u);
    wrapped.saw(10);
    EXPECT_EQ(wrapped.latest(), 10u) << "the clock goes on across the wrap";
}

TEST(X11SyntheticEvents, InputFocusPropertyAndKeymapEventsAreDroppedTheRestJudged)
{
    struct Case {
        std::string_view event;
        uint8_t code;
        SyntheticEvent rule;
    };
    const Case cases[] = {
        {"KeyPress", 2, SyntheticEvent::Drop},
        {"KeyRelease", 3, SyntheticEvent::Drop},
        {"ButtonPress", 4, SyntheticEvent::Drop},
        {"ButtonRelease", 5, SyntheticEvent::Drop},
        {"MotionNotify", 6, SyntheticEvent::Drop},
        {"EnterNotify", 7, SyntheticEvent::Drop},
        {"LeaveNotify", 8, SyntheticEvent::Drop},
        {"FocusIn", 9, SyntheticEvent::Drop},
        {"FocusOut", 10, SyntheticEvent::Drop},
        {"KeymapNotify", 11, SyntheticEvent::Drop},
        {"Expose", 12, SyntheticEvent::Pass},
        {"UnmapNotify", 18, SyntheticEvent::Pass},
        {"ConfigureNotify", 22, SyntheticEvent::PositionOnly},
        {"PropertyNotify", 28, SyntheticEvent::Drop},
        {"SelectionClear", 29, SyntheticEvent::OwnerChecked},
        {"SelectionRequest", 30, SyntheticEvent::Drop},
        {"SelectionNotify", 31, SyntheticEvent::TimeChecked},
        {"ClientMessage", 33, SyntheticEvent::ClientMessage},
        {"MappingNotify", 34, SyntheticEvent::Pass},
        {"the first extension event (XKB, XFixes or RandR)", 64, SyntheticEvent::Drop},
        {"the last extension event", 127, SyntheticEvent::Drop},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::syntheticEventRule(c.code), c.rule) << c.event;
    }
}

TEST(X11SyntheticEvents, TheServersClockIsReadFromInputAndPropertyEventsOnly)
{
    for (uint8_t code = 2; code <= 8; ++code) {
        EXPECT_TRUE(ui::carriesServerTime(code)) << int{code};
    }
    EXPECT_TRUE(ui::carriesServerTime(28)) << "PropertyNotify";
    EXPECT_FALSE(ui::carriesServerTime(29)) << "SelectionClear: the new owner's time";
    EXPECT_FALSE(ui::carriesServerTime(30)) << "SelectionRequest: the requestor's time";
    EXPECT_FALSE(ui::carriesServerTime(31)) << "SelectionNotify: the owner's time";
    EXPECT_FALSE(ui::carriesServerTime(33)) << "ClientMessage";
}

TEST(X11ClientMessages, XEmbedIsDroppedAndTheTimesQtTakesAreChecked)
{
    const ui::ClientMessageAtoms atoms{100, 101, 102, 103};
    constexpr uint32_t ping = 104;
    constexpr uint32_t deleteWindow = 105;
    constexpr uint32_t other = 106;
    struct Case {
        std::string_view description;
        uint32_t type;
        uint32_t firstWord;
        ClientMessageRule::Action action;
        int timeWord;
    };
    const Case cases[] = {
        {"WM_TAKE_FOCUS", atoms.wmProtocols, atoms.wmTakeFocus, ClientMessageRule::Action::CheckTime, 1},
        {"_NET_WM_SYNC_REQUEST", atoms.wmProtocols, atoms.netWmSyncRequest, ClientMessageRule::Action::CheckTime, 1},
        {"_NET_WM_PING", atoms.wmProtocols, ping, ClientMessageRule::Action::Pass, 0},
        {"WM_DELETE_WINDOW", atoms.wmProtocols, deleteWindow, ClientMessageRule::Action::Pass, 0},
        {"XEMBED_FOCUS_OUT", atoms.xembed, 0, ClientMessageRule::Action::Drop, 0},
        {"XEMBED_WINDOW_ACTIVATE", atoms.xembed, 1, ClientMessageRule::Action::Drop, 0},
        {"another type naming WM_TAKE_FOCUS", other, atoms.wmTakeFocus, ClientMessageRule::Action::Pass, 0},
    };
    for (const Case& c : cases) {
        const ClientMessageRule rule = ui::clientMessageRule(atoms, c.type, c.firstWord);
        EXPECT_EQ(rule.action, c.action) << c.description;
        if (c.action == ClientMessageRule::Action::CheckTime) {
            EXPECT_EQ(rule.timeWord, c.timeWord) << c.description;
        }
    }
}

TEST(X11SelectionClear, BelievedOnlyOnceTheServerNamesAnotherOwner)
{
    EXPECT_FALSE(ui::believeSelectionClear(0x400004, 0x400004)) << "the server still names the program";
    EXPECT_TRUE(ui::believeSelectionClear(0x600001, 0x400004)) << "another client took it";
    EXPECT_TRUE(ui::believeSelectionClear(0, 0x400004)) << "nobody owns it";
}

TEST(X11ClipboardClaim, TakesBackOnlyWhatTheCopyFailedToTake)
{
    constexpr uint32_t ours = 0x400004;
    constexpr uint32_t keeper = 0x600001; // owned the clipboard when the copy was ignored
    constexpr uint32_t later = 0x800001;  // took it after the copy
    struct Case {
        const char* what;
        uint32_t ownerAfterCopy;
        uint32_t ownerNow;
        bool claimed;
    };
    const Case cases[] = {
        {"the owner that kept it through the copy still holds it", keeper, keeper, true},
        {"nobody owned it and nobody does", 0, 0, true},
        {"another client took it after the copy", keeper, later, false},
        {"a client took it after the copy from nobody", 0, later, false},
        {"its owner gave it up after the copy", keeper, 0, true},
        {"the program owns it already", keeper, ours, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::claimClipboardAgain(c.ownerAfterCopy, c.ownerNow, ours), c.claimed) << c.what;
    }
}

} // namespace
} // namespace tintora::testing

#include "ui/qt_faults/x11_client_guard/x11_event_rules.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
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

TEST(X11SyntheticEvents, InputFocusPropertyKeymapAndStructureEventsAreDroppedTheRestJudged)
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
        {"Expose: a repaint and nothing else", 12, SyntheticEvent::Pass},
        {"VisibilityNotify", 15, SyntheticEvent::Drop},
        {"CreateNotify", 16, SyntheticEvent::Pass},
        {"DestroyNotify", 17, SyntheticEvent::Drop},
        {"UnmapNotify: Qt stops drawing", 18, SyntheticEvent::Drop},
        {"MapNotify", 19, SyntheticEvent::Drop},
        {"ReparentNotify: the late centring acts on it", 21, SyntheticEvent::Drop},
        {"ConfigureNotify: window managers send it on purpose", 22, SyntheticEvent::PositionOnly},
        {"GravityNotify", 24, SyntheticEvent::Drop},
        {"CirculateNotify", 26, SyntheticEvent::Drop},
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

// Atoms as a server hands them out: each name its own number, the same name
// the same number.
class FakeAtoms {
public:
    uint32_t operator()(std::string_view name)
    {
        const auto [place, added] = m_atoms.try_emplace(std::string(name), m_next);
        m_next += added ? 1 : 0;
        return place->second;
    }

    ui::ClientMessageAtoms known()
    {
        ui::ClientMessageAtoms atoms{};
        for (std::size_t row = 0; row < ui::kKnownClientMessages.size(); ++row) {
            const ui::KnownClientMessage& message = ui::kKnownClientMessages[row];
            atoms[row] = {(*this)(message.type), message.protocol.empty() ? 0 : (*this)(message.protocol)};
        }
        return atoms;
    }

private:
    std::map<std::string, uint32_t> m_atoms;
    uint32_t m_next = 300;
};

TEST(X11ClientMessages, OnlyTheKindsQtActsOnPassXEmbedIsDroppedAndTheTimesQtTakesAreChecked)
{
    using Action = ClientMessageRule::Action;
    FakeAtoms atom;
    const ui::ClientMessageAtoms known = atom.known();
    struct Case {
        std::string_view type;
        std::string_view firstWord; // an atom's name, or empty for 0
        Action action;
        int timeWord;
    };
    const Case cases[] = {
        {"WM_PROTOCOLS", "WM_TAKE_FOCUS", Action::CheckTime, 1},
        {"WM_PROTOCOLS", "_NET_WM_SYNC_REQUEST", Action::CheckTime, 1},
        {"WM_PROTOCOLS", "_NET_WM_PING", Action::Pass, 0},
        {"WM_PROTOCOLS", "WM_DELETE_WINDOW", Action::Pass, 0},
        {"WM_PROTOCOLS", "_NET_WM_CONTEXT_HELP", Action::Drop, 0},
        {"WM_PROTOCOLS", "TINTORA_NO_SUCH_PROTOCOL", Action::Drop, 0},
        {"WM_PROTOCOLS", "", Action::Drop, 0},
        {"_XEMBED", "", Action::Drop, 0}, // XEMBED_FOCUS_OUT's first word is a time
        {"_NET_ACTIVE_WINDOW", "", Action::Pass, 0},
        {"MANAGER", "_NET_SYSTEM_TRAY_S0", Action::Pass, 0},
        {"XdndEnter", "", Action::Pass, 0},
        {"XdndPosition", "", Action::Pass, 0},
        {"XdndLeave", "", Action::Pass, 0},
        {"XdndDrop", "", Action::Pass, 0},
        {"XdndStatus", "", Action::Pass, 0},
        {"XdndFinished", "", Action::Pass, 0},
        {"TINTORA_NO_SUCH_TYPE", "", Action::Drop, 0},
        {"another type naming WM_TAKE_FOCUS", "WM_TAKE_FOCUS", Action::Drop, 0},
        {"_NET_WM_STATE: Qt ignores it in silence", "", Action::Drop, 0},
        {"_GTK_LOAD_ICONTHEMES: Qt ignores it in silence", "", Action::Drop, 0},
    };
    for (const Case& c : cases) {
        const uint32_t firstWord = c.firstWord.empty() ? 0 : atom(c.firstWord);
        const std::string_view type = c.type.substr(0, c.type.find(':'));
        const ClientMessageRule rule = ui::clientMessageRule(known, atom(type), firstWord);
        EXPECT_EQ(rule.action, c.action) << c.type << " " << c.firstWord;
        if (c.action == Action::CheckTime) {
            EXPECT_EQ(rule.timeWord, c.timeWord) << c.type << " " << c.firstWord;
        }
    }
}

TEST(X11ClientMessages, AnAtomTheServerDidNotGiveMatchesNothing)
{
    FakeAtoms atom;
    ui::ClientMessageAtoms known = atom.known();
    for (ui::KnownClientMessageAtoms& row : known) {
        row.protocol = 0;
    }
    EXPECT_EQ(ui::clientMessageRule(known, atom("WM_PROTOCOLS"), 0).action, ClientMessageRule::Action::Drop)
        << "a WM_PROTOCOLS message naming no protocol";
    EXPECT_EQ(ui::clientMessageRule(ui::ClientMessageAtoms{}, 0, 0).action, ClientMessageRule::Action::Drop)
        << "a message of type None while no atom is known";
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

#include "ui/qt_faults/x11_client_guard/x11_event_rules.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tintora::ui {
namespace {

// The core protocol's event codes the rules name.
enum : uint8_t {
    KeyPress = 2,
    KeyRelease = 3,
    ButtonPress = 4,
    ButtonRelease = 5,
    MotionNotify = 6,
    EnterNotify = 7,
    LeaveNotify = 8,
    FocusIn = 9,
    FocusOut = 10,
    KeymapNotify = 11,
    VisibilityNotify = 15,
    DestroyNotify = 17,
    UnmapNotify = 18,
    MapNotify = 19,
    ReparentNotify = 21,
    ConfigureNotify = 22,
    GravityNotify = 24,
    CirculateNotify = 26,
    PropertyNotify = 28,
    SelectionClear = 29,
    SelectionRequest = 30,
    SelectionNotify = 31,
    ClientMessage = 33,
    FirstExtensionEvent = 64,
};

struct SyntheticRow {
    uint8_t code;
    SyntheticEvent rule;
};

// Qt 6.4 takes the server's time from every one of the input, property and
// selection events, and acts on input, focus and keymap events whoever sent
// them; a SelectionRequest that the server did not deliver is nobody's.
// Whether the window is mapped, where it stands in the tree and whether it
// exists only the server can say: Qt 6.4 and 6.8 take a made-up UnmapNotify
// as the window's unmapping and draw nothing more until it is mapped again,
// and the program's late centring acts on ReparentNotify. No window manager
// sends these on purpose (openbox, mutter and kwin send ConfigureNotify
// alone; a client withdrawing its window sends its UnmapNotify to the root,
// ICCCM 4.1.4).
constexpr std::array kSyntheticRules{
    SyntheticRow{KeyPress, SyntheticEvent::Drop},
    SyntheticRow{KeyRelease, SyntheticEvent::Drop},
    SyntheticRow{ButtonPress, SyntheticEvent::Drop},
    SyntheticRow{ButtonRelease, SyntheticEvent::Drop},
    SyntheticRow{MotionNotify, SyntheticEvent::Drop},
    SyntheticRow{EnterNotify, SyntheticEvent::Drop},
    SyntheticRow{LeaveNotify, SyntheticEvent::Drop},
    SyntheticRow{FocusIn, SyntheticEvent::Drop},
    SyntheticRow{FocusOut, SyntheticEvent::Drop},
    SyntheticRow{KeymapNotify, SyntheticEvent::Drop},
    SyntheticRow{VisibilityNotify, SyntheticEvent::Drop},
    SyntheticRow{DestroyNotify, SyntheticEvent::Drop},
    SyntheticRow{UnmapNotify, SyntheticEvent::Drop},
    SyntheticRow{MapNotify, SyntheticEvent::Drop},
    SyntheticRow{ReparentNotify, SyntheticEvent::Drop},
    SyntheticRow{ConfigureNotify, SyntheticEvent::PositionOnly},
    SyntheticRow{GravityNotify, SyntheticEvent::Drop},
    SyntheticRow{CirculateNotify, SyntheticEvent::Drop},
    SyntheticRow{PropertyNotify, SyntheticEvent::Drop},
    SyntheticRow{SelectionClear, SyntheticEvent::OwnerChecked},
    SyntheticRow{SelectionRequest, SyntheticEvent::Drop},
    SyntheticRow{SelectionNotify, SyntheticEvent::TimeChecked},
    SyntheticRow{ClientMessage, SyntheticEvent::ClientMessage},
};

constexpr std::array<uint8_t, 8> kServerStamped{KeyPress,    KeyRelease,  ButtonPress,   ButtonRelease,
                                                MotionNotify, EnterNotify, LeaveNotify, PropertyNotify};

} // namespace

SyntheticEvent syntheticEventRule(uint8_t code)
{
    if (code >= FirstExtensionEvent) {
        return SyntheticEvent::Drop;
    }
    const auto* row = std::find_if(kSyntheticRules.begin(), kSyntheticRules.end(),
                                   [code](const SyntheticRow& candidate) { return candidate.code == code; });
    return row != kSyntheticRules.end() ? row->rule : SyntheticEvent::Pass;
}

bool carriesServerTime(uint8_t code)
{
    return std::find(kServerStamped.begin(), kServerStamped.end(), code) != kServerStamped.end();
}

ClientMessageRule clientMessageRule(const ClientMessageAtoms& atoms, uint32_t messageType, uint32_t firstWord)
{
    for (std::size_t row = 0; row < kKnownClientMessages.size(); ++row) {
        const KnownClientMessageAtoms& known = atoms[row];
        if (known.type != 0 && known.type == messageType &&
            (kKnownClientMessages[row].protocol.empty() || (known.protocol != 0 && known.protocol == firstWord))) {
            return kKnownClientMessages[row].rule;
        }
    }
    return {ClientMessageRule::Action::Drop, 0};
}

} // namespace tintora::ui

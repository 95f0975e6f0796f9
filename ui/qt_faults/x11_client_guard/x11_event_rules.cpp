#include "ui/qt_faults/x11_client_guard/x11_event_rules.h"

#include <algorithm>
#include <array>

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
    ConfigureNotify = 22,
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
    SyntheticRow{ConfigureNotify, SyntheticEvent::PositionOnly},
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
    using Action = ClientMessageRule::Action;
    // The program is never embedded: any XEmbed message (focus in or out,
    // activation, modality) is another client's say over its keyboard.
    if (messageType == atoms.xembed) {
        return {Action::Drop, 0};
    }
    // Qt 6.4 takes the time of both as the server's.
    if (messageType == atoms.wmProtocols && (firstWord == atoms.wmTakeFocus || firstWord == atoms.netWmSyncRequest)) {
        return {Action::CheckTime, 1};
    }
    return {Action::Pass, 0};
}

} // namespace tintora::ui

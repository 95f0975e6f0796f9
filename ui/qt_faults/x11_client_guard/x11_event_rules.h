#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tintora::ui {

// The rules by which the program's X11 guard (X11ClientGuard) judges an
// event before Qt's xcb platform sees it, as pure functions of the event's
// fields, so that they can be tested without an X server.

// X11 times are milliseconds that wrap every 49.7 days; 0 is CurrentTime,
// which the server never gives.
constexpr uint32_t kCurrentTime = 0;

// Whether a is later than b, across the wrap.
constexpr bool laterThan(uint32_t a, uint32_t b)
{
    return static_cast<int32_t>(a - b) > 0;
}

// The latest time the server itself has stamped on an event the program
// received: the only times known not to lie ahead of the server's clock.
class ServerClock {
public:
    void saw(uint32_t serverTime)
    {
        if (serverTime != kCurrentTime && (m_latest == kCurrentTime || laterThan(serverTime, m_latest))) {
            m_latest = serverTime;
        }
    }
    uint32_t latest() const { return m_latest; }

    // A time another client wrote into an event: kept when it is CurrentTime
    // or not later than a time the server gave, otherwise the latest such
    // time (CurrentTime while none is known).
    uint32_t believable(uint32_t claimed) const
    {
        if (claimed == kCurrentTime || (m_latest != kCurrentTime && !laterThan(claimed, m_latest))) {
            return claimed;
        }
        return m_latest;
    }

private:
    uint32_t m_latest = kCurrentTime;
};

// What the guard does with an event that another client made up (sent
// with SendEvent, so the server marked it synthetic).
enum class SyntheticEvent {
    Pass,            // Qt may act on it as on the server's own
    Drop,            // input, focus, keymap and structure events: none is believed
    PositionOnly,    // ConfigureNotify: window managers send it to give the position
    OwnerChecked,    // SelectionClear: believed when the server names another owner
    TimeChecked,     // SelectionNotify: its time must be one the server gave
    ClientMessage,   // judged by its message (clientMessageRule)
};

// By the event's code without the synthetic bit (response_type & 0x7f).
// Codes from 64 up are extensions' events (XKB, XFixes, RandR), which the
// server never lets a client send as its own.
SyntheticEvent syntheticEventRule(uint8_t code);

// Whether the server stamps this real event with its own clock, so that its
// time says how far the server's clock has come.
bool carriesServerTime(uint8_t code);

// What the guard does with a ClientMessage, and for CheckTime where in its
// five 32-bit words another client's time sits that Qt takes as the server's.
struct ClientMessageRule {
    enum class Action { Pass, Drop, CheckTime };
    Action action = Action::Pass;
    int timeWord = 0; // for CheckTime
};

// A ClientMessage that Qt acts on: its type and, for WM_PROTOCOLS, the
// protocol in its first word (empty for the other types).
struct KnownClientMessage {
    std::string_view type;
    std::string_view protocol;
    ClientMessageRule rule;
};

// Every message Qt 6.4.2 to 6.8.2 acts on (QXcbConnection::handleXcbEvent,
// QXcbWindow::handleClientMessageEvent, QXcbDrag, QXcbSystemTrayTracker);
// any other is dropped, which Qt would log a line for
// ("Unhandled client message"). Qt ignores _NET_WM_STATE, WM_CHANGE_STATE,
// _GTK_LOAD_ICONTHEMES and the _COMPIZ_ messages in silence, so dropping
// them changes nothing.
inline constexpr std::array kKnownClientMessages{
    KnownClientMessage{"WM_PROTOCOLS", "WM_DELETE_WINDOW", {}},
    // Qt 6.4 takes the time of both as the server's.
    KnownClientMessage{"WM_PROTOCOLS", "WM_TAKE_FOCUS", {ClientMessageRule::Action::CheckTime, 1}},
    KnownClientMessage{"WM_PROTOCOLS", "_NET_WM_SYNC_REQUEST", {ClientMessageRule::Action::CheckTime, 1}},
    KnownClientMessage{"WM_PROTOCOLS", "_NET_WM_PING", {}},
    // Enters What's This mode, which swallows the next press; no window of
    // the program offers it (it has no context help button), so no window
    // manager sends it.
    KnownClientMessage{"WM_PROTOCOLS", "_NET_WM_CONTEXT_HELP", {ClientMessageRule::Action::Drop, 0}},
    // The program is never embedded: any XEmbed message (focus in or out,
    // activation, modality) is another client's say over its keyboard.
    KnownClientMessage{"_XEMBED", "", {ClientMessageRule::Action::Drop, 0}},
    KnownClientMessage{"_NET_ACTIVE_WINDOW", "", {}},
    KnownClientMessage{"MANAGER", "", {}}, // a system tray's arrival, to the root
    KnownClientMessage{"XdndEnter", "", {}},
    KnownClientMessage{"XdndPosition", "", {}},
    KnownClientMessage{"XdndLeave", "", {}},
    KnownClientMessage{"XdndDrop", "", {}},
    KnownClientMessage{"XdndStatus", "", {}},
    KnownClientMessage{"XdndFinished", "", {}},
};

// The atoms of kKnownClientMessages' rows, in its order: the type's and the
// protocol's (0 where the row names no protocol).
struct KnownClientMessageAtoms {
    uint32_t type = 0;
    uint32_t protocol = 0;
};
using ClientMessageAtoms = std::array<KnownClientMessageAtoms, kKnownClientMessages.size()>;

// messageType is the message's type, firstWord its first 32-bit word (the
// protocol for WM_PROTOCOLS); a message of a type or protocol no row names
// is dropped.
ClientMessageRule clientMessageRule(const ClientMessageAtoms& atoms, uint32_t messageType, uint32_t firstWord);

// A SelectionClear is believed only once the server names another owner
// than the window it was sent to.
constexpr bool believeSelectionClear(uint32_t ownerNamedByServer, uint32_t clearedWindow)
{
    return ownerNamedByServer != clearedWindow;
}

// After a Copy Hex that the server ignored, the clipboard is set once more
// with a time the server gives, but only while the owner that kept it then
// still holds it, or nobody does: a client that has taken the clipboard
// since took it after that copy, and keeps it.
constexpr bool claimClipboardAgain(uint32_t ownerAfterCopy, uint32_t ownerNow, uint32_t ourOwner)
{
    return ownerNow != ourOwner && (ownerNow == ownerAfterCopy || ownerNow == 0);
}

} // namespace tintora::ui

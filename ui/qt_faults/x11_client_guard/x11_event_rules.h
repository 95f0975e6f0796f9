#pragma once

#include <cstdint>
#include <optional>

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
    Drop,            // input, focus and keymap events: none is believed, as GTK does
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

// Where in a ClientMessage's five 32-bit words another client's time sits,
// for the messages whose time Qt takes as the server's, or what else to do.
struct ClientMessageRule {
    enum class Action { Pass, Drop, CheckTime };
    Action action = Action::Pass;
    int timeWord = 0; // for CheckTime
};

// The atoms the client-message rules are written in.
struct ClientMessageAtoms {
    uint32_t wmProtocols = 0;
    uint32_t wmTakeFocus = 0;
    uint32_t netWmSyncRequest = 0;
    uint32_t xembed = 0;
};

// messageType is the message's type, firstWord its first 32-bit word (the
// protocol for WM_PROTOCOLS).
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

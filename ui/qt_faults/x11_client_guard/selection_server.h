#pragma once

#include "ui/qt_faults/x11_client_guard/selection_rules.h"

#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QString>

#include <xcb/xcb.h>

namespace tintora::ui {

// Answers every request that another client makes for the program's
// clipboard or primary selection, in place of Qt 6.4's xcb clipboard, which
// takes the request's time as the server's (so that a request stamped ahead
// leaves every later Copy Hex unable to own the clipboard), copies an odd
// MULTIPLE list into a block too small for it and answers targets it does
// not have with a property it never wrote. Serves the text Qt holds for the
// selection, in the targets of kServedTargets, per ICCCM: a MULTIPLE list is
// read only when it is sane, each of its pairs converted or refused on its
// own, and anything not served is refused with property None. Holds no copy
// of the text and never sends data larger than one request (no INCR).
class SelectionServer {
public:
    explicit SelectionServer(xcb_connection_t* connection);

    // A request the server delivered; Qt never sees it.
    void answer(const xcb_selection_request_event_t& request);
    // The server's report (XFixes) that a selection has a new owner.
    void ownerChanged(uint32_t selection, uint32_t owner, uint32_t ownedSince);

private:
    struct Owned {
        uint32_t owner = XCB_NONE;
        uint32_t since = 0;
    };

    // Whether the server names the request's owner window as the
    // selection's owner still.
    bool serverNamesOwner(const xcb_selection_request_event_t& request) const;
    // The text Qt holds for the selection, asked only while it owns it.
    std::optional<QString> textOf(const xcb_selection_request_event_t& request) const;
    std::optional<uint32_t> ownedSince(const xcb_selection_request_event_t& request) const;
    // Writes the target's conversion to the property; false where refused.
    bool convert(Target target, const xcb_selection_request_event_t& request, uint32_t property,
                 const std::optional<QString>& text);
    bool writeText(uint32_t window, uint32_t property, uint32_t type, const QByteArray& bytes);
    uint32_t answerMultiple(const xcb_selection_request_event_t& request, const std::optional<QString>& text);
    void notify(const xcb_selection_request_event_t& request, uint32_t property);

    xcb_connection_t* m_connection;
    TargetAtoms m_targets{};
    uint32_t m_clipboard = XCB_NONE;
    uint32_t m_atomPair = XCB_NONE;
    uint32_t m_largestData = 0;
    Owned m_clipboardOwned;
    Owned m_primaryOwned;
};

} // namespace tintora::ui

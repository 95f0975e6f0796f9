#pragma once

#include "ui/qt_faults/x11_client_guard/clipboard_claim.h"
#include "ui/qt_faults/x11_client_guard/x11_event_rules.h"

#include <cstdint>
#include <memory>

#include <QAbstractNativeEventFilter>
#include <QByteArray>

struct xcb_connection_t;

namespace tintora::ui {

class SelectionServer;

// The x11_client_guard (ui/qt_faults/qt_faults.json). Qt's xcb platform,
// 6.4.2 to 6.8.2 at least, believes what any other client of the X server
// sends it: a SelectionRequest's or a made-up event's time becomes its idea
// of the server's time (after one stamped ahead, the server ignores every
// later clipboard claim: QXcbConnection takes its time from every input,
// property and selection event), an odd MULTIPLE list is copied past the end
// of its block (QXcbClipboard::handleSelectionRequest), a made-up
// ConfigureNotify sizes the window's backing store, a made-up FocusOut or
// XEmbed FOCUS_OUT takes the keyboard and made-up XKB events rebuild the
// keymap.
//
// The guard stands in front of it so that no event another client makes
// up, and no request it sends, reaches Qt unchecked: made-up input, focus,
// property, keymap and structure events (unmapping, mapping, reparenting,
// destruction, gravity, stacking, visibility) are dropped, and so are
// ClientMessages of a kind Qt does not act on, a made-up ConfigureNotify keeps
// its position but takes the window's size from the server, a time that
// another client wrote into a message Qt takes its clock from is replaced
// by the latest time the server gave, a SelectionClear is believed only when
// the server names another owner, every selection request is answered by
// SelectionServer instead of Qt, and after each copy the clipboard is
// claimed again where the server ignored Qt's claim (ClipboardClaim). Real
// events that Qt acts on (a real focus change, a real resize) are left to
// Qt. Does nothing on other window systems.
class X11ClientGuard : public QAbstractNativeEventFilter {
public:
    // Installs itself where the program runs on X11; make it once the
    // application exists, and end it before the application ends.
    X11ClientGuard();
    ~X11ClientGuard() override;
    X11ClientGuard(const X11ClientGuard&) = delete;
    X11ClientGuard& operator=(const X11ClientGuard&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // Right after the program has put text on the clipboard.
    void afterCopy();

private:
    // True where the event is not for Qt.
    bool judgeReal(void* event, uint8_t code);
    bool judgeSynthetic(void* event, uint8_t code);
    // False where the window is gone.
    bool takeSizeFromServer(void* configureNotify);
    bool selectionClearBelieved(const void* selectionClear);

    xcb_connection_t* m_connection = nullptr;
    ServerClock m_clock;
    ClientMessageAtoms m_messageAtoms;
    uint8_t m_xfixesSelectionNotify = 0;
    std::unique_ptr<SelectionServer> m_selections;
    ClipboardClaim m_clipboardClaim;
};

} // namespace tintora::ui

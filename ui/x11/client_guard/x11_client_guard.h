#pragma once

#include "ui/x11/client_guard/x11_event_rules.h"

#include <cstdint>
#include <memory>

#include <QAbstractNativeEventFilter>
#include <QByteArray>

struct xcb_connection_t;

namespace tintora::ui {

class SelectionServer;

// Stands in front of Qt's xcb platform (the faults it answers:
// qt_xcb_faults.h) so that no event another client of the X server makes
// up, and no request it sends, reaches Qt unchecked: made-up input, focus,
// property, keymap and structure events (unmapping, mapping, reparenting,
// destruction, gravity, stacking, visibility) are dropped, and so are
// ClientMessages of a kind Qt does not act on, a made-up ConfigureNotify keeps
// its position but takes the window's size from the server, a time that
// another client wrote into a message Qt takes its clock from is replaced
// by the latest time the server gave, a SelectionClear is believed only when
// the server names another owner, and every selection request is answered by
// SelectionServer instead of Qt. Real events that Qt acts on (a real focus
// change, a real resize) are left to Qt. Does nothing on other window
// systems, and is not built for a Qt without the faults.
class X11ClientGuard : public QAbstractNativeEventFilter {
public:
    // Installs itself where the program runs on X11; call once the
    // application exists.
    X11ClientGuard();
    ~X11ClientGuard() override;
    X11ClientGuard(const X11ClientGuard&) = delete;
    X11ClientGuard& operator=(const X11ClientGuard&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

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
};

} // namespace tintora::ui

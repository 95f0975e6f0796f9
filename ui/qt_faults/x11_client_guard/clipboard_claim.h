#pragma once

#include <cstdint>

#include <QAbstractNativeEventFilter>
#include <QByteArray>

struct xcb_connection_t;

namespace tintora::ui {

// Makes sure that the program owns the clipboard after Qt has set it. Qt
// 6.4's xcb clipboard sets the owner with the last time it took from an
// event, and where that time is not one the server accepts (ahead of its
// clock, or before another client's claim) the server ignores the request
// and Qt only warns. So the owner is asked for, and where the server names
// another, the clipboard is set once more on Qt's own owner window with a
// time the server gives: that of a change to a property of a window of the
// claim's own. A client that took the clipboard after that copy keeps it.
// Qt keeps the text; the claim only names the owner. Does nothing on other
// window systems.
class ClipboardClaim : public QAbstractNativeEventFilter {
public:
    ClipboardClaim() = default;
    ~ClipboardClaim() override;
    ClipboardClaim(const ClipboardClaim&) = delete;
    ClipboardClaim& operator=(const ClipboardClaim&) = delete;

    // Right after Qt has put text on the clipboard.
    void afterSet();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // Qt's connection, the atoms, the claim's window and Qt's owner window,
    // found on the first need; false where there is no X server.
    bool start();
    uint32_t clipboardOwner() const;

    xcb_connection_t* m_connection = nullptr;
    uint32_t m_clipboard = 0;
    uint32_t m_stampProperty = 0;
    uint32_t m_stampWindow = 0;
    uint32_t m_qtOwner = 0;
    // The owner the server named right after the latest copy.
    uint32_t m_ownerAfterCopy = 0;
    bool m_waiting = false;
};

} // namespace tintora::ui

#pragma once

#include "core/desktop_services.h"
#include "ui/x11/client_guard/clipboard_claim.h"

#include <QPointer>
#include <QWidget>

namespace tintora::ui {

// The desktop services the window needs, provided by Qt: the system
// clipboard (owned after each copy: ClipboardClaim), a modal message box
// and the end of the program.
class QtDesktopServices : public DesktopServices {
public:
    // Message boxes are shown over this window once it exists.
    void setDialogParent(QWidget* parent) { m_dialogParent = parent; }

    void clearClipboard() override;
    void putClipboardText(TextView text) override;
    void showMessage(TextView message) override;
    void endProgram() override;

private:
    QPointer<QWidget> m_dialogParent;
    ClipboardClaim m_clipboardClaim;
};

} // namespace tintora::ui

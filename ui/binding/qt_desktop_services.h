#pragma once

#include "core/desktop_services.h"

#include <functional>
#include <utility>

#include <QPointer>
#include <QWidget>

namespace tintora::ui {

// The desktop services the window needs, provided by Qt: the system
// clipboard, a modal message box and the end of the program.
class QtDesktopServices : public DesktopServices {
public:
    // Message boxes are shown over this window once it exists.
    void setDialogParent(QWidget* parent) { m_dialogParent = parent; }
    // Runs right after each text put on the clipboard (where a guard
    // against a fault of Qt's clipboard makes sure the program owns it).
    void setAfterCopy(std::function<void()> afterCopy) { m_afterCopy = std::move(afterCopy); }

    void clearClipboard() override;
    void putClipboardText(TextView text) override;
    void showMessage(TextView message) override;
    void endProgram() override;

private:
    QPointer<QWidget> m_dialogParent;
    std::function<void()> m_afterCopy;
};

} // namespace tintora::ui

#include "ui/binding/desktop_services.h"

#include "core/program_identity.h"
#include "ui/binding/qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>

namespace tintora::ui {

void DesktopServices::clearClipboard()
{
    QGuiApplication::clipboard()->clear();
}

void DesktopServices::putClipboardText(TextView text)
{
    QGuiApplication::clipboard()->setText(toQString(text));
    m_clipboardClaim.afterSet();
}

void DesktopServices::showMessage(TextView message)
{
    QMessageBox box(QMessageBox::NoIcon, toQString(kApplicationTitle), toQString(message), QMessageBox::Ok,
                    m_dialogParent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void DesktopServices::endProgram()
{
    QCoreApplication::exit(0);
}

} // namespace tintora::ui

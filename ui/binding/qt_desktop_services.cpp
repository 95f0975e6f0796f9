#include "ui/binding/qt_desktop_services.h"

#include "core/program_identity.h"
#include "ui/binding/qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>

namespace tintora::ui {

void QtDesktopServices::clearClipboard()
{
    QGuiApplication::clipboard()->clear();
}

void QtDesktopServices::putClipboardText(TextView text)
{
    QGuiApplication::clipboard()->setText(toQString(text));
    if (m_afterCopy) {
        m_afterCopy();
    }
}

void QtDesktopServices::showMessage(TextView message)
{
    QMessageBox box(QMessageBox::NoIcon, toQString(kApplicationTitle), toQString(message), QMessageBox::Ok,
                    m_dialogParent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void QtDesktopServices::endProgram()
{
    QCoreApplication::exit(0);
}

} // namespace tintora::ui

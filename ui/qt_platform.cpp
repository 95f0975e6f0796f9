#include "ui/qt_platform.h"

#include "core/program_identity.h"
#include "ui/qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>

namespace tintora::ui {

void QtPlatform::clearClipboard()
{
    QGuiApplication::clipboard()->clear();
}

void QtPlatform::putClipboardText(TextView text)
{
    QGuiApplication::clipboard()->setText(toQString(text));
}

void QtPlatform::showMessage(TextView message)
{
    QMessageBox box(QMessageBox::NoIcon, toQString(kApplicationTitle), toQString(message), QMessageBox::Ok,
                    m_dialogParent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void QtPlatform::endProgram()
{
    QCoreApplication::exit(0);
}

} // namespace tintora::ui

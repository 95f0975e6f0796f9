#include "profiling/qt_marks.h"
#include "profiling/startup_marks.h"
#include "core/form1.h"
#include "core/program_identity.h"
#include "ui/atspi/bus_guard.h"
#include "ui/style/application_style.h"
#include "ui/main_window.h"
#include "ui/binding/desktop_services.h"
#include "ui/binding/qt_text.h"
#include "ui/platform/platform_choice.h"
#include "ui/platform/x11_client_guard.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    TINTORA_MARK("dynamic loading");
    // The program takes no command line: Qt sees the program's name alone,
    // and the platform where the desktop needs another than Qt's default.
    tintora::ui::QtCommandLine qtCommandLine(argc > 0 ? argv[0] : nullptr,
                                             tintora::ui::chosenPlatform(tintora::ui::sessionEnvironment()));
    QApplication application(qtCommandLine.count(), qtCommandLine.values());
    QApplication::setApplicationName(tintora::ui::toQString(tintora::kApplicationTitle));
    QApplication::setApplicationVersion(QStringLiteral(TINTORA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(TINTORA_APP_ID));
    tintora::ui::installApplicationStyle();
    TINTORA_MARK("QApplication and platform plugin");
    TINTORA_MARK_LAZY_QT_PARTS();
    TINTORA_MARK_FIRST_FRAME();

    tintora::ui::AtSpiBusGuard accessibilityBusGuard;
    tintora::ui::X11ClientGuard x11ClientGuard;
    tintora::ui::DesktopServices platform;
    const auto form = tintora::Form1::start(platform);
    TINTORA_MARK("model and palette image");
    tintora::ui::MainWindow window(*form);
    platform.setDialogParent(&window);
    window.showCentred();
    return QApplication::exec();
}

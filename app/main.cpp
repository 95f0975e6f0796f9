#include "app/qt_fault_guards.h"
#include "profiling/qt_marks.h"
#include "profiling/startup_marks.h"
#include "core/form1.h"
#include "core/program_identity.h"
#include "ui/style/application_style.h"
#include "ui/main_window.h"
#include "ui/binding/qt_desktop_services.h"
#include "ui/binding/qt_text.h"
#include "ui/fonts/program_fonts.h"
#include "ui/session/qt_platform_plugin.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    TINTORA_MARK("dynamic loading");
    // The program takes no command line: Qt sees the program's name alone,
    // and the platform where the desktop needs another than Qt's default.
    const auto session = tintora::ui::sessionEnvironment();
    const auto qtPlatform = tintora::ui::chosenPlatform(session);
    tintora::ui::QtFaultGuards qtFaultGuards(session, qtPlatform);
    tintora::ui::QtCommandLine qtCommandLine(argc > 0 ? argv[0] : nullptr, qtPlatform);
    QApplication application(qtCommandLine.count(), qtCommandLine.values());
    tintora::ui::ProgramFonts programFonts;
    QApplication::setApplicationName(tintora::ui::toQString(tintora::kApplicationTitle));
    QApplication::setApplicationVersion(QStringLiteral(TINTORA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(TINTORA_APP_ID));
    tintora::ui::installApplicationStyle();
    qtFaultGuards.installInApplication();
    TINTORA_MARK("QApplication and platform plugin");
    TINTORA_MARK_LAZY_QT_PARTS();
    TINTORA_MARK_FIRST_FRAME();

    tintora::ui::QtDesktopServices desktopServices;
    desktopServices.setAfterCopy([&qtFaultGuards] { qtFaultGuards.afterCopy(); });
    const auto form = tintora::Form1::start(desktopServices);
    TINTORA_MARK("model and palette image");
    tintora::ui::MainWindow window(*form);
    programFonts.watchTextBoxes(window);
    desktopServices.setDialogParent(&window);
    window.showCentred();
    const int status = QApplication::exec();
    qtFaultGuards.afterEventLoop();
    return status;
}

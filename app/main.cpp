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
#include "ui/x11/client_guard/x11_client_guard.h"
#ifdef TINTORA_ATSPI_GUARD
#include "ui/screen_reader/qt_workarounds/atspi_guard/atspi_bus_guard.h"
#endif
#ifdef TINTORA_FRAME_CALLBACK_GUARD
#include "ui/session/wayland_frame_callbacks.h"
#endif

#include <QApplication>

#include "ui/session/wayland_event_thread_read.h"
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include "ui/session/wayland_title_bars.h"
#endif

int main(int argc, char* argv[])
{
    TINTORA_MARK("dynamic loading");
    // The program takes no command line: Qt sees the program's name alone,
    // and the platform where the desktop needs another than Qt's default.
    const auto session = tintora::ui::sessionEnvironment();
    const auto qtPlatform = tintora::ui::chosenPlatform(session);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    tintora::ui::leaveTitleBarsToCompositorWhereItDrawsThem(session, qtPlatform);
#endif
    tintora::ui::QtCommandLine qtCommandLine(argc > 0 ? argv[0] : nullptr, qtPlatform);
    tintora::ui::keepOnlyTheProgramsFonts();
    QApplication application(qtCommandLine.count(), qtCommandLine.values());
    QApplication::setApplicationName(tintora::ui::toQString(tintora::kApplicationTitle));
    QApplication::setApplicationVersion(QStringLiteral(TINTORA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(TINTORA_APP_ID));
    tintora::ui::installApplicationStyle();
#ifdef TINTORA_FRAME_CALLBACK_GUARD
    tintora::ui::guardQtFrameCallbacks();
#endif
    TINTORA_MARK("QApplication and platform plugin");
    TINTORA_MARK_LAZY_QT_PARTS();
    TINTORA_MARK_FIRST_FRAME();

#ifdef TINTORA_ATSPI_GUARD
    tintora::ui::installAtSpiBusGuard();
#endif
    tintora::ui::X11ClientGuard x11ClientGuard;
    tintora::ui::QtDesktopServices desktopServices;
    const auto form = tintora::Form1::start(desktopServices);
    TINTORA_MARK("model and palette image");
    tintora::ui::MainWindow window(*form);
    desktopServices.setDialogParent(&window);
    window.showCentred();
    const int status = QApplication::exec();
    tintora::ui::letWaylandEventThreadTakeItsRead();
    return status;
}

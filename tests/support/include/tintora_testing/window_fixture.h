#pragma once

#include "core/form1.h"
#include "tintora_testing/form_fixture.h"
#include "ui/main_window.h"
#include "ui/binding/qt_desktop_services.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QTest>

namespace tintora {

// A control of the window in a test's message, by its name.
inline std::ostream& operator<<(std::ostream& out, const ui::ControlMember& control)
{
    return out << ui::layoutOf(control).name;
}

namespace testing {

// Controls of the window to go through in a test.
using Controls = std::initializer_list<ui::ControlMember>;

// The real clipboard; messages and the end of the program are recorded
// instead of shown or carried out.
class RecordingDesktopServices : public ui::QtDesktopServices {
public:
    void showMessage(TextView message) override { messages.emplace_back(message); }
    void endProgram() override { ++endRequests; }

    std::vector<Text> messages;
    int endRequests = 0;
};

// The program's window, started as the program starts it, shown and active.
class WindowTest : public ::testing::Test {
protected:
    WindowTest()
    {
        desktopServices.setDialogParent(&window);
        window.showCentred();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget* control(ui::ControlMember control) const { return window.control(control); }

    template <typename Widget>
    Widget* control(ui::ControlMember control) const
    {
        return qobject_cast<Widget*>(window.control(control));
    }

    // A click the way the window system delivers it: to the window, at a
    // position in the window, reaching the widget under it.
    void clickInWindow(QWidget* widget, QPoint local, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(window.windowHandle(), button, {}, widget->mapTo(&window, local));
    }

    // A mouse event delivered straight to a widget, at a position that may be
    // fractional or outside the widget.
    static void sendMouse(QWidget* widget, QEvent::Type type, QPointF local, Qt::MouseButton button,
                          Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {})
    {
        const QPointF scene = QPointF(widget->mapTo(widget->window(), QPoint(0, 0))) + local;
        const QPointF global = QPointF(widget->mapToGlobal(QPoint(0, 0))) + local;
        QMouseEvent event(type, local, scene, global, button, buttons, modifiers);
        QApplication::sendEvent(widget, &event);
    }

    RecordingDesktopServices desktopServices;
    std::unique_ptr<Form1> form = Form1::start(desktopServices);
    ui::MainWindow window{*form};
};

// The window, with the clipboard holding "before" so that a test sees what
// the window put there.
class WindowWithClipboardTest : public WindowTest {
protected:
    WindowWithClipboardTest() { QGuiApplication::clipboard()->setText(QStringLiteral("before")); }

    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }
};

} // namespace testing
} // namespace tintora

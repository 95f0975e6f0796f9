#pragma once

// The start-up marks of a profiling build that need Qt. Nothing in any
// other build.
//
// TINTORA_MARK_LAZY_QT_PARTS() starts, right after QApplication, two parts of
// Qt that otherwise start themselves at the first widget that needs them,
// and marks each: the accessibility bridge, which connects to the session
// bus (and, where there is none, waits for dbus-launch), and the font
// database with the application's font. The work is the same; the profile
// shows each as its own phase instead of inside "widgets".
//
// TINTORA_MARK_FIRST_FRAME() marks the first expose of a window. Qt paints an
// exposed window within the expose event; tintora_startup_profile sees that
// frame arrive on the screen.
#include "profiling/startup_marks.h"

#ifdef TINTORA_PROFILE_STARTUP

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QObject>

namespace tintora::profile {

class FirstFrameMarks : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && !m_exposed) {
            m_exposed = true;
            TINTORA_MARK("waiting for the expose");
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_exposed = false;
};

inline void startLazyQtParts()
{
    static_cast<void>(QAccessible::isActive());
    TINTORA_MARK("accessibility bridge and session bus");
    static_cast<void>(QFontMetrics(QGuiApplication::font()).height());
    TINTORA_MARK("font database and default font");
}

} // namespace tintora::profile

#define TINTORA_MARK_LAZY_QT_PARTS() ::tintora::profile::startLazyQtParts()
#define TINTORA_MARK_FIRST_FRAME() \
    QCoreApplication::instance()->installEventFilter(new ::tintora::profile::FirstFrameMarks(QCoreApplication::instance()))

#else

#define TINTORA_MARK_LAZY_QT_PARTS() static_cast<void>(0)
#define TINTORA_MARK_FIRST_FRAME() static_cast<void>(0)

#endif

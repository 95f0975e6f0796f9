#pragma once

#include "core/form1.h"
#include "ui/accessibility/live_status.h"

#include <functional>

#include <QAccessible>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QtGlobal>

namespace tintora::ui {

class MainWindow;

// Tells a screen reader what changes while the focus stays where it is: the
// colour after a pick on the palette or a brightness step, and the switch
// into and out of brightness mode with the button's new caption. A drag or
// a run of steps is heard once, when it comes to rest. It hears all of it
// from the model and decides nothing about the colour; a bar the user moves
// is read by the reader itself.
class Announcer : public QObject {
    Q_OBJECT

public:
    // Where the events go: Qt's accessibility, unless a test listens instead.
    using EventSink = std::function<void(QAccessibleEvent&)>;

    Announcer(MainWindow& window, const Form1& form, EventSink sink = {});

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    const LiveStatus& status() const { return m_live; }
#endif

private:
    void colourChanged();
    void barsMayHaveSwapped();
    void announceColour();
    void announceMode();
    void announce(const QString& text);
    bool focusOnChannelBar() const;

    const Form1& m_form;
    // The announcer is the window's child and goes with it.
    MainWindow& m_window;
    EventSink m_send;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    LiveStatus m_live;
#endif
    bool m_brightnessMode;
    QTimer m_colourRest;
    QElapsedTimer m_runStarted;
    QTimer m_modeSwitched;
    Observable::Subscription m_colourHeard;
    Observable::Subscription m_brightnessBarHeard;
};

} // namespace tintora::ui

#pragma once

#include "ui/accessibility/live_status.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QPushButton;

namespace tintora::ui {

class MainWindow;

// Tells a screen reader what changes while the focus stays where it is: the
// colour after a pick on the palette or a brightness step, in the preview's
// own words, and the switch into and out of brightness mode with the
// button's new caption. A drag or a run of steps is heard once, when it
// comes to rest. It watches the window's widgets and decides nothing about
// the colour; a bar the user moves is read by the reader itself.
class Announcer : public QObject {
public:
    explicit Announcer(MainWindow& window, LiveStatus::EventSink sink = {});

    const LiveStatus& status() const { return m_live; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void channelMoved();
    void announceColour();
    void announceMode();
    bool focusOnChannelBar() const;

    LiveStatus m_live;
    // Held as plain widgets: a bar being destroyed still sends its hide
    // event here, when it is a bar no longer.
    QPointer<QWidget> m_preview;
    QPointer<QPushButton> m_button;
    QPointer<QWidget> m_brightness;
    QList<QPointer<QWidget>> m_channels;
    bool m_brightnessShown;
    QTimer m_colourRest;
    QElapsedTimer m_runStarted;
    QTimer m_modeSwitched;
};

} // namespace tintora::ui

#pragma once

#include "core/form1.h"
#include "ui/screen_reader/accessible_event_sink.h"
#include "ui/screen_reader/live_status.h"

#include <array>
#include <optional>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QtGlobal>

class QWidget;

namespace tintora::ui {

// Tells a screen reader what changes while the focus stays where it is: the
// colour after a pick on the palette or a brightness step, and the switch
// into and out of brightness mode with the button's new caption. A drag or
// a run of steps is heard once, when it comes to rest. It hears all of it
// from the model and decides nothing about the colour; a bar the user moves
// is read by the reader itself, and so is the button's new caption where
// the reader can read it (captionReadByReader).
class Announcer : public QObject {
    Q_OBJECT

public:
    // The widgets of the red, green and blue bars, which a reader reads itself.
    using ChannelBars = std::array<const QWidget*, 3>;

    // A child of the window, which deletes it; the events go to Qt's
    // accessibility unless a sink is given. The mode button is the widget of
    // the brightness button.
    Announcer(QWidget& window, const Form1& form, const ChannelBars& channelBars, const QWidget& modeButton,
              AccessibleEventSink sink = {});

private:
    void colourChanged();
    void barsMayHaveSwapped();
    void announceColour();
    void announceMode();
    void announce(const QString& text);
    bool focusOnChannelBar() const;
    bool captionReadByReader() const;

    const Form1& m_form;
    QWidget& m_window;
    ChannelBars m_channelBars;
    const QWidget& m_modeButton;
    AccessibleEventSink m_send;
    // Only where the Qt the program runs on has no announcement event.
    std::optional<LiveStatus> m_live;
    bool m_brightnessMode;
    QTimer m_colourRest;
    QElapsedTimer m_runStarted;
    QTimer m_modeSwitched;
    Observable::Subscription m_colourHeard;
    Observable::Subscription m_brightnessBarHeard;
};

} // namespace tintora::ui

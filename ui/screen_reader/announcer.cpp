#include "ui/screen_reader/announcer.h"

#include "ui/binding/qt_text.h"
#include "ui/qt_faults/qt_fault_index.h"
#include "ui/screen_reader/colour_words.h"
#include "ui/screen_reader/later_qt_announcement.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <QApplication>
#include <QWidget>

namespace tintora::ui {

namespace {

// Long enough to let the bars of one pick settle, short enough to follow a
// single press at once.
constexpr std::chrono::milliseconds kRestAfterPick{300};
// A drag or a run of steps makes the reader queue many events of its own,
// and while it catches up it drops whatever comes from outside the focus;
// the colour waits until it has.
constexpr std::chrono::milliseconds kRestAfterRun{1200};
// A change this long after the first of a series makes the series a run;
// the bars of one pick all change at once.
constexpr std::chrono::milliseconds kOnePick{100};

} // namespace

Announcer::Announcer(QWidget& window, const Form1& form, const ChannelBars& channelBars, const QWidget& modeButton,
                     AccessibleEventSink sink)
    : QObject(&window), m_form(form), m_window(window), m_channelBars(channelBars), m_modeButton(modeButton),
      m_send(sink ? std::move(sink) : [](QAccessibleEvent& event) { QAccessible::updateAccessibility(&event); }),
      m_brightnessMode(form.inBrightnessMode())
{
    if (runningQtHas(qt_faults::kAnnouncementEvent)) {
        m_live.emplace(window, m_send);
    }
    m_colourRest.setSingleShot(true);
    connect(&m_colourRest, &QTimer::timeout, this, &Announcer::announceColour);
    // The caption changes after the bars have swapped; the mode is told
    // once the whole switch is done.
    m_modeSwitched.setSingleShot(true);
    m_modeSwitched.setInterval(0);
    connect(&m_modeSwitched, &QTimer::timeout, this, &Announcer::announceMode);

    // Every new colour is the preview's; the mode is the brightness bar's
    // visibility.
    m_colourHeard = form.Picture1.observe([this] { colourChanged(); });
    m_brightnessBarHeard = form.VScroll4.observe([this] { barsMayHaveSwapped(); });
}

bool Announcer::focusOnChannelBar() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && std::find(m_channelBars.begin(), m_channelBars.end(), focus) != m_channelBars.end();
}

// name_change_event (ui/qt_faults/qt_faults.json): Qt 6.4's AT-SPI bridge
// sends a control's name change with the control itself where the new name
// belongs, and a reader cannot speak that (Orca 43 gives up on it): the
// button's new caption is heard from the notice alone. Qt 6.8.2 sends the
// name, and a reader reads the renamed button itself while it holds the
// focus (Orca 48 does, before the notice); the notice then leaves the
// caption out, so that it is not heard twice. Asked of the Qt the program
// runs on, which may be newer than the one it was built against.
bool Announcer::captionReadByReader() const
{
    return !runningQtHas(qt_faults::kNameChangeEvent) && QApplication::focusWidget() == &m_modeButton;
}

void Announcer::colourChanged()
{
    if (focusOnChannelBar()) {
        return;
    }
    if (!m_colourRest.isActive()) {
        m_runStarted.start();
    }
    const std::chrono::milliseconds sinceRunStarted{m_runStarted.elapsed()};
    m_colourRest.start(sinceRunStarted > kOnePick ? kRestAfterRun : kRestAfterPick);
}

void Announcer::barsMayHaveSwapped()
{
    if (m_form.inBrightnessMode() != m_brightnessMode) {
        m_brightnessMode = m_form.inBrightnessMode();
        m_modeSwitched.start();
    }
}

void Announcer::announceColour()
{
    announce(colourWords(m_form.Picture1.backColor()));
}

void Announcer::announceMode()
{
    const QString change = m_brightnessMode ? QStringLiteral("The brightness bar replaces the red, green and blue bars.")
                                            : QStringLiteral("The red, green and blue bars replace the brightness bar.");
    if (captionReadByReader()) {
        announce(change);
        return;
    }
    announce(QStringLiteral("%1 button. %2").arg(toQString(m_form.Command1.caption()), change));
}

void Announcer::announce(const QString& text)
{
    if (m_live) {
        m_live->announce(text);
        return;
    }
    // The Qt the program runs on has the event. Qt's own class is in the
    // headers of Qt 6.8 and later only; a build against an older Qt sends
    // the same event in Qt 6.8's layout.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(&m_window, text);
#else
    LaterQtAnnouncement event(&m_window, text);
#endif
    m_send(event);
}

} // namespace tintora::ui

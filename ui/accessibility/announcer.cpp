#include "ui/accessibility/announcer.h"

#include "ui/main_window.h"

#include <chrono>
#include <utility>

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QScrollBar>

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

Announcer::Announcer(MainWindow& window, LiveStatus::EventSink sink)
    : QObject(&window), m_live(window, std::move(sink)), m_preview(window.control("Picture1")),
      m_button(qobject_cast<QPushButton*>(window.control("Command1"))),
      m_brightness(window.control("VScroll4"))
{
    for (const char* name : {"VScroll1", "VScroll2", "VScroll3"}) {
        auto* bar = qobject_cast<QScrollBar*>(window.control(name));
        m_channels.append(bar);
        connect(bar, &QScrollBar::valueChanged, this, &Announcer::channelMoved);
    }
    m_brightnessShown = !m_brightness->isHidden();
    m_brightness->installEventFilter(this);

    m_colourRest.setSingleShot(true);
    connect(&m_colourRest, &QTimer::timeout, this, &Announcer::announceColour);
    // The caption changes after the bars have swapped; the mode is told
    // once the whole switch is done.
    m_modeSwitched.setSingleShot(true);
    m_modeSwitched.setInterval(0);
    connect(&m_modeSwitched, &QTimer::timeout, this, &Announcer::announceMode);
}

bool Announcer::eventFilter(QObject* watched, QEvent* event)
{
    const bool visibility = event->type() == QEvent::Show || event->type() == QEvent::Hide;
    if (watched == m_brightness && visibility && m_brightnessShown == m_brightness->isHidden()) {
        m_brightnessShown = !m_brightness->isHidden();
        m_modeSwitched.start();
    }
    return QObject::eventFilter(watched, event);
}

bool Announcer::focusOnChannelBar() const
{
    QWidget* focus = QApplication::focusWidget();
    for (const QPointer<QWidget>& bar : m_channels) {
        if (bar && bar == focus) {
            return true;
        }
    }
    return false;
}

void Announcer::channelMoved()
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

void Announcer::announceColour()
{
    if (m_preview) {
        m_live.announce(m_preview->accessibleDescription());
    }
}

void Announcer::announceMode()
{
    if (!m_button) {
        return;
    }
    const QString change = m_brightnessShown ? QStringLiteral("The brightness bar replaces the red, green and blue bars.")
                                           : QStringLiteral("The red, green and blue bars replace the brightness bar.");
    m_live.announce(QStringLiteral("%1 button. %2").arg(m_button->text(), change));
}

} // namespace tintora::ui

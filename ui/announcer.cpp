/*
 * Turns changes in the window's controls into spoken messages, sent through one live status
 * object. Movements of the three channel bars start a rest timer that ends in announceColour(),
 * while showing or hiding the brightness bar starts a zero timer that ends in announceMode().
 */
#include "ui/announcer.h"

#include "ui/main_window.h"

#include <chrono>
#include <utility>

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QScrollBar>

namespace tintora::ui {

namespace {

// Long enough to let a drag or a held key pass as one change, short enough
// to follow a single press at once.
constexpr std::chrono::milliseconds kRestBeforeColour{300};

} // namespace

Announcer::Announcer(MainWindow& window, LiveStatus::EventSink sink)
    : QObject(&window), live(window, std::move(sink)), preview(window.control("Picture1")),
      button(qobject_cast<QPushButton*>(window.control("Command1"))),
      brightness(qobject_cast<QScrollBar*>(window.control("VScroll4")))
{
    for (const char* name : {"VScroll1", "VScroll2", "VScroll3"}) {
        auto* bar = qobject_cast<QScrollBar*>(window.control(name));
        channels.append(bar);
        connect(bar, &QScrollBar::valueChanged, this, &Announcer::channelMoved);
    }
    brightnessShown = !brightness->isHidden();
    brightness->installEventFilter(this);

    colourRest.setSingleShot(true);
    colourRest.setInterval(kRestBeforeColour);
    connect(&colourRest, &QTimer::timeout, this, &Announcer::announceColour);
    // The caption changes after the bars have swapped; the mode is told
    // once the whole switch is done.
    modeSwitched.setSingleShot(true);
    modeSwitched.setInterval(0);
    connect(&modeSwitched, &QTimer::timeout, this, &Announcer::announceMode);
}

bool Announcer::eventFilter(QObject* watched, QEvent* event)
{
    const bool visibility = event->type() == QEvent::Show || event->type() == QEvent::Hide;
    // Equality means a flip, as one side says shown and the other hidden. isHidden() follows the
    // bar's own state, so showing or hiding the whole window does not count as a switch.
    if (watched == brightness && visibility && brightnessShown == brightness->isHidden()) {
        brightnessShown = !brightness->isHidden();
        modeSwitched.start();
    }
    return QObject::eventFilter(watched, event);
}

bool Announcer::focusOnChannelBar() const
{
    QWidget* focus = QApplication::focusWidget();
    for (const QPointer<QScrollBar>& bar : channels) {
        // The null test keeps a missing bar from matching when no widget has the focus.
        if (bar && bar == focus) {
            return true;
        }
    }
    return false;
}

void Announcer::channelMoved()
{
    if (!focusOnChannelBar()) {
        // Starting a running timer again resets it: changes at 0, 200 and 400 ms give one message,
        // at 700 ms.
        colourRest.start();
    }
}

void Announcer::announceColour()
{
    if (preview) {
        live.announce(preview->accessibleDescription());
    }
}

void Announcer::announceMode()
{
    if (!button) {
        return;
    }
    const QString change = brightnessShown ? QStringLiteral("The brightness bar replaces the red, green and blue bars.")
                                           : QStringLiteral("The red, green and blue bars replace the brightness bar.");
    // Both values go in with one arg() call, so a percent sign in the caption is not taken for a
    // placeholder.
    live.announce(QStringLiteral("%1 button. %2").arg(button->text(), change));
}

} // namespace tintora::ui

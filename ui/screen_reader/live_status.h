#pragma once

#include "ui/screen_reader/accessible_event_sink.h"

#include <QAccessible>
#include <QString>
#include <QtGlobal>

// announcement_event (ui/qt_faults/qt_faults.json): Qt before 6.8 has no
// way to ask a screen reader to speak a text (QAccessibleAnnouncementEvent
// came with Qt 6.8): this status line stands in for it there, made only
// where the Qt the program runs on lacks the event (Announcer).

class QWidget;

namespace tintora::ui {

class StatusPiece;

// A status line that only assistive technology sees: a status bar in the
// window holding one notice. Announcing a text puts it in the notice and
// shows the notice again, which a screen reader speaks at once wherever the
// focus is. Nothing is drawn and nothing takes the focus.
class LiveStatus {
public:
    LiveStatus(QWidget& window, AccessibleEventSink send);
    ~LiveStatus();
    LiveStatus(const LiveStatus&) = delete;
    LiveStatus& operator=(const LiveStatus&) = delete;

    void announce(const QString& text);

private:
    AccessibleEventSink m_send;
    QAccessible::Id m_barId;
    QAccessible::Id m_noticeId;
    StatusPiece* m_bar;
    StatusPiece* m_notice;
};

} // namespace tintora::ui

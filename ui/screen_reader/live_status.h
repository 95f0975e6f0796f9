#pragma once

#include "ui/screen_reader/accessible_event_sink.h"

#include <QAccessible>
#include <QString>
#include <QtGlobal>

// announcement_event (ui/qt_faults/qt_faults.json): Qt before 6.8 has no
// way to ask a screen reader to speak a text (QAccessibleAnnouncementEvent
// came with Qt 6.8): this status line stands in for it there, and a newer Qt
// builds none of it: a program built against 6.8 never runs on an older Qt.
// A build against an older Qt that runs on 6.8 or later sends Qt's own
// event instead (later_qt_announcement.h), chosen by the Qt it runs on.
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)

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

#endif

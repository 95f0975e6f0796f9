#pragma once

#include <QAccessible>
#include <QString>
#include <QtGlobal>

// announcement_event (ui/qt_faults/qt_faults.json), for a program built
// against a Qt before 6.8 that runs on 6.8 or later (Debian 12's package on
// Debian 13): its headers have no QAccessibleAnnouncementEvent, but the Qt
// it runs on speaks one. This is that event as Qt 6.8 lays it out
// (qaccessible.h): a QAccessibleEvent of type QAccessible::Announcement
// (0x80D0) followed by its message and its politeness, a layout that Qt's
// binary compatibility keeps for the rest of Qt 6. Qt's AT-SPI bridge reads
// no more of it than that (AtSpiAdaptor::sendAnnouncement). Sent only where
// the Qt the program runs on has the event, and only by a build whose
// headers lack Qt's own class (Announcer::announce).

namespace tintora::ui {

class LaterQtAnnouncement : public QAccessibleEvent {
public:
    LaterQtAnnouncement(QObject* object, const QString& message)
        : QAccessibleEvent(object, QAccessible::InvalidEvent), m_message(message)
    {
        m_type = static_cast<QAccessible::Event>(kAnnouncement);
    }

private:
    static constexpr int kAnnouncement = 0x80D0;
    static constexpr int kPolite = 0; // QAccessible::AnnouncementPoliteness::Polite

    QString m_message;
    int m_politeness = kPolite;
};

} // namespace tintora::ui

#pragma once

#include "ui/atspi/bus_return.h"

#include <QAccessible>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QTimer>

class QAccessibleInterface;

namespace tintora::ui {

// Qt 6.4's AT-SPI bridge acts on whatever reaches its object on the
// accessibility bus: it reads arguments that a call lacks (and crashes), takes
// Properties.GetAll and a method named like a property for a Get, grows an
// inserted text to any length the caller names, asks every offset of a range
// however far apart its ends are, cannot marshal GetBoundedRanges' answer and
// never answers Properties.Set of the application's Id. This object takes
// the bridge's place on the bus and hands it only calls it can answer: each
// call's signature is checked against the method's arguments, each property
// name against its interface, and malformed or unknown calls get the standard
// D-Bus errors. It answers the Properties interface itself, for every
// interface an object lists, and the calls above that the bridge cannot
// bound. After the accessibility bus restarts it puts the program on the new
// bus (see AccessibilityBusReturn). It changes nothing the bridge answers well.
class AtSpiBusGuard : public QDBusVirtualObject, public QAccessible::ActivationObserver {
    Q_OBJECT

public:
    AtSpiBusGuard();
    ~AtSpiBusGuard() override;

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    void accessibilityActiveChanged(bool active) override;

private:
    void standInFront();
    void standOnNewBus(QDBusConnection bus);
    bool answerProperties(QAccessibleInterface& accessible, const QString& interfaces, const QDBusMessage& message,
                          const QDBusConnection& connection);
    bool answerCall(QAccessibleInterface& accessible, const QDBusMessage& message, const QDBusConnection& connection);

    QPointer<QDBusVirtualObject> m_bridge;
    int m_applicationId = 0;
    QTimer m_tries;
    int m_triesLeft = 0;
    AccessibilityBusReturn m_return;
};

} // namespace tintora::ui

#pragma once

#include "ui/qt_faults/atspi_guard/bus_return.h"

#include <QAccessible>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QTimer>

namespace tintora::ui {

// Takes the place of Qt 6.4's AT-SPI bridge on the bus (atspi_guard.h
// says why) and hands it only calls it can answer: every call is looked up,
// checked and answered from the tables of call_table.h, malformed or unknown
// calls with the standard D-Bus errors; the Properties interface and the
// text calls the bridge cannot bound are answered by the guard itself. After
// the accessibility bus restarts it puts the program on the new bus (see
// AccessibilityBusReturn). It changes nothing the bridge answers well.
class AtSpiBusGuard : public QDBusVirtualObject, public QAccessible::ActivationObserver {
    Q_OBJECT

public:
    explicit AtSpiBusGuard(QObject* parent);
    ~AtSpiBusGuard() override;

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    void accessibilityActiveChanged(bool active) override;

private:
    void standInFront();
    void standOnNewBus(QDBusConnection bus);

    QPointer<QDBusVirtualObject> m_bridge;
    int m_applicationId = 0;
    QTimer m_tries;
    int m_triesLeft = 0;
    AccessibilityBusReturn m_return;
};

} // namespace tintora::ui

#pragma once

#include <functional>

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QPointer>

class QEvent;

namespace tintora::ui {

// Qt 6.4's bridge connects to the accessibility bus once: when that bus ends
// and a new one starts (its launcher restarted on the same session bus), the
// program stays behind on the old one and no screen reader started afterwards
// finds it. This watches the session bus for the accessibility bus's owner;
// when a new owner appears after the old one went, it connects to the new
// bus under the bridge's connection name, points the bridge's own connection
// object at it through that object's slot connectA11yBus (the object is found
// as an ancestor of the D-Bus watchers that hear of the new owner too), so
// that the bridge's events go there, and hands the connection on for the
// program's objects to be put on it.
class AccessibilityBusReturn : public QObject {
    Q_OBJECT

public:
    explicit AccessibilityBusReturn(std::function<void(QDBusConnection)> onNewBus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ownerChanged(const QString& service, const QString& oldOwner, const QString& newOwner);
    void connectTo(const QString& address);

    QDBusServiceWatcher m_watcher;
    std::function<void(QDBusConnection)> m_onNewBus;
    bool m_busWent = false;
    QPointer<QObject> m_bridgeConnection;
};

} // namespace tintora::ui

#pragma once

#include <functional>

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

namespace tintora::ui {

// Qt 6.4's bridge connects to the accessibility bus once: when that bus ends
// and a new one starts (its launcher restarted on the same session bus), the
// program stays behind on the old one and no screen reader started afterwards
// finds it. This watches the session bus for the accessibility bus's owner;
// when a new owner appears after the old one went, it connects to the new
// bus under the bridge's connection name and hands that connection on. It
// does not move the bridge itself: the bridge's own events still go to the
// bus it first connected to.
class AccessibilityBusReturn : public QObject {
    Q_OBJECT

public:
    explicit AccessibilityBusReturn(std::function<void(QDBusConnection)> onNewBus);

private:
    void ownerChanged(const QString& service, const QString& oldOwner, const QString& newOwner);
    void connectTo(const QString& address);

    QDBusServiceWatcher m_watcher;
    std::function<void(QDBusConnection)> m_onNewBus;
    bool m_busWent = false;
};

} // namespace tintora::ui

/*
 * Follows the owner of the accessibility bus's name on the session bus. When an owner appears
 * after an earlier one went, ownerChanged() asks it for the bus address without blocking, and
 * connectTo() opens that address and passes the connection to the callback.
 */
#include "ui/accessibility/accessibility_bus_return.h"

#include <utility>

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace tintora::ui {

namespace {

const QString kBusService = QStringLiteral("org.a11y.Bus");
// The name under which Qt's bridge keeps its connection to the accessibility bus.
const QString kBridgeConnectionName = QStringLiteral("a11y");

} // namespace

AccessibilityBusReturn::AccessibilityBusReturn(std::function<void(QDBusConnection)> onNewBus)
    : m_watcher(kBusService, QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForOwnerChange),
      m_onNewBus(std::move(onNewBus))
{
    QObject::connect(&m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                     &AccessibilityBusReturn::ownerChanged);
}

void AccessibilityBusReturn::ownerChanged(const QString&, const QString& oldOwner, const QString& newOwner)
{
    // A direct handover from one owner to another counts as a loss too. A first appearance does
    // not: from "" to ":1.5" nothing is asked, but ":1.5" to "" and then "" to ":1.9" asks for the
    // address.
    if (newOwner.isEmpty() || !oldOwner.isEmpty()) {
        m_busWent = true;
    }
    if (newOwner.isEmpty() || !m_busWent) {
        return;
    }
    m_busWent = false;
    const QDBusMessage ask = QDBusMessage::createMethodCall(kBusService, QStringLiteral("/org/a11y/bus"), kBusService,
                                                            QStringLiteral("GetAddress"));
    auto* pending = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(ask), this);
    QObject::connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<QString> address = *call;
        call->deleteLater();
        if (address.isValid() && !address.value().isEmpty()) {
            connectTo(address.value());
        }
    });
}

void AccessibilityBusReturn::connectTo(const QString& address)
{
    // The name has to be released first, because connectToBus() would otherwise return the
    // connection already held under it.
    QDBusConnection::disconnectFromBus(kBridgeConnectionName);
    QDBusConnection bus = QDBusConnection::connectToBus(address, kBridgeConnectionName);
    if (bus.isConnected()) {
        m_onNewBus(bus);
    }
}

} // namespace tintora::ui

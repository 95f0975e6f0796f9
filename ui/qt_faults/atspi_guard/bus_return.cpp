#include "ui/qt_faults/atspi_guard/bus_return.h"

#include "ui/qt_faults/atspi_guard/bus_types.h"

#include <utility>

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEvent>

namespace tintora::ui {

namespace {

const QString kBusService = QStringLiteral("org.a11y.Bus");
// The slot by which the bridge's connection connects to the bus at an address.
constexpr char kBridgeReconnect[] = "connectA11yBus(QString)";

} // namespace

AccessibilityBusReturn::AccessibilityBusReturn(std::function<void(QDBusConnection)> onNewBus)
    : m_watcher(kBusService, QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForOwnerChange),
      m_onNewBus(std::move(onNewBus))
{
    QObject::connect(&m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                     &AccessibilityBusReturn::ownerChanged);
}

bool AccessibilityBusReturn::eventFilter(QObject* watched, QEvent* event)
{
    // Only between the bus going and its return: the watchers that the
    // bridge's connection keeps (its own, and those of its D-Bus interfaces)
    // hear of the new owner, and so show that connection among their parents.
    const auto* watcher = qobject_cast<QDBusServiceWatcher*>(watched);
    if (event->type() != QEvent::MetaCall || !watcher || watcher == &m_watcher ||
        !watcher->watchedServices().contains(kBusService)) {
        return false;
    }
    for (QObject* owner = watcher->parent(); owner; owner = owner->parent()) {
        if (owner->metaObject()->indexOfMethod(kBridgeReconnect) >= 0) {
            m_bridgeConnection = owner;
            QCoreApplication::instance()->removeEventFilter(this);
            break;
        }
    }
    return false;
}

void AccessibilityBusReturn::ownerChanged(const QString&, const QString& oldOwner, const QString& newOwner)
{
    if (newOwner.isEmpty() || !oldOwner.isEmpty()) {
        if (!m_busWent && !m_bridgeConnection) {
            QCoreApplication::instance()->installEventFilter(this);
        }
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
    QCoreApplication::instance()->removeEventFilter(this);
    QDBusConnection::disconnectFromBus(QString::fromLatin1(kBridgeConnectionName));
    QDBusConnection bus = QDBusConnection::connectToBus(address, QString::fromLatin1(kBridgeConnectionName));
    if (!bus.isConnected()) {
        return;
    }
    if (m_bridgeConnection) {
        // The bridge's slot connects by name, and so finds the connection just made.
        QMetaObject::invokeMethod(m_bridgeConnection, "connectA11yBus", Q_ARG(QString, address));
    }
    m_onNewBus(bus);
}

} // namespace tintora::ui

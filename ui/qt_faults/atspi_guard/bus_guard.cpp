#include "ui/qt_faults/atspi_guard/bus_guard.h"

#include "ui/qt_faults/atspi_guard/atspi_guard.h"
#include "ui/qt_faults/atspi_guard/bus_types.h"
#include "ui/qt_faults/atspi_guard/call_answers.h"

#include <chrono>
#include <utility>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>

namespace tintora::ui {

namespace {

using namespace std::chrono_literals;

// The bridge registers its object right after it turns accessibility on;
// the guard looks for it a few times after that.
constexpr auto kTryInterval = 50ms;
constexpr int kTries = 100;

void send(const QDBusConnection& connection, const QDBusMessage& message, const AtSpiAnswer& answer)
{
    if (answer.error == QDBusError::NoError) {
        connection.send(message.createReply(answer.arguments));
    } else if (message.isReplyRequired()) {
        connection.send(message.createErrorReply(answer.error, answer.errorText));
    }
}

} // namespace

AtSpiBusGuard::AtSpiBusGuard(QObject* parent)
    : QDBusVirtualObject(parent), m_return([this](QDBusConnection bus) { standOnNewBus(std::move(bus)); })
{
    registerAtSpiTypes();
    m_tries.setInterval(kTryInterval);
    QObject::connect(&m_tries, &QTimer::timeout, this, &AtSpiBusGuard::standInFront);
    QAccessible::installActivationObserver(this);
    accessibilityActiveChanged(QAccessible::isActive());
}

AtSpiBusGuard::~AtSpiBusGuard()
{
    QAccessible::removeActivationObserver(this);
    if (m_bridge) {
        QDBusConnection bus(QString::fromLatin1(kBridgeConnectionName));
        if (bus.objectRegisteredAt(QString::fromLatin1(kAtSpiObjectsPath)) == this) {
            bus.unregisterObject(QString::fromLatin1(kAtSpiObjectsPath), QDBusConnection::UnregisterTree);
        }
    }
}

void AtSpiBusGuard::accessibilityActiveChanged(bool active)
{
    // Called while the bridge turns on, before it registers its object.
    if (active && !m_bridge) {
        m_triesLeft = kTries;
        m_tries.start();
    }
}

void AtSpiBusGuard::standInFront()
{
    if (--m_triesLeft <= 0) {
        m_tries.stop();
    }
    QDBusConnection bus(QString::fromLatin1(kBridgeConnectionName));
    if (!bus.isConnected()) {
        return;
    }
    const QString path = QString::fromLatin1(kAtSpiObjectsPath);
    auto* bridge = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(path));
    if (!bridge || bridge == this) {
        return;
    }
    m_tries.stop();
    m_bridge = bridge;
    bus.unregisterObject(path, QDBusConnection::UnregisterTree);
    bus.registerVirtualObject(path, this, QDBusConnection::SubPath);
}

void AtSpiBusGuard::standOnNewBus(QDBusConnection bus)
{
    if (!m_bridge) {
        return;
    }
    bus.registerVirtualObject(QString::fromLatin1(kAtSpiObjectsPath), this, QDBusConnection::SubPath);
    // What the bridge does once, on its first bus: the registry's socket takes the program's root.
    const QString registry = QStringLiteral("org.a11y.atspi.Registry");
    QDBusMessage embed =
        QDBusMessage::createMethodCall(registry, QString::fromLatin1(kAtSpiRootPath),
                                       QStringLiteral("org.a11y.atspi.Socket"), QStringLiteral("Embed"));
    embed << QVariant::fromValue(
        AtSpiObjectReference{bus.baseService(), QDBusObjectPath(QString::fromLatin1(kAtSpiRootPath))});
    bus.asyncCall(embed);
    // The bridge heard of the registry's event listeners on its first bus
    // only; it sends an event only where some client listens for it.
    const QString registryPath = QStringLiteral("/org/a11y/atspi/registry");
    bus.connect(registry, registryPath, registry, QStringLiteral("EventListenerRegistered"), m_bridge,
                SLOT(eventListenerRegistered(QString, QString)));
    bus.connect(registry, registryPath, registry, QStringLiteral("EventListenerDeregistered"), m_bridge,
                SLOT(eventListenerDeregistered(QString, QString)));
    QMetaObject::invokeMethod(m_bridge, "eventListenerRegistered", Q_ARG(QString, {}), Q_ARG(QString, {}));
}

QString AtSpiBusGuard::introspect(const QString& path) const
{
    return m_bridge ? m_bridge->introspect(path) : QString();
}

bool AtSpiBusGuard::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (!m_bridge || message.type() != QDBusMessage::MethodCallMessage) {
        return false;
    }
    const QString interface = message.interface();
    if (interface == QLatin1String("org.freedesktop.DBus.Introspectable") ||
        interface == QLatin1String("org.freedesktop.DBus.Peer")) {
        return false; // Qt's D-Bus answers these, with introspect() above
    }
    if (const auto answer = answerAtSpiCall(message, connection.baseService(), m_applicationId)) {
        send(connection, message, *answer);
    } else if (!m_bridge->handleMessage(message, connection)) {
        send(connection, message, notCarriedOut(message.member()));
    }
    return true;
}

void installAtSpiGuard()
{
    QCoreApplication* application = QCoreApplication::instance();
    auto* guard = new AtSpiBusGuard(application);
    // Gone with the event loop, before the application takes the bridge down.
    QObject::connect(application, &QCoreApplication::aboutToQuit, application,
                     [guard = QPointer<AtSpiBusGuard>(guard)] { delete guard; });
}

} // namespace tintora::ui

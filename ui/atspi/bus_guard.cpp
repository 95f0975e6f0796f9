/*
 * Takes over the object path where Qt's accessibility bridge answers AT-SPI calls, and checks
 * calls before the bridge sees them. Once accessibility turns on, a timer looks for the bridge's
 * object; standInFront() keeps it in m_bridge and registers the guard in its place. From then on
 * handleMessage() checks object, interface, method and arguments in that order, with property
 * calls going to answerProperties() and the others to answerCall(). When the accessibility bus is
 * replaced, m_return calls standOnNewBus(), which does nothing unless the bridge was found before.
 */
#include "ui/atspi/bus_guard.h"

#include "ui/atspi/interfaces.h"
#include "ui/atspi/paths.h"
#include "ui/atspi/properties.h"
#include "ui/atspi/text_calls.h"
#include "ui/atspi/types.h"

#include <chrono>
#include <string>
#include <utility>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QMetaType>

namespace tintora::ui {

namespace {

using namespace std::chrono_literals;

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// The bridge registers its object right after it turns accessibility on;
// the guard looks for it a few times after that.
constexpr auto kTryInterval = 50ms;
// At 50 ms a try, 100 tries cover about five seconds; after that the guard looks again only when
// accessibility is next reported active.
constexpr int kTries = 100;
constexpr uint kLastBoundaryType = 6;
constexpr uint kLastClipType = 3;

// Stays silent when the caller set D-Bus's no-reply flag, so such a call is refused without an
// answer.
void replyError(const QDBusConnection& connection, const QDBusMessage& message, QDBusError::ErrorType type,
                const QString& text)
{
    if (message.isReplyRequired()) {
        connection.send(message.createErrorReply(type, text));
    }
}

void reply(const QDBusConnection& connection, const QDBusMessage& message, const QVariantList& arguments = {})
{
    connection.send(message.createReply(arguments));
}

// The accessible object at an object path, found as the bridge finds it.
QAccessibleInterface* accessibleAt(const QString& path)
{
    if (path == QLatin1String(kAtSpiRootPath)) {
        return QAccessible::queryAccessibleInterface(qApp);
    }
    const QString prefix = QString::fromLatin1(kAtSpiObjectsPath) + u'/';
    if (!path.startsWith(prefix)) {
        return nullptr;
    }
    bool isNumber = false;
    // What follows the prefix must be a number as a whole: "12" gives id 12, while "12/a" or an
    // empty rest clears isNumber and ends in null.
    const QAccessible::Id id = path.mid(prefix.size()).toUInt(&isNumber);
    QAccessibleInterface* accessible = isNumber ? QAccessible::accessibleInterface(id) : nullptr;
    return accessible && accessible->isValid() ? accessible : nullptr;
}

bool lists(const QString& interfaces, const QString& interface)
{
    // Searches the introspection XML for the whole opening tag, so a name that is only the start
    // of a longer one does not match. D-Bus lets a call leave its interface out; such a call
    // counts as not listed.
    return !interface.isEmpty() && interfaces.contains(QStringLiteral("<interface name=\"%1\">").arg(interface));
}

// Compares the exact type without converting: an int offered for "d" is refused, although QVariant
// could turn it into a double. Types other than "d" and "i" are refused too, so a writable
// property of another type needs a branch here.
bool holdsType(const QVariant& value, std::string_view type)
{
    if (type == "d") {
        return value.metaType() == QMetaType::fromType<double>();
    }
    if (type == "i") {
        return value.metaType() == QMetaType::fromType<int>();
    }
    return false;
}

// Whether the call's coordinate types, text boundaries and clip types are
// values AT-SPI defines.
bool enumerationsValid(const QDBusMessage& message, std::string_view interface, std::string_view member)
{
    // Arguments are read by position, so the signature must have been matched before; at() would
    // be out of range on a shorter list.
    const QVariantList arguments = message.arguments();
    const auto coordAt = [&](qsizetype index) { return isAtSpiCoordType(arguments.at(index).toUInt()); };
    if (interface == "org.a11y.atspi.Component") {
        if (member == "Contains" || member == "GetAccessibleAtPoint" || member == "SetPosition") {
            return coordAt(2);
        }
        if (member == "GetExtents" || member == "GetPosition") {
            return coordAt(0);
        }
        if (member == "SetExtents") {
            return coordAt(4);
        }
        return true;
    }
    if (interface == "org.a11y.atspi.Text") {
        if (member == "GetTextBeforeOffset" || member == "GetTextAtOffset" || member == "GetTextAfterOffset") {
            return arguments.at(1).toUInt() <= kLastBoundaryType;
        }
        if (member == "GetCharacterExtents") {
            return coordAt(1);
        }
        if (member == "GetOffsetAtPoint" || member == "GetRangeExtents") {
            return coordAt(2);
        }
        if (member == "GetBoundedRanges") {
            return coordAt(4) && arguments.at(5).toUInt() <= kLastClipType && arguments.at(6).toUInt() <= kLastClipType;
        }
    }
    return true;
}

} // namespace

AtSpiBusGuard::AtSpiBusGuard() : m_return([this](QDBusConnection bus) { standOnNewBus(std::move(bus)); })
{
    registerAtSpiTypes();
    m_tries.setInterval(kTryInterval);
    QObject::connect(&m_tries, &QTimer::timeout, this, &AtSpiBusGuard::standInFront);
    QAccessible::installActivationObserver(this);
    // The observer hears only of later changes, so the present state is passed on by hand; if
    // accessibility is already active, the search starts at once.
    accessibilityActiveChanged(QAccessible::isActive());
}

AtSpiBusGuard::~AtSpiBusGuard()
{
    QAccessible::removeActivationObserver(this);
    if (m_bridge) {
        QDBusConnection bus(QString::fromLatin1(kBridgeConnectionName));
        // Frees the path only while the guard itself holds it, so another object registered there
        // stays. UnregisterTree goes with the SubPath registration, which covers everything below
        // the path.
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
    // The hundredth call brings the count to 0 and stops the timer, but still goes on to look one
    // last time.
    if (--m_triesLeft <= 0) {
        m_tries.stop();
    }
    // Building a connection from a name opens nothing; it stays unconnected until one exists under
    // that name, and the next tick tries again.
    QDBusConnection bus(QString::fromLatin1(kBridgeConnectionName));
    if (!bus.isConnected()) {
        return;
    }
    const QString path = QString::fromLatin1(kAtSpiObjectsPath);
    auto* bridge = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(path));
    // Keeping itself as the bridge would make the guard pass calls to itself without end.
    if (!bridge || bridge == this) {
        return;
    }
    m_tries.stop();
    // The bridge is stored before the guard is registered, because handleMessage() turns calls
    // away while m_bridge is null. The path is freed in between, as registration fails on an
    // occupied one; the bridge object itself lives on.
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
    QDBusMessage embed =
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"), QString::fromLatin1(kAtSpiRootPath),
                                       QStringLiteral("org.a11y.atspi.Socket"), QStringLiteral("Embed"));
    // The reference pairs the program's unique name with the root path. That name differs from bus
    // to bus, so it must come from the new connection.
    embed << QVariant::fromValue(
        AtSpiObjectReference{bus.baseService(), QDBusObjectPath(QString::fromLatin1(kAtSpiRootPath))});
    bus.asyncCall(embed);
    // The bridge heard of the registry's event listeners on its first bus
    // only; it sends an event only where some client listens for it.
    const QString registry = QStringLiteral("org.a11y.atspi.Registry");
    const QString registryPath = QStringLiteral("/org/a11y/atspi/registry");
    // The slots are given as text because QDBusVirtualObject, the type the bridge was found under,
    // does not declare them; a wrong name would show only at run time.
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
    QAccessibleInterface* accessible = accessibleAt(message.path());
    if (!accessible) {
        replyError(connection, message, QDBusError::UnknownObject, QStringLiteral("No such object"));
        return true;
    }
    const QString interfaces = m_bridge->introspect(message.path());
    // Handled before the lists() check below, because for a property call the interface that
    // matters is the one in its first argument.
    if (interface == kPropertiesInterface) {
        return answerProperties(*accessible, interfaces, message, connection);
    }
    if (!lists(interfaces, interface)) {
        replyError(connection, message, QDBusError::UnknownInterface,
                   QStringLiteral("This object has no interface %1").arg(interface));
        return true;
    }
    const std::string interfaceName = interface.toStdString();
    const std::string member = message.member().toStdString();
    const auto method = findAtSpiMethod(interfaceName, member);
    if (!method) {
        replyError(connection, message, QDBusError::UnknownMethod,
                   QStringLiteral("No method %1 in %2").arg(message.member(), interface));
        return true;
    }
    // The signature is compared first, since enumerationsValid() relies on the arguments being
    // there.
    if (message.signature().toStdString() != method->arguments || !enumerationsValid(message, interfaceName, member)) {
        replyError(connection, message, QDBusError::InvalidArgs,
                   QStringLiteral("%1 takes (%2)").arg(message.member(), QLatin1String(method->arguments)));
        return true;
    }
    return answerCall(*accessible, message, connection);
}

// Relies on handleMessage() having matched the signature, so arguments are read without a length
// check. Four calls are answered here; the rest go to the bridge, and an error is sent only if it
// declines.
bool AtSpiBusGuard::answerCall(QAccessibleInterface& accessible, const QDBusMessage& message,
                               const QDBusConnection& connection)
{
    const QString interface = message.interface();
    const QString member = message.member();
    const QVariantList arguments = message.arguments();
    if (interface == QLatin1String("org.a11y.atspi.Text") && member == QLatin1String("GetRangeExtents")) {
        // The list from rangeExtents() becomes the reply's arguments one by one, whereas the
        // braces in the next case make the result of boundedRanges() a single argument.
        reply(connection, message,
              rangeExtents(accessible, arguments.at(0).toInt(), arguments.at(1).toInt(), arguments.at(2).toUInt()));
        return true;
    }
    if (interface == QLatin1String("org.a11y.atspi.Text") && member == QLatin1String("GetBoundedRanges")) {
        const BoundingBox area{arguments.at(0).toInt(), arguments.at(1).toInt(), arguments.at(2).toInt(),
                               arguments.at(3).toInt()};
        reply(connection, message,
              {QVariant::fromValue(boundedRanges(accessible, area, arguments.at(4).toUInt(), arguments.at(5).toUInt(),
                                                 arguments.at(6).toUInt()))});
        return true;
    }
    if (interface == QLatin1String("org.a11y.atspi.EditableText") && member == QLatin1String("InsertText")) {
        reply(connection, message,
              {insertText(accessible, arguments.at(0).toInt(), arguments.at(1).toString(), arguments.at(2).toInt())});
        return true;
    }
    if (interface == QLatin1String("org.a11y.atspi.Value") && member == QLatin1String("SetCurrentValue")) {
        // The bridge takes this call for Properties.Set and reads a third argument.
        if (accessible.valueInterface()) {
            accessible.valueInterface()->setCurrentValue(arguments.at(0).toDouble());
        }
        reply(connection, message);
        return true;
    }
    if (m_bridge->handleMessage(message, connection)) {
        return true;
    }
    // The bridge declined (a bad index, say); it sends no error of its own.
    replyError(connection, message, QDBusError::InvalidArgs,
               QStringLiteral("%1 could not be carried out with these arguments").arg(member));
    return true;
}

bool AtSpiBusGuard::answerProperties(QAccessibleInterface& accessible, const QString& interfaces,
                                     const QDBusMessage& message, const QDBusConnection& connection)
{
    const QString member = message.member();
    // The expected signature doubles as the test for a known member: "ss" is interface and name,
    // "ssv" adds the value to set, and an empty string means there is no such method.
    const QString expected = member == QLatin1String("Get")      ? QStringLiteral("ss")
                             : member == QLatin1String("GetAll") ? QStringLiteral("s")
                             : member == QLatin1String("Set")    ? QStringLiteral("ssv")
                                                                 : QString();
    if (expected.isEmpty()) {
        replyError(connection, message, QDBusError::UnknownMethod,
                   QStringLiteral("No method %1 in %2").arg(member, kPropertiesInterface));
        return true;
    }
    if (message.signature() != expected) {
        replyError(connection, message, QDBusError::InvalidArgs, QStringLiteral("%1 takes (%2)").arg(member, expected));
        return true;
    }
    const QVariantList arguments = message.arguments();
    const QString interface = arguments.at(0).toString();
    if (!lists(interfaces, interface)) {
        replyError(connection, message, QDBusError::UnknownInterface,
                   QStringLiteral("This object has no interface %1").arg(interface));
        return true;
    }
    const std::string interfaceName = interface.toStdString();
    const QString busName = connection.baseService();
    // GetAll carries one argument, so it must return before the property name is read at index 1.
    if (member == QLatin1String("GetAll")) {
        QVariantMap all;
        for (const AtSpiProperty& property : atSpiProperties(interfaceName)) {
            all.insert(QString::fromLatin1(property.name),
                       atSpiPropertyValue(accessible, interfaceName, property.name, busName, m_applicationId));
        }
        reply(connection, message, {all});
        return true;
    }
    const QString name = arguments.at(1).toString();
    const auto property = findAtSpiProperty(interfaceName, name.toStdString());
    if (!property) {
        replyError(connection, message, QDBusError::UnknownProperty,
                   QStringLiteral("No property %1 in %2").arg(name, interface));
        return true;
    }
    if (member == QLatin1String("Get")) {
        const QVariant value = atSpiPropertyValue(accessible, interfaceName, property->name, busName, m_applicationId);
        // Get has to answer with a D-Bus variant; without the QDBusVariant wrapper the value would
        // go out under its plain type.
        reply(connection, message, {QVariant::fromValue(QDBusVariant(value))});
        return true;
    }
    if (!property->writable) {
        replyError(connection, message, QDBusError::PropertyReadOnly, QStringLiteral("%1 is read-only").arg(name));
        return true;
    }
    // The new value arrives inside a QDBusVariant and is unwrapped before the type check, which
    // would refuse the wrapper's own type.
    const QVariant value = qvariant_cast<QDBusVariant>(arguments.at(2)).variant();
    if (!holdsType(value, property->type)) {
        replyError(connection, message, QDBusError::InvalidArgs,
                   QStringLiteral("%1 takes a value of type %2").arg(name, QLatin1String(property->type)));
        return true;
    }
    if (property->name == "CurrentValue" && accessible.valueInterface()) {
        accessible.valueInterface()->setCurrentValue(value.toDouble());
    } else if (property->name == "Id") {
        // The id is kept in the guard, and later Get and GetAll calls hand it to
        // atSpiPropertyValue().
        m_applicationId = value.toInt();
    }
    reply(connection, message);
    return true;
}

} // namespace tintora::ui

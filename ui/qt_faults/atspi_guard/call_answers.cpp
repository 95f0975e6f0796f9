#include "ui/qt_faults/atspi_guard/call_answers.h"

#include "ui/qt_faults/atspi_guard/bus_types.h"

#include <string>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QMetaType>

namespace tintora::ui {

namespace {

AtSpiAnswer error(QDBusError::ErrorType type, const QString& text)
{
    return {{}, type, text};
}

QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The D-Bus signature of a call's arguments as Qt's D-Bus hands them on: a
// container or a structure stays a QDBusArgument of its own signature.
QString signatureOf(const QVariantList& arguments)
{
    QString signature;
    for (const QVariant& argument : arguments) {
        if (argument.metaType() == QMetaType::fromType<QDBusArgument>()) {
            signature += qvariant_cast<QDBusArgument>(argument).currentSignature();
        } else if (const char* type = QDBusMetaType::typeToSignature(argument.metaType())) {
            signature += QLatin1String(type);
        } else {
            signature += u'?'; // no D-Bus type at all
        }
    }
    return signature;
}

bool argumentsFit(const AtSpiMethod& method, const QVariantList& arguments)
{
    if (signatureOf(arguments) != latin1(method.signature)) {
        return false;
    }
    for (const AtSpiEnumeratedArgument& argument : method.enumerations()) {
        if (arguments.at(static_cast<qsizetype>(argument.index)).toUInt() > argument.enumeration.last) {
            return false;
        }
    }
    return true;
}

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

// The error that answers a call to an interface the object lacks; none
// where it has it.
std::optional<AtSpiAnswer> lacksInterface(const AtSpiCallTarget& target, const QString& interface)
{
    if (hasAtSpiInterface(target.accessible, interface.toStdString())) {
        return std::nullopt;
    }
    return error(QDBusError::UnknownInterface, QStringLiteral("This object has no interface %1").arg(interface));
}

// The property that a Get or Set names (interface, name), where the object
// has the interface and the interface the property; otherwise null, and
// refusal holds the error that answers the call.
const AtSpiProperty* namedProperty(const AtSpiCallTarget& target, const QVariantList& arguments, AtSpiAnswer& refusal)
{
    const QString interface = arguments.at(0).toString();
    if (auto missing = lacksInterface(target, interface)) {
        refusal = *missing;
        return nullptr;
    }
    const QString name = arguments.at(1).toString();
    const AtSpiProperty* property = findAtSpiProperty(interface.toStdString(), name.toStdString());
    if (!property) {
        refusal = error(QDBusError::UnknownProperty, QStringLiteral("No property %1 in %2").arg(name, interface));
    }
    return property;
}

} // namespace

std::optional<AtSpiAnswer> answerAtSpiCall(const QDBusMessage& message, const QString& busName, int& applicationId)
{
    QAccessibleInterface* accessible = accessibleAtSpiPath(message.path());
    if (!accessible) {
        return error(QDBusError::UnknownObject, QStringLiteral("No such object"));
    }
    const QString interface = message.interface();
    AtSpiCallTarget target{*accessible, busName, applicationId};
    if (interface != latin1(kPropertiesInterface)) {
        if (auto missing = lacksInterface(target, interface)) {
            return missing;
        }
    }
    const AtSpiMethod* method = findAtSpiMethod(interface.toStdString(), message.member().toStdString());
    if (!method) {
        return error(QDBusError::UnknownMethod, QStringLiteral("No method %1 in %2").arg(message.member(), interface));
    }
    const QVariantList arguments = message.arguments();
    if (!argumentsFit(*method, arguments)) {
        return error(QDBusError::InvalidArgs,
                     QStringLiteral("%1 takes (%2)").arg(message.member(), latin1(method->signature)));
    }
    if (method->handler == kToTheBridge) {
        return std::nullopt;
    }
    return method->handler(target, arguments);
}

AtSpiAnswer notCarriedOut(const QString& member)
{
    return error(QDBusError::InvalidArgs,
                 QStringLiteral("%1 could not be carried out with these arguments").arg(member));
}

AtSpiAnswer answerPropertyGet(AtSpiCallTarget& target, const QVariantList& arguments)
{
    AtSpiAnswer refusal;
    const AtSpiProperty* property = namedProperty(target, arguments, refusal);
    if (!property) {
        return refusal;
    }
    return {{QVariant::fromValue(QDBusVariant(property->reader(target)))}};
}

AtSpiAnswer answerPropertyGetAll(AtSpiCallTarget& target, const QVariantList& arguments)
{
    const QString interface = arguments.at(0).toString();
    if (auto missing = lacksInterface(target, interface)) {
        return *missing;
    }
    const std::string interfaceName = interface.toStdString();
    QVariantMap all;
    for (const AtSpiProperty& property : atSpiProperties()) {
        if (property.interface == interfaceName) {
            all.insert(latin1(property.name), property.reader(target));
        }
    }
    return {{all}};
}

AtSpiAnswer answerPropertySet(AtSpiCallTarget& target, const QVariantList& arguments)
{
    AtSpiAnswer refusal;
    const AtSpiProperty* property = namedProperty(target, arguments, refusal);
    if (!property) {
        return refusal;
    }
    const QString name = latin1(property->name);
    if (!property->writable()) {
        return error(QDBusError::PropertyReadOnly, QStringLiteral("%1 is read-only").arg(name));
    }
    const QVariant value = qvariant_cast<QDBusVariant>(arguments.at(2)).variant();
    if (!holdsType(value, property->type)) {
        return error(QDBusError::InvalidArgs,
                     QStringLiteral("%1 takes a value of type %2").arg(name, latin1(property->type)));
    }
    property->writer(target, value);
    return {};
}

} // namespace tintora::ui

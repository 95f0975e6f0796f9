#include "ui/qt_faults/atspi_guard/bus_types.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusMetaType>

namespace tintora::ui {

QString atSpiPathOf(QAccessibleInterface* accessible)
{
    if (!accessible || !accessible->isValid()) {
        return QString::fromLatin1(kAtSpiNullPath);
    }
    if (accessible->role() == QAccessible::Application) {
        return QString::fromLatin1(kAtSpiRootPath);
    }
    return QString::fromLatin1(kAtSpiObjectsPath) + u'/' + QString::number(QAccessible::uniqueId(accessible));
}

QAccessibleInterface* accessibleAtSpiPath(const QString& path)
{
    if (path == QLatin1String(kAtSpiRootPath)) {
        return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    }
    const QString prefix = QString::fromLatin1(kAtSpiObjectsPath) + u'/';
    if (!path.startsWith(prefix)) {
        return nullptr;
    }
    bool isNumber = false;
    const QAccessible::Id id = path.mid(prefix.size()).toUInt(&isNumber);
    QAccessibleInterface* accessible = isNumber ? QAccessible::accessibleInterface(id) : nullptr;
    return accessible && accessible->isValid() ? accessible : nullptr;
}

QDBusArgument& operator<<(QDBusArgument& argument, const AtSpiObjectReference& reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, AtSpiObjectReference& reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const AtSpiTextRange& range)
{
    argument.beginStructure();
    argument << range.start << range.end << range.content << range.unused;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, AtSpiTextRange& range)
{
    argument.beginStructure();
    argument >> range.start >> range.end >> range.content >> range.unused;
    argument.endStructure();
    return argument;
}

void registerAtSpiTypes()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<AtSpiObjectReference>();
        qDBusRegisterMetaType<AtSpiTextRange>();
        qDBusRegisterMetaType<QList<AtSpiTextRange>>();
        return true;
    }();
    static_cast<void>(registered);
}

} // namespace tintora::ui

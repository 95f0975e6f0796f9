#include "ui/atspi/types.h"

#include <QDBusMetaType>

namespace tintora::ui {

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

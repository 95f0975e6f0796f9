#pragma once

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QString>

class QAccessibleInterface;

namespace tintora::ui {

// Where Qt's bridge puts the program's accessible objects on the bus.
inline constexpr char kAtSpiObjectsPath[] = "/org/a11y/atspi/accessible";
inline constexpr char kAtSpiRootPath[] = "/org/a11y/atspi/accessible/root";
inline constexpr char kAtSpiNullPath[] = "/org/a11y/atspi/null";
// The name under which the bridge keeps its connection to the accessibility bus.
inline constexpr char kBridgeConnectionName[] = "a11y";

// The object path the bridge gives an accessible object: the root for the
// application, the null path for none.
QString atSpiPathOf(QAccessibleInterface* accessible);
// The accessible object at an object path, found as the bridge finds it;
// null where there is none.
QAccessibleInterface* accessibleAtSpiPath(const QString& path);

// An object on the accessibility bus as AT-SPI names it: (so), the bus name
// of its program and its object path.
struct AtSpiObjectReference {
    QString service;
    QDBusObjectPath path;
};

// One piece of text that GetBoundedRanges answers: (iisv), its offsets, its
// characters and a value that AT-SPI leaves unused.
struct AtSpiTextRange {
    int start = 0;
    int end = 0;
    QString content;
    QDBusVariant unused;
};

QDBusArgument& operator<<(QDBusArgument& argument, const AtSpiObjectReference& reference);
const QDBusArgument& operator>>(const QDBusArgument& argument, AtSpiObjectReference& reference);
QDBusArgument& operator<<(QDBusArgument& argument, const AtSpiTextRange& range);
const QDBusArgument& operator>>(const QDBusArgument& argument, AtSpiTextRange& range);

// Makes the types above known to Qt's D-Bus marshalling. Safe to call more than once.
void registerAtSpiTypes();

} // namespace tintora::ui

Q_DECLARE_METATYPE(tintora::ui::AtSpiObjectReference)
Q_DECLARE_METATYPE(tintora::ui::AtSpiTextRange)

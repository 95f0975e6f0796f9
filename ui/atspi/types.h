#pragma once

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QString>

namespace tintora::ui {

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

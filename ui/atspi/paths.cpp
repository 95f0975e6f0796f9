#include "ui/atspi/paths.h"

#include <QAccessible>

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

} // namespace tintora::ui

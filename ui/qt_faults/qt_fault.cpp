#include "ui/qt_faults/qt_fault.h"

#include <QLibraryInfo>
#include <QVersionNumber>

namespace tintora::ui {

QtVersion runningQt()
{
    const QVersionNumber version = QLibraryInfo::version();
    return {version.majorVersion(), version.minorVersion(), version.microVersion()};
}

bool runningQtHas(const QtFault& fault)
{
    return hasFault(fault, runningQt());
}

} // namespace tintora::ui

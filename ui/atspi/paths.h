#pragma once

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

} // namespace tintora::ui

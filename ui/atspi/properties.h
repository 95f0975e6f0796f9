#pragma once

#include <string_view>

#include <QVariant>

class QAccessibleInterface;
class QString;

namespace tintora::ui {

// The value of one AT-SPI property of an accessible object, read the way
// Qt's bridge reads it for its own answers. The application's id is the one
// the registry gave the program; busName is the program's name on the bus.
// An unknown property gives an invalid QVariant.
QVariant atSpiPropertyValue(QAccessibleInterface& accessible, std::string_view interface, std::string_view name,
                            const QString& busName, int applicationId);

} // namespace tintora::ui

#pragma once

#include "ui/qt_faults/atspi_guard/call_table.h"

#include <optional>
#include <string_view>

class QDBusMessage;

namespace tintora::ui {

// Answers one call over the accessibility bus from the tables
// (call_table.h): the object is looked up by its path, the interface among
// the object's, the method in its interface; the call's signature and
// enumerations are checked; then the method's own handler answers it.
// Nothing where the checked call is the bridge's to answer. It sends nothing.
std::optional<AtSpiAnswer> answerAtSpiCall(const QDBusMessage& message, const QString& busName, int& applicationId);

// The answer to a checked call that the bridge would not carry out (a bad
// index, say); the bridge sends no error of its own.
AtSpiAnswer notCarriedOut(const QString& member);

// The Properties interface, for every interface an object has: Qt 6.4's
// bridge takes GetAll and a method named like a property for a Get, and
// never answers a Set of the application's Id.
AtSpiAnswer answerPropertyGet(AtSpiCallTarget& target, const QVariantList& arguments);
AtSpiAnswer answerPropertyGetAll(AtSpiCallTarget& target, const QVariantList& arguments);
AtSpiAnswer answerPropertySet(AtSpiCallTarget& target, const QVariantList& arguments);

} // namespace tintora::ui

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include <QDBusError>
#include <QString>
#include <QVariant>

class QAccessibleInterface;

namespace tintora::ui {

// The AT-SPI calls the guard lets through, as tables: which interfaces an
// object has, each method with its D-Bus signature, the arguments that hold
// one of AT-SPI's enumerations and who answers it (the guard itself or Qt's
// bridge), and each property with its type, its reader and, where it may be
// set, its writer. A call that matches no row is not the bridge's to see.

// The standard interface through which every object's properties are read
// and set, for each AT-SPI interface it has.
inline constexpr std::string_view kPropertiesInterface = "org.freedesktop.DBus.Properties";

// What a call is answered with: a reply's arguments, or a D-Bus error.
struct AtSpiAnswer {
    QVariantList arguments;
    QDBusError::ErrorType error = QDBusError::NoError;
    QString errorText{};
};

// What a call the guard answers itself may read and change: the object
// called, the program's name on the bus and the id the registry gave the
// program.
struct AtSpiCallTarget {
    QAccessibleInterface& accessible;
    QString busName;
    int& applicationId;
};

using AtSpiMethodHandler = AtSpiAnswer (*)(AtSpiCallTarget& target, const QVariantList& arguments);
// A method whose checked calls go on to the bridge.
inline constexpr AtSpiMethodHandler kToTheBridge = nullptr;

// An argument of type u that holds one of AT-SPI's enumerations, from 0 up to last.
struct AtSpiEnumeration {
    std::string_view name;
    uint32_t last;
};
inline constexpr AtSpiEnumeration kCoordType{"CoordType", 2};
inline constexpr AtSpiEnumeration kTextBoundaryType{"TextBoundaryType", 6};
inline constexpr AtSpiEnumeration kClipType{"TextClipType", 3};

struct AtSpiEnumeratedArgument {
    std::size_t index;
    AtSpiEnumeration enumeration;
};

struct AtSpiMethod {
    std::string_view interface;
    std::string_view member;
    std::string_view signature;
    AtSpiMethodHandler handler;
    std::array<AtSpiEnumeratedArgument, 3> enumerated;
    std::size_t enumeratedCount;

    constexpr AtSpiMethod(std::string_view interface, std::string_view member, std::string_view signature,
                          AtSpiMethodHandler handler = kToTheBridge,
                          std::initializer_list<AtSpiEnumeratedArgument> enumerations = {})
        : interface(interface), member(member), signature(signature), handler(handler), enumerated{},
          enumeratedCount(enumerations.size())
    {
        std::size_t i = 0;
        for (const AtSpiEnumeratedArgument& argument : enumerations) {
            enumerated.at(i++) = argument;
        }
    }

    std::span<const AtSpiEnumeratedArgument> enumerations() const { return {enumerated.data(), enumeratedCount}; }
};

using AtSpiPropertyReader = QVariant (*)(const AtSpiCallTarget& target);
using AtSpiPropertyWriter = void (*)(AtSpiCallTarget& target, const QVariant& value);
inline constexpr AtSpiPropertyWriter kReadOnly = nullptr;

struct AtSpiProperty {
    std::string_view interface;
    std::string_view name;
    std::string_view type;
    AtSpiPropertyReader reader;
    AtSpiPropertyWriter writer;

    bool writable() const { return writer != kReadOnly; }
};

// Whether an object has the AT-SPI interface, by the rules by which the
// bridge lists an object's interfaces.
bool hasAtSpiInterface(QAccessibleInterface& accessible, std::string_view interface);
const AtSpiMethod* findAtSpiMethod(std::string_view interface, std::string_view member);
const AtSpiProperty* findAtSpiProperty(std::string_view interface, std::string_view name);
// Every property, grouped by interface in the order the bridge declares them.
std::span<const AtSpiProperty> atSpiProperties();

} // namespace tintora::ui

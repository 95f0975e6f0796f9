#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace tintora::ui {

// The AT-SPI interfaces as Qt's bridge declares and answers them: for each
// method the D-Bus signature of its arguments, for each property its type and
// whether it may be set. A call that does not match is not the bridge's to see.
struct AtSpiMethod {
    std::string_view interface;
    std::string_view name;
    std::string_view arguments;
};

struct AtSpiProperty {
    std::string_view interface;
    std::string_view name;
    std::string_view type;
    bool writable;
};

std::optional<AtSpiMethod> findAtSpiMethod(std::string_view interface, std::string_view name);
std::optional<AtSpiProperty> findAtSpiProperty(std::string_view interface, std::string_view name);
// The properties of one interface, in the order the bridge declares them.
std::span<const AtSpiProperty> atSpiProperties(std::string_view interface);

} // namespace tintora::ui

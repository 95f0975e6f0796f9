#pragma once

#include <compare>
#include <optional>
#include <string_view>

namespace tintora::ui {

// A Qt release, as major, minor and patch numbers.
struct QtVersion {
    int major = 0;
    int minor = 0;
    int patch = 0;

    friend constexpr auto operator<=>(const QtVersion&, const QtVersion&) = default;
};

// One row of the index of Qt's faults (qt_faults.json, whose rows the build
// writes as constants into qt_fault_index.h): its name, the first Qt
// measured to have it, and the first Qt that mends it, where one does.
struct QtFault {
    std::string_view name;
    QtVersion firstMeasured;
    std::optional<QtVersion> mendedIn;
};

// Whether a Qt of this version has the fault: one the index knows no mend
// for has it in every Qt.
constexpr bool hasFault(const QtFault& fault, const QtVersion& qt)
{
    return !fault.mendedIn || qt < *fault.mendedIn;
}

// The Qt the program runs on, which is not always the one it was built
// against: Debian 12's package runs on Debian 13's Qt.
QtVersion runningQt();

// Whether the Qt the program runs on has the fault. A workaround that both
// Qt versions can build asks this rather than the Qt it was built against.
bool runningQtHas(const QtFault& fault);

} // namespace tintora::ui

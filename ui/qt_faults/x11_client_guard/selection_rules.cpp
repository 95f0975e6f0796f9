#include "ui/qt_faults/x11_client_guard/selection_rules.h"

#include "ui/qt_faults/x11_client_guard/x11_event_rules.h"

#include <algorithm>

namespace tintora::ui {

std::optional<Target> servedTarget(const TargetAtoms& atoms, uint32_t atom)
{
    if (atom == 0) {
        return std::nullopt;
    }
    const auto* found = std::find(atoms.begin(), atoms.end(), atom);
    if (found == atoms.end()) {
        return std::nullopt;
    }
    return kServedTargets[static_cast<size_t>(found - atoms.begin())].target;
}

uint32_t atomOf(const TargetAtoms& atoms, Target target)
{
    const auto* row = std::find_if(kServedTargets.begin(), kServedTargets.end(),
                                   [target](const TargetName& name) { return name.target == target; });
    return atoms[static_cast<size_t>(row - kServedTargets.begin())];
}

bool convertible(Target target, const SelectionContent& content)
{
    switch (target) {
    case Target::Targets:
    case Target::Multiple:
        return true;
    case Target::Timestamp:
        return content.ownershipTimeKnown;
    case Target::String:
        return content.hasText && content.textFitsLatin1;
    case Target::Utf8String:
    case Target::Text:
    case Target::TextPlain:
    case Target::TextPlainUtf8:
        return content.hasText;
    }
    return false;
}

std::vector<Target> advertisedTargets(const SelectionContent& content)
{
    std::vector<Target> targets;
    for (const TargetName& name : kServedTargets) {
        if (convertible(name.target, content)) {
            targets.push_back(name.target);
        }
    }
    return targets;
}

bool saneMultipleList(const PropertyShape& shape, uint32_t atomPairType, uint32_t atomType)
{
    return (shape.type == atomPairType || shape.type == atomType) && shape.format == 32 && shape.items > 0 &&
           shape.items % 2 == 0 && shape.items / 2 <= kMostMultiplePairs && shape.bytesAfter == 0;
}

std::optional<Target> multiplePairTarget(const TargetAtoms& atoms, uint32_t target, uint32_t property,
                                         uint32_t listProperty)
{
    if (property == 0 || property == listProperty) {
        return std::nullopt;
    }
    const std::optional<Target> served = servedTarget(atoms, target);
    if (!served || *served == Target::Multiple) {
        return std::nullopt;
    }
    return served;
}

bool withinOwnership(uint32_t requestTime, std::optional<uint32_t> ownedSince)
{
    return requestTime == kCurrentTime || !ownedSince || !laterThan(*ownedSince, requestTime);
}

} // namespace tintora::ui

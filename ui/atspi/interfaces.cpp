#include "ui/atspi/interfaces.h"

#include <algorithm>
#include <array>

namespace tintora::ui {

namespace {

constexpr std::string_view kAccessible = "org.a11y.atspi.Accessible";
constexpr std::string_view kAction = "org.a11y.atspi.Action";
constexpr std::string_view kApplication = "org.a11y.atspi.Application";
constexpr std::string_view kComponent = "org.a11y.atspi.Component";
constexpr std::string_view kEditableText = "org.a11y.atspi.EditableText";
constexpr std::string_view kText = "org.a11y.atspi.Text";
constexpr std::string_view kValue = "org.a11y.atspi.Value";

// GetInterfaces is missing from the bridge's introspection, but the bridge
// answers it and every libatspi client asks it.
constexpr std::array kMethods{
    AtSpiMethod{kAccessible, "GetChildAtIndex", "i"},
    AtSpiMethod{kAccessible, "GetChildren", ""},
    AtSpiMethod{kAccessible, "GetIndexInParent", ""},
    AtSpiMethod{kAccessible, "GetRelationSet", ""},
    AtSpiMethod{kAccessible, "GetRole", ""},
    AtSpiMethod{kAccessible, "GetRoleName", ""},
    AtSpiMethod{kAccessible, "GetLocalizedRoleName", ""},
    AtSpiMethod{kAccessible, "GetState", ""},
    AtSpiMethod{kAccessible, "GetAttributes", ""},
    AtSpiMethod{kAccessible, "GetApplication", ""},
    AtSpiMethod{kAccessible, "GetInterfaces", ""},
    AtSpiMethod{kApplication, "GetLocale", "u"},
    AtSpiMethod{kApplication, "GetApplicationBusAddress", ""},
    AtSpiMethod{kComponent, "Contains", "iiu"},
    AtSpiMethod{kComponent, "GetAccessibleAtPoint", "iiu"},
    AtSpiMethod{kComponent, "GetExtents", "u"},
    AtSpiMethod{kComponent, "GetPosition", "u"},
    AtSpiMethod{kComponent, "GetSize", ""},
    AtSpiMethod{kComponent, "GetLayer", ""},
    AtSpiMethod{kComponent, "GetMDIZOrder", ""},
    AtSpiMethod{kComponent, "GrabFocus", ""},
    AtSpiMethod{kComponent, "GetAlpha", ""},
    AtSpiMethod{kComponent, "SetExtents", "iiiiu"},
    AtSpiMethod{kComponent, "SetPosition", "iiu"},
    AtSpiMethod{kComponent, "SetSize", "ii"},
    AtSpiMethod{kText, "GetText", "ii"},
    AtSpiMethod{kText, "SetCaretOffset", "i"},
    AtSpiMethod{kText, "GetTextBeforeOffset", "iu"},
    AtSpiMethod{kText, "GetTextAtOffset", "iu"},
    AtSpiMethod{kText, "GetTextAfterOffset", "iu"},
    AtSpiMethod{kText, "GetCharacterAtOffset", "i"},
    AtSpiMethod{kText, "GetAttributeValue", "is"},
    AtSpiMethod{kText, "GetAttributes", "i"},
    AtSpiMethod{kText, "GetDefaultAttributes", ""},
    AtSpiMethod{kText, "GetCharacterExtents", "iu"},
    AtSpiMethod{kText, "GetOffsetAtPoint", "iiu"},
    AtSpiMethod{kText, "GetNSelections", ""},
    AtSpiMethod{kText, "GetSelection", "i"},
    AtSpiMethod{kText, "AddSelection", "ii"},
    AtSpiMethod{kText, "RemoveSelection", "i"},
    AtSpiMethod{kText, "SetSelection", "iii"},
    AtSpiMethod{kText, "GetRangeExtents", "iiu"},
    AtSpiMethod{kText, "GetBoundedRanges", "iiiiuuu"},
    AtSpiMethod{kText, "GetAttributeRun", "ib"},
    AtSpiMethod{kText, "GetDefaultAttributeSet", ""},
    AtSpiMethod{kEditableText, "SetTextContents", "s"},
    AtSpiMethod{kEditableText, "InsertText", "isi"},
    AtSpiMethod{kEditableText, "CopyText", "ii"},
    AtSpiMethod{kEditableText, "CutText", "ii"},
    AtSpiMethod{kEditableText, "DeleteText", "ii"},
    AtSpiMethod{kEditableText, "PasteText", "i"},
    AtSpiMethod{kAction, "GetDescription", "i"},
    AtSpiMethod{kAction, "GetName", "i"},
    AtSpiMethod{kAction, "GetKeyBinding", "i"},
    AtSpiMethod{kAction, "GetActions", ""},
    AtSpiMethod{kAction, "DoAction", "i"},
    AtSpiMethod{kValue, "SetCurrentValue", "d"},
};

// Grouped by interface: atSpiProperties() hands out one run of them.
constexpr std::array kProperties{
    AtSpiProperty{kAccessible, "Name", "s", false},
    AtSpiProperty{kAccessible, "Description", "s", false},
    AtSpiProperty{kAccessible, "Parent", "(so)", false},
    AtSpiProperty{kAccessible, "ChildCount", "i", false},
    AtSpiProperty{kApplication, "ToolkitName", "s", false},
    AtSpiProperty{kApplication, "Version", "s", false},
    AtSpiProperty{kApplication, "Id", "i", true},
    AtSpiProperty{kAction, "NActions", "i", false},
    AtSpiProperty{kText, "CharacterCount", "i", false},
    AtSpiProperty{kText, "CaretOffset", "i", false},
    AtSpiProperty{kValue, "MinimumValue", "d", false},
    AtSpiProperty{kValue, "MaximumValue", "d", false},
    AtSpiProperty{kValue, "MinimumIncrement", "d", false},
    AtSpiProperty{kValue, "CurrentValue", "d", true},
};

} // namespace

std::optional<AtSpiMethod> findAtSpiMethod(std::string_view interface, std::string_view name)
{
    const auto* found = std::find_if(kMethods.begin(), kMethods.end(), [&](const AtSpiMethod& method) {
        return method.interface == interface && method.name == name;
    });
    return found == kMethods.end() ? std::nullopt : std::optional(*found);
}

std::optional<AtSpiProperty> findAtSpiProperty(std::string_view interface, std::string_view name)
{
    const auto* found = std::find_if(kProperties.begin(), kProperties.end(), [&](const AtSpiProperty& property) {
        return property.interface == interface && property.name == name;
    });
    return found == kProperties.end() ? std::nullopt : std::optional(*found);
}

std::span<const AtSpiProperty> atSpiProperties(std::string_view interface)
{
    const auto* first = std::find_if(kProperties.begin(), kProperties.end(),
                                     [&](const AtSpiProperty& property) { return property.interface == interface; });
    const auto* last = std::find_if(first, kProperties.end(),
                                    [&](const AtSpiProperty& property) { return property.interface != interface; });
    return {first, last};
}

} // namespace tintora::ui

#include "ui/qt_faults/atspi_guard/call_table.h"

#include "ui/qt_faults/atspi_guard/bus_text_calls.h"
#include "ui/qt_faults/atspi_guard/bus_types.h"
#include "ui/qt_faults/atspi_guard/call_answers.h"

#include <algorithm>

#include <QAccessible>
#include <QDBusObjectPath>
#include <QStringList>

namespace tintora::ui {

namespace {

constexpr std::string_view kAccessible = "org.a11y.atspi.Accessible";
constexpr std::string_view kAction = "org.a11y.atspi.Action";
constexpr std::string_view kApplication = "org.a11y.atspi.Application";
constexpr std::string_view kComponent = "org.a11y.atspi.Component";
constexpr std::string_view kEditableText = "org.a11y.atspi.EditableText";
constexpr std::string_view kText = "org.a11y.atspi.Text";
constexpr std::string_view kValue = "org.a11y.atspi.Value";

// Qt 6.4's bridge gives an object the Component interface where it has a
// place, stands for a widget, or is an item of a list, table or tree.
bool isComponent(QAccessibleInterface& accessible)
{
    const QObject* object = accessible.object();
    const QAccessible::Role role = accessible.role();
    return !accessible.rect().isEmpty() || (object && object->isWidgetType()) || role == QAccessible::ListItem ||
           role == QAccessible::Cell || role == QAccessible::TreeItem || role == QAccessible::Row ||
           (object && object->inherits("QSGItem"));
}

struct AtSpiInterface {
    std::string_view name;
    bool (*heldBy)(QAccessibleInterface& accessible);
};

// The AT-SPI interfaces of the tables below, each with the bridge's rule for
// which objects have it.
constexpr std::array kInterfaces{
    AtSpiInterface{kAccessible, [](QAccessibleInterface&) { return true; }},
    AtSpiInterface{kApplication, [](QAccessibleInterface& a) { return a.role() == QAccessible::Application; }},
    AtSpiInterface{kComponent, isComponent},
    AtSpiInterface{kAction, [](QAccessibleInterface& a) { return a.actionInterface() || a.valueInterface(); }},
    AtSpiInterface{kText, [](QAccessibleInterface& a) { return a.textInterface() != nullptr; }},
    AtSpiInterface{kEditableText, [](QAccessibleInterface& a) { return a.editableTextInterface() != nullptr; }},
    AtSpiInterface{kValue, [](QAccessibleInterface& a) { return a.valueInterface() != nullptr; }},
};

// The one way a value is set, for SetCurrentValue and for the CurrentValue property.
void writeCurrentValue(AtSpiCallTarget& target, const QVariant& value)
{
    if (QAccessibleValueInterface* values = target.accessible.valueInterface()) {
        values->setCurrentValue(value.toDouble());
    }
}

// The actions the bridge lists: the object's own, and for a value the two
// steps it adds.
int actionCount(QAccessibleInterface& accessible)
{
    QStringList names;
    if (QAccessibleActionInterface* actions = accessible.actionInterface()) {
        names = actions->actionNames();
    }
    if (accessible.valueInterface()) {
        for (const QString& step :
             {QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()}) {
            if (!names.contains(step)) {
                names << step;
            }
        }
    }
    return static_cast<int>(names.size());
}

constexpr AtSpiEnumeratedArgument coordType(std::size_t index)
{
    return {index, kCoordType};
}

constexpr AtSpiEnumeratedArgument boundaryType(std::size_t index)
{
    return {index, kTextBoundaryType};
}

constexpr AtSpiEnumeratedArgument clipType(std::size_t index)
{
    return {index, kClipType};
}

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
    AtSpiMethod{kComponent, "Contains", "iiu", kToTheBridge, {coordType(2)}},
    AtSpiMethod{kComponent, "GetAccessibleAtPoint", "iiu", kToTheBridge, {coordType(2)}},
    AtSpiMethod{kComponent, "GetExtents", "u", kToTheBridge, {coordType(0)}},
    AtSpiMethod{kComponent, "GetPosition", "u", kToTheBridge, {coordType(0)}},
    AtSpiMethod{kComponent, "GetSize", ""},
    AtSpiMethod{kComponent, "GetLayer", ""},
    AtSpiMethod{kComponent, "GetMDIZOrder", ""},
    AtSpiMethod{kComponent, "GrabFocus", ""},
    AtSpiMethod{kComponent, "GetAlpha", ""},
    AtSpiMethod{kComponent, "SetExtents", "iiiiu", kToTheBridge, {coordType(4)}},
    AtSpiMethod{kComponent, "SetPosition", "iiu", kToTheBridge, {coordType(2)}},
    AtSpiMethod{kComponent, "SetSize", "ii"},
    AtSpiMethod{kText, "GetText", "ii"},
    AtSpiMethod{kText, "SetCaretOffset", "i"},
    AtSpiMethod{kText, "GetTextBeforeOffset", "iu", kToTheBridge, {boundaryType(1)}},
    AtSpiMethod{kText, "GetTextAtOffset", "iu", kToTheBridge, {boundaryType(1)}},
    AtSpiMethod{kText, "GetTextAfterOffset", "iu", kToTheBridge, {boundaryType(1)}},
    AtSpiMethod{kText, "GetCharacterAtOffset", "i"},
    AtSpiMethod{kText, "GetAttributeValue", "is"},
    AtSpiMethod{kText, "GetAttributes", "i"},
    AtSpiMethod{kText, "GetDefaultAttributes", ""},
    AtSpiMethod{kText, "GetCharacterExtents", "iu", kToTheBridge, {coordType(1)}},
    AtSpiMethod{kText, "GetOffsetAtPoint", "iiu", kToTheBridge, {coordType(2)}},
    AtSpiMethod{kText, "GetNSelections", ""},
    AtSpiMethod{kText, "GetSelection", "i"},
    AtSpiMethod{kText, "AddSelection", "ii"},
    AtSpiMethod{kText, "RemoveSelection", "i"},
    AtSpiMethod{kText, "SetSelection", "iii"},
    AtSpiMethod{kText, "GetRangeExtents", "iiu", answerRangeExtents, {coordType(2)}},
    AtSpiMethod{kText, "GetBoundedRanges", "iiiiuuu", answerBoundedRanges, {coordType(4), clipType(5), clipType(6)}},
    AtSpiMethod{kText, "GetAttributeRun", "ib"},
    AtSpiMethod{kText, "GetDefaultAttributeSet", ""},
    AtSpiMethod{kEditableText, "SetTextContents", "s"},
    AtSpiMethod{kEditableText, "InsertText", "isi", answerInsertText},
    AtSpiMethod{kEditableText, "CopyText", "ii"},
    AtSpiMethod{kEditableText, "CutText", "ii"},
    AtSpiMethod{kEditableText, "DeleteText", "ii"},
    AtSpiMethod{kEditableText, "PasteText", "i"},
    AtSpiMethod{kAction, "GetDescription", "i"},
    AtSpiMethod{kAction, "GetName", "i"},
    AtSpiMethod{kAction, "GetKeyBinding", "i"},
    AtSpiMethod{kAction, "GetActions", ""},
    AtSpiMethod{kAction, "DoAction", "i"},
    // The bridge takes this call for Properties.Set and reads a third argument.
    AtSpiMethod{kValue, "SetCurrentValue", "d",
                [](AtSpiCallTarget& target, const QVariantList& arguments) {
                    writeCurrentValue(target, arguments.at(0));
                    return AtSpiAnswer{};
                }},
    AtSpiMethod{kPropertiesInterface, "Get", "ss", answerPropertyGet},
    AtSpiMethod{kPropertiesInterface, "GetAll", "s", answerPropertyGetAll},
    AtSpiMethod{kPropertiesInterface, "Set", "ssv", answerPropertySet},
};

// Grouped by interface, in the order the bridge declares them. An object has
// the text and value interfaces that these readers use where it has the
// AT-SPI interface.
constexpr std::array kProperties{
    AtSpiProperty{kAccessible, "Name", "s",
                  [](const AtSpiCallTarget& t) -> QVariant { return t.accessible.text(QAccessible::Name); }, kReadOnly},
    AtSpiProperty{kAccessible, "Description", "s",
                  [](const AtSpiCallTarget& t) -> QVariant { return t.accessible.text(QAccessible::Description); },
                  kReadOnly},
    AtSpiProperty{kAccessible, "Parent", "(so)",
                  [](const AtSpiCallTarget& t) {
                      return QVariant::fromValue(
                          AtSpiObjectReference{t.busName, QDBusObjectPath(atSpiPathOf(t.accessible.parent()))});
                  },
                  kReadOnly},
    AtSpiProperty{kAccessible, "ChildCount", "i",
                  [](const AtSpiCallTarget& t) -> QVariant { return t.accessible.childCount(); }, kReadOnly},
    AtSpiProperty{kApplication, "ToolkitName", "s",
                  [](const AtSpiCallTarget&) -> QVariant { return QStringLiteral("Qt"); }, kReadOnly},
    AtSpiProperty{kApplication, "Version", "s",
                  [](const AtSpiCallTarget&) -> QVariant { return QString::fromLatin1(qVersion()); }, kReadOnly},
    AtSpiProperty{kApplication, "Id", "i", [](const AtSpiCallTarget& t) -> QVariant { return t.applicationId; },
                  [](AtSpiCallTarget& t, const QVariant& value) { t.applicationId = value.toInt(); }},
    AtSpiProperty{kAction, "NActions", "i",
                  [](const AtSpiCallTarget& t) -> QVariant { return actionCount(t.accessible); }, kReadOnly},
    AtSpiProperty{kText, "CharacterCount", "i",
                  [](const AtSpiCallTarget& t) -> QVariant { return t.accessible.textInterface()->characterCount(); },
                  kReadOnly},
    AtSpiProperty{kText, "CaretOffset", "i",
                  [](const AtSpiCallTarget& t) -> QVariant { return t.accessible.textInterface()->cursorPosition(); },
                  kReadOnly},
    AtSpiProperty{kValue, "MinimumValue", "d",
                  [](const AtSpiCallTarget& t) -> QVariant {
                      return t.accessible.valueInterface()->minimumValue().toDouble();
                  },
                  kReadOnly},
    AtSpiProperty{kValue, "MaximumValue", "d",
                  [](const AtSpiCallTarget& t) -> QVariant {
                      return t.accessible.valueInterface()->maximumValue().toDouble();
                  },
                  kReadOnly},
    AtSpiProperty{kValue, "MinimumIncrement", "d",
                  [](const AtSpiCallTarget& t) -> QVariant {
                      return t.accessible.valueInterface()->minimumStepSize().toDouble();
                  },
                  kReadOnly},
    AtSpiProperty{kValue, "CurrentValue", "d",
                  [](const AtSpiCallTarget& t) -> QVariant {
                      return t.accessible.valueInterface()->currentValue().toDouble();
                  },
                  writeCurrentValue},
};

} // namespace

bool hasAtSpiInterface(QAccessibleInterface& accessible, std::string_view interface)
{
    const auto* found = std::find_if(kInterfaces.begin(), kInterfaces.end(),
                                     [&](const AtSpiInterface& row) { return row.name == interface; });
    return found != kInterfaces.end() && found->heldBy(accessible);
}

const AtSpiMethod* findAtSpiMethod(std::string_view interface, std::string_view member)
{
    const auto* found = std::find_if(kMethods.begin(), kMethods.end(), [&](const AtSpiMethod& method) {
        return method.interface == interface && method.member == member;
    });
    return found == kMethods.end() ? nullptr : found;
}

const AtSpiProperty* findAtSpiProperty(std::string_view interface, std::string_view name)
{
    const auto* found = std::find_if(kProperties.begin(), kProperties.end(), [&](const AtSpiProperty& property) {
        return property.interface == interface && property.name == name;
    });
    return found == kProperties.end() ? nullptr : found;
}

std::span<const AtSpiProperty> atSpiProperties()
{
    return kProperties;
}

} // namespace tintora::ui

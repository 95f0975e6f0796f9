#include "ui/atspi/properties.h"

#include "ui/atspi/paths.h"
#include "ui/atspi/types.h"

#include <QAccessible>
#include <QDBusObjectPath>
#include <QStringList>

namespace tintora::ui {

namespace {

// The actions the bridge lists: the object's own, and for a value the two
// steps it adds.
qsizetype actionCount(QAccessibleInterface& accessible)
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
    return names.size();
}

QVariant accessibleProperty(QAccessibleInterface& accessible, std::string_view name, const QString& busName)
{
    if (name == "Name") {
        return accessible.text(QAccessible::Name);
    }
    if (name == "Description") {
        return accessible.text(QAccessible::Description);
    }
    if (name == "ChildCount") {
        return accessible.childCount();
    }
    if (name == "Parent") {
        return QVariant::fromValue(AtSpiObjectReference{busName, QDBusObjectPath(atSpiPathOf(accessible.parent()))});
    }
    return {};
}

QVariant valueProperty(QAccessibleValueInterface& value, std::string_view name)
{
    QVariant read;
    if (name == "MinimumValue") {
        read = value.minimumValue();
    } else if (name == "MaximumValue") {
        read = value.maximumValue();
    } else if (name == "MinimumIncrement") {
        read = value.minimumStepSize();
    } else if (name == "CurrentValue") {
        read = value.currentValue();
    } else {
        return {};
    }
    return read.toDouble();
}

} // namespace

QVariant atSpiPropertyValue(QAccessibleInterface& accessible, std::string_view interface, std::string_view name,
                            const QString& busName, int applicationId)
{
    if (interface == "org.a11y.atspi.Accessible") {
        return accessibleProperty(accessible, name, busName);
    }
    if (interface == "org.a11y.atspi.Application") {
        if (name == "ToolkitName") {
            return QStringLiteral("Qt");
        }
        if (name == "Version") {
            return QString::fromLatin1(qVersion());
        }
        if (name == "Id") {
            return applicationId;
        }
        return {};
    }
    if (interface == "org.a11y.atspi.Action" && name == "NActions") {
        return static_cast<int>(actionCount(accessible));
    }
    if (interface == "org.a11y.atspi.Text" && accessible.textInterface()) {
        if (name == "CharacterCount") {
            return accessible.textInterface()->characterCount();
        }
        if (name == "CaretOffset") {
            return accessible.textInterface()->cursorPosition();
        }
        return {};
    }
    if (interface == "org.a11y.atspi.Value" && accessible.valueInterface()) {
        return valueProperty(*accessible.valueInterface(), name);
    }
    return {};
}

} // namespace tintora::ui

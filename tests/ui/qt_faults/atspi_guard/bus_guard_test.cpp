#include "tintora_testing/window_fixture.h"
#include "ui/qt_faults/atspi_guard/bus_types.h"
#include "ui/qt_faults/atspi_guard/call_answers.h"

#include <climits>
#include <optional>
#include <vector>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QLineEdit>

namespace tintora::testing {
namespace {

// The objects a call is sent to.
enum class Object { Root, RedBar, RedDecimalBox, Palette, Missing, OutsideTheTree };

std::ostream& operator<<(std::ostream& out, Object object)
{
    const char* names[] = {"root", "red bar", "red decimal box", "palette", "missing", "outside the tree"};
    return out << names[static_cast<int>(object)];
}

constexpr char kAccessible[] = "org.a11y.atspi.Accessible";
constexpr char kApplication[] = "org.a11y.atspi.Application";
constexpr char kComponent[] = "org.a11y.atspi.Component";
constexpr char kEditableText[] = "org.a11y.atspi.EditableText";
constexpr char kText[] = "org.a11y.atspi.Text";
constexpr char kValue[] = "org.a11y.atspi.Value";
constexpr char kProperties[] = "org.freedesktop.DBus.Properties";

QVariant u(uint value)
{
    return QVariant::fromValue(value);
}

QVariant v(const QVariant& value)
{
    return QVariant::fromValue(QDBusVariant(value));
}

// What the guard does with a call: answers it (with an error, or with
// QDBusError::NoError and a reply), or lets it go on to the bridge.
constexpr auto kToTheBridge = QDBusError::Other;

struct Call {
    Object object;
    const char* interface;
    const char* member;
    QVariantList arguments;
    QDBusError::ErrorType outcome;
};

std::ostream& operator<<(std::ostream& out, const Call& call)
{
    return out << call.object << " " << call.interface << "." << call.member << " with "
               << call.arguments.size() << " arguments";
}

// The window, and the guard's answer to one call made in the process: a
// message made as the bus would hand it over, no bus needed.
class AtSpiGuardCalls : public WindowTest {
protected:
    QAccessibleInterface* accessibleOf(Object object) const
    {
        switch (object) {
        case Object::Root:
            return QAccessible::queryAccessibleInterface(qApp);
        case Object::RedBar:
            return QAccessible::queryAccessibleInterface(control(&Form1::VScroll1));
        case Object::RedDecimalBox:
            return QAccessible::queryAccessibleInterface(control(&Form1::Text1)->focusProxy());
        case Object::Palette:
            return QAccessible::queryAccessibleInterface(control(&Form1::Picture2));
        case Object::Missing:
        case Object::OutsideTheTree:
            break;
        }
        return nullptr;
    }

    QString pathOf(Object object) const
    {
        if (object == Object::Missing) {
            return QString::fromLatin1(ui::kAtSpiObjectsPath) + QStringLiteral("/4294967295");
        }
        if (object == Object::OutsideTheTree) {
            return QStringLiteral("/org/a11y/atspi/registry");
        }
        return ui::atSpiPathOf(accessibleOf(object));
    }

    std::optional<ui::AtSpiAnswer> answer(Object object, const QString& interface, const QString& member,
                                          const QVariantList& arguments)
    {
        QDBusMessage message =
            QDBusMessage::createMethodCall(QStringLiteral(":1.7"), pathOf(object), interface, member);
        message.setArguments(arguments);
        return ui::answerAtSpiCall(message, QStringLiteral(":1.42"), applicationId);
    }

    std::optional<ui::AtSpiAnswer> answer(const Call& call)
    {
        return answer(call.object, QLatin1String(call.interface), QLatin1String(call.member), call.arguments);
    }

    // The reply's arguments, failing the test where the call was not answered with a reply.
    QVariantList reply(Object object, const QString& interface, const QString& member, const QVariantList& arguments)
    {
        const auto answered = answer(object, interface, member, arguments);
        if (!answered) {
            ADD_FAILURE() << "went on to the bridge: " << member.toStdString();
            return {};
        }
        EXPECT_EQ(answered->error, QDBusError::NoError)
            << member.toStdString() << ": " << answered->errorText.toStdString();
        return answered->arguments;
    }

    void expectOutcomes(const std::vector<Call>& calls)
    {
        for (const Call& call : calls) {
            const auto answered = answer(call);
            if (call.outcome == kToTheBridge) {
                EXPECT_FALSE(answered.has_value()) << call;
            } else {
                ASSERT_TRUE(answered.has_value()) << call;
                EXPECT_EQ(answered->error, call.outcome) << call << ": " << answered->errorText.toStdString();
                EXPECT_EQ(answered->errorText.isEmpty(), call.outcome == QDBusError::NoError) << call;
            }
        }
    }

    QString boxText() const { return control(&Form1::Text1)->findChild<QLineEdit*>()->text(); }

    int applicationId = 0;
};

TEST_F(AtSpiGuardCalls, OnlyACallThatMatchesItsMethodOnAnObjectThatHasItReachesTheBridge)
{
    expectOutcomes({
        {Object::RedDecimalBox, kText, "GetText", {0, -1}, kToTheBridge},
        {Object::RedDecimalBox, kAccessible, "GetRole", {}, kToTheBridge},
        {Object::RedBar, kAccessible, "GetChildAtIndex", {INT_MAX}, kToTheBridge},
        {Object::Root, kApplication, "GetLocale", {u(0)}, kToTheBridge},
        // Nobody there.
        {Object::Missing, kAccessible, "GetRole", {}, QDBusError::UnknownObject},
        {Object::OutsideTheTree, kAccessible, "GetRole", {}, QDBusError::UnknownObject},
        // An interface the object lacks, or none at all.
        {Object::RedBar, kText, "GetText", {0, -1}, QDBusError::UnknownInterface},
        {Object::RedDecimalBox, kValue, "SetCurrentValue", {1.0}, QDBusError::UnknownInterface},
        {Object::RedBar, kEditableText, "InsertText", {0, QStringLiteral("1"), 1}, QDBusError::UnknownInterface},
        {Object::RedBar, kApplication, "GetLocale", {u(0)}, QDBusError::UnknownInterface},
        {Object::RedBar, "org.a11y.atspi.Table", "GetNRows", {}, QDBusError::UnknownInterface},
        {Object::RedBar, "", "GetRole", {}, QDBusError::UnknownInterface},
        // A member its interface does not have.
        {Object::RedDecimalBox, kText, "GetStringAtOffset", {0, u(0)}, QDBusError::UnknownMethod},
        {Object::RedBar, kAccessible, "Name", {}, QDBusError::UnknownMethod},
        {Object::RedBar, kProperties, "Delete", {QString::fromLatin1(kAccessible)}, QDBusError::UnknownMethod},
        // Arguments missing, of the wrong type, or one too many.
        {Object::RedDecimalBox, kText, "GetText", {}, QDBusError::InvalidArgs},
        {Object::RedDecimalBox, kText, "GetText", {0}, QDBusError::InvalidArgs},
        {Object::RedDecimalBox, kText, "GetText", {QStringLiteral("0"), QStringLiteral("1")}, QDBusError::InvalidArgs},
        {Object::RedDecimalBox, kText, "GetText", {0, -1, 0}, QDBusError::InvalidArgs},
        {Object::RedDecimalBox, kText, "GetText", {u(0), u(1)}, QDBusError::InvalidArgs},
        {Object::RedBar, kValue, "SetCurrentValue", {1}, QDBusError::InvalidArgs},
        {Object::RedBar, kProperties, "Get", {QString::fromLatin1(kAccessible)}, QDBusError::InvalidArgs},
        {Object::RedBar, kProperties, "Set", {QString::fromLatin1(kValue), QStringLiteral("CurrentValue"), 1.0},
         QDBusError::InvalidArgs},
    });
}

TEST_F(AtSpiGuardCalls, AnEnumerationBeyondItsLastValueIsRefusedAndItsLastValueGoesThrough)
{
    expectOutcomes({
        {Object::RedDecimalBox, kText, "GetTextAtOffset", {0, u(6)}, kToTheBridge},
        {Object::RedDecimalBox, kText, "GetTextAtOffset", {0, u(7)}, QDBusError::InvalidArgs},
        {Object::RedDecimalBox, kText, "GetTextBeforeOffset", {0, u(UINT_MAX)}, QDBusError::InvalidArgs},
        {Object::RedDecimalBox, kText, "GetTextAfterOffset", {0, u(1U << 31)}, QDBusError::InvalidArgs},
        {Object::RedDecimalBox, kText, "GetCharacterExtents", {0, u(2)}, kToTheBridge},
        {Object::RedDecimalBox, kText, "GetCharacterExtents", {0, u(3)}, QDBusError::InvalidArgs},
        {Object::RedDecimalBox, kText, "GetOffsetAtPoint", {0, 0, u(3)}, QDBusError::InvalidArgs},
        {Object::RedDecimalBox, kText, "GetRangeExtents", {0, 1, u(3)}, QDBusError::InvalidArgs},
        {Object::RedDecimalBox, kText, "GetBoundedRanges", {0, 0, 9, 9, u(2), u(3), u(3)}, QDBusError::NoError},
        {Object::RedDecimalBox, kText, "GetBoundedRanges", {0, 0, 9, 9, u(3), u(0), u(0)}, QDBusError::InvalidArgs},
        {Object::RedDecimalBox, kText, "GetBoundedRanges", {0, 0, 9, 9, u(0), u(4), u(0)}, QDBusError::InvalidArgs},
        {Object::RedDecimalBox, kText, "GetBoundedRanges", {0, 0, 9, 9, u(0), u(0), u(4)}, QDBusError::InvalidArgs},
        {Object::RedBar, kComponent, "GetExtents", {u(2)}, kToTheBridge},
        {Object::RedBar, kComponent, "GetExtents", {u(3)}, QDBusError::InvalidArgs},
        {Object::RedBar, kComponent, "GetPosition", {u(3)}, QDBusError::InvalidArgs},
        {Object::RedBar, kComponent, "Contains", {0, 0, u(3)}, QDBusError::InvalidArgs},
        {Object::RedBar, kComponent, "GetAccessibleAtPoint", {0, 0, u(3)}, QDBusError::InvalidArgs},
        {Object::RedBar, kComponent, "SetExtents", {0, 0, 1, 1, u(3)}, QDBusError::InvalidArgs},
        {Object::RedBar, kComponent, "SetPosition", {0, 0, u(3)}, QDBusError::InvalidArgs},
    });
}

TEST_F(AtSpiGuardCalls, BoundedRangesTakeAnyAreaACallerNames)
{
    struct Area {
        int x;
        int y;
        int width;
        int height;
        uint coordType;
        QString expected;
    };
    // The boxes well inside the screen's coordinates, away from their origin.
    window.move(300, 200);
    QWidget* red = control(&Form1::Text1);
    ASSERT_TRUE(QTest::qWaitFor([red] { return red->mapToGlobal(QPoint()).x() > 300; }));
    const QRect box(red->mapToGlobal(QPoint()), red->size());
    const Area areas[] = {
        {0, 0, INT_MAX, INT_MAX, 0, "00"},
        // Right and bottom edges beyond the largest int.
        {2, 2, INT_MAX, INT_MAX, 0, "00"},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, ""},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, ""},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1, ""},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, 2, ""},
        {-10, -10, INT_MAX, INT_MAX, 1, "00"},
        {-10, -10, INT_MAX, INT_MAX, 2, "00"},
        {box.x(), box.y(), box.width(), box.height(), 0, "00"},
        {0, 0, 0, 0, 0, ""},
        {0, 0, -1, INT_MAX, 0, ""},
        {0, 0, INT_MAX, INT_MIN, 0, ""},
    };
    for (const Area& area : areas) {
        const QVariantList answered =
            reply(Object::RedDecimalBox, QLatin1String(kText), QStringLiteral("GetBoundedRanges"),
                  {area.x, area.y, area.width, area.height, u(area.coordType), u(0), u(0)});
        ASSERT_EQ(answered.size(), 1);
        const auto ranges = qvariant_cast<QList<ui::AtSpiTextRange>>(answered.at(0));
        QString text;
        for (const ui::AtSpiTextRange& range : ranges) {
            text += range.content;
        }
        EXPECT_EQ(text.toStdString(), area.expected.toStdString())
            << area.x << ", " << area.y << ", " << area.width << " x " << area.height << " in coordinate type "
            << area.coordType;
    }
}

TEST_F(AtSpiGuardCalls, RangeExtentsSpanTheCharactersBetweenClippedOffsets)
{
    const auto extents = [this](int start, int end) {
        return reply(Object::RedDecimalBox, QLatin1String(kText), QStringLiteral("GetRangeExtents"),
                     {start, end, u(0)});
    };
    const QVariantList whole = extents(0, 2);
    ASSERT_EQ(whole.size(), 4);
    EXPECT_GT(whole.at(2).toInt(), 0);
    EXPECT_GT(whole.at(3).toInt(), 0);
    EXPECT_EQ(extents(0, -1), whole);
    EXPECT_EQ(extents(INT_MIN, INT_MAX), whole);
    const QVariantList none{-1, -1, 0, 0};
    EXPECT_EQ(extents(2, 0), none);
    EXPECT_EQ(extents(INT_MAX, INT_MAX), none);
    const QVariantList first = extents(0, 1);
    EXPECT_EQ(first.at(0), whole.at(0));
    EXPECT_LT(first.at(2).toInt(), whole.at(2).toInt());
}

TEST_F(AtSpiGuardCalls, AnInsertionTakesNoMoreThanTheTextItBrings)
{
    struct Insertion {
        int position;
        QString text;
        int length;
        QString expected;
    };
    const Insertion insertions[] = {
        {0, "12", 1'000'000, "1200"},
        {0, "12", INT_MAX, "1200"},
        {1, "12", 1, "010"},
        {0, "12", -1, "1200"},
        {0, "12", INT_MIN, "1200"},
        {-1, "7", 1, "007"},
        {INT_MAX, "7", 1, "007"},
        {INT_MIN, "7", 1, "700"},
        {0, "12", 0, "00"},
    };
    for (const Insertion& insertion : insertions) {
        control(&Form1::Text1)->findChild<QLineEdit*>()->setText(QStringLiteral("00"));
        const QVariantList answered =
            reply(Object::RedDecimalBox, QLatin1String(kEditableText), QStringLiteral("InsertText"),
                  {insertion.position, insertion.text, insertion.length});
        EXPECT_EQ(answered, QVariantList{true}) << insertion.position << ", " << insertion.length;
        EXPECT_EQ(boxText().toStdString(), insertion.expected.toStdString())
            << insertion.position << ", " << insertion.length;
    }
}

TEST_F(AtSpiGuardCalls, TheValueIsSetByTheMethodAndByThePropertyAlike)
{
    QAccessibleValueInterface* value = accessibleOf(Object::RedBar)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(reply(Object::RedBar, QLatin1String(kValue), QStringLiteral("SetCurrentValue"), {40.0}), QVariantList{});
    EXPECT_EQ(value->currentValue().toInt(), 40);
    EXPECT_EQ(reply(Object::RedBar, QLatin1String(kProperties), QStringLiteral("Set"),
                    {QString::fromLatin1(kValue), QStringLiteral("CurrentValue"), v(90.0)}),
              QVariantList{});
    EXPECT_EQ(value->currentValue().toInt(), 90);
}

TEST_F(AtSpiGuardCalls, PropertiesAreReadAndSetForEveryInterfaceAnObjectHas)
{
    struct Get {
        Object object;
        const char* interface;
        const char* name;
        QVariant expected;
    };
    const Get gets[] = {
        {Object::RedDecimalBox, kAccessible, "Name", QStringLiteral("Red, decimal")},
        {Object::RedDecimalBox, kAccessible, "ChildCount", 0},
        {Object::RedDecimalBox, kText, "CharacterCount", 2},
        {Object::RedDecimalBox, kText, "CaretOffset",
         control(&Form1::Text1)->findChild<QLineEdit*>()->cursorPosition()},
        {Object::RedBar, kAccessible, "Name", QStringLiteral("Red")},
        {Object::RedBar, kValue, "MinimumValue", 0.0},
        {Object::RedBar, kValue, "MaximumValue", 255.0},
        {Object::RedBar, kValue, "CurrentValue", 0.0},
        {Object::Root, kApplication, "ToolkitName", QStringLiteral("Qt")},
        {Object::Root, kApplication, "Version", QString::fromLatin1(qVersion())},
        {Object::Root, kApplication, "Id", 0},
    };
    for (const Get& get : gets) {
        const QVariantList answered = reply(get.object, QLatin1String(kProperties), QStringLiteral("Get"),
                                            {QString::fromLatin1(get.interface), QString::fromLatin1(get.name)});
        ASSERT_EQ(answered.size(), 1) << get.name;
        EXPECT_EQ(qvariant_cast<QDBusVariant>(answered.at(0)).variant(), get.expected) << get.object << " " << get.name;
    }

    // A value's two steps are actions, beside any the object has.
    const QVariantList actions = reply(Object::RedBar, QLatin1String(kProperties), QStringLiteral("Get"),
                                       {QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("NActions")});
    ASSERT_EQ(actions.size(), 1);
    EXPECT_GE(qvariant_cast<QDBusVariant>(actions.at(0)).variant().toInt(), 2);

    const QVariantList parent = reply(Object::RedBar, QLatin1String(kProperties), QStringLiteral("Get"),
                                      {QString::fromLatin1(kAccessible), QStringLiteral("Parent")});
    ASSERT_EQ(parent.size(), 1);
    const auto reference = qvariant_cast<ui::AtSpiObjectReference>(qvariant_cast<QDBusVariant>(parent.at(0)).variant());
    EXPECT_EQ(reference.service, QStringLiteral(":1.42"));
    EXPECT_EQ(reference.path.path(), ui::atSpiPathOf(accessibleOf(Object::RedBar)->parent()));

    const auto all = [this](Object object, const char* interface) {
        const QVariantList answered =
            reply(object, QLatin1String(kProperties), QStringLiteral("GetAll"), {QString::fromLatin1(interface)});
        return answered.size() == 1 ? answered.at(0).toMap().keys() : QStringList{QStringLiteral("no reply")};
    };
    EXPECT_EQ(all(Object::RedBar, kValue),
              (QStringList{"CurrentValue", "MaximumValue", "MinimumIncrement", "MinimumValue"}));
    EXPECT_EQ(all(Object::RedDecimalBox, kAccessible), (QStringList{"ChildCount", "Description", "Name", "Parent"}));
    EXPECT_EQ(all(Object::Palette, kComponent), QStringList{});

    // The application's id is the registry's to set, and then reads back.
    EXPECT_EQ(reply(Object::Root, QLatin1String(kProperties), QStringLiteral("Set"),
                    {QString::fromLatin1(kApplication), QStringLiteral("Id"), v(7)}),
              QVariantList{});
    EXPECT_EQ(applicationId, 7);

    const QString properties = QString::fromLatin1(kProperties);
    const QString accessible = QString::fromLatin1(kAccessible);
    const QString value = QString::fromLatin1(kValue);
    expectOutcomes({
        {Object::RedBar, kProperties, "Get", {accessible, QStringLiteral("Colour")}, QDBusError::UnknownProperty},
        {Object::RedBar, kProperties, "Get", {value, QStringLiteral("Name")}, QDBusError::UnknownProperty},
        {Object::RedDecimalBox, kProperties, "Get", {value, QStringLiteral("CurrentValue")},
         QDBusError::UnknownInterface},
        {Object::RedDecimalBox, kProperties, "GetAll", {value}, QDBusError::UnknownInterface},
        {Object::RedBar, kProperties, "GetAll", {QStringLiteral("nonsense")}, QDBusError::UnknownInterface},
        {Object::RedBar, kProperties, "GetAll", {properties}, QDBusError::UnknownInterface},
        {Object::RedBar, kProperties, "Set", {accessible, QStringLiteral("Name"), v(QStringLiteral("x"))},
         QDBusError::PropertyReadOnly},
        {Object::RedBar, kProperties, "Set", {value, QStringLiteral("MaximumValue"), v(1.0)},
         QDBusError::PropertyReadOnly},
        {Object::RedBar, kProperties, "Set", {value, QStringLiteral("CurrentValue"), v(QStringLiteral("9"))},
         QDBusError::InvalidArgs},
        {Object::RedBar, kProperties, "Set", {value, QStringLiteral("CurrentValue"), v(9)}, QDBusError::InvalidArgs},
        {Object::Root, kProperties, "Set", {QString::fromLatin1(kApplication), QStringLiteral("Id"), v(7.0)},
         QDBusError::InvalidArgs},
        {Object::RedBar, kProperties, "Set", {QString::fromLatin1(kApplication), QStringLiteral("Id"), v(7)},
         QDBusError::UnknownInterface},
    });
    EXPECT_EQ(applicationId, 7);
    EXPECT_EQ(accessibleOf(Object::RedBar)->valueInterface()->currentValue().toInt(), 0);
}

} // namespace
} // namespace tintora::testing

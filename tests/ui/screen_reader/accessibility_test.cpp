#include "tintora_testing/window_fixture.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QMenuBar>

namespace tintora::testing {
namespace {

using Accessibility = WindowTest;

QAccessibleInterface* readerOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget->focusProxy() ? widget->focusProxy() : widget);
}

TEST_F(Accessibility, EveryControlHasARoleANameAndTheBarsTheirValues)
{
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, control(&Form1::Picture2)->mapTo(&window, QPoint(2 + 2, 2)));
    ASSERT_EQ(barsOf(*form), (Channels{255, 26, 0}));
    struct Case {
        ui::ControlMember control;
        QAccessible::Role role;
        QString name;
        QString text; // the value a reader reads out, where there is one
    };
    const Case cases[] = {
        {&Form1::VScroll1, QAccessible::ScrollBar, "Red", "255"},
        {&Form1::VScroll2, QAccessible::ScrollBar, "Green", "26"},
        {&Form1::VScroll3, QAccessible::ScrollBar, "Blue", "0"},
        {&Form1::VScroll4, QAccessible::ScrollBar, "Brightness", "0"},
        {&Form1::Text1, QAccessible::EditableText, "Red, decimal", "255"},
        {&Form1::Text2, QAccessible::EditableText, "Green, decimal", "26"},
        {&Form1::Text3, QAccessible::EditableText, "Blue, decimal", "00"},
        {&Form1::Text4, QAccessible::EditableText, "Red, hexadecimal", "FF"},
        {&Form1::Text5, QAccessible::EditableText, "Green, hexadecimal", "1A"},
        {&Form1::Text6, QAccessible::EditableText, "Blue, hexadecimal", "00"},
        {&Form1::Label1, QAccessible::StaticText, "RGB", ""},
        {&Form1::Label2, QAccessible::StaticText, "HEX", ""},
        {&Form1::Label3, QAccessible::StaticText, "Color #6911", ""},
        {&Form1::Label4, QAccessible::StaticText, "0", ""},
        {&Form1::Command1, QAccessible::Button, "Brightness", ""},
        {&Form1::Picture1, QAccessible::Graphic, "Preview", ""},
        {&Form1::Picture2, QAccessible::Graphic, "Palette", ""},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* reader = readerOf(control(c.control));
        ASSERT_NE(reader, nullptr) << c.control;
        EXPECT_EQ(reader->role(), c.role) << c.control;
        EXPECT_EQ(reader->text(QAccessible::Name), c.name) << c.control;
        if (c.role == QAccessible::ScrollBar) {
            ASSERT_NE(reader->valueInterface(), nullptr) << c.control;
            EXPECT_EQ(reader->valueInterface()->currentValue().toString(), c.text) << c.control;
        } else if (c.role == QAccessible::EditableText) {
            EXPECT_EQ(reader->text(QAccessible::Value), c.text) << c.control;
        }
    }
    EXPECT_EQ(readerOf(control(&Form1::Picture1))->text(QAccessible::Description), QStringLiteral("Red 255, green 26, blue 0"));
}

TEST_F(Accessibility, MenusAndTheirItemsAreNamedByTheirCaptions)
{
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window.menuBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->childCount(), 3);
    const QStringList menus = {"File", "Edit", "Help"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bar->child(i)->role(), QAccessible::MenuItem);
        EXPECT_EQ(bar->child(i)->text(QAccessible::Name), menus[i]);
    }
    const QStringList items = {"Exit", "Copy Hex", "About"};
    for (int i = 0; i < 3; ++i) {
        QMenu* menu = window.menuBar()->actions()[i]->menu();
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(menu);
        ASSERT_EQ(reader->childCount(), 1);
        EXPECT_EQ(reader->child(0)->role(), QAccessible::MenuItem);
        EXPECT_EQ(reader->child(0)->text(QAccessible::Name), items[i]);
    }
}

} // namespace
} // namespace tintora::testing

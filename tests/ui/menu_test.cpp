#include "core/about_message.h"
#include "tintora_testing/window_fixture.h"

#include <QMenuBar>

namespace tintora::testing {
namespace {

using Menus = WindowWithClipboardTest;

TEST_F(Menus, MenuBarHoldsFileEditHelpWithOneItemEach)
{
    const QList<QAction*> menus = window.menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    const QStringList titles = {"File", "Edit", "Help"};
    const QStringList items = {"Exit", "Copy Hex", "About"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(menus[i]->text(), titles[i]);
        ASSERT_EQ(menus[i]->menu()->actions().size(), 1);
        EXPECT_EQ(menus[i]->menu()->actions().front()->text(), items[i]);
        EXPECT_TRUE(menus[i]->menu()->actions().front()->isEnabled());
    }
    EXPECT_EQ(window.action(&Form1::onCopyHex)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_TRUE(window.action(&Form1::onExit)->shortcut().isEmpty());
    EXPECT_TRUE(window.action(&Form1::onAbout)->shortcut().isEmpty());
}

TEST_F(Menus, CopyHexPutsTheColourOnTheClipboard)
{
    setBars(*form, 255, 128, 0);
    window.action(&Form1::onCopyHex)->trigger();
    EXPECT_EQ(clipboardText(), QStringLiteral("#FF8000"));
}

TEST_F(Menus, CtrlCAnywhereInTheWindowRunsCopyHex)
{
    clickInWindow(control(&Form1::Picture2), QPoint(2, 2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), QStringLiteral("#FF0000"));
}

TEST_F(Menus, AboutAndExitReachThePlatform)
{
    window.action(&Form1::onAbout)->trigger();
    ASSERT_EQ(desktopServices.messages.size(), 1U);
    EXPECT_EQ(desktopServices.messages.front(), aboutMessage());
    EXPECT_EQ(clipboardText(), QStringLiteral("before"));
    window.action(&Form1::onExit)->trigger();
    EXPECT_EQ(desktopServices.endRequests, 1);
}

} // namespace
} // namespace tintora::testing

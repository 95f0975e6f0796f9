#include "core/about_message.h"
#include "tintora_testing/window_fixture.h"
#include "ui/binding/qt_text.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>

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
    ASSERT_EQ(platform.messages.size(), 1U);
    EXPECT_EQ(platform.messages.front(), aboutMessage());
    EXPECT_EQ(clipboardText(), QStringLiteral("before"));
    window.action(&Form1::onExit)->trigger();
    EXPECT_EQ(platform.endRequests, 1);
}

TEST(DesktopServicesMessage, ModalBoxTitledTintoraWithOneOkButtonAndNoIcon)
{
    QWidget parent;
    parent.show();
    ui::DesktopServices platform;
    platform.setDialogParent(&parent);
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Warning;
    QStringList buttons;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        modal = box->isModal();
        for (QAbstractButton* button : box->buttons()) {
            buttons << button->text().remove('&');
        }
        box->accept();
    });
    platform.showMessage(aboutMessage());
    EXPECT_EQ(title, QStringLiteral("tintora"));
    EXPECT_EQ(text, ui::toQString(aboutMessage()));
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, QStringList{"OK"});
    EXPECT_TRUE(modal);
}

TEST(DesktopServicesClipboard, ReplacesWhateverTheClipboardHeldWithOnePlainText)
{
    auto* older = new QMimeData;
    older->setHtml(QStringLiteral("<b>older</b>"));
    older->setText(QStringLiteral("older"));
    QGuiApplication::clipboard()->setMimeData(older);
    ui::DesktopServices platform;
    platform.clearClipboard();
    platform.putClipboardText(u"#123456");
    const QMimeData* now = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(now->hasHtml());
    EXPECT_EQ(now->text(), QStringLiteral("#123456"));
}

} // namespace
} // namespace tintora::testing

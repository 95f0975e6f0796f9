// The desktop services as Qt gives them: the message box and the clipboard.
#include "core/about_message.h"
#include "ui/binding/qt_desktop_services.h"
#include "ui/binding/qt_text.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QWidget>

namespace tintora::testing {
namespace {

TEST(DesktopServicesMessage, ModalBoxTitledTintoraWithOneOkButtonAndNoIcon)
{
    QWidget parent;
    parent.show();
    ui::QtDesktopServices desktopServices;
    desktopServices.setDialogParent(&parent);
    QString title;
    QString text;
    // Starts at a value other than the expected one, so the check for NoIcon cannot pass unless
    // the box was really read.
    QMessageBox::Icon icon = QMessageBox::Warning;
    QStringList buttons;
    bool modal = false;
    // showMessage returns only once the box is closed. The timer is therefore set beforehand and
    // fires in the box's own event loop, where the box can be inspected.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        modal = box->isModal();
        for (QAbstractButton* button : box->buttons()) {
            // A button's text may carry an ampersand that marks its shortcut key; it is no part of
            // the visible word.
            buttons << button->text().remove('&');
        }
        // Closes the box, which lets showMessage below return.
        box->accept();
    });
    desktopServices.showMessage(aboutMessage());
    EXPECT_EQ(title, QStringLiteral("tintora"));
    EXPECT_EQ(text, ui::toQString(aboutMessage()));
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, QStringList{"OK"});
    EXPECT_TRUE(modal);
}

TEST(DesktopServicesClipboard, ReplacesWhateverTheClipboardHeldWithOnePlainText)
{
    // The clipboard takes ownership of this object. It holds HTML as well as text, so a format
    // left over from the older content would show in the checks below.
    auto* older = new QMimeData;
    older->setHtml(QStringLiteral("<b>older</b>"));
    older->setText(QStringLiteral("older"));
    QGuiApplication::clipboard()->setMimeData(older);
    ui::QtDesktopServices desktopServices;
    desktopServices.clearClipboard();
    desktopServices.putClipboardText(u"#123456");
    const QMimeData* now = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(now->hasHtml());
    EXPECT_EQ(now->text(), QStringLiteral("#123456"));
}

} // namespace
} // namespace tintora::testing

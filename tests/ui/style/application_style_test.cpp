#include "tintora_testing/fake_desktop_services.h"
#include "ui/style/application_style.h"
#include "ui/main_window.h"
#include "ui/binding/qt_desktop_services.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

namespace tintora::ui {
namespace {

// Fusion, counting how often it is asked for a standard icon.
class CountingStyle : public QProxyStyle {
    Q_OBJECT

public:
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        ++asked;
        return QProxyStyle::standardIcon(icon, option, widget);
    }

    mutable int asked = 0;
};

struct CountedApplicationStyle {
    CountingStyle* base = new CountingStyle;
    ApplicationStyle style{base}; // owns the base
};

QImage imageOf(const QIcon& icon, int size)
{
    return icon.pixmap(QSize(size, size)).toImage();
}

TEST(ApplicationStyle, StandardIconsLookExactlyAsTheBaseStyleDrawsThem)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ApplicationStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const QStyle::StandardPixmap icon :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_MessageBoxInformation, QStyle::SP_DialogOkButton, QStyle::SP_ArrowUp, QStyle::SP_TitleBarCloseButton}) {
        SCOPED_TRACE(icon);
        const QIcon deferred = style.standardIcon(icon);
        const QIcon direct = fusion->standardIcon(icon);
        EXPECT_EQ(deferred.isNull(), direct.isNull());
        EXPECT_EQ(deferred.availableSizes(), direct.availableSizes());
        for (const int size : {8, 16, 32, 48}) {
            EXPECT_EQ(deferred.actualSize(QSize(size, size)), direct.actualSize(QSize(size, size))) << size;
            EXPECT_EQ(imageOf(deferred, size), imageOf(direct, size)) << size;
        }
        for (const qreal scale : {1.25, 1.5, 2.0}) {
            const QPixmap deferredPixmap = deferred.pixmap(QSize(16, 16), scale);
            const QPixmap directPixmap = direct.pixmap(QSize(16, 16), scale);
            EXPECT_EQ(deferredPixmap.toImage(), directPixmap.toImage()) << scale;
            EXPECT_EQ(deferredPixmap.devicePixelRatio(), directPixmap.devicePixelRatio()) << scale;
        }
    }
}

TEST(ApplicationStyle, ReadsAStandardIconOnceWhenFirstDrawnAndNotWhenAskedFor)
{
    CountedApplicationStyle counted;
    const QIcon icon = counted.style.standardIcon(QStyle::SP_MessageBoxWarning);
    const QIcon copy = icon; // shares the one reading
    EXPECT_EQ(counted.base->asked, 0);

    EXPECT_FALSE(imageOf(icon, 32).isNull());
    EXPECT_FALSE(imageOf(copy, 16).isNull());
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(counted.base->asked, 1);
}

// The option lives no longer than the call, so the icon is read in the call
// and is the one the option asks for: Qt 6.4's Fusion reads a right-to-left
// back arrow once, 6.8's asks itself for the forward arrow as well.
TEST(ApplicationStyle, AnIconAskedForWithAnOptionIsReadAtOnce)
{
    CountedApplicationStyle counted;
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOption option;
    option.direction = Qt::RightToLeft;
    const QIcon icon = counted.style.standardIcon(QStyle::SP_ArrowBack, &option);
    EXPECT_GE(counted.base->asked, 1);
    const int askedInTheCall = counted.base->asked;
    EXPECT_EQ(imageOf(icon, 16), imageOf(fusion->standardIcon(QStyle::SP_ArrowBack, &option), 16));
    EXPECT_EQ(counted.base->asked, askedInTheCall);
}

TEST(ApplicationStyle, AnIconChangedBeforeItIsDrawnKeepsTheChange)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const ApplicationStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    QIcon deferred = style.standardIcon(QStyle::SP_FileIcon);
    QIcon direct = fusion->standardIcon(QStyle::SP_FileIcon);
    QPixmap red(64, 64);
    red.fill(Qt::red);
    deferred.addPixmap(red);
    direct.addPixmap(red);
    EXPECT_TRUE(deferred.availableSizes().contains(QSize(64, 64)));
    EXPECT_EQ(deferred.availableSizes(), direct.availableSizes());
    EXPECT_EQ(imageOf(deferred, 64), imageOf(direct, 64));
}

TEST(ApplicationStyle, NamesTheStyleThatDrawsBeneathIt)
{
    const ApplicationStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    EXPECT_EQ(drawingStyleName(style), QStringLiteral("fusion"));
    EXPECT_EQ(drawingStyleName(*QApplication::style()), drawingStyleName(*QApplication::style()).toLower());
    EXPECT_FALSE(drawingStyleName(*QApplication::style()).isEmpty());
}

// The window as the program starts it, under a counted application style:
// until its first frame is on the screen it reads no standard icon. The
// menu bar's overflow button asks for one, and that button never shows.
TEST(ApplicationStyleWindow, ReadsNoStandardIconUntilItsFirstFrameIsPainted)
{
    auto* counted = new CountingStyle;
    QApplication::setStyle(new ApplicationStyle(counted));
    {
        testing::FakeDesktopServices desktopServices;
        const auto form = Form1::start(desktopServices);
        MainWindow window(*form);
        window.showCentred();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.grab();
        EXPECT_EQ(counted->asked, 0);
    }
    installApplicationStyle(); // the other tests' style again
}

} // namespace
} // namespace tintora::ui

#include "application_style_test.moc"

#include "ui/icon/program_icon.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>

namespace tintora::testing {
namespace {
#include "ui/icon/tintora_icon.xpm"

TEST(ProgramIcon, LightGreyDiscWithARedGreenAndBlueDotAndTransparentCorners)
{
    const QImage icon = ui::programIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(31, 31)), 0);
    EXPECT_EQ(QColor(icon.pixel(15, 1)), QColor(Qt::black)); // outline
    EXPECT_EQ(QColor(icon.pixel(4, 14)), QColor(192, 192, 192));
    EXPECT_EQ(QColor(icon.pixel(15, 7)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(icon.pixel(9, 18)), QColor(0, 255, 0));
    EXPECT_EQ(QColor(icon.pixel(21, 18)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(icon.pixel(15, 12)), QColor(128, 0, 0)); // the red dot's darker lower rim
    EXPECT_EQ(QColor(icon.pixel(9, 23)), QColor(0, 128, 0));
    EXPECT_EQ(QColor(icon.pixel(21, 23)), QColor(0, 0, 128));
}

// The window's icon is read from the drawing while the program is compiled;
// Qt's own XPM reader, which the icon files are written with, reads every
// pixel the same.
TEST(ProgramIcon, EveryPixelAsQtReadsTheDrawing)
{
    const QImage window = ui::programIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage drawing = QImage(tintora_icon_xpm).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(window.size(), drawing.size());
    for (int y = 0; y < drawing.height(); ++y) {
        for (int x = 0; x < drawing.width(); ++x) {
            EXPECT_EQ(window.pixel(x, y), drawing.pixel(x, y)) << x << ", " << y;
        }
    }
}

} // namespace
} // namespace tintora::testing

/*
 * Checks the window against fixed numbers: where each control stands, how captions and text boxes
 * look, which controls show at the start, and how Tab moves among them. Each test gets its window
 * and form from the shared fixture and finds widgets through the form's member pointers. The
 * tables hold literal values instead of reading the layout's data, so an unintended change there
 * shows up here. The focus tests send real key presses and translate the focused widget back into
 * a control name.
 */
#include "tintora_testing/window_fixture.h"
#include "ui/layout.h"
#include "ui/widgets/text_box_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>

namespace tintora::testing {
namespace {

using WindowLayout = WindowTest;

TEST_F(WindowLayout, EveryControlStandsOnItsPixels)
{
    struct Case {
        ui::ControlMember name;
        // Relative to the client area, not to the window, so the menu bar's height plays no part.
        QRect pixels; // left, top, width, height
    };
    const Case cases[] = {
        {&Form1::VScroll4, {320, 32, 17, 153}}, {&Form1::Command1, {288, 0, 89, 25}},   {&Form1::Picture2, {384, 8, 190, 190}},
        {&Form1::VScroll3, {256, 24, 17, 161}}, {&Form1::VScroll2, {216, 24, 17, 161}}, {&Form1::VScroll1, {176, 24, 17, 161}},
        {&Form1::Text6, {248, 192, 33, 19}},    {&Form1::Text5, {208, 192, 33, 19}},    {&Form1::Text4, {168, 192, 33, 19}},
        {&Form1::Text3, {248, 0, 33, 19}},      {&Form1::Text2, {208, 0, 33, 19}},      {&Form1::Text1, {168, 0, 33, 19}},
        {&Form1::Picture1, {8, 16, 153, 177}},  {&Form1::Label4, {344, 96, 33, 17}},    {&Form1::Label3, {408, 200, 145, 17}},
        {&Form1::Label2, {112, 192, 49, 17}},   {&Form1::Label1, {112, 0, 49, 17}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(control(c.name), nullptr) << c.name;
        EXPECT_EQ(control(c.name)->geometry(), c.pixels) << c.name;
        EXPECT_EQ(control(c.name)->parentWidget(), window.clientArea()) << c.name;
    }
    // QRect counts the last pixel as its right edge: 344 + 33 - 1 and 288 + 89 - 1 are both 376.
    EXPECT_EQ(control(&Form1::Label4)->geometry().right(), control(&Form1::Command1)->geometry().right());
    for (const ui::ControlMember bar : Controls{&Form1::VScroll1, &Form1::VScroll2, &Form1::VScroll3, &Form1::VScroll4}) {
        // The bars start at different heights but end on the same row: 24 + 161 - 1 and 32 + 153 -
        // 1 both give 184.
        EXPECT_EQ(control(bar)->geometry().bottom(), 184) << bar;
    }
}

TEST_F(WindowLayout, ClientAreaIsFixedBelowTheMenuBar)
{
    EXPECT_EQ(window.clientArea()->size(), QSize(582, 220));
    EXPECT_EQ(window.clientArea()->geometry().top(), window.menuBar()->geometry().bottom() + 1);
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.size().width(), 582);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tintora 2000"));
    EXPECT_FALSE(window.windowIcon().pixmap(32, 32).isNull());
}

// A size the window system asks for (a compositor's configure, a window
// manager's resize) leaves the fixed window as it was.
TEST_F(WindowLayout, AResizeFromTheWindowSystemLeavesTheWindowItsFixedSize)
{
    const QSize fixed = window.size();
    // Resizes the native window handle and not the widget, whose own size limits would stop the
    // request before it took effect.
    window.windowHandle()->resize(700, 400);
    // The resize and any correction of it arrive as events, so they must be processed before the
    // sizes are compared.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.size(), fixed);
    EXPECT_EQ(window.windowHandle()->size(), fixed);
    EXPECT_EQ(window.clientArea()->size(), QSize(582, 220));
}

TEST_F(WindowLayout, LabelsLieBeneathThePreviewBox)
{
    QWidget* client = window.clientArea();
    // childAt returns the topmost child. Label1 covers rows 0 to 16 and Picture1 rows 16 to 192,
    // so they share row 16, and Picture1 must win there. It shares row 192 with Label2 in the same
    // way. The points one row further out hit the labels alone.
    EXPECT_EQ(client->childAt(150, 16), control(&Form1::Picture1)); // Label1's last row
    EXPECT_EQ(client->childAt(150, 192), control(&Form1::Picture1)); // Label2's first row
    EXPECT_EQ(client->childAt(150, 15), control(&Form1::Label1));
    EXPECT_EQ(client->childAt(150, 193), control(&Form1::Label2));
}

TEST_F(WindowLayout, TextBoxesAreTintedCentredAndInTheSmallFont)
{
    struct Case {
        ui::ControlMember name;
        QColor tint;
    };
    const QColor lightRed(255, 128, 128);
    const QColor lightGreen(128, 255, 128);
    const QColor lightBlue(128, 128, 255);
    const Case cases[] = {{&Form1::Text1, lightRed},   {&Form1::Text2, lightGreen}, {&Form1::Text3, lightBlue},
                          {&Form1::Text4, lightRed},   {&Form1::Text5, lightGreen}, {&Form1::Text6, lightBlue}};
    for (const Case& c : cases) {
        const QLineEdit* edit = control<ui::TextBoxWidget>(c.name)->lineEdit();
        EXPECT_EQ(edit->palette().color(QPalette::Base), c.tint) << c.name;
        EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << c.name;
        EXPECT_DOUBLE_EQ(edit->font().pointSizeF(), 8.25) << c.name;
        EXPECT_FALSE(edit->font().bold()) << c.name;
        EXPECT_EQ(edit->text(), QStringLiteral("00")) << c.name;
        // QLineEdit stops at 32767 characters by default, so this passes only if the limit has
        // been raised.
        EXPECT_GT(edit->maxLength(), 1'000'000) << c.name;
    }
}

TEST_F(WindowLayout, CaptionsUseTheBoldWindowFontAndTheirAlignment)
{
    struct Case {
        ui::ControlMember name;
        QString text;
        Qt::Alignment horizontal;
    };
    const Case cases[] = {
        {&Form1::Label1, "RGB", Qt::AlignRight}, {&Form1::Label2, "HEX", Qt::AlignRight}, {&Form1::Label3, "Color #0", Qt::AlignLeft}};
    for (const Case& c : cases) {
        const auto* label = control<QLabel>(c.name);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, c.horizontal) << c.name;
        EXPECT_TRUE(label->font().bold()) << c.name;
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 9.75) << c.name;
    }
    EXPECT_TRUE(control<QPushButton>(&Form1::Command1)->font().bold());
    EXPECT_EQ(control<QPushButton>(&Form1::Command1)->text(), QStringLiteral("Brightness"));
}

TEST_F(WindowLayout, FirstPictureShowsBlackAndNoBrightnessControls)
{
    EXPECT_FALSE(control(&Form1::VScroll4)->isVisible());
    EXPECT_FALSE(control(&Form1::Label4)->isVisible());
    for (const ui::ControlMember bar : Controls{&Form1::VScroll1, &Form1::VScroll2, &Form1::VScroll3}) {
        EXPECT_TRUE(control(bar)->isVisible()) << bar;
        EXPECT_EQ(control<QScrollBar>(bar)->value(), 0) << bar;
        EXPECT_EQ(control<QScrollBar>(bar)->minimum(), 0) << bar;
        EXPECT_EQ(control<QScrollBar>(bar)->maximum(), 255) << bar;
        EXPECT_EQ(control<QScrollBar>(bar)->pageStep(), 10) << bar;
    }
    // The brightness bar is still hidden, but its range and page step must already be set before
    // the mode is first entered.
    EXPECT_EQ(control<QScrollBar>(&Form1::VScroll4)->minimum(), -255);
    EXPECT_EQ(control<QScrollBar>(&Form1::VScroll4)->pageStep(), 20);
    // Renders the widget into an image. The centre pixel is used because it lies clear of any
    // frame at the edge.
    const QImage preview = control(&Form1::Picture1)->grab().toImage();
    EXPECT_EQ(QColor(preview.pixel(preview.width() / 2, preview.height() / 2)), QColor(Qt::black));
}

std::string_view nameOfFocus(const ui::MainWindow& window)
{
    QWidget* focus = QApplication::focusWidget();
    for (const ui::ControlMember control : ui::kTabOrder) {
        QWidget* widget = window.control(control);
        // A text box hands its focus to the line edit inside it, so the focused widget is then the
        // control's focus proxy and not the control itself.
        if (widget == focus || widget->focusProxy() == focus) {
            return ui::layoutOf(control).name;
        }
    }
    return "(another widget)";
}

TEST_F(WindowLayout, FocusStartsOnThePreviewAndTabPassesOverHiddenControls)
{
    EXPECT_EQ(nameOfFocus(window), "Picture1");
    std::vector<std::string_view> visited;
    // Twelve presses make one full round and end on Picture1, where the focus began. Each key goes
    // to whichever widget has the focus at that moment. VScroll4 is hidden and must not appear.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(nameOfFocus(window));
    }
    const std::vector<std::string_view> expected = {"Text1",    "Text2",    "Text3",    "Text4",
                                                    "Text5",    "Text6",    "VScroll1", "VScroll2",
                                                    "VScroll3", "Picture2", "Command1", "Picture1"};
    EXPECT_EQ(visited, expected);
}

TEST_F(WindowLayout, InBrightnessModeTabReachesTheBrightnessBarAndSkipsTheChannelBars)
{
    form->Command1.userClick();
    control(&Form1::Command1)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(nameOfFocus(window), "VScroll4");
    // With the channel bars visible, the stop after Text6 is VScroll1. Now all three are hidden
    // and Tab must go on to Picture2. VScroll4 does not take their place in the order: it comes
    // after Command1.
    control(&Form1::Text6)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(nameOfFocus(window), "Picture2");
}

} // namespace
} // namespace tintora::testing

/*
 * Drives the palette picture with mouse events and checks which colour reaches the form's scroll
 * bars, text boxes, label and preview. The fixture's helpers take positions in the inner area, 186
 * pixels square from 0 to 185, and add the edge before sending the event. A press picks anywhere
 * in that area, a drag only from 1 to 184 and with the left button alone. Further tests compare
 * the painted palette with the form's own pixels and check the cursor.
 */
#include "tintora_testing/window_fixture.h"
#include "ui/widgets/text_box_widget.h"

#include <QLabel>
#include <QLineEdit>

namespace tintora::testing {
namespace {

constexpr int kEdge = kPictureBoxEdge;

class PaletteBoxOnScreen : public WindowTest {
protected:
    QWidget* palette() const { return control(&Form1::Picture2); }

    // Positions in pixels of the palette's inner area; fractions stand for
    // the device pixels of a scaled screen.
    void press(QPointF inner, Qt::MouseButton button = Qt::LeftButton)
    {
        sendMouse(palette(), QEvent::MouseButtonPress, inner + QPointF(kEdge, kEdge), button, button);
        // On release the button goes along as the one that changed, while the held buttons are
        // empty again.
        sendMouse(palette(), QEvent::MouseButtonRelease, inner + QPointF(kEdge, kEdge), button, Qt::NoButton);
    }
    void drag(QPointF inner, Qt::MouseButtons buttons = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        // A move is caused by no button, so the held ones travel only in the buttons argument,
        // which is what decides whether it is a drag.
        sendMouse(palette(), QEvent::MouseMove, inner + QPointF(kEdge, kEdge), Qt::NoButton, buttons, modifiers);
    }
    // Reads the form's own picture, so expected colours need not be written out by hand.
    Channels pixelAt(int x, int y) const { return splitColour(form->Picture2.point(float(x), float(y))); }
};

TEST_F(PaletteBoxOnScreen, PressAtTheTopLeftMakesThePreviewRed)
{
    clickInWindow(palette(), QPoint(kEdge, kEdge));
    EXPECT_EQ(barsOf(*form), (Channels{255, 0, 0}));
    EXPECT_EQ(control<ui::TextBoxWidget>(&Form1::Text4)->lineEdit()->text(), QStringLiteral("FF"));
    EXPECT_EQ(control<ui::TextBoxWidget>(&Form1::Text1)->lineEdit()->text(), QStringLiteral("255"));
    EXPECT_EQ(control<QLabel>(&Form1::Label3)->text(), QStringLiteral("Color #255"));
    const QImage preview = control(&Form1::Picture1)->grab().toImage();
    EXPECT_EQ(QColor(preview.pixel(preview.width() / 2, preview.height() / 2)), QColor(255, 0, 0));
}

TEST_F(PaletteBoxOnScreen, PressWithAnyButtonPicksTheColourUnderThePointer)
{
    struct Case {
        QPointF inner;
        Channels expected;
    };
    // The column at 180 runs through the greys, from 255 at the top through 127 at row 93 to 0 at
    // row 185.
    const Case cases[] = {
        {{0, 0}, {255, 0, 0}},       {{116, 0}, {0, 0, 255}},          {{175, 50}, {0, 0, 0}},
        {{180, 0}, {255, 255, 255}}, {{180, 93}, {127, 127, 127}},     {{185, 185}, {0, 0, 0}},
    };
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        for (const Case& c : cases) {
            // No case expects 9, 9, 9, so a press that picks nothing cannot pass on the colour
            // left by the one before.
            setBars(*form, 9, 9, 9);
            press(c.inner, button);
            EXPECT_EQ(barsOf(*form), c.expected) << c.inner.x() << ", " << c.inner.y() << " button " << button;
        }
    }
}

TEST_F(PaletteBoxOnScreen, PressOnTheEdgePicksNothing)
{
    // One point beyond each side of the inner area, whose last pixel is 185; the bars must stay at
    // their initial 0.
    for (const QPointF onEdge : {QPointF(-1, 50), QPointF(50, -2), QPointF(186, 50), QPointF(50, 187)}) {
        press(onEdge);
        EXPECT_EQ(barsOf(*form), (Channels{0, 0, 0})) << onEdge.x() << ", " << onEdge.y();
    }
}

TEST_F(PaletteBoxOnScreen, LeftDragPicksInsideTheOutermostPixelsOnly)
{
    struct Case {
        QPointF inner;
        bool picks;
    };
    const Case cases[] = {
        {{1, 1}, true},     {{184, 184}, true}, {{0, 50}, false},  {{185, 50}, false},
        {{50, 0}, false},   {{50, 185}, false}, {{-3, 50}, false}, {{300, 50}, false},
    };
    for (const Case& c : cases) {
        // 9 serves as a mark: the bar leaves it only if the drag picks, since the pixels picked
        // here have other red values.
        form->VScroll1.setValue(9);
        drag(c.inner);
        EXPECT_EQ(form->VScroll1.value() != 9, c.picks) << c.inner.x() << ", " << c.inner.y();
    }
}

TEST_F(PaletteBoxOnScreen, DragNeedsTheLeftButtonAloneWhateverTheModifiers)
{
    drag({58, 1}, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(barsOf(*form), (Channels{0, 255, 0}));
    for (const Qt::MouseButtons buttons : {Qt::MouseButtons(Qt::LeftButton | Qt::RightButton),
                                           Qt::MouseButtons(Qt::LeftButton | Qt::MiddleButton),
                                           Qt::MouseButtons(Qt::RightButton), Qt::MouseButtons(Qt::NoButton)}) {
        // This spot is blue, so bars that still show the green picked above prove that the move
        // was ignored.
        drag({116, 1}, buttons);
        EXPECT_EQ(barsOf(*form), (Channels{0, 255, 0})) << buttons.toInt();
    }
}

// On a scaled screen the second device pixel of a palette pixel arrives half
// a pixel in; it must pick the pixel it belongs to, and the edge limits of a
// drag keep their meaning.
TEST_F(PaletteBoxOnScreen, EveryDevicePixelOfAPalettePixelPicksThatPixel)
{
    // The fraction must be dropped: rounding 1.5 to the nearest pixel would pick 2 instead of 1.
    press({1.5, 0.5});
    EXPECT_EQ(barsOf(*form), pixelAt(1, 0));
    press({2.5, 0.5});
    EXPECT_EQ(barsOf(*form), pixelAt(2, 0));
    press({174.5, 6.5});
    EXPECT_EQ(barsOf(*form), pixelAt(174, 6));

    form->VScroll1.setValue(9);
    // These three fall in the outermost pixels 0 and 185, where a drag picks nothing, whereas
    // 184.5 below belongs to 184 and still picks.
    drag({0.5, 50});
    drag({185.5, 50});
    drag({50, 185.5});
    EXPECT_EQ(form->VScroll1.value(), 9);
    drag({184.5, 5.5});
    EXPECT_EQ(barsOf(*form), pixelAt(184, 5));
}

TEST_F(PaletteBoxOnScreen, PaletteFillsTheInnerAreaPixelForPixelWithoutSmoothing)
{
    const QPixmap grabbed = palette()->grab();
    const QImage shown = grabbed.toImage();
    const int scale = qRound(grabbed.devicePixelRatio());
    // The inner 186 pixels and an edge of 2 on both sides make 190. Another width, as under a
    // fractional scale, stops the test before it reads at wrong positions.
    ASSERT_EQ(shown.width(), 190 * scale);
    int mismatches = 0;
    for (int y = 0; y < 186; ++y) {
        for (int x = 0; x < 186; ++x) {
            const auto packed = static_cast<uint32_t>(form->Picture2.point(float(x), float(y)));
            const QRgb expected = qRgb(redOf(packed), greenOf(packed), blueOf(packed));
            // At scale 2 a palette pixel covers a block of 2 by 2 device pixels, and all four must
            // have its exact colour; smoothing would blend neighbours.
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    const QRgb got = shown.pixel((kEdge + x) * scale + dx, (kEdge + y) * scale + dy);
                    // The mask leaves alpha out. The count rises only where the colours differ,
                    // and only the first five differences are reported singly, so a wholly wrong
                    // picture does not flood the output.
                    if ((got & 0xFFFFFF) != (expected & 0xFFFFFF) && ++mismatches <= 5) {
                        ADD_FAILURE() << "pixel " << x << ", " << y << " device offset " << dx << ", " << dy;
                    }
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(PaletteBoxOnScreen, ShowsACrosshairCursor)
{
    EXPECT_EQ(palette()->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(control(&Form1::Picture1)->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
} // namespace tintora::testing

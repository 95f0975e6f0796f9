/*
 * Checks the binding between a model ScrollBar and a QScrollBar in both directions. Mouse and key
 * events sent to the widget must reach the model as Change or Scroll, and values set on the model
 * must show on the widget without coming back as input. BoundBar records the model's events in
 * order, a separate test tries both ends of two ranges with fresh bars, and WindowBars repeats the
 * essentials in the program's window, where the text boxes must follow. Clicks are aimed through
 * the style, at the place where each part is drawn.
 */
#include "tintora_testing/scroll_bar_parts.h"
#include "tintora_testing/window_fixture.h"
#include "ui/binding/control_bindings.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace tintora::testing {
namespace {

// A bar of the model with handlers that record which event ran and the value
// it found, bound to a real scroll bar on screen.
class BoundBar : public ::testing::Test {
protected:
    BoundBar()
    {
        host.resize(40, 200);
        widget = new QScrollBar(Qt::Vertical, &host);
        // setStyle leaves ownership with the caller, so windowStyle has to outlive the widget.
        widget->setStyle(windowStyle.get());
        widget->setGeometry(0, 0, 17, 161);
        widget->setFocusPolicy(Qt::StrongFocus);
        ui::bindScrollBar(model, *widget);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    // The style the window draws its bars in, whatever the desktop's style.
    std::unique_ptr<QStyle> windowStyle{QStyleFactory::create(QStringLiteral("Fusion"))};
    std::vector<std::string> events;
    // The handlers read the value from the model when they run, so an entry such as "change 11"
    // also shows that the value was stored before the event was raised.
    ScrollBar model{BarRange{0, 255}, 10, [this] { events.push_back("change " + std::to_string(model.value())); },
                    [this] { events.push_back("scroll " + std::to_string(model.value())); }};
    // Declared after the style and the model, so it is destroyed first and takes its child bar
    // with it while both still exist.
    QWidget host;
    QScrollBar* widget = nullptr;
};

TEST_F(BoundBar, MinimumStandsAtTheTopAndTheStepsAreTheModelsAndQtsDefault)
{
    EXPECT_FALSE(widget->invertedAppearance());
    EXPECT_EQ(widget->pageStep(), 10);
    EXPECT_EQ(widget->singleStep(), 1);
    // At the minimum the thumb lies above the track part that raises the value.
    EXPECT_LT(centreOf(*widget, QStyle::SC_ScrollBarSlider).y(), centreOf(*widget, QStyle::SC_ScrollBarAddPage).y());
}

TEST_F(BoundBar, ArrowAndTrackClicksRaiseChangeWithTheNewValue)
{
    // Each position is worked out just before its click, because the thumb and the track move with
    // the value. The values go from 0 by 1 to 1, by 10 to 11, and back by 1 to 10.
    QTest::mouseClick(widget, Qt::LeftButton, {}, centreOf(*widget, QStyle::SC_ScrollBarAddLine));
    QTest::mouseClick(widget, Qt::LeftButton, {}, centreOf(*widget, QStyle::SC_ScrollBarAddPage));
    QTest::mouseClick(widget, Qt::LeftButton, {}, centreOf(*widget, QStyle::SC_ScrollBarSubLine));
    EXPECT_EQ(events, (std::vector<std::string>{"change 1", "change 11", "change 10"}));
}

TEST_F(BoundBar, ArrowAndPageKeysOnTheFocusedBarMoveBySmallAndLargeSteps)
{
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Down);
    QTest::keyClick(widget, Qt::Key_PageDown);
    QTest::keyClick(widget, Qt::Key_Up);
    QTest::keyClick(widget, Qt::Key_PageUp);
    EXPECT_EQ(events, (std::vector<std::string>{"change 1", "change 11", "change 10", "change 0"}));
}

// Every click and key on a shown bar is the user acting on it, so each raises
// exactly one Change, also where the value cannot move past an end.
TEST(BarAtAnEndOfItsRange, EveryClickAndKeyRaisesExactlyOneChange)
{
    struct Input {
        std::string_view name;
        std::function<void(QScrollBar&)> act;
    };
    // The returned function looks up the position only when it runs, since the bar it acts on is
    // created later, in the loop.
    const auto click = [](QStyle::SubControl part) {
        return [part](QScrollBar& bar) { QTest::mouseClick(&bar, Qt::LeftButton, {}, centreOf(bar, part)); };
    };
    const auto key = [](Qt::Key pressed) { return [pressed](QScrollBar& bar) { QTest::keyClick(&bar, pressed); }; };
    const std::vector<Input> inputs = {
        {"top arrow", click(QStyle::SC_ScrollBarSubLine)},
        {"bottom arrow", click(QStyle::SC_ScrollBarAddLine)},
        {"track above the thumb", click(QStyle::SC_ScrollBarSubPage)},
        {"track below the thumb", click(QStyle::SC_ScrollBarAddPage)},
        {"Up", key(Qt::Key_Up)},
        {"Down", key(Qt::Key_Down)},
        {"Page Up", key(Qt::Key_PageUp)},
        {"Page Down", key(Qt::Key_PageDown)},
    };
    struct Bar {
        BarRange range;
        int16_t largeStep;
    };
    // The second range has a negative minimum, so an end is not always 0 or 255.
    for (const Bar& kind : {Bar{{0, 255}, 10}, Bar{{-255, 255}, 20}}) {
        for (const int16_t end : {kind.range.minimum, kind.range.maximum}) {
            for (const Input& input : inputs) {
                int changes = 0;
                int scrolls = 0;
                ScrollBar model(kind.range, kind.largeStep, [&changes] { ++changes; }, [&scrolls] { ++scrolls; });
                model.setValue(end);
                // Setting the end value can raise a Change of its own, which must not count as the
                // input's.
                changes = 0;
                // Declared before the host, so that the bar is destroyed before the style it uses.
                const std::unique_ptr<QStyle> windowStyle(QStyleFactory::create(QStringLiteral("Fusion")));
                QWidget host;
                host.resize(40, 200);
                auto* widget = new QScrollBar(Qt::Vertical, &host);
                widget->setStyle(windowStyle.get());
                widget->setGeometry(0, 0, 17, 161);
                ui::bindScrollBar(model, *widget);
                host.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
                // Only the result for the two track inputs matters; other names fall to the lower
                // part and ignore it.
                const bool partShown = !rectOf(*widget, input.name.starts_with("track above")
                                                            ? QStyle::SC_ScrollBarSubPage
                                                            : QStyle::SC_ScrollBarAddPage)
                                            .isEmpty();
                if (input.name.starts_with("track") && !partShown) {
                    continue; // no track on that side of a thumb at the end
                }

                input.act(*widget);
                // Holds for inputs that push against the end, where the value stays, and for those
                // that lead away from it.
                EXPECT_EQ(changes, 1) << "range " << kind.range.minimum << ".." << kind.range.maximum << " at "
                                      << end << ", " << input.name;
                EXPECT_EQ(scrolls, 0) << input.name;
                EXPECT_EQ(widget->value(), model.value()) << input.name;
            }
        }
    }
}

TEST_F(BoundBar, ThumbDragRaisesScrollForEachStepAndChangeOnRelease)
{
    const QPoint thumb = centreOf(*widget, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(widget, Qt::LeftButton, {}, thumb);
    // The moves are built by hand so that they carry the held left button, without which the bar
    // would not follow them as a drag.
    for (const int down : {10, 20}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(thumb + QPoint(0, down)), QPointF(widget->mapTo(&host, thumb + QPoint(0, down))),
                         QPointF(widget->mapToGlobal(thumb + QPoint(0, down))), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(widget, &move);
    }
    QTest::mouseRelease(widget, Qt::LeftButton, {}, thumb + QPoint(0, 20));
    // At least two events for the drag and its release come last, after an earlier Scroll.
    ASSERT_GE(events.size(), 3U);
    const int last = model.value();
    EXPECT_GT(last, 0);
    EXPECT_EQ(events.front().rfind("scroll ", 0), 0U);
    // The release adds a Change at the value the last Scroll already reached, so it moves nothing
    // further.
    EXPECT_EQ(events[events.size() - 2], "scroll " + std::to_string(last));
    EXPECT_EQ(events.back(), "change " + std::to_string(last));
    EXPECT_EQ(widget->value(), last);
}

TEST_F(BoundBar, ModelsOwnSettingShowsAtOnceAndIsNotEchoedAsUserInput)
{
    model.setValue(77);
    EXPECT_EQ(widget->value(), 77);
    // A single entry shows that the widget's own change of value did not return to the model as a
    // second Change.
    EXPECT_EQ(events, std::vector<std::string>{"change 77"});
    model.setVisible(false);
    EXPECT_TRUE(widget->isHidden());
    // A hidden bar has to keep following the model, or it would show an old value when it appears
    // again.
    model.setValue(78);
    EXPECT_EQ(widget->value(), 78);
    EXPECT_EQ(events, (std::vector<std::string>{"change 77", "change 78"}));
}

using WindowBars = WindowTest;

TEST_F(WindowBars, DraggingAChannelThumbDownRaisesTheChannel)
{
    auto* bar = control<QScrollBar>(&Form1::VScroll2);
    const QPoint thumb = centreOf(*bar, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    const QPoint lower = thumb + QPoint(0, 40);
    QMouseEvent move(QEvent::MouseMove, QPointF(lower), QPointF(bar->mapTo(&window, lower)),
                     QPointF(bar->mapToGlobal(lower)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, lower);
    EXPECT_GT(form->VScroll2.value(), 0);
    EXPECT_EQ(bar->value(), form->VScroll2.value());
    // The channel step pads numbers below 10 with a zero, so this comparison with the bare number
    // also relies on the drag reaching at least 10.
    EXPECT_EQ(form->Text2.text(), decimalText(form->VScroll2.value()));
}

TEST_F(WindowBars, AClickOnTheTopArrowOfARedBarAtZeroRunsTheChannelStep)
{
    // Keys go to the focus proxy, the widget that takes the typing for this control. Select all
    // first makes the 7 replace the old text.
    auto* box = control(&Form1::Text1)->focusProxy();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("7"));
    ASSERT_EQ(form->Text1.text(), u"7");
    // Puts a short text into another channel's box, to show that a step of the red bar refreshes
    // more than its own boxes.
    form->Text5.setText(u"x");

    auto* red = control<QScrollBar>(&Form1::VScroll1);
    // The bar already stands at its minimum, so the value cannot change; only a Change raised by
    // the click itself can rewrite the boxes.
    clickInWindow(red, centreOf(*red, QStyle::SC_ScrollBarSubLine));
    EXPECT_EQ(form->VScroll1.value(), 0);
    EXPECT_EQ(form->Text1.text(), u"00"); // typed text gives way to the channel step
    EXPECT_EQ(form->Text5.text(), u"0x"); // and the refresh pads every short box
}

} // namespace
} // namespace tintora::testing

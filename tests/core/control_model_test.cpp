/*
 * Pins down the rules of ScrollBar and PictureBox on their own, without a form. A value set by the
 * program runs the change handler only if it is new, whereas user input runs it even for the held
 * value but is ignored on a hidden bar. A picture box answers pixel reads and filters mouse
 * presses by its inner area, which need not match the size of its picture.
 */
#include "core/picture_box.h"
#include "core/scroll_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tintora {
namespace {

// A bar whose handlers record the value they find when they run.
struct RecordedBar {
    // Both lists are declared before the bar, so they exist before its handlers can run and
    // outlive it. The handlers hold this object's address, so it must stay where it was built.
    std::vector<int16_t> changes;
    std::vector<int16_t> scrolls;
    ScrollBar bar{BarRange{0, 255}, 10, [this] { changes.push_back(bar.value()); },
                  [this] { scrolls.push_back(bar.value()); }};
};

TEST(ScrollBarRules, NewValueRunsChangeOnceInsideTheSetterReadingTheNewValue)
{
    RecordedBar recorded;
    recorded.bar.setValue(42);
    EXPECT_EQ(recorded.changes, std::vector<int16_t>{42});
    EXPECT_TRUE(recorded.scrolls.empty());
}

// The bar starts at 0, so even the first call sets a held value; of the three calls just the first
// 7 is recorded.
TEST(ScrollBarRules, SettingTheHeldValueRunsNothing)
{
    RecordedBar recorded;
    recorded.bar.setValue(0);
    recorded.bar.setValue(7);
    recorded.bar.setValue(7);
    EXPECT_EQ(recorded.changes, std::vector<int16_t>{7});
}

TEST(ScrollBarRules, HiddenBarRunsChangeForANewValueToo)
{
    RecordedBar recorded;
    recorded.bar.setVisible(false);
    recorded.bar.setValue(200);
    recorded.bar.setValue(200);
    EXPECT_EQ(recorded.changes, std::vector<int16_t>{200});
    EXPECT_FALSE(recorded.bar.visible());
}

// Observers run before the change handler, so if the handler sets further values, the screen has
// already heard of the outer one.
TEST(ScrollBarRules, ScreenHearsOfANewValueBeforeTheNestedChangeRuns)
{
    std::vector<int> order;
    ScrollBar bar{BarRange{0, 255}, 10, [&] { order.push_back(2); }, {}};
    const auto heard1 = bar.observe([&] { order.push_back(1); });
    bar.setValue(3);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(ScrollBarRules, ValueOutsideTheRangeStopsADebugBuildAndIsHeldToTheRangeOtherwise)
{
    RecordedBar recorded;
#ifdef NDEBUG
    recorded.bar.setValue(300);
    EXPECT_EQ(recorded.bar.value(), 255);
    recorded.bar.setValue(-1);
    EXPECT_EQ(recorded.bar.value(), 0);
#else
    // A death test runs its statement in a child process, so the bar here is untouched and the
    // second check starts from the same state.
    EXPECT_DEATH(recorded.bar.setValue(300), "outside its range");
    EXPECT_DEATH(recorded.bar.setValue(-1), "outside its range");
#endif
}

// Scrolling to 12 already stored that value, yet the release at 12 still runs the change handler.
// Scrolls and changes go to separate handlers.
TEST(ScrollBarUserInput, ClickOrReleaseRaisesChangeWithTheValueStoredEvenWhenUnmoved)
{
    RecordedBar recorded;
    recorded.bar.userScroll(5);
    recorded.bar.userScroll(12);
    recorded.bar.userChange(12);
    EXPECT_EQ(recorded.scrolls, (std::vector<int16_t>{5, 12}));
    EXPECT_EQ(recorded.changes, std::vector<int16_t>{12});
}

TEST(ScrollBarUserInput, HiddenBarTakesNoInput)
{
    RecordedBar recorded;
    recorded.bar.setVisible(false);
    recorded.bar.userChange(9);
    recorded.bar.userScroll(9);
    EXPECT_EQ(recorded.bar.value(), 0);
    EXPECT_TRUE(recorded.changes.empty());
    EXPECT_TRUE(recorded.scrolls.empty());
}

// The tens digit gives the row and the units digit the column, both from 1, so a wrong read shows
// which pixel was taken.
palette::Image twoByTwo()
{
    palette::Image image{2, 2, std::vector<uint32_t>(4)};
    image.setPixel(0, 0, 11);
    image.setPixel(1, 0, 12);
    image.setPixel(0, 1, 21);
    image.setPixel(1, 1, 22);
    return image;
}

TEST(PictureBoxPixelRead, ReadsTheShownPixelAndMinusOneOutsideTheInnerArea)
{
    const PictureBox box{InnerArea{2, 2}, 99, twoByTwo()};
    struct Case {
        float x;
        float y;
        PackedColour expected;
    };
    // Coordinates drop their fraction, so 1.9 reads pixel 1, but the bounds apply first: -0.1 is
    // outside instead of becoming 0, and 2.0 is already past a width of 2. NaN counts as outside.
    const Case cases[] = {
        {0.0f, 0.0f, 11}, {1.0f, 0.0f, 12}, {0.0f, 1.0f, 21}, {1.9f, 1.9f, 22}, {0.5f, 1.5f, 21},
        {-0.1f, 0.0f, -1}, {2.0f, 0.0f, -1}, {0.0f, 2.0f, -1}, {-1.0f, -1.0f, -1}, {NAN, 0.0f, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.point(c.x, c.y), c.expected) << "at " << c.x << ", " << c.y;
    }
}

// The inner area decides between a colour and -1, the picture only which colour: column 2 lies
// inside the area but beyond the picture, so the background 99 shows.
TEST(PictureBoxPixelRead, InnerAreaBeyondThePictureShowsTheBackgroundAndAPictureRowBeyondItIsCutOff)
{
    const PictureBox wide{InnerArea{3, 1}, 99, twoByTwo()};
    EXPECT_EQ(wide.point(2.0f, 0.0f), 99);
    EXPECT_EQ(wide.point(0.0f, 1.0f), -1); // the picture's second row is not shown
}

// Without a picture, a point inside the area reads the background.
TEST(PictureBoxBackground, ReadsBackTheColourLastSet)
{
    PictureBox box{InnerArea{4, 4}, 0};
    for (const PackedColour colour : {255, 65280, 16711680, 16777215, 0}) {
        box.setBackColor(colour);
        EXPECT_EQ(box.backColor(), colour);
        EXPECT_EQ(box.point(3.0f, 3.0f), colour);
    }
}

TEST(PictureBoxMouse, PressOutsideTheInnerAreaRaisesNothingWhileMovesAnywhereArrive)
{
    std::vector<float> downs;
    std::vector<float> moves;
    const PictureBox box{InnerArea{2, 2}, 0, twoByTwo(), [&](const MouseEvent& e) { downs.push_back(e.x); },
                         [&](const MouseEvent& e) { moves.push_back(e.x); }};
    // The area covers x from 0 up to but not including 2, so the first and last positions fall
    // outside: their presses are dropped, their moves still delivered.
    for (const float x : {-1.0f, 0.0f, 1.0f, 2.0f}) {
        box.userMouseDown({mouse::kLeftButton, 0, x, 0.0f});
        box.userMouseMove({mouse::kLeftButton, 0, x, 0.0f});
    }
    EXPECT_EQ(downs, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_EQ(moves, (std::vector<float>{-1.0f, 0.0f, 1.0f, 2.0f}));
}

} // namespace
} // namespace tintora

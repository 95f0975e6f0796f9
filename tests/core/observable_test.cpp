/*
 * Sets a label's caption and visibility and counts who is told. A subscription object owns the
 * observer's place: destroying, moving or resetting it decides whether the callback still runs.
 */
#include "core/label.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tintora {
namespace {

TEST(Observers, EveryObserverHearsEachSettingInTheOrderTheySubscribed)
{
    Label label(u"");
    std::string heard;
    const auto first = label.observe([&] { heard += 'a'; });
    const auto second = label.observe([&] { heard += 'b'; });
    // Two settings, each told to a and then b, give abab; telling by observer would give aabb.
    label.setCaption(u"x");
    label.setVisible(false);
    EXPECT_EQ(heard, "abab");
}

TEST(Observers, AnObserverHearsExactlyAsLongAsItHoldsItsSubscription)
{
    Label label(u"");
    int heard = 0;
    // The optional lets the test destroy the subscription object itself at a chosen moment.
    std::optional<Observable::Subscription> subscription = label.observe([&] { ++heard; });
    label.setCaption(u"1");
    Observable::Subscription moved = std::move(*subscription);
    subscription.reset(); // the moved-from one no longer detaches anything
    label.setCaption(u"2");
    moved.reset();
    label.setCaption(u"3");
    // Resetting an already released subscription must do nothing.
    moved.reset();
    EXPECT_EQ(heard, 2);
}

TEST(Observers, ObserversThatLeaveOrJoinWhileBeingToldAreHandledSafely)
{
    Label label(u"");
    std::string heard;
    Observable::Subscription second;
    Observable::Subscription joined;
    bool joinedOnce = false;
    const auto first = label.observe([&] {
        heard += 'a';
        second.reset(); // leaves before its turn in this walk
        // Without this flag the second walk would subscribe again and replace the joined observer.
        if (!joinedOnce) {
            joinedOnce = true;
            joined = label.observe([&] { heard += 'j'; });
        }
    });
    second = label.observe([&] { heard += 'b'; });
    label.setCaption(u"x"); // b has left, j joins and hears only the next one
    label.setCaption(u"y");
    EXPECT_EQ(heard, "aaj");
}

} // namespace
} // namespace tintora

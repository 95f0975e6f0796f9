#include "tintora_testing/window_fixture.h"
#include "ui/accessibility/announcer.h"

#include <QAccessible>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <iterator>
#include <vector>

namespace tintora::testing {
namespace {

struct Heard {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    QAccessibleInterface* source;
    QString announced; // what an announcement event says
};

// What the window's announcer tells assistive technology, caught on its way
// there: the offscreen platform has no accessibility bridge to listen on.
// The window keeps its own announcer; this one watches the same widgets.
// Qt 6.8 sends an announcement event from the window; before 6.8 the
// announcer shows a status line's notice.
class Announcements : public WindowTest {
protected:
    Announcements()
    {
        new ui::Announcer(window, *form, [this](QAccessibleEvent& event) {
            QAccessibleInterface* source = event.accessibleInterface();
            ASSERT_NE(source, nullptr);
            QString announced;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            if (event.type() == QAccessible::Announcement) {
                announced = static_cast<QAccessibleAnnouncementEvent&>(event).message();
            }
#endif
            heard.push_back({event.type(), source->role(), source->text(QAccessible::Name), source, announced});
        });
    }

    static bool isNotice(const Heard& event)
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        return event.type == QAccessible::Announcement;
#else
        return event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification;
#endif
    }

    std::vector<QString> notices() const
    {
        std::vector<QString> spoken;
        for (const Heard& event : heard) {
            if (isNotice(event)) {
                spoken.push_back(event.type == QAccessible::ObjectShow ? event.name : event.announced);
            }
        }
        return spoken;
    }

    // Waits for the n-th notice, then a while longer, so that a notice that
    // should not come has had its chance.
    std::vector<QString> noticesAfterRest(std::size_t count = 1)
    {
        static_cast<void>(QTest::qWaitFor([&] { return notices().size() >= count; }, 5000));
        QTest::qWait(600);
        return notices();
    }

    QString previewWords() const { return control(&Form1::Picture1)->accessibleDescription(); }

    void pressPalette(QPoint inner) { clickInWindow(control(&Form1::Picture2), inner + QPoint(2, 2)); }

    std::vector<Heard> heard;

};

TEST_F(Announcements, APickIsSpokenOnceInThePreviewsWords)
{
    pressPalette({4, 0});
    ASSERT_EQ(barsOf(*form), (Channels{255, 26, 0}));
    EXPECT_EQ(noticesAfterRest(), (std::vector<QString>{"Red 255, green 26, blue 0"}));
    EXPECT_EQ(previewWords(), QStringLiteral("Red 255, green 26, blue 0"));

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // The status line's name changes before the notice shows, so that a
    // reader holding the old name drops it.
    const auto shown = std::find_if(heard.begin(), heard.end(), isNotice);
    ASSERT_NE(shown, heard.begin());
    EXPECT_EQ(std::prev(shown)->type, QAccessible::NameChanged);
    EXPECT_EQ(std::prev(shown)->role, QAccessible::Notification);
#endif

    // A second pick is heard again, with the new colour.
    pressPalette({116, 0});
    EXPECT_EQ(noticesAfterRest(2), (std::vector<QString>{"Red 255, green 26, blue 0", "Red 0, green 0, blue 255"}));
}

TEST_F(Announcements, TheNoticeComesFromTheWindowAndLeavesTheFocusWhereItWas)
{
    pressPalette({4, 0});
    noticesAfterRest();
    const auto shown = std::find_if(heard.begin(), heard.end(), isNotice);
    ASSERT_NE(shown, heard.end());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    EXPECT_EQ(shown->source, QAccessible::queryAccessibleInterface(&window));
#else
    // A status line nobody sees, in the window.
    QAccessibleInterface* notice = shown->source;
    QAccessibleInterface* bar = notice->parent();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::StatusBar);
    EXPECT_EQ(bar->childCount(), 1);
    EXPECT_EQ(bar->child(0), notice);
    EXPECT_EQ(bar->indexOfChild(notice), 0);
    EXPECT_EQ(bar->parent(), QAccessible::queryAccessibleInterface(&window));
    EXPECT_EQ(notice->childCount(), 0);
    EXPECT_FALSE(notice->state().focusable);
    EXPECT_FALSE(notice->state().focused);
    EXPECT_TRUE(notice->rect().isEmpty());
#endif
    EXPECT_EQ(QApplication::focusWidget(), control(&Form1::Picture2));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control(&Form1::Picture2))->state().focused, true);
}

TEST_F(Announcements, ADragIsHeardOnceWhereItStops)
{
    QWidget* palette = control(&Form1::Picture2);
    sendMouse(palette, QEvent::MouseButtonPress, QPointF(2 + 180, 2 + 93), Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 30; ++step) {
        sendMouse(palette, QEvent::MouseMove, QPointF(2 + 180 - 4 * step, 2 + 93 - 3 * step), Qt::NoButton,
                  Qt::LeftButton);
    }
    sendMouse(palette, QEvent::MouseButtonRelease, QPointF(2 + 60, 2 + 3), Qt::LeftButton, Qt::NoButton);
    const std::vector<QString> spoken = noticesAfterRest();
    ASSERT_EQ(spoken.size(), 1U);
    EXPECT_EQ(spoken.front(), previewWords());
}

TEST_F(Announcements, TheModeSwitchIsSpokenWithTheButtonsNewCaptionAndTheSwapOfTheBars)
{
    QTest::mouseClick(control(&Form1::Command1), Qt::LeftButton);
    EXPECT_EQ(noticesAfterRest(),
              (std::vector<QString>{"Done button. The brightness bar replaces the red, green and blue bars."}));
    QTest::mouseClick(control(&Form1::Command1), Qt::LeftButton);
    EXPECT_EQ(noticesAfterRest(2),
              (std::vector<QString>{"Done button. The brightness bar replaces the red, green and blue bars.",
                                    "Brightness button. The red, green and blue bars replace the brightness bar."}));
}

TEST_F(Announcements, ABrightnessStepIsSpokenAsTheNewColourAndABarTheUserMovesIsLeftToTheReader)
{
    auto* red = control<QScrollBar>(&Form1::VScroll1);
    red->setFocus();
    QTest::keyClick(red, Qt::Key_PageDown); // the reader reads the bar's own value
    ASSERT_EQ(barsOf(*form), (Channels{10, 0, 0}));

    QTest::mouseClick(control(&Form1::Command1), Qt::LeftButton);
    auto* brightness = control<QScrollBar>(&Form1::VScroll4);
    brightness->setFocus();
    QTest::keyClick(brightness, Qt::Key_Down); // the first notification after entry is swallowed
    QTest::keyClick(brightness, Qt::Key_Down);
    QTest::keyClick(brightness, Qt::Key_Down);
    ASSERT_EQ(barsOf(*form), (Channels{13, 3, 3}));
    EXPECT_EQ(noticesAfterRest(2),
              (std::vector<QString>{"Done button. The brightness bar replaces the red, green and blue bars.",
                                    "Red 13, green 3, blue 3"}));
}

TEST_F(Announcements, TypingAndCopyingAnnounceNothing)
{
    QWidget* box = control(&Form1::Text1)->focusProxy();
    box->setFocus();
    QTest::keyClicks(box, "12");
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    pressPalette({4, 0}); // a marker: the only notice must be the pick's
    EXPECT_EQ(noticesAfterRest(), (std::vector<QString>{"Red 255, green 26, blue 0"}));
}

} // namespace
} // namespace tintora::testing

#include "tintora_testing/form_fixture.h"
#include "ui/screen_reader/announcer.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace tintora::testing {
namespace {

struct Heard {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    QAccessibleInterface* source;
    QString announced; // what an announcement event says
};

// What an announcer tells assistive technology, caught on its way there:
// the offscreen platform has no accessibility bridge to listen on. The
// announcer hears the model; the window it lives in holds its three channel
// bars, a brightness bar, the brightness button and a widget that holds the
// focus elsewhere. Qt 6.8 sends an announcement event from the window; before
// 6.8 the announcer shows a status line's notice.
class Announcements : public FormTest {
protected:
    Announcements()
    {
        for (QScrollBar*& bar : channelBars) {
            bar = new QScrollBar(Qt::Vertical, &window);
        }
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        elsewhere->setFocus();
        new ui::Announcer(window, *form, {channelBars[0], channelBars[1], channelBars[2]}, *modeButton,
                          [this](QAccessibleEvent& event) {
                              QAccessibleInterface* source = event.accessibleInterface();
                              ASSERT_NE(source, nullptr);
                              QString announced;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
                              if (event.type() == QAccessible::Announcement) {
                                  announced = static_cast<QAccessibleAnnouncementEvent&>(event).message();
                              }
#endif
                              heard.push_back(
                                  {event.type(), source->role(), source->text(QAccessible::Name), source, announced});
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

    // The colour the bars hold, in a reader's words.
    QString barWords() const
    {
        const Channels bars = barsOf(*form);
        return QStringLiteral("Red %1, green %2, blue %3").arg(bars.red).arg(bars.green).arg(bars.blue);
    }

    void pressPalette(QPointF inner) const { form->Picture2.userMouseDown(leftButtonAt(inner)); }

    static MouseEvent leftButtonAt(QPointF inner)
    {
        return {mouse::kLeftButton, 0, static_cast<float>(inner.x()), static_cast<float>(inner.y())};
    }

    QWidget window;
    QWidget* elsewhere = new QPushButton(&window);
    QWidget* modeButton = new QPushButton(&window);
    std::array<QScrollBar*, 3> channelBars{};
    QScrollBar* brightnessBar = new QScrollBar(Qt::Vertical, &window);
    std::vector<Heard> heard;
};

TEST_F(Announcements, APickIsSpokenOnceInThePreviewsWords)
{
    pressPalette({4, 0});
    ASSERT_EQ(barsOf(*form), (Channels{255, 26, 0}));
    EXPECT_EQ(noticesAfterRest(), (std::vector<QString>{"Red 255, green 26, blue 0"}));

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
    EXPECT_EQ(QApplication::focusWidget(), elsewhere);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(elsewhere)->state().focused, true);
}

TEST_F(Announcements, ADragIsHeardOnceWhereItStops)
{
    pressPalette({180, 93});
    for (int step = 1; step <= 30; ++step) {
        form->Picture2.userMouseMove(leftButtonAt({180.0 - 4 * step, 93.0 - 3 * step}));
    }
    const std::vector<QString> spoken = noticesAfterRest();
    ASSERT_EQ(spoken.size(), 1U);
    EXPECT_EQ(spoken.front(), barWords());
}

TEST_F(Announcements, TheModeSwitchIsSpokenWithTheSwapOfTheBarsAndTheCaptionWhereTheReaderDoesNotReadIt)
{
    const QString intoMode = QStringLiteral("The brightness bar replaces the red, green and blue bars.");
    const QString outOfMode = QStringLiteral("The red, green and blue bars replace the brightness bar.");
    const QString withDone = QStringLiteral("Done button. ") + intoMode;
    const QString withBrightness = QStringLiteral("Brightness button. ") + outOfMode;
    // Qt 6.8 sends the button's name change with its new name, which a reader
    // reads itself while the button holds the focus; Qt 6.4's cannot be read.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    const std::vector<QString> onTheButton{intoMode, outOfMode};
#else
    const std::vector<QString> onTheButton{withDone, withBrightness};
#endif
    const struct {
        const char* focus;
        QWidget* focusWidget;
        std::vector<QString> spoken;
    } cases[] = {
        {"elsewhere", elsewhere, {withDone, withBrightness}},
        {"on the button", modeButton, onTheButton},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.focus);
        heard.clear();
        row.focusWidget->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == row.focusWidget; }, 5000));
        form->Command1.userClick();
        EXPECT_EQ(noticesAfterRest(), (std::vector<QString>{row.spoken.front()}));
        form->Command1.userClick();
        EXPECT_EQ(noticesAfterRest(2), row.spoken);
    }
}

TEST_F(Announcements, ABrightnessStepIsSpokenAsTheNewColourAndABarTheUserMovesIsLeftToTheReader)
{
    channelBars[0]->setFocus();
    form->VScroll1.userChange(10); // the reader reads the bar's own value
    ASSERT_EQ(barsOf(*form), (Channels{10, 0, 0}));

    form->Command1.userClick();
    brightnessBar->setFocus();
    form->VScroll4.userChange(1); // the first notification after entry is swallowed
    form->VScroll4.userChange(2);
    form->VScroll4.userChange(3);
    ASSERT_EQ(barsOf(*form), (Channels{13, 3, 3}));
    EXPECT_EQ(noticesAfterRest(2),
              (std::vector<QString>{"Done button. The brightness bar replaces the red, green and blue bars.",
                                    "Red 13, green 3, blue 3"}));
}

TEST_F(Announcements, TypingAndCopyingAnnounceNothing)
{
    form->Text1.userType(u"12");
    form->onCopyHex.userClick();
    ASSERT_EQ(desktopServices.clipboard, Text(u"#000000"));
    pressPalette({4, 0}); // a marker: the only notice must be the pick's
    EXPECT_EQ(noticesAfterRest(), (std::vector<QString>{"Red 255, green 26, blue 0"}));
}

} // namespace
} // namespace tintora::testing

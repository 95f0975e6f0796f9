#include "tintora_testing/window_fixture.h"
#include "ui/binding/model_link.h"

#include <optional>

namespace tintora::testing {
namespace {

TEST(ModelLink, IsTheControlsObserverExactlyAsLongAsItsOwnerLives)
{
    Label label(u"before");
    int shown = 0;
    {
        QObject owner;
        new ui::ModelLink(label, owner, [&shown] { ++shown; });
        label.setCaption(u"while the owner lives");
        EXPECT_EQ(shown, 1);
    }
    label.setCaption(u"after the owner is gone");
    EXPECT_EQ(shown, 1);
}

TEST(WindowBindings, AModelThatOutlivesItsWindowRunsOnWithoutIt)
{
    RecordingDesktopServices desktopServices;
    const auto form = Form1::start(desktopServices);
    {
        ui::MainWindow window(*form);
        window.showCentred();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Every control of the model is set once more; a binding left behind
    // would reach a destroyed widget.
    setBars(*form, 10, 20, 30);
    form->Command1.userClick();
    form->VScroll4.userChange(20); // swallowed: the first notification after entry
    form->VScroll4.userChange(40);
    form->Command1.userClick();
    form->Text1.setText(u"7");
    form->Label3.setCaption(u"Color #1");
    EXPECT_EQ(barsOf(*form), (Channels{50, 60, 70}));
}

} // namespace
} // namespace tintora::testing

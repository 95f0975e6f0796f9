#include "tintora_testing/window_fixture.h"

#include <set>

#include <QPaintEvent>

namespace tintora::testing {
namespace {

// Names the window's controls that receive a paint event, a text box by its
// frame ("Text1") or by its line ("Text1 line").
class PaintRecorder : public QObject {
    Q_OBJECT

public:
    explicit PaintRecorder(QWidget& window)
    {
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            widget->installEventFilter(this);
        }
    }

    std::set<QString> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const QObject* named = watched->objectName().isEmpty() ? watched->parent() : watched;
            if (named && !named->objectName().isEmpty()) {
                painted.insert(named->objectName() + (named == watched ? QString() : QStringLiteral(" line")));
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

class Repaint : public WindowTest {
protected:
    // Picks and waits for the window's next paint, which holds every widget
    // the pick changed: a pick always changes the preview, and Qt paints all
    // of a window's changed widgets in one pass.
    void pickAndPaint(PaintRecorder& recorder, QPoint inner)
    {
        recorder.painted.clear();
        clickInWindow(control(&Form1::Picture2), inner + QPoint(2, 2));
        const bool repainted =
            QTest::qWaitFor([&recorder] { return recorder.painted.contains(QStringLiteral("Picture1")); }, 20000);
        EXPECT_TRUE(repainted) << "the preview was not repainted after the pick";
    }
};

// A pick from red to blue changes four texts, two bars, the preview and the
// colour number; the boxes that paint every pixel of their place repaint
// alone, without the box frames, the palette or the captions they overlap.
TEST_F(Repaint, APickRepaintsWhatItChangedAndNotWhatLiesBehindOrBeside)
{
    PaintRecorder recorder(window);
    pickAndPaint(recorder, {0, 0});   // red, and the palette takes the focus
    pickAndPaint(recorder, {116, 0}); // blue

    for (const char* changed : {"Picture1", "Label3", "Text1 line", "Text3 line", "Text4 line", "Text6 line", "VScroll1",
                                "VScroll3"}) {
        EXPECT_TRUE(recorder.painted.contains(QString::fromLatin1(changed))) << changed;
    }
    for (const char* unchanged : {"Picture2", "Label1", "Label2", "Text1", "Text2", "Text3", "Text4", "Text5", "Text6",
                                  "Text2 line", "Text5 line", "VScroll2"}) {
        EXPECT_FALSE(recorder.painted.contains(QString::fromLatin1(unchanged))) << unchanged;
    }
}

} // namespace
} // namespace tintora::testing

#include "repaint_test.moc"

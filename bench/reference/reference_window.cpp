// A minimal Qt 6 Widgets program of the colour picker's size, to measure the
// picker against: a 582 x 220 window with a menu bar, six line edits, three
// scroll bars, a label, and a box whose click repaints another box's colour.
// The two boxes stand where the picker's palette and preview stand, so one
// probe measures both programs at the same pixels.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

namespace {

class ColourBox : public QFrame {
public:
    ColourBox(QColor colour, QWidget* parent) : QFrame(parent), colour(colour)
    {
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    }
    void setColour(QColor newColour)
    {
        colour = newColour;
        update();
    }
    std::function<void(QPoint)> pressed;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            QPainter painter(this);
            painter.fillRect(contentsRect(), colour);
        }
        QFrame::paintEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (pressed) {
            pressed(event->position().toPoint());
        }
    }

private:
    QColor colour;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tintora reference"));
    auto* client = new QWidget(&window);
    client->setFixedSize(582, 220);
    window.setCentralWidget(client);
    for (const char* title : {"File", "Edit", "Help"}) {
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
    }
    for (int i = 0; i < 6; ++i) {
        auto* edit = new QLineEdit(QStringLiteral("00"), client);
        edit->setGeometry(168 + 40 * (i % 3), i < 3 ? 0 : 192, 33, 19);
    }
    for (int i = 0; i < 3; ++i) {
        (new QScrollBar(Qt::Vertical, client))->setGeometry(176 + 40 * i, 24, 17, 161);
    }
    auto* label = new QLabel(QStringLiteral("Color #0"), client);
    label->setGeometry(408, 200, 145, 17);
    auto* target = new ColourBox(Qt::black, client);
    target->setGeometry(8, 16, 153, 177);
    auto* source = new ColourBox(Qt::red, client);
    source->setGeometry(384, 8, 190, 190);
    source->pressed = [target, label](QPoint at) {
        const QColor colour = at.x() < 95 ? QColor(Qt::red) : QColor(Qt::blue);
        target->setColour(colour);
        label->setText(QStringLiteral("Color #%1").arg(colour.rgb() & 0xFFFFFF));
    };
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.adjustSize();
    const QRect screen = window.screen()->geometry();
    window.move((screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2);
    window.show();
    return QApplication::exec();
}

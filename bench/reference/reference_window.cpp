// A bare Qt 6 Widgets window of the colour picker's shape, to measure the
// picker against. It has the same widgets at the same places: a menu bar
// with three menus, four labels (one hidden) in a bold and a small "Sans
// Serif", six tinted line edits in sunken frames, four vertical scroll bars
// (one hidden), a push button, a sunken preview frame and a sunken frame
// showing a picture; a 32 x 32 icon; fixed at 582 x 220 and moved to the
// centre before show(), with the focus on the preview. A press on the
// picture does what the picker must do for a pick: it sets the three bars,
// the six texts, the colour label and the preview. Its picture is red on
// the left and blue on the right, where the probe presses on the picker's
// palette.
#include "profiling/qt_marks.h"
#include "profiling/startup_marks.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <array>
#include <functional>

namespace {

class Picture : public QFrame {
    Q_OBJECT

public:
    explicit Picture(QWidget* parent) : QFrame(parent) { setFrameStyle(QFrame::WinPanel | QFrame::Sunken); }
    QImage image;
    QColor colour = Qt::black;
    std::function<void(QPoint)> pressed;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            QPainter painter(this);
            painter.fillRect(contentsRect(), colour);
            painter.drawImage(contentsRect().topLeft(), image);
        }
        QFrame::paintEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (pressed) {
            pressed(event->position().toPoint() - contentsRect().topLeft());
        }
    }
};

QFont sansSerif(double pointSize, bool bold)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

int main(int argc, char* argv[])
{
    TINTORA_MARK("dynamic loading");
    QApplication application(argc, argv);
    TINTORA_MARK("QApplication and platform plugin");
    TINTORA_MARK_LAZY_QT_PARTS();
    TINTORA_MARK_FIRST_FRAME();

    QImage image(186, 187, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter(&image).fillRect(95, 0, 91, 187, Qt::blue);
    TINTORA_MARK("model and palette image");

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tintora reference"));
    TINTORA_MARK("window shell");
    QPixmap icon(32, 32);
    icon.fill(Qt::lightGray);
    window.setWindowIcon(icon);
    TINTORA_MARK("icon");
    auto* client = new QWidget(&window);
    client->setFixedSize(582, 220);
    window.setCentralWidget(client);
    const QFont bold = sansSerif(9.75, true);
    const QFont small = sansSerif(8.25, false);
    client->setFont(bold);
    TINTORA_MARK("client area");

    const auto label = [client](const char* text, QRect place) {
        auto* widget = new QLabel(QString::fromLatin1(text), client);
        widget->setGeometry(place);
        return widget;
    };
    label("RGB", {112, 0, 49, 17})->setAlignment(Qt::AlignRight);
    label("HEX", {112, 192, 49, 17})->setAlignment(Qt::AlignRight);
    QLabel* number = label("Color #0", {408, 200, 145, 17});
    label("0", {344, 96, 33, 17})->hide();
    auto* preview = new Picture(client);
    preview->setGeometry(8, 16, 153, 177);
    preview->setFont(small);
    preview->setFocusPolicy(Qt::StrongFocus);
    std::array<QLineEdit*, 6> edits{};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        auto* frame = new QFrame(client);
        frame->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        frame->setGeometry(168 + 40 * static_cast<int>(i % 3), i < 3 ? 0 : 192, 33, 19);
        QPalette tint = frame->palette();
        tint.setColor(QPalette::Base, std::array<QColor, 3>{{{255, 128, 128}, {128, 255, 128}, {128, 128, 255}}}[i % 3]);
        frame->setPalette(tint);
        edits[i] = new QLineEdit(QStringLiteral("00"), frame);
        edits[i]->setFrame(false);
        edits[i]->setGeometry(frame->contentsRect());
        edits[i]->setFont(small);
        edits[i]->setAlignment(Qt::AlignCenter);
    }
    std::array<QScrollBar*, 3> bars{};
    for (int i = 0; i < 3; ++i) {
        bars[static_cast<std::size_t>(i)] = new QScrollBar(Qt::Vertical, client);
        bars[static_cast<std::size_t>(i)]->setGeometry(176 + 40 * i, 24, 17, 161);
        bars[static_cast<std::size_t>(i)]->setRange(0, 255);
    }
    auto* palette = new Picture(client);
    palette->setGeometry(384, 8, 190, 190);
    palette->setFont(small);
    palette->image = image;
    (new QPushButton(QStringLiteral("Brightness"), client))->setGeometry(288, 0, 89, 25);
    auto* brightness = new QScrollBar(Qt::Vertical, client);
    brightness->setGeometry(320, 32, 17, 153);
    brightness->hide();
    palette->pressed = [&](QPoint at) {
        const QColor colour = QColor(image.pixel(at.x(), at.y()));
        const std::array<int, 3> channels{colour.red(), colour.green(), colour.blue()};
        for (std::size_t i = 0; i < 3; ++i) {
            bars[i]->setValue(channels[i]);
            edits[i]->setText(QString::number(channels[i]));
            edits[i + 3]->setText(QString::number(channels[i], 16).toUpper());
        }
        number->setText(QStringLiteral("Color #%1").arg(colour.red() + 256 * colour.green() + 65536 * colour.blue()));
        preview->colour = colour;
        preview->update();
    };
    TINTORA_MARK("widgets");

    window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Exit"));
    window.menuBar()->addMenu(QStringLiteral("Edit"))->addAction(QStringLiteral("Copy Hex"))->setShortcut(QKeySequence::Copy);
    window.menuBar()->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About"));
    TINTORA_MARK("menus");
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.adjustSize();
    TINTORA_MARK("layout");
    const QRect screen = window.screen()->geometry();
    window.move((screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2);
    window.show();
    preview->setFocus();
    TINTORA_MARK("show");
    return QApplication::exec();
}

#include "reference_window.moc"

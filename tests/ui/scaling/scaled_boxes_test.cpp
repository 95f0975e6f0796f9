#include "tintora_testing/window_fixture.h"
#include "ui/binding/box_bindings.h"
#include "ui/scaling/device_grid.h"
#include "ui/widgets/palette_box.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include <QFrame>

// The palette and the preview on a screen of the scale the test runs at
// (QT_SCALE_FACTOR): what each device pixel of the rendered window shows,
// and what a press on that device pixel picks.
namespace tintora::testing {
namespace {

constexpr int kEdge = kPictureBoxEdge;

TEST(DeviceGrid, EveryDevicePixelBelongsToTheWindowPixelWhoseEdgesHoldIt)
{
    for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 1.1, 2.5, 3.0}) {
        for (int32_t device = -40; device < ui::deviceEdge(700, scale); ++device) {
            const int32_t pixel = ui::windowPixelAt(device, scale);
            ASSERT_LE(ui::deviceEdge(pixel, scale), device) << "scale " << scale << " device " << device;
            ASSERT_GT(ui::deviceEdge(pixel + 1, scale), device) << "scale " << scale << " device " << device;
            // A pointer on the device pixel's corner arrives as a position
            // in window pixels, divided by the scale.
            ASSERT_EQ(ui::devicePixelAt(device / scale, scale), device) << "scale " << scale;
        }
    }
}

// A compositor sends a position in steps of 1/256 window pixel, rounded
// either way from where the pointer stands: anywhere within one step of a
// device pixel's corner, and its middle, is that device pixel; two steps
// short of the corner is the pixel before.
TEST(DeviceGrid, APositionWithinOneProtocolStepOfADeviceCornerIsThatDevicePixel)
{
    constexpr double kStep = 1.0 / 256.0;
    const auto down = [](double position) { return std::floor(position * 256.0) / 256.0; };
    const auto up = [](double position) { return std::ceil(position * 256.0) / 256.0; };
    for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        for (int32_t device = -20; device < ui::deviceEdge(700, scale); ++device) {
            const double corner = device / scale;
            const double middle = (device + 0.5) / scale;
            struct Sent {
                const char* what;
                double position;
                int32_t pixel;
            };
            const Sent sent[] = {
                {"the corner rounded down", down(corner), device},
                {"the corner rounded up", up(corner), device},
                {"a step short of the corner", down(corner) - (down(corner) == corner ? kStep : 0.0), device},
                {"the middle rounded down", down(middle), device},
                {"the middle rounded up", up(middle), device},
                {"two steps short of the corner", up(corner) - 2 * kStep - (up(corner) == corner ? 0.0 : kStep), device - 1},
            };
            for (const Sent& s : sent) {
                ASSERT_EQ(ui::devicePixelAt(s.position, scale), s.pixel)
                    << s.what << " (" << s.position << ") at scale " << scale << ", device pixel " << device;
            }
        }
    }
    // kwin 6.3 at 1.25: device column 919, 483 device pixels into the
    // window, is window position 386.4, sent as 386.3984375.
    EXPECT_EQ(ui::devicePixelAt(386.3984375, 1.25), 483);
}

TEST(DeviceGrid, WindowPixelsCoverWholeDevicePixelsAndIntegerScalesWholeBlocks)
{
    struct Case {
        double scale;
        int32_t fewest;
        int32_t most;
    };
    const Case cases[] = {{1.0, 1, 1}, {1.25, 1, 2}, {1.5, 1, 2}, {1.75, 1, 2}, {2.0, 2, 2}, {3.0, 3, 3}};
    for (const Case& c : cases) {
        for (int32_t pixel = -10; pixel < 700; ++pixel) {
            const int32_t covered = ui::deviceEdge(pixel + 1, c.scale) - ui::deviceEdge(pixel, c.scale);
            EXPECT_GE(covered, c.fewest) << "scale " << c.scale << " pixel " << pixel;
            EXPECT_LE(covered, c.most) << "scale " << c.scale << " pixel " << pixel;
        }
    }
    EXPECT_EQ(ui::deviceEdge(386, 1.25), 483); // 482.5 rounds up, as Qt rounds a widget's rectangle
    EXPECT_EQ(ui::windowPixelAt(482, 1.25), 385);
    EXPECT_EQ(ui::devicePixelAt(std::nan(""), 1.25), ui::devicePixelAt(-1e30, 1.25));
}

// What a device pixel shows, as far as a test can tell from its colour.
enum class Part { Outside, Edge, Inner };

// The parts a device pixel may show along one axis of a box that covers
// window pixels [first, end) with a 2-pixel edge: one part if it lies wholly
// in it, two if it straddles a boundary.
std::set<Part> partsAlong(int32_t device, int32_t first, int32_t end, double scale)
{
    const double from = device / scale;
    const double to = (device + 1) / scale;
    const auto touches = [&](double low, double high) { return from < high && to > low; };
    std::set<Part> parts;
    if (touches(-1e9, first) || touches(end, 1e9)) {
        parts.insert(Part::Outside);
    }
    if (touches(first, first + kEdge) || touches(end - kEdge, end)) {
        parts.insert(Part::Edge);
    }
    if (touches(first + kEdge, end - kEdge)) {
        parts.insert(Part::Inner);
    }
    return parts;
}

std::set<Part> possibleParts(QPoint device, const QRect& box, double scale)
{
    std::set<Part> parts;
    for (const Part x : partsAlong(device.x(), box.left(), box.left() + box.width(), scale)) {
        for (const Part y : partsAlong(device.y(), box.top(), box.top() + box.height(), scale)) {
            parts.insert(x == Part::Outside || y == Part::Outside ? Part::Outside
                         : x == Part::Edge || y == Part::Edge     ? Part::Edge
                                                                  : Part::Inner);
        }
    }
    return parts;
}

const char* nameOf(Part part)
{
    switch (part) {
    case Part::Outside:
        return "the window behind";
    case Part::Edge:
        return "the edge";
    case Part::Inner:
        return "the inner area";
    }
    return "?";
}

class ScaledBoxes : public WindowTest {
protected:
    double scale() const { return window.devicePixelRatioF(); }

    QImage renderedWindow() { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QRect windowRectOf(const QWidget* box) const { return QRect(box->mapTo(&window, QPoint(0, 0)), box->size()); }

    static std::set<QRgb> edgeColours(const QWidget* box)
    {
        std::set<QRgb> colours;
        for (const QPalette::ColorRole role : {QPalette::Dark, QPalette::Shadow, QPalette::Midlight, QPalette::Light}) {
            colours.insert(box->palette().color(role).rgb());
        }
        return colours;
    }

    // A press and a release with the pointer on a device pixel's corner, as
    // the window system reports it.
    void pressOnDevicePixel(QWidget* box, QPoint device)
    {
        const QPointF local = QPointF(device) / scale() - QPointF(box->mapTo(&window, QPoint(0, 0)));
        sendMouse(box, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
        sendMouse(box, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton);
    }
    void moveOverDevicePixel(QWidget* box, QPoint device, Qt::MouseButtons buttons)
    {
        const QPointF local = QPointF(device) / scale() - QPointF(box->mapTo(&window, QPoint(0, 0)));
        sendMouse(box, QEvent::MouseMove, local, Qt::NoButton, buttons);
    }

    // Every device pixel of the box's edge, from two outside it to four into
    // its inner area along all four sides, and a sample of the inner area.
    std::vector<QPoint> devicePixelsToCheck(const QRect& box) const
    {
        const double s = scale();
        const int left = int(std::floor(box.left() * s)) - 2;
        const int top = int(std::floor(box.top() * s)) - 2;
        const int right = int(std::ceil((box.left() + box.width()) * s)) + 2;
        const int bottom = int(std::ceil((box.top() + box.height()) * s)) + 2;
        const int band = int(std::ceil(kEdge * s)) + 6;
        std::vector<QPoint> pixels;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const bool nearSide = x < left + band || x >= right - band || y < top + band || y >= bottom - band;
                if (nearSide || (x % 7 == 3 && y % 5 == 2)) {
                    pixels.emplace_back(x, y);
                }
            }
        }
        return pixels;
    }

    // Checks every pixel of devicePixelsToCheck: `shown` says what it shows
    // (nothing when its colour is none of the box's), and that part must be
    // one that the pixel's place allows.
    void checkBox(const QRect& box, const std::function<std::optional<Part>(QPoint, QRgb)>& shown)
    {
        const QImage rendered = renderedWindow();
        int failures = 0;
        for (const QPoint device : devicePixelsToCheck(box)) {
            const QRgb colour = rendered.pixel(device);
            const std::optional<Part> part = shown(device, colour);
            const std::set<Part> allowed = possibleParts(device, box, scale());
            if (!part || allowed.count(*part) == 0) {
                if (++failures <= 8) {
                    ADD_FAILURE() << "device pixel " << device.x() << ", " << device.y() << " shows "
                                  << QColor(colour).name().toStdString() << (part ? ", " : "") << (part ? nameOf(*part) : "")
                                  << "; its place allows " << nameOf(*allowed.begin())
                                  << (allowed.size() > 1 ? " or " : "") << (allowed.size() > 1 ? nameOf(*allowed.rbegin()) : "");
                }
            }
        }
        EXPECT_EQ(failures, 0) << "at scale " << scale();
    }
};

TEST_F(ScaledBoxes, EveryDevicePixelOfThePalettePicksTheColourItShowsAndNoneBesideItPicks)
{
    QWidget* palette = control(&Form1::Picture2);
    const std::set<QRgb> edge = edgeColours(palette);
    checkBox(windowRectOf(palette), [&](QPoint device, QRgb colour) -> std::optional<Part> {
        setBars(*form, 1, 2, 3); // a colour the palette does not hold
        pressOnDevicePixel(palette, device);
        const Channels picked = barsOf(*form);
        if (picked != Channels{1, 2, 3}) {
            if (qRgb(picked.red, picked.green, picked.blue) != qRgb(qRed(colour), qGreen(colour), qBlue(colour))) {
                return std::nullopt; // took another colour than the one shown
            }
            return Part::Inner;
        }
        if (edge.count(colour) != 0) {
            return Part::Edge;
        }
        return Part::Outside; // whatever lies behind the box
    });
}

TEST_F(ScaledBoxes, ThePreviewFillsItsInnerAreaUpToItsEdgeWithoutASeam)
{
    setBars(*form, 200, 40, 90);
    QWidget* preview = control(&Form1::Picture1);
    const std::set<QRgb> edge = edgeColours(preview);
    checkBox(windowRectOf(preview), [&](QPoint, QRgb colour) -> std::optional<Part> {
        if (colour == qRgb(200, 40, 90)) {
            return Part::Inner;
        }
        if (edge.count(colour) != 0) {
            return Part::Edge;
        }
        return Part::Outside; // whatever lies behind the box
    });
}

// A picture whose every pixel has a colour of its own, shown in a palette box
// at places whose device position has every fraction a quarter scale gives:
// the rendered colour tells which picture pixel a device pixel shows.
class NumberedPicture : public ScaledBoxes {
protected:
    static constexpr int kMark = 0x55; // blue of every picture pixel; no edge colour has it

    static palette::Image numbered()
    {
        palette::Image picture{
            palette::kPaletteWidth, palette::kPaletteHeight,
            std::vector<uint32_t>(static_cast<std::size_t>(palette::kPaletteWidth) * palette::kPaletteHeight)};
        for (int32_t y = 0; y < picture.height; ++y) {
            for (int32_t x = 0; x < picture.width; ++x) {
                picture.setPixel(x, y, x + 256 * y + 65536 * kMark);
            }
        }
        return picture;
    }
    static std::optional<QPoint> picturePixelOf(QRgb colour)
    {
        if (qBlue(colour) != kMark || qRed(colour) >= palette::kPaletteWidth) {
            return std::nullopt;
        }
        return QPoint(qRed(colour), qGreen(colour));
    }

    ui::PaletteBox* placeBox(QPoint place)
    {
        control(&Form1::Picture2)->hide(); // its edge would show around a box placed beside it
        auto* box = new ui::PaletteBox(window.clientArea());
        ui::bindPalette(model, *box);
        box->setGeometry(QRect(place, QSize(190, 190)));
        box->show();
        return box;
    }

    std::vector<MouseEvent> downs;
    std::vector<MouseEvent> moves;
    PictureBox model{{186, 186}, 0x00000000, numbered(), [this](const MouseEvent& e) { downs.push_back(e); },
                     [this](const MouseEvent& e) { moves.push_back(e); }};
};

TEST_F(NumberedPicture, APressOrAMoveReportsThePicturePixelThatTheDevicePixelShows)
{
    for (int dy = 0; dy < 4; ++dy) {
        for (int dx = 0; dx < 4; ++dx) {
            std::unique_ptr<ui::PaletteBox> box(placeBox(QPoint(384 + dx, 8 + dy)));
            const std::set<QRgb> edge = edgeColours(box.get());
            SCOPED_TRACE(::testing::Message() << "box at " << 384 + dx << ", " << 8 + dy << ", scale " << scale());
            checkBox(windowRectOf(box.get()), [&](QPoint device, QRgb colour) -> std::optional<Part> {
                downs.clear();
                moves.clear();
                pressOnDevicePixel(box.get(), device);
                moveOverDevicePixel(box.get(), device, Qt::LeftButton);
                if (const std::optional<QPoint> pixel = picturePixelOf(colour)) {
                    const bool reported = downs.size() == 1 && downs[0].x == float(pixel->x()) &&
                                          downs[0].y == float(pixel->y()) && moves.size() == 1 &&
                                          moves[0].x == float(pixel->x()) && moves[0].y == float(pixel->y());
                    return reported ? std::optional(Part::Inner) : std::nullopt;
                }
                if (!downs.empty()) {
                    return std::nullopt; // a press beside the picture raised MouseDown
                }
                if (edge.count(colour) != 0) {
                    return Part::Edge;
                }
                return Part::Outside; // whatever lies behind the box
            });
        }
    }
}

TEST_F(NumberedPicture, TheWholeInnerAreaShowsEveryPixelInOrderEachOnOneOrMoreWholeDevicePixels)
{
    const double s = scale();
    for (int dy = 0; dy < 4; ++dy) {
        for (int dx = 0; dx < 4; ++dx) {
            std::unique_ptr<ui::PaletteBox> box(placeBox(QPoint(384 + dx, 8 + dy)));
            const QRect place = windowRectOf(box.get());
            const QImage rendered = renderedWindow();
            // Along the middle row and the middle column of the inner area.
            const int middleX = int((place.left() + 95) * s);
            const int middleY = int((place.top() + 95) * s);
            for (const bool alongRow : {true, false}) {
                const int first = int(std::floor((alongRow ? place.left() : place.top()) * s));
                std::vector<int> shownRun; // device pixels showing each picture column or row
                int previous = -1;
                for (int d = first; d < first + int(std::ceil(190 * s)); ++d) {
                    const QPoint device = alongRow ? QPoint(d, middleY) : QPoint(middleX, d);
                    const std::optional<QPoint> pixel = picturePixelOf(rendered.pixel(device));
                    if (!pixel) {
                        continue;
                    }
                    const int index = alongRow ? pixel->x() : pixel->y();
                    if (index != previous) {
                        ASSERT_EQ(index, previous + 1) << "at device " << d << ", box at " << place.x() << ", " << place.y();
                        shownRun.push_back(0);
                        previous = index;
                    }
                    ++shownRun.back();
                }
                ASSERT_EQ(shownRun.size(), 186U) << "box at " << place.x() << ", " << place.y();
                for (const int run : shownRun) {
                    EXPECT_GE(run, int(std::floor(s)));
                    EXPECT_LE(run, int(std::ceil(s)));
                }
            }
        }
    }
}

// The colour of a pixel of a sunken window panel's 2-pixel edge: dark and
// shadow above and to the left, light and midlight below and to the right.
QRgb sunkenPanelAt(QPoint pixel, QSize box, const QPalette& colours)
{
    const int x = pixel.x();
    const int y = pixel.y();
    const int right = box.width() - 1;
    const int bottom = box.height() - 1;
    if (x == 0 || y == 0 || x == right || y == bottom) {
        return colours.color(x == right || y == bottom ? QPalette::Light : QPalette::Dark).rgb();
    }
    return colours.color(x == right - 1 || y == bottom - 1 ? QPalette::Midlight : QPalette::Shadow).rgb();
}

// At a whole scale the boxes look as they do at scale 1, where their edge is
// the style's sunken window panel, with every pixel a whole block of device
// pixels. (The style's own lines stay one device pixel thin at scale 2 and
// leave a seam of the window behind.)
TEST_F(ScaledBoxes, AtAWholeScaleTheEdgesAreTheSunkenPanelOfScaleOneInWholeBlocks)
{
    const int k = int(std::round(scale()));
    if (scale() != k) {
        GTEST_SKIP() << "a window pixel is not a whole block of device pixels at a fractional scale";
    }
    for (const ui::ControlMember name : Controls{&Form1::Picture2, &Form1::Picture1}) {
        QWidget* box = control(name);
        const auto onEdge = [box](int x, int y) {
            return x < kEdge || y < kEdge || x >= box->width() - kEdge || y >= box->height() - kEdge;
        };
        if (k == 1) {
            QFrame reference(window.clientArea());
            reference.setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
            reference.setGeometry(box->geometry());
            const QImage style = reference.grab().toImage().convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < box->height(); ++y) {
                for (int x = 0; x < box->width(); ++x) {
                    if (onEdge(x, y)) {
                        ASSERT_EQ(style.pixel(x, y), sunkenPanelAt({x, y}, box->size(), box->palette())) << x << ", " << y;
                    }
                }
            }
        }
        const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), box->size() * k) << name;
        int differences = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QPoint pixel(x / k, y / k);
                if (onEdge(pixel.x(), pixel.y()) &&
                    shown.pixel(x, y) != sunkenPanelAt(pixel, box->size(), box->palette()) && ++differences <= 5) {
                    ADD_FAILURE() << name << " device pixel " << x << ", " << y;
                }
            }
        }
        EXPECT_EQ(differences, 0) << name;
    }
}

} // namespace
} // namespace tintora::testing

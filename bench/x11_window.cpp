// The layout comes before any X11 header, whose macros (None, CursorShape)
// would rename the toolkit's names.
#include "core/picture_geometry.h"
#include "ui/layout.h"

#include "bench/x11_window.h"

#include <cstdio>
#include <cstdlib>

#include <X11/Xutil.h>

namespace tintora::bench {

int openRun(int argc, char* argv[], Run& run)
{
    if (argc < 4 || (argc - 2) % 2 != 0) {
        std::fprintf(stderr, "usage: %s ROUNDS PROGRAM TITLE [PROGRAM TITLE ...]\n", argv[0]);
        return 2;
    }
    run.display = XOpenDisplay(nullptr);
    if (!run.display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    run.rounds = std::atoi(argv[1]);
    for (int i = 2; i + 1 < argc; i += 2) {
        run.programsAndTitles.emplace_back(argv[i], argv[i + 1]);
    }
    return 0;
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

unsigned long pixelAt(Display* display, int x, int y)
{
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) {
        return ~0UL;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

std::optional<Window> findViewable(Display* display, Window parent, const std::string& title)
{
    Window root = 0;
    Window ignored = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &ignored, &children, &count)) {
        return std::nullopt;
    }
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display, children[i], &name) && name && title == name &&
            XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable) {
            found = children[i];
        }
        if (name) {
            XFree(name);
        }
    }
    if (children) {
        XFree(children);
    }
    return found;
}

Place placeOf(Display* display, Window window)
{
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    Window child = 0;
    int x = 0;
    int y = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    // The client area is the window's lowest rows, below the menu bar; the
    // palette's first inner pixel and the preview's middle, as the layout
    // places them (the reference window stands its boxes in the same places).
    const QRect client = ui::toPixels(ui::kClientArea);
    const QRect palette = ui::toPixels(ui::layoutOf(&Form1::Picture2).place);
    const QRect preview = ui::toPixels(ui::layoutOf(&Form1::Picture1).place);
    const int clientTop = y + attributes.height - client.height();
    return {x + palette.x() + kPictureBoxEdge, clientTop + palette.y() + kPictureBoxEdge,
            x + preview.x() + preview.width() / 2, clientTop + preview.y() + preview.height() / 2};
}

bool firstFramePainted(Display* display, const Place& place)
{
    return pixelAt(display, place.paletteX, place.paletteY) == kRed &&
           pixelAt(display, place.previewX, place.previewY) == 0;
}

} // namespace tintora::bench

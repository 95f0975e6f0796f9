// Measures desktop programs side by side under one X server: the time from
// starting a program until its window is mapped and painted, the time from
// a synthetic press on its palette until its preview shows the new colour,
// and its peak resident memory. Programs alternate round by round, so both
// meet the same machine load.
//
// Usage: tintora_x11_probe ROUNDS PROGRAM TITLE [PROGRAM TITLE ...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned long kRed = 0xFF0000;
constexpr unsigned long kBlue = 0x0000FF;
constexpr int kClicksPerRound = 20;
constexpr auto kTimeout = std::chrono::seconds(20);

struct Subject {
    std::string program;
    std::string title;
    std::vector<double> startupMs;
    std::vector<double> latencyMs;
    std::vector<double> peakKib;
};

struct Place {
    int paletteX;
    int paletteY;
    int previewX;
    int previewY;
};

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

bool waitFor(Clock::time_point since, const auto& condition)
{
    while (!condition()) {
        if (Clock::now() - since > kTimeout) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

double peakResidentKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6));
        }
    }
    return 0;
}

void press(Display* display, int x, int y)
{
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

bool measure(Display* display, Subject& subject)
{
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(subject.program.c_str(), subject.program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::optional<Window> window;
    bool ok = waitFor(start, [&] { return (window = findViewable(display, DefaultRootWindow(display), subject.title)).has_value(); });
    Place place{};
    const auto locate = [&] {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, *window, &attributes);
        Window child = 0;
        int x = 0;
        int y = 0;
        XTranslateCoordinates(display, *window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
        const int clientTop = y + attributes.height - 220;
        place = {x + 384 + 2, clientTop + 8 + 2, x + 8 + 2 + 74, clientTop + 16 + 2 + 86};
    };
    if (ok) {
        // Painted: the palette's first pixel is red and the preview black,
        // wherever the window has settled.
        ok = waitFor(start, [&] {
            locate();
            return pixelAt(display, place.paletteX, place.paletteY) == kRed &&
                   pixelAt(display, place.previewX, place.previewY) == 0;
        });
    }
    if (ok) {
        subject.startupMs.push_back(millisecondsSince(start));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        for (int click = 0; click < kClicksPerRound && ok; ++click) {
            const bool blue = click % 2 == 0;
            const Clock::time_point pressed = Clock::now();
            press(display, place.paletteX + (blue ? 116 : 0), place.paletteY);
            ok = waitFor(pressed, [&] { return pixelAt(display, place.previewX, place.previewY) == (blue ? kBlue : kRed); });
            if (ok) {
                subject.latencyMs.push_back(millisecondsSince(pressed));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        subject.peakKib.push_back(peakResidentKib(pid));
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return ok;
}

double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4 || (argc - 2) % 2 != 0) {
        std::fprintf(stderr, "usage: %s ROUNDS PROGRAM TITLE [PROGRAM TITLE ...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const int rounds = std::atoi(argv[1]);
    std::vector<Subject> subjects;
    for (int i = 2; i + 1 < argc; i += 2) {
        subjects.push_back({argv[i], argv[i + 1], {}, {}, {}});
    }
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            Subject& subject = subjects[(i + static_cast<std::size_t>(round)) % subjects.size()];
            if (!measure(display, subject)) {
                std::fprintf(stderr, "%s: timed out in round %d\n", subject.title.c_str(), round + 1);
                return 1;
            }
        }
    }
    std::printf("%-20s %14s %16s %14s\n", "program", "start-up (ms)", "click-paint (ms)", "peak RSS (KiB)");
    for (const Subject& subject : subjects) {
        std::printf("%-20s %14.1f %16.2f %14.0f\n", subject.title.c_str(), median(subject.startupMs),
                    median(subject.latencyMs), median(subject.peakKib));
    }
    for (std::size_t i = 1; i < subjects.size(); ++i) {
        std::printf("ratio %s / %s: start-up %.3f, click-paint %.3f, peak RSS %.3f\n", subjects[0].title.c_str(),
                    subjects[i].title.c_str(), median(subjects[0].startupMs) / median(subjects[i].startupMs),
                    median(subjects[0].latencyMs) / median(subjects[i].latencyMs),
                    median(subjects[0].peakKib) / median(subjects[i].peakKib));
    }
    std::printf("medians of %d rounds (%d clicks a round), programs alternating\n", rounds, kClicksPerRound);
    XCloseDisplay(display);
    return 0;
}

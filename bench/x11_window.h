#pragma once

// What the side-by-side probe and the start-up profile share: finding a
// program's window on the X server by its title, the places of its palette
// and preview on the screen, and the test that its first frame is painted.
#include <X11/Xlib.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tintora::bench {

using Clock = std::chrono::steady_clock;

inline constexpr unsigned long kRed = 0xFF0000;
inline constexpr unsigned long kBlue = 0x0000FF;
inline constexpr auto kTimeout = std::chrono::seconds(20);

// Screen places of the palette's first inner pixel and of a pixel in the
// preview's middle.
struct Place {
    int paletteX;
    int paletteY;
    int previewX;
    int previewY;
};

// What a side-by-side run is given on its command line:
// ROUNDS PROGRAM TITLE [PROGRAM TITLE ...], on the X display of DISPLAY.
struct Run {
    Display* display = nullptr;
    int rounds = 0;
    std::vector<std::pair<std::string, std::string>> programsAndTitles;
};

// Fills the run from the arguments and opens the display; 0, or, after
// saying what is wrong, the exit status to end with (2 for wrong arguments,
// 1 for no display).
int openRun(int argc, char* argv[], Run& run);

// Measures every subject once a round, the order shifted by one each round
// so that the programs alternate and meet the same load. Stops at the first
// measurement that fails and gives its round (counted from 1) and subject.
template <typename Subject, typename Measure>
std::optional<std::pair<int, const Subject*>> measureAlternating(int rounds, std::vector<Subject>& subjects,
                                                                 Measure measure)
{
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            Subject& subject = subjects[(i + static_cast<std::size_t>(round)) % subjects.size()];
            if (!measure(subject)) {
                return std::pair{round + 1, &subject};
            }
        }
    }
    return std::nullopt;
}

// A whole side-by-side run: opens it from the command line, makes one
// subject for each program (a Subject has a program and a title), measures
// them alternating with measure(display, subject), and gives the subjects to
// report(subjects, rounds). Gives the exit status; a failed measurement is
// said as "TITLE: FAILURE in round N".
template <typename Subject, typename Measure, typename Report>
int runSideBySide(int argc, char* argv[], const char* failure, Measure measure, Report report)
{
    Run run;
    if (const int status = openRun(argc, argv, run); status != 0) {
        return status;
    }
    std::vector<Subject> subjects;
    for (const auto& [program, title] : run.programsAndTitles) {
        Subject subject{};
        subject.program = program;
        subject.title = title;
        subjects.push_back(std::move(subject));
    }
    const auto measureOne = [&run, &measure](Subject& subject) { return measure(run.display, subject); };
    const auto failed = measureAlternating(run.rounds, subjects, measureOne);
    if (failed) {
        std::fprintf(stderr, "%s: %s in round %d\n", failed->second->title.c_str(), failure, failed->first);
    } else {
        report(subjects, run.rounds);
    }
    XCloseDisplay(run.display);
    return failed ? 1 : 0;
}

double millisecondsSince(Clock::time_point start);

// The colour of one screen pixel as 0xRRGGBB.
unsigned long pixelAt(Display* display, int x, int y);

// A mapped child of `parent` with that title.
std::optional<Window> findViewable(Display* display, Window parent, const std::string& title);

// Where the palette and the preview of that window stand now.
Place placeOf(Display* display, Window window);

// The first frame is on screen: the palette's first pixel is red and the
// preview black.
bool firstFramePainted(Display* display, const Place& place);

// Polls `condition` until it holds or the timeout since `since` has passed.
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

} // namespace tintora::bench

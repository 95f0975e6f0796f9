// Measures desktop programs side by side under one X server: the time from
// starting a program until its window is mapped and painted, the time from
// a synthetic press on its palette until its preview shows the new colour,
// and its peak resident memory. Programs alternate round by round, so both
// meet the same machine load.
//
// Usage: tintora_x11_probe ROUNDS PROGRAM TITLE [PROGRAM TITLE ...]
// A PROGRAM of several words, "NAME=VALUE ... PATH", runs PATH with those
// environment variables set (FONTCONFIG_FILE, to compare font sets).
#include "bench/statistics.h"
#include "bench/x11_window.h"

#include <X11/extensions/XTest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace tintora::bench;

constexpr int kClicksPerRound = 20;

struct Subject {
    std::string program;
    std::string title;
    std::vector<double> startupMs;
    std::vector<double> latencyMs;
    std::vector<double> peakKib;
};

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
        // "NAME=VALUE ... PROGRAM": the program with those variables set.
        std::istringstream words(subject.program);
        std::string program;
        for (std::string word; words >> word;) {
            if (word.find('=') != std::string::npos && program.empty()) {
                const auto equals = word.find('=');
                setenv(word.substr(0, equals).c_str(), word.substr(equals + 1).c_str(), 1);
            } else {
                program = word;
            }
        }
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::optional<Window> window;
    bool ok = waitFor(start, [&] { return (window = findViewable(display, DefaultRootWindow(display), subject.title)).has_value(); });
    Place place{};
    if (ok) {
        // Painted wherever the window has settled.
        ok = waitFor(start, [&] {
            place = placeOf(display, *window);
            return firstFramePainted(display, place);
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

double median(const std::vector<double>& values)
{
    return quantile(values, 0.5);
}

// The middle half of the values, as "first quartile-third quartile".
std::string spread(const std::vector<double>& values, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f-%.*f", decimals, quantile(values, 0.25), decimals, quantile(values, 0.75));
    return text;
}

// The subject as the report names it: its title, and the variables it
// runs with.
std::string labelOf(const Subject& subject)
{
    std::string label = subject.title;
    std::istringstream words(subject.program);
    for (std::string word; words >> word;) {
        if (word.find('=') != std::string::npos) {
            label += " " + word;
        }
    }
    return label;
}

} // namespace

int main(int argc, char* argv[])
{
    return runSideBySide<Subject>(argc, argv, "timed out", measure, [](const std::vector<Subject>& subjects, int rounds) {
        std::printf("%-20s %26s %26s %24s\n", "program", "start-up ms (quartiles)", "click-paint ms (quartiles)",
                    "peak RSS KiB (quartiles)");
        for (const Subject& subject : subjects) {
            std::printf("%-20s %7.1f (%16s) %8.2f (%15s) %7.0f (%14s)\n", labelOf(subject).c_str(), median(subject.startupMs),
                        spread(subject.startupMs, 1).c_str(), median(subject.latencyMs), spread(subject.latencyMs, 2).c_str(),
                        median(subject.peakKib), spread(subject.peakKib, 0).c_str());
        }
        for (std::size_t i = 1; i < subjects.size(); ++i) {
            // Each round's two start-ups met the same load; their ratios show
            // how far one round's comparison can stray.
            std::vector<double> roundRatios;
            for (std::size_t round = 0; round < subjects[0].startupMs.size(); ++round) {
                roundRatios.push_back(subjects[0].startupMs[round] / subjects[i].startupMs[round]);
            }
            std::printf("ratio %s / %s: start-up %.3f (rounds' ratios: median %.3f, quartiles %s), click-paint %.3f, "
                        "peak RSS %.3f\n",
                        labelOf(subjects[0]).c_str(), labelOf(subjects[i]).c_str(),
                        median(subjects[0].startupMs) / median(subjects[i].startupMs), median(roundRatios),
                        spread(roundRatios, 3).c_str(), median(subjects[0].latencyMs) / median(subjects[i].latencyMs),
                        median(subjects[0].peakKib) / median(subjects[i].peakKib));
        }
        std::printf("medians of %d rounds (%d clicks a round), programs alternating\n", rounds, kClicksPerRound);
    });
}

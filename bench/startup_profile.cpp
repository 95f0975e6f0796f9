// The start-up profile: runs programs of a profiling build
// (-DTINTORA_PROFILE_STARTUP=ON) under one X server, round by round in turn,
// reads the marks each writes to standard error as it passes the end of a
// start-up phase, and adds a first mark of its own just before the exec and
// a last one when the first frame is on the screen (the palette's first
// pixel red, the preview black). Prints the
// median length of every phase for each program, in milliseconds, with the
// quartiles.
//
// Usage: tintora_startup_profile ROUNDS PROGRAM TITLE [PROGRAM TITLE ...]
#include "bench/statistics.h"
#include "bench/x11_window.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace tintora::bench;

constexpr std::string_view kMarkPrefix = "tintora-mark ";

struct Mark {
    long long nanoseconds;
    std::string phase;
};

// Every phase a program reported, in the order it first reported them, with
// each round's length.
struct Subject {
    std::string program;
    std::string title;
    std::vector<std::pair<std::string, std::vector<double>>> phases;

    std::vector<double>& lengths(const std::string& phase)
    {
        const auto found = std::find_if(phases.begin(), phases.end(), [&](const auto& entry) { return entry.first == phase; });
        if (found != phases.end()) {
            return found->second;
        }
        return phases.emplace_back(phase, std::vector<double>{}).second;
    }
};

long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + static_cast<long long>(now.tv_nsec);
}

void writeMark(int fd, const char* phase)
{
    char line[128];
    const int length = std::snprintf(line, sizeof line, "%.*s%lld %s\n", static_cast<int>(kMarkPrefix.size()),
                                     kMarkPrefix.data(), monotonicNanoseconds(), phase);
    if (length > 0 && write(fd, line, static_cast<std::size_t>(length)) < 0) {
        _exit(126);
    }
}

// Takes the complete lines read so far out of `pending`, keeping the marks.
void takeMarks(std::string& pending, std::vector<Mark>& marks)
{
    for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        if (line.rfind(kMarkPrefix, 0) != 0) {
            continue;
        }
        const std::string rest = line.substr(kMarkPrefix.size());
        const std::size_t space = rest.find(' ');
        if (space != std::string::npos) {
            marks.push_back({std::atoll(rest.substr(0, space).c_str()), rest.substr(space + 1)});
        }
    }
}

void readAvailable(int fd, std::string& pending, std::vector<Mark>& marks)
{
    char buffer[4096];
    for (ssize_t got = read(fd, buffer, sizeof buffer); got > 0; got = read(fd, buffer, sizeof buffer)) {
        pending.append(buffer, static_cast<std::size_t>(got));
    }
    takeMarks(pending, marks);
}

bool measure(Display* display, Subject& subject)
{
    int channel[2];
    if (pipe(channel) != 0) {
        return false;
    }
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(channel[1], STDERR_FILENO);
        close(channel[0]);
        close(channel[1]);
        writeMark(STDERR_FILENO, "exec");
        execl(subject.program.c_str(), subject.program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(channel[1]);
    fcntl(channel[0], F_SETFL, fcntl(channel[0], F_GETFL) | O_NONBLOCK);
    std::string pending;
    std::vector<Mark> marks;

    std::optional<Window> window;
    bool ok = waitFor(start, [&] {
        readAvailable(channel[0], pending, marks);
        return (window = findViewable(display, DefaultRootWindow(display), subject.title)).has_value();
    });
    ok = ok && waitFor(start, [&] {
        readAvailable(channel[0], pending, marks);
        return firstFramePainted(display, placeOf(display, *window));
    });
    const long long onScreen = monotonicNanoseconds();
    // Marks written before the frame reached the screen may still be in
    // the pipe.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    readAvailable(channel[0], pending, marks);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    close(channel[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (!ok || marks.empty() || marks.front().phase != "exec") {
        return false;
    }

    std::vector<Mark> beforeScreen;
    std::copy_if(marks.begin(), marks.end(), std::back_inserter(beforeScreen),
                 [&](const Mark& mark) { return mark.nanoseconds <= onScreen; });
    beforeScreen.push_back({onScreen, "first paint until on screen (probe)"});
    for (std::size_t i = 1; i < beforeScreen.size(); ++i) {
        subject.lengths(beforeScreen[i].phase)
            .push_back(static_cast<double>(beforeScreen[i].nanoseconds - beforeScreen[i - 1].nanoseconds) / 1e6);
    }
    subject.lengths("total: exec to on screen")
        .push_back(static_cast<double>(onScreen - beforeScreen.front().nanoseconds) / 1e6);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    const char* failure = "no profile (not a profiling build, or no window)";
    return runSideBySide<Subject>(argc, argv, failure, measure, [](const std::vector<Subject>& subjects, int rounds) {
        for (const Subject& subject : subjects) {
            std::printf("== %s: phase, median ms (quartiles), %d rounds\n", subject.title.c_str(), rounds);
            for (const auto& [phase, lengths] : subject.phases) {
                std::printf("  %-36s %8.3f  (%.3f-%.3f)%s\n", phase.c_str(), quantile(lengths, 0.5), quantile(lengths, 0.25),
                            quantile(lengths, 0.75),
                            static_cast<int>(lengths.size()) == rounds ? "" : "  [not in every round]");
            }
        }
    });
}

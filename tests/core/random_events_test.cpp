/*
 * Drives windows with seeded random user events and checks the stream's rules after every event.
 * Each seed gets its own desktop, window, event stream and generator, so a failing seed can be
 * replayed without the seeds before it.
 */
#include "tintora_testing/event_stream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

namespace tintora::testing {
namespace {

// Seeds and lengths: a modest run by default; TINTORA_RANDOM_SEEDS and
// TINTORA_RANDOM_EVENTS make it larger, TINTORA_RANDOM_SEED replays one seed.
uint64_t setting(const char* name, uint64_t fallback)
{
    // An unset variable gives the fallback; text that does not start with a number makes stoull
    // throw.
    const char* value = std::getenv(name);
    return value ? std::stoull(value) : fallback;
}

// Draws are from 0 to bound - 1, so bound must be at least 1; 0 would wrap to the largest value.
struct SeededSource {
    explicit SeededSource(uint64_t seed) : engine(seed) {}
    uint32_t below(uint32_t bound) { return std::uniform_int_distribution<uint32_t>(0, bound - 1)(engine); }
    std::mt19937_64 engine;
};

TEST(RandomUserEvents, EveryRuleHoldsAfterEveryEvent)
{
    const uint64_t firstSeed = setting("TINTORA_RANDOM_SEED", 1);
    // Naming a replay seed limits the run to that seed, whatever number of seeds is set.
    const uint64_t seeds = std::getenv("TINTORA_RANDOM_SEED") ? 1 : setting("TINTORA_RANDOM_SEEDS", 20);
    const uint64_t eventsPerSeed = setting("TINTORA_RANDOM_EVENTS", 5000);
    uint64_t events = 0;
    uint64_t checks = 0;
    uint64_t violations = 0;
    for (uint64_t seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        FakeDesktopServices desktopServices;
        const auto form = Form1::start(desktopServices);
        EventStream stream(*form, desktopServices);
        SeededSource source(seed);
        for (uint64_t event = 0; event < eventsPerSeed; ++event) {
            const std::string what = stream.applyNext(source);
            ++events;
            const std::vector<std::string> broken = stream.violations();
            if (!broken.empty()) {
                violations += broken.size();
                // Events count from 0, so a failure at event 41 needs 42 events to replay.
                ADD_FAILURE() << "seed " << seed << ", event " << event << " (" << what << "): " << broken.front()
                              << "\nreplay with TINTORA_RANDOM_SEED=" << seed
                              << " TINTORA_RANDOM_EVENTS=" << event + 1;
                // Only this seed ends here; the next one still runs.
                break;
            }
        }
        checks += stream.checksMade();
    }
    std::cout << "random events: " << events << " events, " << checks << " invariants checked, " << violations
              << " violations\n";
    EXPECT_EQ(violations, 0U);
}

} // namespace
} // namespace tintora::testing

#pragma once

// Start-up marks of a profiling build (cmake -DTINTORA_PROFILE_STARTUP=ON):
// each mark writes the name of the phase that has just ended and the
// monotonic clock in nanoseconds to standard error, where
// tintora_startup_profile reads them. In every other build a mark is no
// code at all, so the program a user runs holds nothing of the profile.
#ifdef TINTORA_PROFILE_STARTUP

#include <cstdio>
#include <ctime>

namespace tintora::profile {

inline void mark(const char* phaseEnded)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "tintora-mark %lld %s\n",
                 static_cast<long long>(now.tv_sec) * 1000000000LL + static_cast<long long>(now.tv_nsec), phaseEnded);
}

} // namespace tintora::profile

#define TINTORA_MARK(phaseEnded) ::tintora::profile::mark(phaseEnded)

#else

#define TINTORA_MARK(phaseEnded) static_cast<void>(0)

#endif

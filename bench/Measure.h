#pragma once
#include <cstdint>

// Seconds since an arbitrary start, never going back.
double WallSeconds();
// Processor time of the whole process, user and system.
double CpuSeconds();
// Resident set size now, from /proc/self/statm; 0 when it cannot be read.
std::uint64_t CurrentRssKiB();
// The highest resident set size of the process so far (getrusage ru_maxrss).
std::uint64_t PeakRssKiB();

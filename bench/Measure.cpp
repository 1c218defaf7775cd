/*
 * Reads the process's clocks and memory figures from Linux; a failed reading of processor time or
 * memory gives 0.
 */
#include "Measure.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double CpuSeconds() {
  timespec t{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

std::uint64_t CurrentRssKiB() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t sizePages = 0, residentPages = 0;
  if (!(statm >> sizePages >> residentPages)) return 0;
  const long page = sysconf(_SC_PAGESIZE);
  // Pages to KiB: 1000 pages of 4096 bytes make 4000. If sysconf gives no page size, 4096 is
  // assumed.
  return residentPages * static_cast<std::uint64_t>(page > 0 ? page : 4096) / 1024;
}

std::uint64_t PeakRssKiB() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<std::uint64_t>(usage.ru_maxrss);  // KiB on Linux
}

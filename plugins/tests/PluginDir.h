#pragma once
// Where the plug-in tests load the plug-ins from: build/lib, beside the test program's bin/, as the
// host finds them.
#include <unistd.h>

#include <climits>
#include <string>

inline std::string LibDir() {
  char buf[PATH_MAX] = {};
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string exe(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  return exe.substr(0, exe.rfind('/')) + "/../lib/";
}

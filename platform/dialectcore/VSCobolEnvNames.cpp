#include "dialectcore/VSCobolEnvNames.h"

#include <cstddef>
#include <string_view>

namespace {

// A fixed prefix followed by a number written with the digits given, within [low, high]: C01 to
// C12 take two digits, UPSI-0 to UPSI-7 one.
bool Numbered(std::string_view name, std::string_view prefix, std::size_t digits, int low, int high) {
  if (name.size() != prefix.size() + digits || name.substr(0, prefix.size()) != prefix) return false;
  int n = 0;
  for (char c : name.substr(prefix.size())) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  return n >= low && n <= high;
}

}  // namespace

bool IsVSCobolEnvName(const String& name) {
  const std::string_view n = name.view();
  static constexpr std::string_view kWords[] = {"CSP",    "CONSOLE", "SYSIN",  "SYSOUT",
                                                "SYSPUNCH", "SYSIPT", "SYSLST", "SYSPCH"};
  for (std::string_view w : kWords)
    if (n == w) return true;
  return Numbered(n, "C", 2, 1, 12) || Numbered(n, "S", 2, 1, 5) || Numbered(n, "UPSI-", 1, 0, 7) ||
         Numbered(n, "SYS", 3, 0, 240);
}

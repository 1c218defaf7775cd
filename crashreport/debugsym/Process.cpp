/*
 * Reads the process id and environment variables; secure_getenv also reports a variable as absent
 * in secure execution, such as set-user-ID programs.
 */
#include "crashreport/debugsym/DebugSymbols.h"

#include <unistd.h>

#include <cstdlib>

namespace debugsym {

unsigned CurrentProcessId() { return static_cast<unsigned>(getpid()); }

std::optional<std::string> ReadEnvironment(const char* name) {
  const char* value = secure_getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace debugsym

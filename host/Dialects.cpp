/*
 * Holds the fixed table of dialects and answers lookups from it. The pointers and references
 * handed out stay valid for the whole run.
 */
#include "Dialects.h"

namespace {
// The first row is the default dialect, and DialectChoices lists the rows in this order.
constexpr DialectInfo kDialects[] = {
    {"siemens", "Siemens", "Siemens", "libDialectSiemens.so"},
    {"icl", "ICL", "ICL", "libDialectIcl.so"},
    {"hp", "HP", "HP", "libDialectHp.so"},
    {"acu", "ACU", "ACU", "libDialectAcu.so"},
    {"osvs", "OSVS", "OSVS", "libDialectOsvs.so"},
};
}  // namespace

std::span<const DialectInfo> Dialects() { return kDialects; }

// The match is exact, so "ICL" finds nothing.
const DialectInfo* FindDialect(std::string_view option) {
  for (const DialectInfo& d : kDialects)
    if (option == d.option) return &d;
  return nullptr;
}

const DialectInfo& DefaultDialect() { return kDialects[0]; }

std::string DialectChoices() {
  std::string text;
  const std::size_t n = std::size(kDialects);
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) text += i + 1 == n ? " or " : ", ";
    text += kDialects[i].option;
  }
  return text;
}

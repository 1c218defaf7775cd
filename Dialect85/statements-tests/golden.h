#pragma once
#include <ostream>

#include "StatementParse.h"

namespace d85stmt {

// One statement text and its tree, written from the rule tables.
struct GoldenCase {
  const char* source;
  const char* tree;
};
inline std::ostream& operator<<(std::ostream& os, const GoldenCase& c) { return os << c.source; }

class StatementTree : public ::testing::TestWithParam<GoldenCase> {};

}  // namespace d85stmt

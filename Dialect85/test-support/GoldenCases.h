#pragma once
#include <string>
#include <vector>

// The case files of the golden tree tests: each case is a line "=== name", the source lines,
// a line "--- part" (what the expected lines show) and the expected lines up to the next case.
// Source lines are kept as written, blank ones too; blank lines among the expected are not.
namespace d85support {

struct GoldenCase {
  std::string name;
  std::string part;
  std::vector<std::string> source;
  std::vector<std::string> expected;
};

// The cases of the file; none when it cannot be read.
std::vector<GoldenCase> ReadGoldenCases(const std::string& path);

}  // namespace d85support

#include "GoldenCases.h"

#include <fstream>

namespace d85support {

std::vector<GoldenCase> ReadGoldenCases(const std::string& path) {
  std::ifstream in(path);
  std::vector<GoldenCase> cases;
  std::string line;
  bool inExpected = false;
  while (std::getline(in, line)) {
    if (line.rfind("=== ", 0) == 0) {
      cases.push_back(GoldenCase{line.substr(4), "", {}, {}});
      inExpected = false;
    } else if (cases.empty() || (line.empty() && inExpected)) {
      continue;
    } else if (line.rfind("--- ", 0) == 0) {
      cases.back().part = line.substr(4);
      inExpected = true;
    } else if (inExpected) {
      cases.back().expected.push_back(line);
    } else {
      cases.back().source.push_back(line);
    }
  }
  return cases;
}

}  // namespace d85support

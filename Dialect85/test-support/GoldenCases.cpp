/*
 * Reads golden case files, runs each case through a caller's function and compares the lines it
 * returns with the expected ones. CheckGoldenCases reads the cases, thins out their blank source
 * lines, and can also write the results in the same form.
 */
#include "GoldenCases.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace d85support {
namespace {

std::vector<std::string> SourceLines(const std::vector<std::string>& source, BlankSourceLines blanks) {
  std::vector<std::string> lines;
  switch (blanks) {
    case BlankSourceLines::kKept:
      return source;
    case BlankSourceLines::kDropped:
      for (const std::string& line : source)
        if (!line.empty()) lines.push_back(line);
      return lines;
    case BlankSourceLines::kDroppedAtEnd:
      lines = source;
      while (!lines.empty() && lines.back().empty()) lines.pop_back();
      return lines;
  }
  // Reached just for a value outside the three enumerators, and then gives no lines.
  return lines;
}

}  // namespace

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

void CheckGoldenCases(const std::string& dir, const std::string& file, BlankSourceLines blanks,
                      const char* actualVariable, const CaseRun& run) {
  const std::vector<GoldenCase> cases = ReadGoldenCases(dir + "/" + file);
  // An unreadable file also yields no cases, so it fails here instead of passing with nothing run.
  ASSERT_FALSE(cases.empty()) << file;
  const char* actualDir = std::getenv(actualVariable);
  std::ofstream actualFile;
  if (actualDir != nullptr) actualFile.open(std::string(actualDir) + "/" + file);
  int index = 0;
  for (const GoldenCase& golden : cases) {
    SCOPED_TRACE(golden.name);
    GoldenCase c = golden;
    // The run and the written file both get this thinned source.
    c.source = SourceLines(golden.source, blanks);
    const std::vector<std::string> actual = run(c, index++);
    EXPECT_EQ(actual, c.expected);
    // The comparison comes first, so it happens with or without an output file.
    if (!actualFile.is_open()) continue;
    actualFile << "=== " << c.name << "\n";
    for (const std::string& line : c.source) actualFile << line << "\n";
    actualFile << "--- " << c.part << "\n";
    for (const std::string& line : actual) actualFile << line << "\n";
    actualFile << "\n";
  }
}

}  // namespace d85support

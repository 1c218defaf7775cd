#pragma once
#include <functional>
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

// Which blank lines of a case's source the run leaves out.
enum class BlankSourceLines {
  kKept,
  kDropped,        // every one: the source is a list of lines the harness places
  kDroppedAtEnd,   // those after the last line of text
};

// What a case gives: its source lines as `blanks` says, and the case's index in its file.
using CaseRun = std::function<std::vector<std::string>(const GoldenCase& c, int index)>;

// Runs every case of the golden file dir/file and compares what `run` gives with its expected
// lines. With the environment variable `actualVariable` naming a folder, writes a file of the same
// name there, in the case file's form with what the run gave, to compare with by hand.
void CheckGoldenCases(const std::string& dir, const std::string& file, BlankSourceLines blanks,
                      const char* actualVariable, const CaseRun& run);

}  // namespace d85support

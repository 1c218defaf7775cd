// The README's commands are what a new user runs first: they must name what the repository holds
// and say what CI runs.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostSettings.h"
#include "ProgramRunner.h"
#include "settings/Settings.h"

namespace fs = std::filesystem;

namespace {

// The bodies of the fenced blocks of one language, in order.
std::vector<std::string> CodeBlocks(const std::string& markdown, const std::string& language = "sh") {
  std::vector<std::string> blocks;
  // The line break belongs to the marker, so a longer tag such as "shell" does not match "sh".
  const std::string open = "```" + language + "\n";
  for (std::size_t at = markdown.find(open); at != std::string::npos; at = markdown.find(open, at)) {
    at += open.size();
    const std::size_t end = markdown.find("```", at);
    // A block that is never closed is dropped and ends the search.
    if (end == std::string::npos) break;
    blocks.push_back(markdown.substr(at, end - at));
    at = end + 3;
  }
  return blocks;
}

const fs::path kRoot = HOST_SOURCE_ROOT;

TEST(ReadmeTest, RunCommandAnalysesTheSampleAndCiRunsTheTestCommand) {
  const auto blocks = CodeBlocks(ReadAll(kRoot / "README.md"));
  // Fatal, because both blocks are indexed next; the order counts too, with the run command first
  // and the test command second.
  ASSERT_EQ(blocks.size(), 2u);
  const std::string run = blocks[0], test = blocks[1];
  const std::string sample = "host/samples/hello.cbl";
  EXPECT_NE(run.find("build/bin/cobol-syntax"), std::string::npos) << run;
  EXPECT_NE(run.find(sample), std::string::npos) << run;
  EXPECT_TRUE(fs::is_regular_file(kRoot / sample));
  // Searching backwards from position 0 can match only at the start, so this checks the prefix.
  EXPECT_EQ(run.rfind("bash cmake/setup-debian.sh && ", 0), 0u) << run;
  EXPECT_EQ(test.rfind("bash cmake/setup-debian.sh && ", 0), 0u) << test;
  EXPECT_NE(test.find("ctest --test-dir build"), std::string::npos) << test;
  // CI runs the very command the README gives.
  const std::string ci = ReadAll(kRoot / ".ci/run");
  // The block's body ends with the line break before its closing fence; that is cut off so that
  // the CI script may continue the line.
  EXPECT_NE(ci.find(test.substr(0, test.size() - 1)), std::string::npos) << test;
}

TEST(ReadmeTest, SettingsExampleIsASettingsFileTheHostAccepts) {
  const auto blocks = CodeBlocks(ReadAll(kRoot / "README.md"), "json");
  ASSERT_EQ(blocks.size(), 1u);
  std::string error;
  ASSERT_TRUE(LoadSettingsText(blocks[0], error)) << error;
  HostSettings settings;
  EXPECT_TRUE(ReadHostSettings(DefaultDialect(), "/conf/settings.json", settings, error)) << error;
  EXPECT_EQ(settings.copybookDirs, (std::vector<std::string>{"/conf/copybooks", "/opt/cobol/copy"}));
  Legacy.Clear();
}

TEST(ReadmeTest, SampleIsInReferenceFormat) {
  std::ifstream in(kRoot / "host/samples/hello.cbl");
  int n = 0;
  for (std::string line; std::getline(in, line); ++n) {
    EXPECT_LE(line.size(), 72u) << "line " << n + 1;
    // Fatal, since a shorter line would make the index 6 below unsafe to read.
    ASSERT_GE(line.size(), 8u) << "line " << n + 1;
    // Exactly six digits must lead: "000100 ID" gives 6, while "00010 ID" gives 5 and fails.
    EXPECT_EQ(line.find_first_not_of("0123456789"), 6u) << "sequence number, line " << n + 1;
    EXPECT_TRUE(line[6] == ' ' || line[6] == '*') << "indicator, line " << n + 1;
  }
  // A file that cannot be opened yields no lines and would otherwise pass.
  EXPECT_GT(n, 0);
}

TEST(ReadmeTest, SampleAnalysesWithoutErrorsWithTheSiemensPlugin) {
  const fs::path exe = COBOL_SYNTAX_EXE;
  // Two steps up from build/bin/cobol-syntax is build, whose lib directory is searched for the
  // plug-in.
  if (!fs::exists(exe.parent_path().parent_path() / "lib/libDialectSiemens.so"))
    GTEST_SKIP() << "the Siemens plug-in is not part of this build";
  const std::string command = exe.string() + " " + (kRoot / "host/samples/hello.cbl").string() + " > /dev/null";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not the exit code: on Linux an exit code of 1 arrives as
  // 256. WEXITSTATUS means something only once WIFEXITED holds.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace

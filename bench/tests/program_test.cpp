// Runs the built cobol-bench, with the host's test plug-in where a test needs a plug-in that
// prints, posts diagnostics or throws on command, and with the Siemens plug-in as a smoke test.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ProgramRunner.h"

namespace fs = std::filesystem;

namespace {

// Starts the built program as a child process on files below the test's own directory, dir_. Run
// puts the path of the executable in front of the arguments; a test of write errors passes
// /dev/full as outFile.
class BenchProgramTest : public TempDirTest {
 protected:
  BenchProgramTest() : TempDirTest("cobol-bench-test") {}

  ProgramResult Run(const std::vector<std::string>& args, const fs::path& outFile = {}) {
    std::vector<std::string> all{COBOL_BENCH_EXE};
    all.insert(all.end(), args.begin(), args.end());
    return RunCaptured(all, outFile);
  }
};

#ifdef FAKE_PLUGIN_FILE
// --plugin-dir takes a directory, while the build names the plug-in file itself.
const std::string kFakeDir = fs::path(FAKE_PLUGIN_FILE).parent_path().string();

TEST_F(BenchProgramTest, BannerIsDiscardedAndDiagnosticsAreCountedNotPrinted) {
  // The three sources have 3, 1 and 1 lines, the last without a newline, which makes 5 on disk and
  // 15 over three repetitions. ERR.CBL shows that the letter case of an extension does not matter.
  // notes.txt must be passed over: collected, it would raise the number of sources to 4.
  Write("src/ERR.CBL", "print BANNER-OF-THE-PLUGIN\npost 3 - - - 8158\npost 2 - - - 8241\n");
  Write("src/THROW.cbl", "throw\n");
  Write("src/GOOD.cbl", "node fine");
  Write("src/notes.txt", "throw\n");
  const ProgramResult r = Run({"--plugin-dir", kFakeDir, "--repeat", "3", (dir_ / "src").string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.find("BANNER"), std::string::npos) << r.out;
  for (const char* line : {"repetition 1: ", "repetition 3: ", "sources: 3, 5 lines on disk",
                           "diagnostics: 3 in one repetition; 1 sources with errors, 1 not analysed\n",
                           "summary: 3 sources x 3, 15 lines, ", ", RSS growth from repetition 2 to 3: "})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << " in\n" << r.out;
  // The program prints "differs" when a later repetition's counts depart from the first's, so this
  // shows that the failed analysis did not change the ones after it.
  EXPECT_EQ(r.out.find("differs"), std::string::npos) << r.out;
}

TEST_F(BenchProgramTest, QuietPrintsTheSummaryLineOnly) {
  const std::string source = Write("a.cbl", "print BANNER\n");
  const ProgramResult r = Run({"--plugin-dir", kFakeDir, "--quiet", "--repeat", "2", source});
  EXPECT_EQ(r.status, 0);
  // One newline in all: the plug-in's banner and the lines for each repetition would add to it.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  // rfind from position 0 can match only at the start, so the summary has to open the output. One
  // line on disk, analysed twice, gives the 2 lines.
  EXPECT_EQ(r.out.rfind("summary: 1 sources x 2, 2 lines, ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find(", RSS growth n/a (needs --repeat 3 or more); per repetition 0 diagnostics"), std::string::npos)
      << r.out;
}

// A FIFO would block a reader for ever; the analysis refuses it and the run goes on.
TEST_F(BenchProgramTest, ASourceThatCannotBeAnalysedIsCountedAndTheRunCompletes) {
  const std::string good = Write("a.cbl", "node fine\n");
  const std::string fifo = (dir_ / "pipe.cbl").string();
  // Nothing ever opens the other end, so a plain open for reading would hang. CountLines avoids
  // that by asking for the file type first.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const ProgramResult r = Run({"--plugin-dir", kFakeDir, good, fifo});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("; per repetition 1 diagnostics, 0 sources with errors, 1 not analysed\n"), std::string::npos)
      << r.out;
}

TEST_F(BenchProgramTest, FiguresThatCannotBeWrittenAreAnErrorNotASuccess) {
  const std::string source = Write("a.cbl", "");
  // /dev/full can be opened, but writes to it fail for lack of space. The analysis itself succeeds
  // here; the status 2 comes from the check of standard output at the end.
  const ProgramResult r = Run({"--plugin-dir", kFakeDir, source}, "/dev/full");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("cobol-bench: write error: No space left on device"), std::string::npos) << r.err;
}
#endif

TEST_F(BenchProgramTest, HelpThatCannotBeWrittenIsAnErrorNotASuccess) {
  // Help is printed before sources or plug-in are looked at, so this test needs neither plug-in
  // built.
  const ProgramResult r = Run({"--help"}, "/dev/full");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "cobol-bench: write error: No space left on device\n");
}

TEST_F(BenchProgramTest, MissingSourceOrPluginIsRefusedWithExitTwo) {
  // Sources are collected before the plug-in is loaded, so the missing file is what gets reported,
  // whether or not a plug-in is there.
  const ProgramResult missing = Run({(dir_ / "absent.cbl").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("absent.cbl: No such file or directory"), std::string::npos) << missing.err;
  EXPECT_EQ(missing.out, "");

  // The source has to exist, or the run would stop before it tries the plug-in. Standard output
  // stays empty because the line naming the plug-in is printed only after a successful load.
  const std::string source = Write("a.cbl", "");
  const ProgramResult noPlugin = Run({"--plugin-dir", (dir_ / "none").string(), source});
  EXPECT_EQ(noPlugin.status, 2);
  EXPECT_NE(noPlugin.err.find("cobol-bench: cannot load the siemens plug-in: "), std::string::npos) << noPlugin.err;
  EXPECT_EQ(noPlugin.out, "");
}

#ifdef HAVE_SIEMENS_PLUGIN
TEST_F(BenchProgramTest, SiemensPluginAnalysesTheSampleOnce) {
  // Without --plugin-dir the program has to find the plug-in by its default.
  const ProgramResult r = Run({"--repeat", "1", HOST_SAMPLE});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.find("Lines to parse"), std::string::npos) << r.out;  // the banner
  EXPECT_NE(r.out.find("summary: 1 sources x 1, 26 lines, "), std::string::npos) << r.out;
}

// A refused source adds nothing to the preprocessed count, not the count of the source before.
TEST_F(BenchProgramTest, ARefusedSourceAddsNoLinesToParse) {
  const std::string fifo = (dir_ / "pipe.cbl").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  // The order matters: the FIFO follows the sample, so a count left over in cfg would be added
  // again and give 52 lines to parse instead of 26.
  const ProgramResult r = Run({HOST_SAMPLE, fifo});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("sources: 2, 26 lines on disk, 26 lines to parse after preprocessing"), std::string::npos)
      << r.out;
}
#endif

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProgramRunner.h"
#include "Sources.h"

namespace fs = std::filesystem;

namespace {

class SourcesTest : public TempDirTest {
 protected:
  SourcesTest() : TempDirTest("cobol-bench-sources") {}

  std::vector<std::string> Paths(const std::vector<Source>& sources) {
    std::vector<std::string> paths;
    for (const Source& s : sources) paths.push_back(fs::relative(s.path, dir_).string());
    return paths;
  }
};

// The NIST layout: module folders of .CBL and .SUB files beside copybooks without an extension
// and data files.
TEST_F(SourcesTest, DirectoryGivesItsCobolSourcesInNameOrderAndNothingElse) {
  Write("SM/SM101A.CBL", "");
  Write("NC/NC102A.CBL", "");
  Write("NC/NC101A.CBL", "");
  Write("IC/IC201A.SUB", "");
  Write("lower/prog.cob", "");
  Write("lower/prog.cobol", "");
  Write("copy/K1W01", "");
  Write("NC109M.DAT", "");
  Write("README.md", "");
  Write("copy/KP001.cpy", "");
  Write("x/.cbl", "");  // a name that is only the extension is no source
  std::vector<Source> sources;
  std::string error;
  ASSERT_TRUE(CollectSources({dir_.string()}, sources, error)) << error;
  EXPECT_EQ(Paths(sources), (std::vector<std::string>{"IC/IC201A.SUB", "NC/NC101A.CBL", "NC/NC102A.CBL",
                                                      "SM/SM101A.CBL", "lower/prog.cob", "lower/prog.cobol"}));
}

TEST_F(SourcesTest, NamedFilesAreTakenWhateverTheirNameAndInTheOrderGiven) {
  const std::string b = Write("b.txt", "x\n"), a = Write("a.cbl", "y\n");
  std::vector<Source> sources;
  std::string error;
  ASSERT_TRUE(CollectSources({b, a, b}, sources, error)) << error;
  EXPECT_EQ(Paths(sources), (std::vector<std::string>{"b.txt", "a.cbl", "b.txt"}));
}

TEST_F(SourcesTest, MissingNameOrDirectoryWithoutSourcesIsAnError) {
  Write("empty/notes.txt", "");
  std::vector<Source> sources;
  std::string error;
  EXPECT_FALSE(CollectSources({(dir_ / "absent.cbl").string()}, sources, error));
  EXPECT_NE(error.find("absent.cbl: No such file or directory"), std::string::npos) << error;
  EXPECT_FALSE(CollectSources({(dir_ / "empty").string()}, sources, error));
  EXPECT_NE(error.find("no COBOL sources"), std::string::npos) << error;
}

TEST_F(SourcesTest, LinesCountALastLineWithoutNewlineAndNothingForAnEmptyFile) {
  struct Case {
    const char* text;
    std::uint64_t lines;
  };
  const Case cases[] = {{"", 0}, {"\n", 1}, {"a", 1}, {"a\nb", 2}, {"a\nb\n", 2}, {"a\r\nb\r\n", 2}, {"\n\n\n", 3}};
  for (const Case& c : cases) EXPECT_EQ(CountLines(Write("f.cbl", c.text)), c.lines) << '"' << c.text << '"';
  EXPECT_EQ(CountLines((dir_ / "absent").string()), 0u);
  EXPECT_EQ(CountLines(dir_.string()), 0u);

  // Line ends on either side of 16-byte steps and across reads of the file.
  EXPECT_EQ(CountLines(Write("steps.cbl", "123456789012345\n\n" + std::string(30, 'y') + "\n\n")), 4u);
  std::string many;
  for (int i = 0; i < 20000; ++i) many += i % 2 == 0 ? "ab\n" : "abcdef\n";  // 100,000 bytes
  EXPECT_EQ(CountLines(Write("many.cbl", many)), 20000u);
  EXPECT_EQ(CountLines(Write("blank.cbl", std::string(5000, '\n'))), 5000u);  // more than a byte counts

  // A line longer than the read buffer is still one line.
  EXPECT_EQ(CountLines(Write("long.cbl", std::string(200000, 'x') + "\nend\n")), 2u);
}

}  // namespace

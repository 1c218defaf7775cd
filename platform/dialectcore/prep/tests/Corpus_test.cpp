// The NIST suite: every program and sub-program preprocesses with copy/ and copyalt/ as the
// libraries, without a diagnostic, and its text keeps the directive form.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "NistCorpus.h"
#include "PrepTestSupport.h"

namespace prep::testing {
namespace {

namespace fs = std::filesystem;

fs::path CorpusDir() { return cobol_testing::NistCorpusDir(); }

class NistCorpus : public PrepTest {
 protected:
  void SetUp() override {
    PrepTest::SetUp();
    SKIP_WITHOUT_NIST_CORPUS();
    options.copyDirs = {(CorpusDir() / "copy").string(), (CorpusDir() / "copyalt").string()};
  }
};

// Every text line's own characters must not open a directive, and every directive is one of
// the forms the scanner knows.
void ExpectScannerForm(const std::string& text, const std::string& source) {
  ASSERT_EQ(text.rfind("{connection:", 0), 0u) << source;
  ASSERT_EQ(text.find('\0'), std::string::npos) << source;
  ASSERT_EQ(text.find('\r'), std::string::npos) << source;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    ASSERT_NE(end, std::string::npos) << source << ": last line without newline";
    const std::string line = text.substr(start, end - start);
    const std::size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos && line[first] == '{') {
      const std::string payload = line.substr(first + 1);
      const bool known = payload.rfind("connection:", 0) == 0 ||
                         payload.rfind("comment:", 0) == 0 || payload.rfind("long line:", 0) == 0;
      ASSERT_TRUE(known) << source << ": " << line;
      ASSERT_EQ(line.back(), '}') << source << ": " << line;
    }
    start = end + 1;
  }
}

TEST_F(NistCorpus, EveryProgramPreprocessesWithoutDiagnostics) {
  int sources = 0;
  long long lines = 0;
  for (const auto& entry : fs::recursive_directory_iterator(CorpusDir())) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".CBL" && ext != ".SUB")) continue;
    registry = RecordingRegistry();
    sink = RecordingSink();
    const std::string text = Run(entry.path().string());
    ASSERT_TRUE(result.ok) << entry.path();
    EXPECT_EQ(sink.all.size(), 0u) << entry.path() << "\n" << sink.Summary();
    ExpectScannerForm(text, entry.path().string());
    ++sources;
    lines += result.linesRead;
  }
  EXPECT_GE(sources, 390);
  EXPECT_GT(lines, 250000);
}

// SM207A copies ALTLB from the library "." (the first library, copy/) and from "../copyalt".
TEST_F(NistCorpus, LibraryNamesResolveAsDirectoriesBelowTheSearchDirectories) {
  const std::string text = Run((CorpusDir() / "SM" / "SM207A.CBL").string());
  ASSERT_EQ(sink.all.size(), 0u) << sink.Summary();
  std::vector<std::string> copied;
  for (const std::string& path : registry.paths) {
    if (fs::path(path).filename() == "ALTLB") {
      copied.push_back(fs::path(path).parent_path().filename().string());
    }
  }
  // COPY ALTLB OF ".", then COPY ALTLB IN "../copyalt".
  const std::vector<std::string> expected{"copy", "copyalt"};
  EXPECT_EQ(copied, expected);
}


// Each character the scanner reads stands, at the position it counts, in the source file; each
// comment's start and end are its first and last characters. Replaced text is the exception,
// so programs with COPY REPLACING or REPLACE are left out.
TEST_F(NistCorpus, EveryPositionMapsBackToItsSourceCharacter) {
  const std::set<std::string> replacing{"SM201A.CBL", "SM202A.SUB", "SM203A.CBL",
                                        "SM205A.CBL", "SM208A.CBL", "SM401M.CBL"};
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(CorpusDir())) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".CBL" && ext != ".SUB")) continue;
    if (replacing.count(entry.path().filename().string())) continue;
    registry = RecordingRegistry();
    const Scan scan = ScanLikeTheScanner(Run(entry.path().string()), 7);
    const std::vector<std::string> wrong = Misplaced(scan, registry.paths);
    EXPECT_TRUE(wrong.empty()) << entry.path() << ": " << ::testing::PrintToString(wrong);
    checked += static_cast<int>(scan.chars.size());
  }
  EXPECT_GT(checked, 1000000);
}

// The programs left out above: every word's first and last character, replacement text too,
// stands at a place of the file it names.
TEST_F(NistCorpus, ReplacedTextStandsAtPlacesOfItsFiles) {
  int words = 0;
  for (const char* name : {"SM201A.CBL", "SM202A.SUB", "SM203A.CBL", "SM205A.CBL", "SM208A.CBL", "SM401M.CBL"}) {
    registry = RecordingRegistry();
    const std::vector<ScannedWord> scanned = ScanWords(Run((CorpusDir() / "SM" / name).string()), 7);
    const std::vector<std::string> wrong = OutsideTheirFiles(scanned, registry.paths);
    EXPECT_TRUE(wrong.empty()) << name << ": " << ::testing::PrintToString(wrong);
    words += static_cast<int>(scanned.size());
  }
  EXPECT_GT(words, 10000);
}

// SG104A, SG106A and SG204A hold quotes that never close in their SECURITY entries (lines
// 20-43, 20-43 and 20-38). Checked by hand against the sources: up to ENVIRONMENT DIVISION the
// program text is the division header, PROGRAM-ID and the program name; every other line with
// text is a comment, the paragraph words (lines 4, 6, 16, 20) and the unbalanced ones included.
TEST_F(NistCorpus, CommentEntriesOfTheIdentificationDivisionAreNoProgramText) {
  const struct {
    std::string program;
    int unbalancedLine;
    std::string unbalancedText;
  } cases[] = {
      {"SG104A", 41, "THIS PROGRAM CHECKS THE COMPILER\"S ABILITY TO HANDLE EIGHT"},
      {"SG106A", 41, "THIS PROGRAM CHECKS THE COMPILER\"S ABILITY TO HANDLE EIGHT"},
      {"SG204A", 29, "IN PROGRAM ST202. HOWEVER THE EXERCISE OF THE \"FOR MULTIPLE"},
  };
  for (const auto& c : cases) {
    registry = RecordingRegistry();
    sink = RecordingSink();
    const fs::path source = CorpusDir() / "SG" / (c.program + ".CBL");
    const Scan scan = ScanLikeTheScanner(Run(source.string()), 7);
    EXPECT_EQ(sink.all.size(), 0u) << source << "\n" << sink.Summary();

    std::map<int, std::string> programText;  // source line -> its non-blank characters
    int environmentLine = 0;
    for (const ScannedChar& ch : scan.chars) {
      if (ch.file != 0) continue;
      std::string& line = programText[ch.line];
      line.push_back(ch.c);
      if (line == "ENVIRONMENT" && environmentLine == 0) environmentLine = ch.line;
    }
    ASSERT_GT(environmentLine, 20) << source;
    programText.erase(programText.lower_bound(environmentLine), programText.end());
    const std::map<int, std::string> expected{
        {1, "IDENTIFICATIONDIVISION."}, {2, "PROGRAM-ID."}, {3, c.program + "."}};
    EXPECT_EQ(programText, expected) << source;
    std::map<int, std::string> paragraphs;
    for (const ScannedComment& k : scan.comments) {
      if (k.file == 0 && (k.line == 4 || k.line == 6 || k.line == 16 || k.line == 20)) paragraphs[k.line] = k.text;
    }
    const std::map<int, std::string> expectedParagraphs{
        {4, "AUTHOR."}, {6, "INSTALLATION."}, {16, "DATE-WRITTEN."}, {20, "SECURITY."}};
    EXPECT_EQ(paragraphs, expectedParagraphs) << source;

    const auto unbalanced =
        std::find_if(scan.comments.begin(), scan.comments.end(), [&](const ScannedComment& k) {
          return k.file == 0 && k.line == c.unbalancedLine;
        });
    ASSERT_NE(unbalanced, scan.comments.end()) << source;
    EXPECT_EQ(unbalanced->text, c.unbalancedText);
    EXPECT_EQ(unbalanced->start, 11);
  }
}

// Checked by hand against SM101A line 99 "77  COPY K1W03.   VALUE 3543." and copy/K1W03
// "RCD-7 PIC 9(5)" at column 11; K1W03 is the fifth copybook of the program.
TEST_F(NistCorpus, CopyInTheMiddleOfALineConnectsToTheCopybookAndBack) {
  const std::string text = Run((CorpusDir() / "SM" / "SM101A.CBL").string());
  const std::vector<std::string> expected{"77", "{connection:5,1,11}", "RCD-7 PIC 9(5)",
                                          "{connection:0,99,25}", "VALUE 3543."};
  const std::vector<std::string> lines = Lines(text);
  const auto at = std::search(lines.begin(), lines.end(), expected.begin() + 1, expected.end());
  ASSERT_NE(at, lines.end()) << text;
  EXPECT_EQ(*(at - 1), expected[0]);
  EXPECT_EQ(fs::path(registry.paths.at(5)).filename(), "K1W03");
  ASSERT_GE(registry.inclusions.size(), 5u);
  EXPECT_EQ(registry.inclusions[4].start.line, 99);
  EXPECT_EQ(registry.inclusions[4].start.column, 11);
  EXPECT_EQ(registry.inclusions[4].end.column, 21);
}

// SM208A lines 376-382: a literal of 160 quotes from column 55 of line 376 over six
// continuation lines, each going on after its quote in column 12; it closes in column 16 of 382.
TEST_F(NistCorpus, LiteralOverSevenLinesMapsItsEndToTheLastLine) {
  const std::string text = Run((CorpusDir() / "SM" / "SM208A.CBL").string());
  std::string expected;
  for (int k = 0; k < 6; ++k) {
    expected += "{long line:0,376," + std::to_string(72 + 60 * k) + "," + std::to_string(377 + k) +
                ",12}\n";
  }
  expected += "{connection:0,376,55}\n" + std::string(17 + 5 * 60 + 5, '"') + "\n";
  EXPECT_NE(text.find(expected), std::string::npos);

  const Scan scan = ScanLikeTheScanner(text, 7);
  const auto last = std::find_if(scan.chars.begin(), scan.chars.end(), [](const ScannedChar& c) {
    return c.file == 0 && c.line == 382 && c.c == '"';
  });
  ASSERT_NE(last, scan.chars.end());
  const auto end = std::find_if(last, scan.chars.end(),
                                [](const ScannedChar& c) { return c.line != 382; });
  EXPECT_EQ((end - 1)->column, 16);
  EXPECT_EQ(end - last, 5);  // the quotes after the continuation quote
}

}  // namespace
}  // namespace prep::testing

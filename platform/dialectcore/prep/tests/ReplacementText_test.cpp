// Where replacement text stands (COPY ... REPLACING and REPLACE): over the text it replaces, in
// that text's file, every word's first and last character at a place of that file; and words
// that the replaced text touched on either side joined with the replacement into one word.
#include "PrepTestSupport.h"

namespace prep::testing {
namespace {

using Strings = std::vector<std::string>;

// Each word of the text with its first and last character: WORD@FILE:LINE:COLUMN-LINE:COLUMN.
Strings Placed(const std::vector<ScannedWord>& words) {
  Strings placed;
  for (const ScannedWord& w : words) {
    placed.push_back(w.text + "@" + std::to_string(w.file) + ":" + std::to_string(w.line) + ":" +
                     std::to_string(w.column) + "-" + std::to_string(w.endLine) + ":" +
                     std::to_string(w.endColumn));
  }
  return placed;
}

struct PlacementCase {
  std::string name;
  Strings book;    // the copybook's lines, written as they stand (no blanks after the text)
  Strings source;  // the program's lines
  Strings placed;  // every word of the preprocessed text
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class Placement : public PrepTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, EveryWordStandsWithinTheTextItReplaces) {
  options.copyDirs = {Dir("copy")};
  WriteLines("copy/BOOK", GetParam().book);
  const std::string text = Run(WriteLines("A.cbl", GetParam().source));
  EXPECT_EQ(sink.all.size(), 0u) << sink.Summary();
  const std::vector<ScannedWord> words = ScanWords(text, 7);
  EXPECT_EQ(OutsideTheirFiles(words, registry.paths), Strings{}) << text;
  EXPECT_EQ(Placed(words), GetParam().placed) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Replacements, Placement,
    ::testing::Values(
        // The replaced OLD-NAME covers columns 11-18 of the copybook's second line, which ends
        // at its period: the long name starts at OLD-NAME and ends at its last character, and
        // the words after it, past OLD-NAME's end, stand there too.
        PlacementCase{"LongTextOverAShortLine",
                      {Card(' ', "    ADD 1 TO"), Card(' ', "    OLD-NAME.")},
                      {Card(' ', "    COPY BOOK REPLACING ==OLD-NAME== BY"),
                       Card(' ', "        ==A-RATHER-LONG-DATA-NAME-NUMBER-ONE IN GRP-2"),
                       Card(' ', "                                IN GRP-1 (2)==.")},
                      {"ADD@1:1:11-1:13", "1@1:1:15-1:15", "TO@1:1:17-1:18",
                       "A-RATHER-LONG-DATA-NAME-NUMBER-ONE@1:2:11-2:18", "IN@1:2:18-2:18",
                       "GRP-2@1:2:18-2:18", "IN@1:2:18-2:18", "GRP-1@1:2:18-2:18", "(@1:2:18-2:18",
                       "2@1:2:18-2:18", ")@1:2:18-2:18", ".@1:2:19-2:19"}},
        // Where the replacement has the shape of the replaced text, each word stands at its
        // counterpart: "PASS" does not fit after MOVE on the first line and goes to "FAIL".
        PlacementCase{"WordsFollowTheReplacedLines",
                      {Card(' ', "    MOVE"), Card(' ', "    \"FAIL\""), Card(' ', "    TO P-OR-F.")},
                      {Card(' ', "    COPY BOOK REPLACING ==MOVE \"FAIL\" TO=="),
                       Card(' ', "                     BY ==MOVE \"PASS\" TO==.")},
                      {"MOVE@1:1:11-1:14", "\"PASS\"@1:2:11-2:16", "TO@1:3:11-3:12",
                       "P-OR-F@1:3:14-3:19", ".@1:3:20-3:20"}},
        // A shorter replacement stands as it is written, the text after it at its own place.
        PlacementCase{"ShorterTextKeepsItsLayout",
                      {Card(' ', "    MOVE LONG-OLD-NAME TO X.")},
                      {Card(' ', "    COPY BOOK REPLACING ==LONG-OLD-NAME== BY ==A OF B==.")},
                      {"MOVE@1:1:11-1:14", "A@1:1:16-1:16", "OF@1:1:18-1:19", "B@1:1:21-1:21",
                       "TO@1:1:30-1:31", "X@1:1:33-1:33", ".@1:1:34-1:34"}},
        // REPLACE places its text the same way, in the file that holds the replaced text.
        PlacementCase{"ReplaceStatement",
                      {Card(' ', "    MOVE OLD TO X.")},
                      {Card(' ', "REPLACE ==OLD== BY ==NEW-LONGER-NAME==."), Card(' ', "    COPY BOOK."),
                       Card(' ', "    DISPLAY OLD.")},
                      {"MOVE@1:1:11-1:14", "NEW-LONGER-NAME@1:1:16-1:18", "TO@1:1:20-1:21",
                       "X@1:1:23-1:23", ".@1:1:24-1:24", "DISPLAY@0:3:11-3:17",
                       "NEW-LONGER-NAME@0:3:19-3:21", ".@0:3:22-3:22"}}),
    [](const auto& info) { return info.param.name; });

// The text after a replacement on the line of the replaced text keeps its columns, however far
// the replacement runs: the replacement's own positions do not reach it.
TEST_F(PrepTest, TextAfterALongReplacementOnItsLineKeepsItsPlaces) {
  options.copyDirs = {Dir("copy")};
  WriteLines("copy/BOOK", {Card(' ', "    MOVE X TO A-LONG-TARGET-NAME-THAT-RUNS-ON.")});
  const std::string text = Run(WriteLines(
      "A.cbl", {Card(' ', "    COPY BOOK REPLACING X BY ==SOME-LONG-SOURCE-NAME OF GROUP-1==.")}));
  const std::vector<ScannedWord> words = ScanWords(text, 7);
  EXPECT_EQ(OutsideTheirFiles(words, registry.paths), Strings{}) << text;
  ASSERT_EQ(words.size(), 7u) << text;
  EXPECT_EQ(Placed({words[4], words[5], words[6]}),
            (Strings{"TO@1:1:18-1:19", "A-LONG-TARGET-NAME-THAT-RUNS-ON@1:1:21-1:51", ".@1:1:52-1:52"}));
}

struct SpliceCase {
  std::string name;
  std::string bookLine;
  std::string replacing;
  std::string words;
};
void PrintTo(const SpliceCase& c, std::ostream* os) { *os << c.bookLine; }

// The text after the joined word keeps its own column (the period stands apart).
class Splice : public PrepTest, public ::testing::WithParamInterface<SpliceCase> {};

TEST_P(Splice, ReplacedTextInsideAWordJoinsTheWordOnBothSides) {
  options.copyDirs = {Dir("copy")};
  WriteLines("copy/BOOK", {Card(' ', "    " + GetParam().bookLine)});
  const std::string text =
      Run(WriteLines("A.cbl", {Card(' ', "    COPY BOOK REPLACING " + GetParam().replacing + ".")}));
  EXPECT_EQ(Words(text), GetParam().words);
  EXPECT_EQ(sink.all.size(), 0u) << sink.Summary();
  EXPECT_EQ(OutsideTheirFiles(ScanWords(text, 7), registry.paths), Strings{}) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Words, Splice,
    ::testing::Values(
        SpliceCase{"BothSides", "MOVE 1 TO FLG-(TESTVAR1)-X.", "==(TESTVAR1)== BY ==ACCT==",
                   "MOVE 1 TO FLG-ACCT-X ."},
        SpliceCase{"InACondition", "IF FLG-(TESTVAR1)-X = 1 CONTINUE.", "==(TESTVAR1)== BY ==ACCT==",
                   "IF FLG-ACCT-X = 1 CONTINUE."},
        SpliceCase{"LeftOnly", "MOVE 1 TO FLG-(TESTVAR1).", "==(TESTVAR1)== BY ==ACCT==",
                   "MOVE 1 TO FLG-ACCT ."},
        SpliceCase{"RightOnly", "MOVE 1 TO (TESTVAR1)-X.", "==(TESTVAR1)== BY ==ACCT==",
                   "MOVE 1 TO ACCT-X ."},
        SpliceCase{"LongerThanTheReplacedText", "MOVE FLG-(N)-X TO Y.", "==(N)== BY ==ACCOUNT-NUMBER==",
                   "MOVE FLG-ACCOUNT-NUMBER-X TO Y."},
        SpliceCase{"SeveralWordsOnlyTheOuterOnesJoin", "MOVE FLG-(N)-X TO Y.", "==(N)== BY ==A OF B==",
                   "MOVE FLG-A OF B-X TO Y."},
        SpliceCase{"BlanksKeepThemApart", "MOVE 1 TO FLG- (TESTVAR1) -X.", "==(TESTVAR1)== BY ==ACCT==",
                   "MOVE 1 TO FLG- ACCT -X."}),
    [](const auto& info) { return info.param.name; });

// The joined word runs from FLG-'s first character to X, both in the copybook.
TEST_F(PrepTest, SplicedWordSpansFromItsFirstPartToItsLast) {
  options.copyDirs = {Dir("copy")};
  WriteLines("copy/BOOK", {Card(' ', "    MOVE 1 TO FLG-(TESTVAR1)-X.")});
  const std::string text =
      Run(WriteLines("A.cbl", {Card(' ', "    COPY BOOK REPLACING ==(TESTVAR1)== BY ==ACCOUNT-NUMBER==.")}));
  const std::vector<ScannedWord> words = ScanWords(text, 7);
  ASSERT_EQ(words.size(), 5u) << text;
  EXPECT_EQ(Placed({words[3], words[4]}), (Strings{"FLG-ACCOUNT-NUMBER-X@1:1:21-1:36", ".@1:1:37-1:37"}));
}

}  // namespace
}  // namespace prep::testing

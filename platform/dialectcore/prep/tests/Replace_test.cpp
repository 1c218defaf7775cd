// REPLACE statements: in force from the statement to the next REPLACE, acting on the text after
// COPY expansion.
#include "PrepTestSupport.h"

namespace prep::testing {
namespace {

using Strings = std::vector<std::string>;

TEST_F(PrepTest, ReplaceActsUntilReplaceOffAndLeavesNoTraceOfItself) {
  const std::string src = WriteLines(
      "A.cbl", {Card(' ', "    MOVE A TO B."), Card(' ', "REPLACE ==A== BY ==C==."),
                Card(' ', "    MOVE A TO B."), Card(' ', "REPLACE OFF."), Card(' ', "    MOVE A TO B.")});
  EXPECT_EQ(Words(Run(src)), "MOVE A TO B. MOVE C TO B. MOVE A TO B.");
  EXPECT_EQ(sink.all.size(), 0u) << sink.Summary();
}

TEST_F(PrepTest, ANewReplaceStatementReplacesTheSetInForce) {
  const std::string src = WriteLines(
      "A.cbl", {Card(' ', "REPLACE ==A== BY ==C== ==B== BY ==D==."), Card(' ', "    MOVE A TO B."),
                Card(' ', "REPLACE ==B== BY ==E==."), Card(' ', "    MOVE A TO B.")});
  EXPECT_EQ(Words(Run(src)), "MOVE C TO D. MOVE A TO E.");
}

// As SM208A does: REPLACE, then COPY of a text that the REPLACE changes.
TEST_F(PrepTest, ReplaceActsOnCopiedText) {
  options.copyDirs = {Dir("copy")};
  WriteLines("copy/KK", {Card(' ', "    MOVE \"FAIL\" TO P-OR-F.")});
  const std::string src = WriteLines(
      "A.cbl", {Card(' ', "REPLACE ==\"FAIL\"== BY ==\"PASS\"==."), Card(' ', "    COPY KK."),
                Card(' ', "REPLACE OFF."), Card(' ', "    MOVE \"FAIL\" TO X.")});
  EXPECT_EQ(Words(Run(src)), "MOVE \"PASS\" TO P-OR-F. MOVE \"FAIL\" TO X.");
}

// A REPLACE statement in a copybook is in force for the including text after the COPY, over
// lines that hold no COPY or REPLACE statement.
TEST_F(PrepTest, ReplaceInACopybookActsOnTheLinesAfterTheCopy) {
  options.copyDirs = {Dir("copy")};
  WriteLines("copy/RB", {Card(' ', "    REPLACE ==A== BY ==C==.")});
  const std::string src = WriteLines(
      "A.cbl", {Card(' ', "    MOVE A TO B."), Card(' ', "    COPY RB."), Card(' ', "    MOVE A TO B."),
                Card(' ', "    MOVE B TO A.")});
  EXPECT_EQ(Words(Run(src)), "MOVE A TO B. MOVE C TO B. MOVE B TO C.");
  EXPECT_EQ(sink.all.size(), 0u) << sink.Summary();
}

// Plain lines one after the other, of the source and of a copybook copied twice, are each read
// word by word where a REPLACE is in force; what it leaves alone stays where it stood.
TEST_F(PrepTest, ReplaceActsOnEveryLineOfConsecutivePlainLines) {
  options.copyDirs = {Dir("copy")};
  WriteLines("copy/KK", {Card(' ', "    MOVE A TO B."), Card(' ', "    ADD A TO B."), Card(' ', "    EXIT.")});
  const std::string src = WriteLines(
      "A.cbl", {Card(' ', "    MOVE A TO B."), Card(' ', "    MOVE Y TO A."), Card(' ', "    REPLACE ==A== BY ==C==."),
                Card(' ', "    MOVE A TO X."), Card(' ', "    MOVE Y TO A."), Card(' ', "    COPY KK."),
                Card(' ', "    ADD A TO B."), Card(' ', "    COPY KK."), Card(' ', "    SUBTRACT 1 FROM A.")});
  const std::string text = Run(src);
  EXPECT_EQ(Words(text),
            "MOVE A TO B. MOVE Y TO A. MOVE C TO X. MOVE Y TO C. MOVE C TO B. ADD C TO B. EXIT. ADD C TO B. "
            "MOVE C TO B. ADD C TO B. EXIT. SUBTRACT 1 FROM C.");
  EXPECT_EQ(sink.all.size(), 0u) << sink.Summary();
  const Scan scan = ScanLikeTheScanner(text, 7);
  // Every character but the replacements' stands where it stood in its file.
  std::vector<ScannedChar> kept;
  for (const ScannedChar& c : scan.chars)
    if (c.c != 'C') kept.push_back(c);
  EXPECT_EQ(Misplaced(Scan{kept, scan.comments}, registry.paths), Strings{});
}

// The matched text runs over two lines with a comment line between; the comment is kept.
TEST_F(PrepTest, ReplaceMatchesAcrossLinesAndKeepsCommentsInside) {
  const std::string src = WriteLines(
      "A.cbl", {Card(' ', "REPLACE ==MOVE A TO B== BY ==CONTINUE==."), Card(' ', "    MOVE A"),
                Card('*', "note"), Card(' ', "      TO B."), Card(' ', "    EXIT.")});
  const std::string text = Run(src);
  EXPECT_EQ(Words(text), "CONTINUE . EXIT.");
  const Scan scan = ScanLikeTheScanner(text, 7);
  ASSERT_EQ(scan.comments.size(), 1u);
  EXPECT_EQ(scan.comments[0].text, "note");
  EXPECT_EQ(scan.comments[0].line, 3);
  // The text after the replaced part is still where it stood.
  EXPECT_EQ(scan.chars.back().line, 5);
  EXPECT_EQ(scan.chars.back().column, 15);
}

TEST_F(PrepTest, ReplaceWithPseudoTextOfThePatternWordsInsideLiteralsDoesNotTouchThem) {
  const std::string src =
      WriteLines("A.cbl", {Card(' ', "REPLACE ==A== BY ==C==."), Card(' ', "    DISPLAY \"A\" A.")});
  EXPECT_EQ(Words(Run(src)), "DISPLAY \"A\" C.");
}

// The pseudo-text of a REPLACE statement is text to match, not a COPY statement to expand.
TEST_F(PrepTest, CopyInsideReplacePseudoTextIsNotExpanded) {
  const std::string src = WriteLines(
      "A.cbl", {Card(' ', "REPLACE ==COPY NOPE== BY ==EXIT==."), Card(' ', "    MOVE 1 TO X.")});
  EXPECT_EQ(Words(Run(src)), "MOVE 1 TO X.");
  EXPECT_EQ(sink.all.size(), 0u) << sink.Summary();
}

TEST_F(PrepTest, ReplaceWithoutItsPeriodDoesNotSwallowTheNextCopy) {
  options.copyDirs = {Dir("copy")};
  WriteLines("copy/BOOK", {Card(' ', "    MOVE A TO B.")});
  const std::string src =
      WriteLines("A.cbl", {Card(' ', "REPLACE ==A== BY ==C=="), Card(' ', "    COPY BOOK.")});
  EXPECT_EQ(Words(Run(src)), "MOVE C TO B.");
  EXPECT_EQ(sink.Count(Code::MissingPeriod), 1);
}

TEST_F(PrepTest, BrokenReplaceStatementsAreReported) {
  const struct {
    std::string line;
    Code code;
  } cases[] = {
      {"REPLACE ==A== .", Code::BadReplaceStatement},
      {"REPLACE ==A== BY ==B==", Code::MissingPeriod},
      {"REPLACE ==A BY B.", Code::UnterminatedPseudoText},
      {"REPLACE ==== BY ==B==.", Code::BadReplaceStatement},
      {"REPLACE A BY ==B==.", Code::BadReplaceStatement},
  };
  for (const auto& c : cases) {
    sink = RecordingSink();
    Run(WriteLines("A.cbl", {Card(' ', c.line)}));
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(sink.Count(c.code), 1) << c.line << "\n" << sink.Summary();
  }
}

}  // namespace
}  // namespace prep::testing

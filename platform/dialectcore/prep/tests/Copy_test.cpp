// COPY: look-up, expansion with the connection lines around it, REPLACING, nesting, and the
// diagnostics for copybooks that are missing, recursive or nested too deep.
#include "PrepTestSupport.h"
#include "Text.h"

namespace prep::testing {
namespace {

using Strings = std::vector<std::string>;

class CopyTest : public PrepTest {
 protected:
  void SetUp() override {
    PrepTest::SetUp();
    options.copyDirs = {Dir("copy")};
  }
};

TEST_F(CopyTest, ExpansionConnectsIntoTheCopybookAndBackToTheRestOfTheLine) {
  WriteLines("copy/BOOK", {Card(' ', "    05 F PIC X."), Card('*', "in book")});
  const std::string src = WriteLines(
      "A.cbl", {Card(' ', "DATA DIVISION."), Card(' ', "01  R.  COPY BOOK.  VALUE 1."),
                Card(' ', "01  S PIC X.")});
  const std::string text = Run(src);
  const Strings expected{"{connection:0,1,7}", "DATA DIVISION.",     "01  R.",
                         "{connection:1,1,11}", "05 F PIC X.",       "{comment:in book}",
                         "{connection:0,2,27}", "VALUE 1.",          "01  S PIC X."};
  EXPECT_EQ(Lines(text), expected);
  EXPECT_EQ(sink.all.size(), 0u) << sink.Summary();

  ASSERT_EQ(registry.paths.size(), 2u);
  EXPECT_EQ(registry.paths[1], Dir("copy/BOOK"));
  ASSERT_EQ(registry.inclusions.size(), 1u);
  const Inclusion& inc = registry.inclusions[0];
  EXPECT_EQ(inc.file, 1);
  // From the COPY word to the period that ends the statement.
  EXPECT_EQ(std::tie(inc.start.file, inc.start.line, inc.start.column), std::make_tuple(0, 2, 15));
  EXPECT_EQ(std::tie(inc.end.file, inc.end.line, inc.end.column), std::make_tuple(0, 2, 24));
  EXPECT_EQ(Misplaced(ScanLikeTheScanner(text, 7), registry.paths), Strings{});
  EXPECT_EQ(result.linesRead, 5);
}

struct ReplacingCase {
  std::string name;
  std::string replacing;
  std::string bookLine;
  std::string expected;
};
void PrintTo(const ReplacingCase& c, std::ostream* os) { *os << c.replacing; }

class Replacing : public CopyTest, public ::testing::WithParamInterface<ReplacingCase> {};

TEST_P(Replacing, ReplacesWholeTextWordsOfTheCopybook) {
  WriteLines("copy/BOOK", {Card(' ', "    " + GetParam().bookLine)});
  const std::string src =
      WriteLines("A.cbl", {Card(' ', "    COPY BOOK"), Card(' ', "      " + GetParam().replacing + ".")});
  EXPECT_EQ(Words(Run(src)), GetParam().expected);
  EXPECT_EQ(sink.all.size(), 0u) << sink.Summary();
}

INSTANTIATE_TEST_SUITE_P(
    Operands, Replacing,
    ::testing::Values(
        ReplacingCase{"Word", "REPLACING OLD BY NEW", "MOVE OLD TO X.", "MOVE NEW TO X."},
        ReplacingCase{"WordWithoutRegardToCase", "REPLACING old BY NEW", "MOVE Old TO X.",
                      "MOVE NEW TO X."},
        ReplacingCase{"NotPartOfAWord", "REPLACING A BY Z", "MOVE AB TO A.", "MOVE AB TO Z."},
        ReplacingCase{"PseudoText", "REPLACING ==A TO B== BY ==C TO D==", "MOVE A TO B.",
                      "MOVE C TO D."},
        // Text after replaced text keeps its own column: the period stays where it stood.
        ReplacingCase{"SeparatorsMatchBlanks", "REPLACING ==A B== BY ==C==", "ADD A, B.",
                      "ADD C ."},
        ReplacingCase{"EmptyReplacement", "REPLACING ==NOT== BY ====", "IF NOT A", "IF A"},
        ReplacingCase{"Literal", "REPLACING \"PIG\" BY \"HORSE\"", "DISPLAY \"PIG\".",
                      "DISPLAY \"HORSE\" ."},
        ReplacingCase{"QualifiedIdentifier", "REPLACING X OF Y BY Z", "MOVE X OF Y TO X.",
                      "MOVE Z TO X."},
        ReplacingCase{"SubscriptedReplacementKeepsItsSpacing", "REPLACING X BY T (1, 2)",
                      "MOVE X TO Y.", "MOVE T (1, 2) TO Y."},
        ReplacingCase{"AdjacentWordsStayAdjacent", "REPLACING ==X== BY ==T(1)==", "MOVE X TO Y.",
                      "MOVE T(1) TO Y."},
        ReplacingCase{"FirstPairThatMatchesWins", "REPLACING ==A B== BY ==1== ==A== BY ==2==",
                      "ADD A B A.", "ADD 1 2."}),
    [](const auto& info) { return info.param.name; });

// A replacement longer than the text it replaces goes on a line apart, past the text area,
// where long-line entries put its first character at the replaced A and its last one there too
// (its linear end, column 26, is past the end of the copybook's line). The text after it gets a
// connection line, so that it keeps its columns.
TEST_F(CopyTest, TextAfterALongerReplacementKeepsItsPosition) {
  WriteLines("copy/BOOK", {Card(' ', "    MOVE A TO B.")});
  const std::string src = WriteLines("A.cbl", {Card(' ', "    COPY BOOK REPLACING A BY LONGER-NAME.")});
  const std::string text = Run(src);
  const Strings expected{"{connection:1,1,11}",     "MOVE",
                         "{long line:1,1,72,1,16}", "{long line:1,1,82,1,16}",
                         "{connection:1,1,72}",     "LONGER-NAME",
                         "{connection:1,1,18}",     "TO B."};
  EXPECT_EQ(Lines(text), expected);
}

TEST_F(CopyTest, NestedCopybooksAreRegisteredWithTheirIncludingFile) {
  WriteLines("copy/OUTER", {Card(' ', "    MOVE 1 TO X."), Card(' ', "    COPY INNER.")});
  WriteLines("copy/INNER", {Card(' ', "    MOVE 2 TO X.")});
  const std::string src = WriteLines("A.cbl", {Card(' ', "    COPY OUTER."), Card(' ', "    EXIT.")});
  const std::string text = Run(src);
  EXPECT_EQ(Words(text), "MOVE 1 TO X. MOVE 2 TO X. EXIT.");
  ASSERT_EQ(registry.paths.size(), 3u);
  ASSERT_EQ(registry.inclusions.size(), 2u);
  EXPECT_EQ(registry.inclusions[1].file, 2);
  EXPECT_EQ(registry.inclusions[1].start.file, 1);
  EXPECT_EQ(registry.inclusions[1].start.line, 2);
  EXPECT_EQ(Misplaced(ScanLikeTheScanner(text, 7), registry.paths), Strings{});
}

// The outer REPLACING applies to the outer copybook's own text only.
TEST_F(CopyTest, ReplacingDoesNotReachIntoNestedCopybooks) {
  WriteLines("copy/OUTER", {Card(' ', "    MOVE X TO Y."), Card(' ', "    COPY INNER.")});
  WriteLines("copy/INNER", {Card(' ', "    MOVE X TO Z.")});
  const std::string src = WriteLines("A.cbl", {Card(' ', "    COPY OUTER REPLACING X BY W.")});
  EXPECT_EQ(Words(Run(src)), "MOVE W TO Y. MOVE X TO Z.");
}

// A copybook holding a NUL byte is refused at each COPY of it, its lines read or not, and the
// text around the COPY goes on.
TEST_F(CopyTest, BinaryCopybookIsRefusedAtEachCopy) {
  const std::string book = Write("copy/BIN", Card(' ', "05 F PIC X.") + "\n" + Card('X', "05 G.") + "\n" + std::string("\0", 1));
  const std::string src = WriteLines(
      "A.cbl", {Card(' ', "    MOVE 1 TO X."), Card(' ', "      COPY BIN."), Card(' ', "      COPY BIN."), Card(' ', "    EXIT.")});
  EXPECT_EQ(Words(Run(src)), "MOVE 1 TO X. EXIT.");
  EXPECT_TRUE(result.ok);
  ASSERT_EQ(sink.all.size(), 2u) << sink.Summary();
  for (const Diagnostic& d : sink.all) {
    EXPECT_EQ(d.code, Code::BinaryFile);
    EXPECT_EQ(d.file, book);
  }
}

TEST_F(CopyTest, MissingCopybookIsReportedAtTheCopyWithItsName) {
  const std::string src = WriteLines(
      "A.cbl", {Card(' ', "    MOVE 1 TO X."), Card(' ', "      COPY NOPE OF LIB."), Card(' ', "    EXIT.")});
  EXPECT_EQ(Words(Run(src)), "MOVE 1 TO X. EXIT.");
  EXPECT_TRUE(result.ok);
  ASSERT_EQ(sink.all.size(), 1u);
  const Diagnostic& d = sink.all[0];
  EXPECT_EQ(d.code, Code::CopybookNotFound);
  EXPECT_EQ(d.severity, Severity::Error);
  EXPECT_EQ(d.file, src);
  EXPECT_EQ(d.line, 2);
  EXPECT_EQ(d.column, 14);
  EXPECT_EQ(d.text, "copybook not found: NOPE OF LIB");
  EXPECT_EQ(result.errors, 1);
}

TEST_F(CopyTest, RecursiveCopyIsReportedAndNotFollowed) {
  WriteLines("copy/SELF", {Card(' ', "    MOVE 1 TO X."), Card(' ', "    COPY OTHER.")});
  WriteLines("copy/OTHER", {Card(' ', "    COPY SELF.")});
  const std::string src = WriteLines("A.cbl", {Card(' ', "    COPY SELF.")});
  EXPECT_EQ(Words(Run(src)), "MOVE 1 TO X.");
  ASSERT_EQ(sink.Count(Code::RecursiveCopy), 1) << sink.Summary();
  EXPECT_EQ(sink.all[0].file, Dir("copy/OTHER"));
  EXPECT_EQ(sink.all[0].text, "COPY of a copybook that is being copied: SELF");
}

TEST_F(CopyTest, CopyOfTheMainSourceItselfIsRecursive) {
  options.copyDirs = {Dir()};
  const std::string src = WriteLines("A", {Card(' ', "    COPY A.")});
  Run(src);
  EXPECT_EQ(sink.Count(Code::RecursiveCopy), 1);
}

TEST_F(CopyTest, NestingBeyondTheLimitIsReported) {
  options.maxCopyDepth = 2;
  WriteLines("copy/B1", {Card(' ', "    COPY B2.")});
  WriteLines("copy/B2", {Card(' ', "    MOVE 2 TO X. COPY B3.")});
  WriteLines("copy/B3", {Card(' ', "    MOVE 3 TO X.")});
  const std::string src = WriteLines("A.cbl", {Card(' ', "    COPY B1.")});
  EXPECT_EQ(Words(Run(src)), "MOVE 2 TO X.");
  EXPECT_EQ(sink.Count(Code::CopyTooDeep), 1);
}

// Each level copies the next one twice: the text doubles with every level. With the main
// source's two lines and the copybooks' lines counted in the order they are copied, the fourth
// L2 (the second COPY of the second L1) would bring the count to 22, over the limit of 20: it is
// reported there, and neither it nor the COPY after it in the main source is expanded.
TEST_F(CopyTest, ExpandedTextOverTheLimitIsReportedAtTheCopyThatPassesIt) {
  options.maxExpandedLines = 20;
  for (int level = 0; level < 3; ++level) {
    const std::string next = "    COPY L" + std::to_string(level + 1) + ".";
    WriteLines("copy/L" + std::to_string(level), {Card(' ', next), Card(' ', next)});
  }
  WriteLines("copy/L3", {Card(' ', "    CONTINUE.")});
  const std::string src = WriteLines("A.cbl", {Card(' ', "    COPY L0."), Card(' ', "    COPY L3.")});
  const std::string text = Run(src);
  EXPECT_TRUE(result.ok);
  ASSERT_EQ(sink.all.size(), 1u) << sink.Summary();
  const Diagnostic& d = sink.all[0];
  EXPECT_EQ(d.code, Code::ExpansionTooLarge);
  EXPECT_EQ(d.severity, Severity::Error);
  EXPECT_EQ(d.file, Dir("copy/L1"));
  // The second L1 has file index 9, after the main source, L0, L1, L2, L3, L3, L2, L3 and L3.
  EXPECT_EQ(d.fileIndex, 9);
  EXPECT_EQ(d.line, 2);
  EXPECT_EQ(d.column, 12);
  EXPECT_EQ(Words(text), "CONTINUE. CONTINUE. CONTINUE. CONTINUE. CONTINUE. CONTINUE.");
}

// Look-ups are remembered for one run, misses too; the next run asks again.
TEST_F(CopyTest, CopybookLookUpsHoldForOneRun) {
  const std::string src = WriteLines("A.cbl", {Card(' ', "    COPY BOOK."), Card(' ', "    COPY BOOK.")});
  Run(src);
  EXPECT_EQ(sink.Count(Code::CopybookNotFound), 2);
  WriteLines("copy/BOOK", {Card(' ', "    MOVE 1 TO X.")});
  sink = RecordingSink();
  registry = RecordingRegistry();
  EXPECT_EQ(Words(Run(src)), "MOVE 1 TO X. MOVE 1 TO X.");
  EXPECT_EQ(sink.all.size(), 0u) << sink.Summary();

  detail::CopybookLookup lookup(options);
  EXPECT_EQ(lookup.Find("OTHER", "", Dir()), "");
  WriteLines("copy/OTHER", {Card(' ', "    EXIT.")});
  EXPECT_EQ(lookup.Find("OTHER", "", Dir()), "");
  EXPECT_EQ(detail::CopybookLookup(options).Find("OTHER", "", Dir()), Dir("copy/OTHER"));
}

// A copybook copied twice is read once, and still each inclusion gets its own diagnostics.
TEST_F(CopyTest, CopybookCopiedTwiceIsReportedForEachInclusion) {
  WriteLines("copy/BOOK", {Card(' ', "    MOVE 1 TO\x01X.")});
  const std::string src = WriteLines("A.cbl", {Card(' ', "    COPY BOOK."), Card(' ', "    COPY BOOK.")});
  EXPECT_EQ(Words(Run(src)), "MOVE 1 TO X. MOVE 1 TO X.");
  ASSERT_EQ(sink.Count(Code::ControlCharacter), 2) << sink.Summary();
  EXPECT_EQ(sink.all[0].fileIndex, 1);
  EXPECT_EQ(sink.all[1].fileIndex, 2);
}

struct LookupCase {
  std::string name;
  std::string file;
  std::string statement;
};
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.statement; }

class Lookup : public CopyTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(Lookup, FindsTheCopybook) {
  WriteLines(GetParam().file, {Card(' ', "    MOVE 1 TO X.")});
  WriteLines("copy/decoy/BOOK", {Card(' ', "    MOVE 9 TO X.")});
  const std::string src = WriteLines("src/A.cbl", {Card(' ', "    " + GetParam().statement)});
  EXPECT_EQ(Words(Run(src)), "MOVE 1 TO X.") << sink.Summary();
  ASSERT_EQ(registry.paths.size(), 2u);
  EXPECT_EQ(registry.paths[1], Dir(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(
    Names, Lookup,
    ::testing::Values(LookupCase{"Plain", "copy/BOOK", "COPY BOOK."},
                      LookupCase{"Extension", "copy/BOOK.cpy", "COPY BOOK."},
                      LookupCase{"SmallLetters", "copy/book.cbl", "COPY BOOK."},
                      LookupCase{"LiteralName", "copy/my book.cob", "COPY \"my book\"."},
                      LookupCase{"BesideTheIncludingFile", "src/BOOK", "COPY BOOK."},
                      LookupCase{"LibraryDirectory", "copy/LIB/BOOK", "COPY BOOK OF LIB."},
                      LookupCase{"LibraryLiteralPath", "alt/BOOK", "COPY BOOK IN \"../alt\"."}),
    [](const auto& info) { return info.param.name; });

TEST_F(CopyTest, CopyWithoutItsPeriodIsReportedAndStillCopied) {
  WriteLines("copy/BOOK", {Card(' ', "    05 F PIC X.")});
  const std::string src = WriteLines("A.cbl", {Card(' ', "01 R. COPY BOOK"), Card(' ', "01 S.")});
  EXPECT_EQ(Words(Run(src)), "01 R. 05 F PIC X. 01 S.");
  ASSERT_EQ(sink.Count(Code::MissingPeriod), 1);
  EXPECT_EQ(sink.all[0].line, 2);
}

TEST_F(CopyTest, BrokenReplacingPhrasesAreReportedWithoutCopying) {
  WriteLines("copy/BOOK", {Card(' ', "    05 F PIC X.")});
  const struct {
    std::vector<std::string> lines;
    Code code;
  } cases[] = {
      {{Card(' ', "COPY BOOK REPLACING ==A"), Card(' ', "  BY B.")}, Code::UnterminatedPseudoText},
      {{Card(' ', "COPY BOOK REPLACING A B."), Card(' ', "01 S.")}, Code::BadCopyStatement},
      {{Card(' ', "COPY BOOK REPLACING A BY."), Card(' ', "01 S.")}, Code::BadCopyStatement},
      {{Card(' ', "COPY."), Card(' ', "01 S.")}, Code::BadCopyStatement},
  };
  for (const auto& c : cases) {
    sink = RecordingSink();
    registry = RecordingRegistry();
    const std::string text = Run(WriteLines("A.cbl", c.lines));
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(sink.Count(c.code), 1) << c.lines[0] << "\n" << sink.Summary();
    EXPECT_EQ(registry.paths.size(), 1u) << c.lines[0];
  }
}

// The text is held while the whole source is analysed: its room is about its own length, whether
// copybooks make it longer than the source's own lines or directives and blank runs shorter.
TEST_F(CopyTest, TextHoldsNoMoreRoomThanItsLength) {
  Strings book;
  for (int i = 0; i < 200; ++i) book.push_back(Card(' ', "    05 FIELD-" + std::to_string(i) + " PIC X(20) VALUE SPACES."));
  WriteLines("copy/BOOK", book);
  Strings blanks(400, "");
  blanks.push_back(Card(' ', "    EXIT."));
  Strings comments(100, Card('*', " a comment line"));
  comments.push_back(Card(' ', "    EXIT."));
  const struct {
    const char* name;
    Strings lines;
  } cases[] = {
      {"copybooks longer than the source", {Card(' ', "01 R."), Card(' ', "    COPY BOOK."), Card(' ', "    COPY BOOK.")}},
      {"blank lines", blanks},
      {"comment lines", comments},
  };
  for (const auto& c : cases) {
    const std::string src = WriteLines("A.cbl", c.lines);
    std::string text;
    registry = RecordingRegistry();
    result = PreprocessToText(src, options, registry, sink, text);
    ASSERT_TRUE(result.ok) << c.name;
    EXPECT_LE(text.capacity(), text.size() + text.size() / 16 + 64) << c.name;
    registry = RecordingRegistry();
    EXPECT_TRUE(text == Run(src)) << c.name;
  }
  EXPECT_EQ(sink.all.size(), 0u) << sink.Summary();
}

TEST_F(CopyTest, CopyOnADebuggingLineIsACommentUnlessDebuggingIsOn) {
  WriteLines("copy/BOOK", {Card(' ', "    DISPLAY X.")});
  const std::string src = WriteLines("A.cbl", {Card('D', "    COPY BOOK.")});
  EXPECT_EQ(Words(Run(src)), "");
  options.debuggingLines = true;
  EXPECT_EQ(Words(Run(src)), "DISPLAY X.");
}

}  // namespace
}  // namespace prep::testing

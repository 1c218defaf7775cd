// Words and literals continued on `-` lines: joined on one text line, with the long-line
// directives that map the joined part back to the continuation lines.
#include <climits>

#include "PrepTestSupport.h"

namespace prep::testing {
namespace {

using Strings = std::vector<std::string>;

TEST_F(PrepTest, ContinuedLiteralRunsThroughColumn72AndGoesOnAfterTheContinuationQuote) {
  const std::string src = WriteLines(
      "A.cbl", {Card(' ', "    MOVE \"ABC"), Card('-', "    \"DEF\" TO X.")});
  const std::string text = Run(src);
  // "ABC starts at column 16; columns 16-71 are its first part, 56 characters.
  const Strings expected{"{connection:0,1,11}",
                         "MOVE",
                         "{long line:0,1,72,2,12}",
                         "{connection:0,1,16}",
                         "\"ABC" + std::string(52, ' ') + "DEF\"",
                         "          TO X."};
  EXPECT_EQ(Lines(text), expected);
  EXPECT_EQ(sink.all.size(), 0u) << sink.Summary();

  const Scan scan = ScanLikeTheScanner(text, 7);
  EXPECT_EQ(Misplaced(scan, registry.paths), Strings{});
  // The literal's end, as the scanner marks it, is its closing quote on line 2.
  const auto quote = std::find_if(scan.chars.rbegin(), scan.chars.rend(),
                                  [](const ScannedChar& c) { return c.c == '"'; });
  ASSERT_NE(quote, scan.chars.rend());
  EXPECT_EQ(quote->line, 2);
  EXPECT_EQ(quote->column, 15);
}

TEST_F(PrepTest, ContinuedWordIsJoinedWithoutABlank) {
  const std::string src =
      WriteLines("A.cbl", {Card(' ', "    MOVE ALPHA-BE"), Card('-', "    TA TO X.")});
  const std::string text = Run(src);
  const Strings expected{"{connection:0,1,11}", "MOVE",      "{long line:0,1,24,2,11}",
                         "{connection:0,1,16}", "ALPHA-BETA", "       TO X."};
  EXPECT_EQ(Lines(text), expected);
  EXPECT_EQ(Misplaced(ScanLikeTheScanner(text, 7), registry.paths), Strings{});
}

// A literal over three lines with a comment line and a blank line between the parts; the
// comment follows the joined literal, at its own line.
TEST_F(PrepTest, ContinuationSkipsCommentAndBlankLinesAndKeepsEveryPosition) {
  const std::string src = WriteLines(
      "A.cbl", {Card(' ', "    DISPLAY 'ONE"), Card('*', "between"), "", Card('-', "    'TWO"),
                Card('-', "    'THREE'."), Card(' ', "    STOP RUN.")});
  const std::string text = Run(src);
  const Scan scan = ScanLikeTheScanner(text, 7);
  EXPECT_EQ(Misplaced(scan, registry.paths), Strings{});
  ASSERT_EQ(scan.comments.size(), 1u);
  EXPECT_EQ(scan.comments[0].line, 2);
  EXPECT_NE(text.find("'ONE" + std::string(49, ' ') + "TWO" + std::string(57, ' ') + "THREE'"),
            std::string::npos)
      << text;
  EXPECT_EQ(scan.chars.back().line, 6);
}

// SM208A's pseudo-text holds a literal of 160 quotes over seven lines.
TEST_F(PrepTest, DoubledQuotesAtTheLineEndKeepTheLiteralOpen) {
  const std::string src = WriteLines(
      "A.cbl", {Card(' ', std::string(48, ' ') + std::string(17, '"')),
                Card('-', "    " + std::string(61, '"')), Card('-', "    \"\"\"\"\"\"==.")});
  const std::string text = Run(src);
  const Strings lines = Lines(text);
  // The opening connection line, two long lines, the joined line's connection, its text.
  ASSERT_EQ(lines.size(), 7u) << text;
  EXPECT_EQ(lines[4], std::string(17 + 60 + 5, '"'));
  // The literal's scanner line is line 1: two newlines bring "==" to line 3.
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], std::string(10, ' ') + "==.");
  EXPECT_EQ(Misplaced(ScanLikeTheScanner(text, 7), registry.paths), Strings{});
}

TEST_F(PrepTest, TextOpeningWithAContinuedLiteralStillOpensWithAConnection) {
  const std::string src = WriteLines("A.cbl", {Card(' ', "\"ABC"), Card('-', "    \"DEF\".")});
  const Strings lines = Lines(Run(src));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "{connection:0,1,7}");
  EXPECT_EQ(lines[1], "{long line:0,1,72,2,12}");
  EXPECT_EQ(lines[2], "{connection:0,1,7}");
}

TEST_F(PrepTest, LiteralWithoutContinuationEndsAtItsLine) {
  const std::string src = WriteLines("A.cbl", {Card(' ', "    MOVE \"ABC"), Card(' ', "    STOP.")});
  const Strings expected{"{connection:0,1,11}", "MOVE \"ABC", "    STOP."};
  EXPECT_EQ(Lines(Run(src)), expected);
}

// A quote in column 72 that closes the literal, and a continuation line whose text opens with
// two quotes: the first is the continuation's own, the second pairs with the one in column 72,
// so the literal goes on with one quotation mark in its value.
TEST_F(PrepTest, DoubledQuoteSplitOverTheContinuationKeepsTheLiteralOpen) {
  for (const char quote : {'"', '\''}) {
    const std::string q(1, quote);
    const std::string first = "    MOVE " + q + "ABCDEFGHIJ" + std::string(44, 'K') + q;
    ASSERT_EQ(Card(' ', first).size(), 72u);
    const std::string src =
        WriteLines("A.cbl", {Card(' ', first), Card('-', "    " + q + q + "LMN" + q + " TO W."), Card(' ', "    STOP.")});
    const std::string text = Run(src);
    const std::string literal = q + "ABCDEFGHIJ" + std::string(44, 'K') + q + q + "LMN" + q;
    EXPECT_EQ(Words(text), "MOVE " + literal + " TO W. STOP.") << text;
    EXPECT_EQ(sink.all.size(), 0u) << sink.Summary();
    EXPECT_EQ(Misplaced(ScanLikeTheScanner(text, 7), registry.paths), Strings{});
    const std::vector<ScannedWord> words = ScanWords(text, 7);
    ASSERT_GE(words.size(), 2u);
    EXPECT_EQ(std::tie(words[1].line, words[1].column, words[1].endLine, words[1].endColumn),
              std::make_tuple(1, 16, 2, 16));
    sink = RecordingSink();
    registry = RecordingRegistry();
  }
}

TEST(LongLineEntry, MapsOnlyThePartItCovers) {
  const struct {
    const char* entry;
    int file, line, column;
    bool mapped;
    int toLine, toColumn;
  } cases[] = {
      // The scanner's line is the entry's line + 1.
      {"0,1,72,2,12", 0, 2, 75, true, 3, 15},
      {"0,1,72,2,12", 0, 2, 72, true, 3, 12},
      {"0,1,72,2,12", 0, 2, 71, false, 2, 71},
      {"0,1,72,2,12", 1, 2, 75, false, 2, 75},
      {"0,1,72,2,12", 0, 3, 75, false, 3, 75},
      {"0,0", 0, 1, 0, false, 1, 0},
      {"0,1,72,2,", 0, 2, 75, false, 2, 75},
      {"0,1,72,2,12x", 0, 2, 75, false, 2, 75},
      {"0,1,-5,2,12", 0, 2, 75, false, 2, 75},
      {"99999999999,1,72,2,12", 0, 2, 75, false, 2, 75},
      // Numbers as the directive writes them, and the forms no number of it takes.
      {"0,1,0072,2,012", 0, 2, 75, true, 3, 15},
      {"-0,1,72,2,12", 0, 2, 75, true, 3, 15},
      {"0,1,72,2147483646,12", 0, 2, 75, true, INT_MAX, 15},
      {"0,1,72,2147483648,12", 0, 2, 75, false, 2, 75},
      {"0,1,+72,2,12", 0, 2, 75, false, 2, 75},
      {"0,1,-,2,12", 0, 2, 75, false, 2, 75},
      {"0,1,,2,12", 0, 2, 75, false, 2, 75},
      {"0,1,72,2,12,", 0, 2, 75, false, 2, 75},
  };
  for (const auto& c : cases) {
    int file = c.file, line = c.line, column = c.column;
    EXPECT_EQ(ApplyLongLineEntry(c.entry, file, line, column), c.mapped) << c.entry;
    EXPECT_EQ(line, c.toLine) << c.entry;
    EXPECT_EQ(column, c.toColumn) << c.entry;
  }
}

TEST(LongLineEntry, LastEntryOfTheLineThatCoversThePositionWins) {
  const std::vector<std::string> entries{"0,0", "0,1,72,2,12", "0,1,132,3,12", "0,5,80,6,11"};
  int file = 0, line = 2, column = 140;
  EXPECT_TRUE(MapLongLinePosition(entries, file, line, column));
  EXPECT_EQ(line, 4);
  EXPECT_EQ(column, 20);
  column = 100;
  line = 2;
  EXPECT_TRUE(MapLongLinePosition(entries, file, line, column));
  EXPECT_EQ(line, 3);
  EXPECT_EQ(column, 40);
}

}  // namespace
// NC205A writes -9.7 one character a line: the period that ends a line before a continuation
// is followed by the continuation's first character, so it is a decimal point, not a separator.
TEST_F(PrepTest, PeriodBeforeAContinuationGoesOnWithTheWord) {
  const std::string src =
      WriteLines("A.cbl", {Card(' ', "    MOVE -"), Card('-', "        9"), Card('-', "        ."),
                           Card('-', "        7 TO X."), Card(' ', "    STOP RUN.")});
  const std::string text = Run(src);
  const Strings expected{"{connection:0,1,11}", "MOVE", "{long line:0,1,17,2,15}", "{long line:0,1,18,3,15}",
                         "{long line:0,1,19,4,15}", "{connection:0,1,16}", "-9.7", "", "",
                         "          TO X.", "    STOP RUN."};
  EXPECT_EQ(Lines(text), expected);
  EXPECT_EQ(Misplaced(ScanLikeTheScanner(text, 7), registry.paths), Strings{});
}

// Where a word ends, as REPLACE sees it: a period, comma or semicolon with no blank after it and
// a '*' are part of the word; a word or separator at a line's end ends there unless a
// continuation line goes on with it, in a file that has other continuation lines too.
TEST_F(PrepTest, WordsEndWhereNoLaterLineCanGoOnWithThem) {
  struct Case {
    std::vector<std::string> lines;
    std::string words;
  };
  const Case cases[] = {
      {{Card(' ', "    MOVE A.B A,B A;B A*B A.A A(1) A=B"), Card(' ', "    A. A, A; A")},
       "MOVE A.B A,B A;B A*B A.A Z(1) Z=B Z. Z, Z; Z"},
      {{Card(' ', "    MOVE A"), Card(' ', "    TO A."), Card(' ', "    MOVE A"), Card('-', "    B TO C."),
        Card(' ', "    MOVE A,"), Card(' ', "    A;"), Card('*', "note"), Card(' ', "    A.")},
       "MOVE Z TO Z. MOVE AB TO C. MOVE Z, Z; Z."},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines{Card(' ', "REPLACE ==A== BY ==Z==.")};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(Words(Run(WriteLines("A.cbl", lines))), c.words) << c.lines[0];
  }
}

}  // namespace prep::testing

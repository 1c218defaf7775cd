// Lines that go out whole (Kind::Line) must be written exactly as their words would be, and only
// lines that nothing can act on may go that way.
#include <cstring>

#include "PrepTestSupport.h"
#include "Text.h"

namespace prep::testing {
namespace {

using namespace prep::detail;

struct Written {
  std::string text;
  int wholeLines = 0;  // lines of Kind::Line tokens
  int lineTokens = 0;  // Kind::Line tokens
  int diagnostics = 0;
};

// The lexer's tokens of a reference-format file's bytes, written as the preprocessor writes them.
Written LexAndWriteBytes(const std::string& bytes, bool wholeLines) {
  Result result;
  RecordingSink sink;
  Reporter reporter(sink, result);
  TextStore store;
  char* const buffer = store.NewBuffer(bytes.size());
  std::memcpy(buffer, bytes.data(), bytes.size());
  Options options;
  std::vector<SourceLine> lines;
  SplitSourceLines(std::string_view(buffer, bytes.size()), "A.cbl", 0, options, reporter, store, lines);
  std::vector<Token> tokens;
  Lex(lines, 0, options, store, tokens, Context::Program, wholeLines);
  Written w;
  for (const Token& t : tokens) {
    w.wholeLines += t.kind == Kind::Line ? t.lineCount : 0;
    w.lineTokens += t.kind == Kind::Line;
  }
  store.KeepLines(0, std::move(lines));
  Writer writer(7, reporter, store);
  writer.Write(tokens);
  w.text = writer.Finish(0);
  w.diagnostics = static_cast<int>(sink.all.size());
  return w;
}

Written LexAndWrite(const std::vector<std::string>& source, bool wholeLines) {
  std::string bytes;
  for (const std::string& line : source) bytes += line + "\n";
  return LexAndWriteBytes(bytes, wholeLines);
}

struct Case {
  const char* name;
  std::vector<std::string> source;
  int wholeLines;  // how many of its lines go out whole
};

const std::string kIdentification[] = {Card(' ', "IDENTIFICATION DIVISION."), Card(' ', "PROGRAM-ID. P."),
                                       Card(' ', "AUTHOR. A. N. OTHER."), Card(' ', "ENVIRONMENT DIVISION.")};

std::vector<std::string> After(std::initializer_list<std::string> lines) {
  std::vector<std::string> all(std::begin(kIdentification), std::end(kIdentification));
  all.insert(all.end(), lines);
  return all;
}

TEST(WholeLines, AreWrittenAsTheirWordsAndOnlyWhereNothingActsOnThem) {
  const Case cases[] = {
      {"plain statements",
       {Card(' ', "    MOVE A TO B."), Card(' ', "    ADD 1 , 2 TO X GIVING Y ; ."),
        Card(' ', "  PERFORM P-1 THRU P-9 UNTIL X = 1 OR (Y > 2)."), Card(' ', "    STOP RUN.")},
       4},
      {"literals that close, doubled quotes inside",
       {Card(' ', "    DISPLAY \"A\"\"B\" 'C''' X\"4F\"."), Card(' ', "    DISPLAY 'IT''S \"Q\"'.")},
       2},
      // The literal runs to column 72, its trailing blanks written with it.
      {"literal left open", {Card(' ', "    DISPLAY \"ABC  "), Card(' ', "    MOVE A TO B.")}, 1},
      {"doubled quote at the line's end left open", {Card(' ', "    DISPLAY 'AB''")}, 0},
      // The first quote past the first sixteen bytes, and in the last bytes of the line.
      {"late literals",
       {Card(' ', "    MOVE A TO B MOVE C TO E DISPLAY \"OPEN"), Card(' ', "    MOVE A TO B MOVE C TO E DISPLAY 'X'."),
        Card(' ', "    MOVE A TO B MOVE C TO E DISPLAY X '"), Card(' ', "    MOVE A TO B MOVE C TO E DISPLAY X ''")},
       2},
      // Literals longer than a block, doubled quotes across blocks, quotes of the other kind.
      {"long literals",
       {Card(' ', "    DISPLAY \"IT'S A LONG LITERAL \"\"QUOTED\"\" TEXT\" 'A \"B\" C'."),
        Card(' ', "    DISPLAY 'ABCDEFGHIJKLMNOPQRSTUVWXYZ''ABCDEFGHIJ"), Card(' ', "    DISPLAY 'ABCDEFGHIJKLMNO''PQR'.")},
       2},
      {"brace at the line's start", {Card(' ', "  {X} MOVE A TO B."), Card(' ', "MOVE {")}, 1},
      {"word continued on the next line",
       {Card(' ', "    MOVE ALPHA-BE"), Card('-', "    TA TO X."), Card(' ', "    MOVE A TO B.")},
       1},
      // The line between is a text line without text: the continuation still goes on with MOVE's line.
      {"word continued after a blank line",
       {Card(' ', "    MOVE ALPHA-BE"), Card(' ', ""), Card('-', "    TA TO X."), Card(' ', "    MOVE A TO B.")},
       1},
      {"literal continued over a comment line",
       {Card(' ', "    DISPLAY 'ONE"), Card('*', "between"), Card('-', "    'TWO'."), Card(' ', "    EXIT.")},
       1},
      // Only the words themselves count: one that goes on past them is another word.
      {"words opening with ID, COPY or REPL in any case",
       {Card(' ', "    MOVE iD-X TO Y."), Card(' ', "    MOVE copy-1 TO Y."), Card(' ', "    MOVE A TO rEpLy."),
        Card(' ', "    MOVE A TO B.")},
       4},
      {"the words ID, COPY and REPLACE in any case",
       {Card(' ', "    MOVE iD TO Y."), Card(' ', "    copy X."), Card(' ', "    rEpLaCe ==A== BY ==B==."),
        Card(' ', "    MOVE A TO B.")},
       1},
      // A word that goes on with a byte that always belongs to a word; ID, COPY or REPLACE before
      // a separator, a parenthesis, a quote or the line's end is the word itself.
      {"the words and the bytes after them",
       {Card(' ', "    MOVE ID-X ID1 ID_X IDS COPY1 COPY-X COPYRIGHT."), Card(' ', "    MOVE REPLACE1 REPLACE-X REPLACEMENT."),
        Card(' ', "    MOVE TEST-ID CCVS-PGM-ID ID-AGAIN TO X."), Card(' ', "    MOVE (ID) TO X."),
        Card(' ', "    MOVE A TO ID, B."), Card(' ', "    MOVE ID'X' TO Y"), Card(' ', "    MOVE A TO ID"),
        Card(' ', "    MOVE IDENTIFICATION-X TO Y."), Card(' ', "    MOVE A TO B.")},
       4},
      // Inside a literal no word is read; after it, or after a doubled quote, words are.
      {"the words inside literals",
       {Card(' ', "    DISPLAY \" COPY - NOT FOR 'DISTRIBUTION\"."), Card(' ', "    MOVE 'REPLACE FAILED' TO X."),
        Card(' ', "    MOVE \"FIRST BY ID\" TO F."), Card(' ', "    MOVE 'IT''S ID' TO X."),
        Card(' ', "    MOVE 'A' TO ID."), Card(' ', "    MOVE 'A''' TO ID."), Card(' ', "    MOVE \"A'\" TO ID."),
        Card(' ', "    MOVE \"A\" 'B' COPY."), Card(' ', "    MOVE A TO B.")},
       5},
      // Each run has its D or P at a fixed place; other D and P letters leave the line whole.
      {"runs at the text's first bytes, D and P elsewhere",
       {Card(' ', "idx-1."), Card(' ', "Copy-2."), Card(' ', "rEpLy."), Card(' ', "D P DP PD ADD PIC IP OPEN COP CO-PY."),
        Card(' ', "P."), Card(' ', "    MOVE A TO REPL"), Card(' ', "    MOVE A TO ID")},
       6},
      {"the words at the text's first bytes",
       {Card(' ', "id."), Card(' ', "Copy X."), Card(' ', "rEpLaCe ==A== BY ==B==."), Card(' ', "P."),
        Card(' ', "    MOVE A TO REPLACE")},
       1},
      // The text is looked at sixteen bytes at a time from its first non-blank: a run's D or P
      // opens a block, the letters before it end the one before.
      {"runs across blocks",
       {Card(' ', "MOVE AAAAAAAAA ID-X TO Y."), Card(' ', "    MOVE AAAAAAAA COPY-1 TO Y."),
        Card(' ', "MOVE AAAAAAAA REPLY TO Y."), Card(' ', "MOVE AAAAAAAAA IDX TO AAAAAAAAAAAAAAAAAAAAAAAAAAAAA ID."),
        Card(' ', "MOVE AAAAAAAAA XD TO AAAAAAAA OP-1 EP.")},
       4},
      {"the words across blocks",
       {Card(' ', "MOVE AAAAAAAAA ID TO Y."), Card(' ', "    MOVE AAAAAAAA COPY X."),
        Card(' ', "MOVE AAAAAAAA REPLACE ==A== BY ==B==."), Card(' ', "MOVE AAAAAAAAA XD TO AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA ID."),
        Card(' ', "MOVE AAAAAAAAAAAAAAAAAAAAAAAAAAAAA IDENTIFICATION DIVISION."), Card(' ', "    MOVE A TO B.")},
       0},
      {"runs inside longer words",
       {Card(' ', "    DIVIDE A INTO B."), Card(' ', "    READ F INVALID KEY STOP RUN."), Card(' ', "    MOVE X-COPY TO XREPLY."),
        Card(' ', "    MOVE 9ID TO 2COPY."), Card(' ', "    MOVE A TO PROGRAM-ID."), Card(' ', "    MOVE IDX TO B."),
        Card(' ', "    MOVE A TO B.COPY"), Card(' ', "    MOVE (ID) TO =COPY")},
       4},
      {"identification division read word by word", After({Card(' ', "    MOVE A TO B.")}), 1},
      // A word ending a line, the next one gone by whole, DIVISION after it: no division header.
      {"header words apart",
       {Card(' ', "    MOVE A TO IDENTIFICATION"), Card(' ', "    MOVE B TO C"), Card(' ', "    DIVISION. MOVE ID TO X."),
        Card(' ', "AUTHOR. SOMEONE."), Card(' ', "    MOVE D TO E.")},
       3},
      {"nested program's identification division",
       After({Card(' ', "END PROGRAM P."), Card(' ', "ID DIVISION."), Card(' ', "PROGRAM-ID. Q."),
              Card(' ', "DATE-WRITTEN. TODAY \"OPEN."), Card(' ', "DATA DIVISION.")}),
       1},
      {"lines after a COPY statement go whole again",
       {Card(' ', "    MOVE A TO B."), Card(' ', "    COPY X."), Card(' ', "    MOVE C TO D.")},
       2},
      {"lines after a REPLACE statement go whole again",
       {Card(' ', "    MOVE A TO B."), Card(' ', "    REPLACE ==C== BY ==D==."), Card(' ', "    MOVE C TO E.")},
       2},
      {"word COPY joined over a continuation line",
       {Card(' ', "    MOVE A TO B.  CO"), Card('-', "    PY X."), Card(' ', "    MOVE C TO D.")},
       1},
      // Operands on lines of their own, periods inside pseudo-text: read word by word up to the
      // statement's own period.
      {"COPY statement over several lines",
       {Card(' ', "    COPY X"), Card(' ', "      OF LIB"), Card(' ', "      SUPPRESS."), Card(' ', "    MOVE C TO D.")},
       1},
      {"periods inside pseudo-text",
       {Card(' ', "    REPLACE ==A. B== BY"), Card(' ', "      ==C. D.== ==E== BY"), Card(' ', "      ==F.=="),
        Card(' ', "      ."), Card(' ', "    MOVE A TO B.")},
       1},
      {"pseudo-text left open", {Card(' ', "    REPLACE ==A== BY ==B"), Card(' ', "    MOVE A TO B.")}, 0},
      {"statement without its period",
       {Card(' ', "    COPY X"), Card(' ', "    MOVE A TO B"), Card(' ', "    MOVE C TO D."), Card(' ', "    EXIT.")},
       1},
      {"COPY statement after the identification division",
       After({Card(' ', "    COPY X."), Card(' ', "    MOVE A TO B.")}),
       1},
      // The period after AUTHOR goes into the comment-entry: it closes no COPY statement.
      {"period of a paragraph header",
       {Card(' ', "ID DIVISION. PROGRAM-ID. P."), Card(' ', "    COPY X"), Card(' ', "AUTHOR. ME."),
        Card(' ', "ENVIRONMENT DIVISION"), Card(' ', "    MOVE A TO B."), Card(' ', "    MOVE C TO D.")},
       1},
      {"tabs, the identification area and many blank lines",
       {"000100\tMOVE A\tTO B.", Card(' ', "    MOVE A TO B.") + std::string(70, ' ') + "SEQ00002", "", "", "",
        "", "", "", "", "", "", "", Card(' ', "    EXIT."), Card('D', "    DISPLAY X.")},
       3},
  };
  for (const Case& c : cases) {
    const Written words = LexAndWrite(c.source, false);
    const Written whole = LexAndWrite(c.source, true);
    EXPECT_EQ(whole.text, words.text) << c.name;
    EXPECT_EQ(whole.diagnostics, words.diagnostics) << c.name;
    EXPECT_EQ(whole.wholeLines, c.wholeLines) << c.name;
    EXPECT_EQ(words.wholeLines, 0) << c.name;
  }
}

// Lines that follow one another go out as one token, written line by line from the source
// lines: what ends or breaks such a run must leave the text as the words would write it.
TEST(WholeLines, RunsOfLinesAreWrittenAsTheirWords) {
  struct RunCase {
    const char* name;
    std::string bytes;
    int wholeLines;
    int lineTokens;
  };
  const std::string a = Card(' ', "    MOVE A TO B.");
  const std::string b = Card(' ', "    ADD 1 TO X.");
  std::string many;
  for (int i = 0; i < 600; ++i) many += (i % 2 == 0 ? a : b) + "\n";
  // Lines of the length of the one before that are not read as they stand: a debugging line, an
  // unknown indicator, a tab, a byte from 0x80 up.
  std::string tab = a, high = a;
  tab[15] = '\t';
  high[16] = '\xE9';
  const std::string sameLength = a + "\n" + Card('D', "    MOVE A TO C.") + "\n" + Card('X', "    MOVE A TO C.") + "\n" +
                                 tab + "\n" + high + "\n" + b + "\n";
  const RunCase cases[] = {
      {"the last line without a newline", a + "\n" + b + "\n" + Card(' ', "    EXIT."), 3, 1},
      {"carriage returns", a + "\r\n" + b + "\r\n" + a + "\r\n", 3, 1},
      {"a tab and a control byte inside a run", a + "\n000200\tMOVE C\tTO D.\n000300    ADD\x01 1 TO Y.\n" + b + "\n", 4, 1},
      // Text past column 72 is dropped; a line far past it is no longer than the others.
      {"long lines", a + "\n" + Card(' ', "    MOVE C TO D.") + std::string(300, 'X') + "\n" + b + "\n", 3, 1},
      // Only the sequence area, or it and the indicator: blank lines, which end a run.
      {"lines in the sequence and indicator areas only", a + "\n000200\n" + b + "\n000300 \n" + a + "\n00\n" + b + "\n", 4, 4},
      {"blank, comment and debugging lines between runs",
       a + "\n\n" + b + "\n" + Card('*', "note") + "\n" + a + "\n" + Card('D', "    DISPLAY X.") + "\n" + b + "\n", 4, 4},
      {"more lines than one token holds", many, 600, 3},
      {"lines of the same length read the long way", sameLength, 5, 2},
      {"a run after many blank lines", a + "\n" + std::string(12, '\n') + a + "\n" + b + "\n", 3, 2},
      {"a NUL byte after plain lines", a + "\n" + b + "\n000300    MOVE" + std::string(1, '\0') + " A.\n" + a + "\n", 0, 0},
      {"a COPY statement right after plain lines", a + "\n" + b + "\n" + Card(' ', "    COPY X.") + "\n" + a + "\n" + b + "\n", 4, 2},
      {"a REPLACE statement between runs",
       a + "\n" + b + "\n" + Card(' ', "    REPLACE ==A== BY ==C==.") + "\n" + a + "\n" + b + "\n", 4, 2},
  };
  for (const RunCase& c : cases) {
    const Written words = LexAndWriteBytes(c.bytes, false);
    const Written whole = LexAndWriteBytes(c.bytes, true);
    EXPECT_EQ(whole.text, words.text) << c.name;
    EXPECT_EQ(whole.diagnostics, words.diagnostics) << c.name;
    EXPECT_EQ(whole.wholeLines, c.wholeLines) << c.name;
    EXPECT_EQ(whole.lineTokens, c.lineTokens) << c.name;
  }
}

// The splitting of a file tells of most lines whether their bytes let them go out whole, looking
// at sixteen bytes at a time: it must answer as the lexer's own reading does, wherever in its
// blocks a word, a quote or a brace stands, and whatever follows the text's end.
TEST(WholeLines, SplittingAnswersAsTheLexerReads) {
  const std::string seventeen(17, 'A');
  const std::string texts[] = {
      "    MOVE A TO B.",
      // A run's two letters on either side of a block's end (bytes 15 and 16, 31 and 32).
      "AAAAAAAAAAAAA ID-X.", "AAAAAAAAAAAAAA ID-X.", "AAAAAAAAAAAAAAA ID.", seventeen + "AAAAAAAAAAAAA COPY.",
      seventeen + "AAAAAAAAAAAAAA COPY.", seventeen + "AAAAAAAAAAAAA REPLACE.", seventeen + "AAAAAAAAAAAA COPY.",
      // Pairs that are no run, alone and with literals that close or not.
      "    OPEN INPUT F. STOP RUN.", "    MOVE DEPTH TO WIDTH.", "    DISPLAY 'OPEN' ID-X.", "    DISPLAY 'STOP",
      // Quotes only, in the first block, a later one, the last byte; literals that stay open.
      "'A'", "    DISPLAY \"A\".", seventeen + seventeen + " DISPLAY 'B'.", seventeen + "'", seventeen + "''",
      "    DISPLAY 'A''B' \"C\"\"\".", "    DISPLAY 'A", seventeen + seventeen + seventeen + " 'X'",
      // One kind of quote alone, in one block or over more, or both kinds, each kind's count
      // even or odd: the literals close or not.
      "    DISPLAY '''", "    DISPLAY ''''", seventeen + "'" + seventeen + "''", seventeen + "\"" + seventeen + "\"",
      "    DISPLAY 'A\"B'", "    DISPLAY \"A'\" 'B", "    DISPLAY '\"'\"", "    DISPLAY 'A' \"B\" 'C",
      // Bytes that the search takes for quotes at first.
      "    MOVE A TO B & C # D.", seventeen + "#'&",
      // Braces: at the text's first byte after blanks, later on the line.
      "{X}.", "    {X} MOVE A TO B.", "    MOVE A TO B. {", seventeen + "{",
      // A brace or bracket after an I, O or E (the byte that asks for a pair's second letter),
      // at a block's start, and a bracket that opens the text.
      "    MOVE I{ TO O{ E{.", "AAAAAAAAAAAAAAI{", "AAAAAAAAAAAAAAE{ ID.", "    [X] MOVE A.", "[",
      // The text's last byte at a block's end, and the text as long as it goes.
      std::string(16, 'B'), std::string(32, 'B'), std::string(64, 'B') + "'", std::string(65, 'B'),
      // What stands past the text's end (its blanks, the identification area, the next line)
      // does not count.
      "    MOVE A TO B." + std::string(49, ' ') + "'ID{COPY", std::string(64, 'B') + " ID'{",
      std::string(65, 'B') + "'{ID", std::string(49, 'B') + "I" + std::string(15, ' ') + "D'{", "    MOVE A TO BI",
      std::string(60, 'B') + " \"A\"ID'",
      "      ", "i", "d", "ID", "iD.",
  };
  for (const std::string& text : texts) {
    Result result;
    RecordingSink sink;
    Reporter reporter(sink, result);
    TextStore store;
    const std::string bytes = Card(' ', text) + "\nD'{\"\n";
    char* const buffer = store.NewBuffer(bytes.size());
    std::memcpy(buffer, bytes.data(), bytes.size());
    std::vector<SourceLine> lines;
    ASSERT_TRUE(SplitSourceLines(std::string_view(buffer, bytes.size()), "A.cbl", 0, Options(), reporter, store, lines));
    ASSERT_EQ(lines.size(), 2u) << text;
    const SourceLine& line = lines[0];
    ASSERT_NE(line.plain, Plain::Unknown) << text;
    EXPECT_EQ(line.plain == Plain::Yes, WholeText(line.text, line.end)) << text;
  }
}

}  // namespace
}  // namespace prep::testing

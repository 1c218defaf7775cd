// Reference and free format: what becomes text, what becomes a comment directive, and how bad
// bytes are met.
#include "PrepTestSupport.h"

namespace prep::testing {
namespace {

using Strings = std::vector<std::string>;

TEST_F(PrepTest, SequenceAreaIndicatorAndIdentificationAreaAreDropped) {
  const std::string src = WriteLines(
      "A.cbl", {"000100 IDENTIFICATION DIVISION.                                         SEQ00001",
                "000200     PROGRAM-ID. A.", "000300", ""});
  const Strings lines = Lines(Run(src));
  const Strings expected{"{connection:0,1,7}", "IDENTIFICATION DIVISION.", "    PROGRAM-ID. A."};
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.linesRead, 4);
  EXPECT_EQ(result.lineStartColumn, 7);
}

// The '{' stands where the comment text begins; "end column - 10" is its last character.
TEST_F(PrepTest, CommentLinesBecomeCommentDirectivesAtTheirTextColumns) {
  const std::string src = WriteLines("A.cbl", {Card(' ', "MOVE A TO B."), Card('*', "   NOTE  THIS.  "),
                                               Card('/', ""), Card(' ', "STOP RUN.")});
  const std::string text = Run(src);
  const Strings lines = Lines(text);
  const Strings expected{"{connection:0,1,7}", "MOVE A TO B.", "   {comment:NOTE  THIS.}",
                         "{comment:}", "STOP RUN."};
  EXPECT_EQ(lines, expected);
  const Scan scan = ScanLikeTheScanner(text, 7);
  ASSERT_EQ(scan.comments.size(), 2u);
  EXPECT_EQ(scan.comments[0].line, 2);
  EXPECT_EQ(scan.comments[0].start, 10);
  EXPECT_EQ(scan.comments[0].end, 20);  // the period of "THIS."
  // An empty comment ends before it starts: it gets no coordinates.
  EXPECT_LT(scan.comments[1].end, scan.comments[1].start);
}

struct DebugCase {
  bool debugging;
  std::string expectedSecondLine;
};
void PrintTo(const DebugCase& c, std::ostream* os) { *os << (c.debugging ? "debugging" : "plain"); }

class DebuggingLines : public PrepTest, public ::testing::WithParamInterface<DebugCase> {};

TEST_P(DebuggingLines, AreCommentsUnlessDebuggingModeIsOn) {
  options.debuggingLines = GetParam().debugging;
  const std::string src = WriteLines("A.cbl", {Card(' ', "MOVE A TO B."), Card('D', "DISPLAY A.")});
  EXPECT_EQ(Lines(Run(src)).at(2), GetParam().expectedSecondLine);
}

INSTANTIATE_TEST_SUITE_P(Modes, DebuggingLines,
                         ::testing::Values(DebugCase{false, "{comment:DISPLAY A.}"},
                                           DebugCase{true, "DISPLAY A."}),
                         [](const auto& info) { return info.param.debugging ? "On" : "Off"; });

TEST_F(PrepTest, TabsMoveToTheNextMultipleOfEightAndCarriageReturnsGo) {
  const std::string src = Write("A.cbl", "000100\tMOVE A TO B.\r\n000200 STOP\tRUN.\r\n");
  const Strings lines = Lines(Run(src));
  // The tab in the indicator column reaches column 8 (0-based), the one after STOP column 16.
  const Strings expected{"{connection:0,1,8}", "MOVE A TO B.", "STOP     RUN."};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(sink.all.size(), 0u) << sink.Summary();
}

TEST_F(PrepTest, FreeFormatKeepsEveryColumnAndReadsFloatingComments) {
  options.freeFormat = true;
  const std::string src = WriteLines("A.cbl", {"MOVE A TO B. *> done", "*> whole line", "STOP RUN."});
  const std::string text = Run(src);
  const Strings expected{"{connection:0,1,0}", "MOVE A TO B.", "{connection:0,1,16}",
                         "{comment:done}", "   {comment:whole line}", "STOP RUN."};
  EXPECT_EQ(Lines(text), expected);
  EXPECT_EQ(result.lineStartColumn, 0);
  const Scan scan = ScanLikeTheScanner(text, 0);
  ASSERT_EQ(scan.comments.size(), 2u);
  EXPECT_EQ(scan.comments[0].line, 1);
  EXPECT_EQ(scan.comments[0].end, 19);
  EXPECT_EQ(scan.comments[1].line, 2);
  EXPECT_EQ(scan.chars.back().line, 3);
}

// A UTF-8 byte-order mark before the first line, of the source or of a copybook, is no text:
// the first line's columns are those of a file without it.
TEST_F(PrepTest, ByteOrderMarkIsSkipped) {
  const std::string bom = "\xEF\xBB\xBF";
  options.copyDirs = {Dir("copy")};
  const std::vector<std::string> book{Card(' ', "    05 F PIC X.")};
  const std::vector<std::string> source{Card(' ', "01  R."), Card(' ', "    COPY BOOK.")};
  WriteLines("copy/BOOK", book);
  const Strings plain = Lines(Run(WriteLines("A.cbl", source)));
  ASSERT_EQ(plain.size(), 4u);
  EXPECT_EQ(plain[0], "{connection:0,1,7}");
  Write("copy/BOOK", bom + book[0] + "\n");
  registry = RecordingRegistry();
  EXPECT_EQ(Lines(Run(Write("A.cbl", bom + source[0] + "\n" + source[1] + "\n"))), plain);
  EXPECT_EQ(sink.all.size(), 0u) << sink.Summary();
}

TEST_F(PrepTest, EmptySourceStillOpensWithAConnectionLine) {
  const std::string src = Write("A.cbl", "");
  EXPECT_EQ(Run(src), "{connection:0,1,7}\n");
  EXPECT_TRUE(result.ok);
}

// Binary junk, a missing file and a directory: a diagnostic and no text, never a crash. A NUL
// byte after lines that would be reported (an unknown indicator) or read as they stand refuses
// the file all the same, and nothing else is reported.
TEST_F(PrepTest, UnusableSourcesAreReportedAndWriteNothing) {
  const std::string card = Card(' ', "MOVE A TO B.");
  const struct {
    std::string path;
    Code code;
  } cases[] = {
      {Write("bin.cbl", std::string("MOVE\0\x01\x02", 7)), Code::BinaryFile},
      {Write("late.cbl", card + "\n" + card + "\n" + card + "\n" + std::string("000400 MOVE\0", 12) + "\n" + card + "\n"),
       Code::BinaryFile},
      {Write("reported.cbl", Card('X', "MOVE\x01 A.") + "\n" + card + "\n" + std::string("\0", 1)), Code::BinaryFile},
      {Dir("missing.cbl"), Code::UnreadableFile},
      {Dir(), Code::UnreadableFile},
  };
  for (const auto& c : cases) {
    sink = RecordingSink();
    Run(c.path);
    EXPECT_FALSE(result.ok) << c.path;
    ASSERT_EQ(sink.all.size(), 1u) << c.path;
    EXPECT_EQ(sink.all[0].code, c.code) << c.path;
    EXPECT_EQ(sink.all[0].severity, Severity::Error);
    EXPECT_EQ(sink.all[0].file, c.path);
  }
}

TEST_F(PrepTest, FileOverTheSizeLimitIsRefused) {
  options.maxFileBytes = 10;
  Run(WriteLines("A.cbl", {Card(' ', "MOVE A TO B.")}));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(sink.Count(Code::FileTooLarge), 1);
}

TEST_F(PrepTest, UnwritableOutputIsReportedAsFailure) {
  const std::string src = WriteLines("A.cbl", {Card(' ', "MOVE A TO B.")});
  result = Preprocess(src, Dir("no/such/dir/out.prep"), options, registry, sink);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(sink.Count(Code::OutputFailed), 1);
}

// A form feed is a page eject of old sources: a blank without a warning.
TEST_F(PrepTest, ControlBytesAreReadAsBlanksOncePerFile) {
  const std::string src = Write(
      "A.cbl", "000100 STOP\x0c RUN.\n000200 MOVE\x01" "A TO B.\x7f\n000300 MOVE\x02" "A TO B.\n");
  const Strings lines = Lines(Run(src));
  const Strings expected{"{connection:0,1,7}", "STOP  RUN.", "MOVE A TO B.", "MOVE A TO B."};
  EXPECT_EQ(lines, expected);
  ASSERT_EQ(sink.Count(Code::ControlCharacter), 1);
  EXPECT_EQ(sink.all[0].line, 2);
}

// Lines are checked several bytes at a time: a bad byte is found wherever it stands, and bytes
// from 0x80 up (double-byte text) and the blank are no control bytes.
TEST_F(PrepTest, ControlByteIsFoundAtEveryPlaceOfTheLine) {
  for (const char bad : {'\x01', '\x1f', '\x7f', '\t'}) {
    for (std::size_t at = 7; at < 40; ++at) {
      std::string line = "000100 MOVE A TO B. " + std::string(30, ' ');
      line[at] = bad;
      sink.all.clear();
      const std::string src = Write("A.cbl", line + "\n");
      const std::string text = Run(src);
      EXPECT_EQ(sink.Count(Code::ControlCharacter), bad == '\t' ? 0 : 1) << int(bad) << " at " << at;
      EXPECT_EQ(text.find(bad), std::string::npos) << int(bad) << " at " << at;
    }
  }
  sink.all.clear();
  Run(Write("B.cbl", "000100 MOVE \x80\xff\xa0\x9f\x20\x7e\x21\xc1 TO B.\n"));
  EXPECT_EQ(sink.Count(Code::ControlCharacter), 0);
}

// Lines of one length are read as such a run: a line that has the length of the one before is
// still checked byte by byte, ends at its own newline, and loses its carriage return.
TEST_F(PrepTest, LineOfThePreviousLengthIsCheckedLikeAnyOther) {
  // Lines of two blocks and a half, of three and a few bytes, of four and one byte, of text to
  // column 72, and of five.
  for (const std::size_t width : {40, 50, 65, 72, 80}) {
    const std::string card = "000100 MOVE A TO B." + std::string(width - 19, ' ');
    for (const char bad : {'\x01', '\x1f', '\x7f', '\t', '\x80'}) {
      for (std::size_t at = 0; at < card.size(); ++at) {
        std::string line = card;
        line[at] = bad;
        sink.all.clear();
        const std::string text = Run(Write("A.cbl", card + "\n" + card + "\n" + line + "\n" + card + "\n"));
        const bool control = bad != '\t' && bad != '\x80';
        EXPECT_EQ(sink.Count(Code::ControlCharacter), control ? 1 : 0) << int(bad) << " at " << at;
        if (control) {
          EXPECT_EQ(sink.all.at(0).line, 3) << int(bad) << " at " << at;
        }
        EXPECT_EQ(text.find(bad), bad == '\x80' ? text.find("\x80") : std::string::npos) << int(bad) << " at " << at;
        EXPECT_EQ(result.linesRead, 4) << int(bad) << " at " << at;
      }
    }
  }
  sink.all.clear();
  const std::string card = "000100 MOVE A TO B." + std::string(21, ' ');
  const std::string stop = "000200 STOP RUN." + std::string(24, ' ');
  // The program text after the opening connection line.
  const auto text = [&](const std::string& bytes) {
    const Strings lines = Lines(Run(Write("B.cbl", bytes)));
    return Strings(lines.begin() + 1, lines.end());
  };
  const Strings expected{"MOVE A TO B.", "MOVE A TO B.", "MOVE A TO B.", "STOP RUN."};
  // Carriage returns after lines of that length, and a last line without its newline.
  EXPECT_EQ(text(card + "\n" + card + "\n" + card + "\r\n" + stop), expected);
  EXPECT_EQ(text(card + "\r\n" + card + "\r\n" + card + "\n" + stop + "\n"), expected);
  EXPECT_EQ(sink.all.size(), 0u) << sink.Summary();
}

TEST_F(PrepTest, FreeFormatLineOverTheLimitIsReportedAndCut) {
  options.freeFormat = true;
  options.maxLineLength = 20;
  const std::string src = WriteLines("A.cbl", {"MOVE A TO B. " + std::string(100, 'X')});
  const Strings lines = Lines(Run(src));
  EXPECT_EQ(lines.at(1), "MOVE A TO B. XXXXXXX");
  EXPECT_EQ(sink.Count(Code::LineTooLong), 1);
}

// A program line starting with '{' would be taken for a directive by the scanner.
TEST_F(PrepTest, ProgramTextNeverOpensALineWithABrace) {
  const std::string src =
      WriteLines("A.cbl", {Card(' ', "MOVE A TO B."), Card(' ', "{{connection:5,1,1}")});
  const Strings lines = Lines(Run(src));
  EXPECT_EQ(lines.at(2), "  connection:5,1,1}");
  ASSERT_EQ(sink.Count(Code::BraceAtLineStart), 1);
  EXPECT_EQ(sink.all[0].line, 2);
  EXPECT_EQ(sink.all[0].column, 8);
}

// Braces of a word after a blanked one, and a text without its last newline.
TEST_F(PrepTest, BlankedBracesKeepTheNextWordFromOpeningALine) {
  const std::string src = Write("A.cbl", "000000 {   {X");
  const std::string text = Run(src);
  const Strings expected{"{connection:0,1,7}", "     X"};
  EXPECT_EQ(Lines(text), expected);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(sink.Count(Code::BraceAtLineStart), 2);
}

TEST_F(PrepTest, UnknownIndicatorIsReportedAndReadAsBlank) {
  const std::string src = WriteLines("A.cbl", {Card('X', "MOVE A TO B.")});
  EXPECT_EQ(Lines(Run(src)).at(1), "MOVE A TO B.");
  EXPECT_EQ(sink.Count(Code::InvalidIndicator), 1);
  EXPECT_EQ(sink.all[0].severity, Severity::Warning);
}

}  // namespace
}  // namespace prep::testing

namespace prep::testing {
namespace {

// Blanks are stepped over in blocks: a word or comment must keep its column whatever the
// lengths of the blank runs before and after it, also on cards padded to column 72 and followed
// by an identification area (a text of the full width).
TEST_F(PrepTest, TextKeepsItsColumnWhateverBlanksSurroundIt) {
  const auto card = [](char indicator, const std::string& text, bool full) {
    return Card(indicator, full ? text + std::string(65 - text.size(), ' ') + "NC1014.2" : text);
  };
  for (const bool full : {false, true}) {
    for (std::size_t at = 0; at <= 58; ++at) {
      for (const std::size_t trail : {0, 1, 7, 8, 9, 17}) {
        if (at + 6 + trail > 65) continue;
        const std::string lead(at, ' ');
        const std::string src = WriteLines(
            "A.cbl", {card(' ', lead + "WORD. " + std::string(trail, ' '), full),
                      card('*', lead + "NOTE" + std::string(trail, ' '), full)});
        // The text opens at its first word.
        const Strings expected{"{connection:0,1," + std::to_string(7 + at) + "}", "WORD.",
                               lead + "{comment:NOTE}"};
        registry.paths.clear();
        EXPECT_EQ(Lines(Run(src)), expected) << "at " << at << ", trail " << trail << (full ? ", full" : "");
      }
    }
  }
}

}  // namespace
}  // namespace prep::testing

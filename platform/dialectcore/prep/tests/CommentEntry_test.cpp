// Comment-entries of the identification division: their paragraphs (word, period and entry) are
// written as comment directives, whatever quotes they hold; the grammars have no such paragraphs.
#include "PrepTestSupport.h"

namespace prep::testing {
namespace {

using Strings = std::vector<std::string>;

struct EntryCase {
  std::string name;
  Strings source;  // program text from column 8, indicator blank unless the text starts "*"
  Strings expected;
  Strings copybook = {};  // the copybook BOOK, lines as in `source`
  bool freeFormat = false;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

Strings Cards(const Strings& texts, bool freeFormat) {
  Strings cards;
  for (const std::string& t : texts) {
    if (freeFormat) {
      cards.push_back(t);
    } else if (!t.empty() && t[0] == '*') {
      cards.push_back(Card('*', t.substr(1)));
    } else {
      cards.push_back(Card(' ', t));
    }
  }
  return cards;
}

// Each expected text checked by hand: a comment's '{' stands at the column where its text
// begins (columns counted from 7 after a newline), a connection line gives the column of the
// text where a comment leaves the line.
const EntryCase kCases[] = {
    {"EntryOnTheParagraphLine",
     {"IDENTIFICATION DIVISION.", "PROGRAM-ID. A.", "AUTHOR. J. O'BRIEN.", "ENVIRONMENT DIVISION."},
     {"{connection:0,1,7}", "IDENTIFICATION DIVISION.", "PROGRAM-ID. A.", "{comment:AUTHOR. J. O'BRIEN.}",
      "ENVIRONMENT DIVISION."}},
    {"EntryOnTheFollowingLinesWithUnbalancedQuotes",
     {"IDENTIFICATION DIVISION.", "PROGRAM-ID. A.", "SECURITY.", "    THE COMPILER\"S LIMITS.", "",
      "    'OPEN", "DATA DIVISION."},
     {"{connection:0,1,7}", "IDENTIFICATION DIVISION.", "PROGRAM-ID. A.", "{comment:SECURITY.}",
      "    {comment:THE COMPILER\"S LIMITS.}", "", "    {comment:'OPEN}", "DATA DIVISION."}},
    {"CommentLineInsideAndNextAreaAParagraphEndsTheEntry",
     {"ID DIVISION.", "PROGRAM-ID. A.", "INSTALLATION. HQ \"", "*   NOTE  ", "      \"ROOM 5",
      "DATE-WRITTEN.", "    1 JAN.", "ENVIRONMENT DIVISION."},
     {"{connection:0,1,7}", "ID DIVISION.", "PROGRAM-ID. A.", "{comment:INSTALLATION. HQ \"}",
      "   {comment:NOTE}", "      {comment:\"ROOM 5}", "{comment:DATE-WRITTEN.}", "    {comment:1 JAN.}",
      "ENVIRONMENT DIVISION."}},
    {"RemarksAfterThePeriodOfTheParagraphBeforeOnItsLine",
     {"IDENTIFICATION DIVISION. PROGRAM-ID. A. REMARKS. ALL 'QUOTED.", "PROCEDURE DIVISION."},
     {"{connection:0,1,7}", "IDENTIFICATION DIVISION. PROGRAM-ID. A.", "{connection:0,1,47}",
      "{comment:REMARKS. ALL 'QUOTED.}", "PROCEDURE DIVISION."}},
    {"KeywordInsideALiteralOrInAreaBIsNoParagraph",
     {"IDENTIFICATION DIVISION.", "PROGRAM-ID.", "'AUTHOR. X'.", "    DATE-WRITTEN. 'Y'.",
      "DATA DIVISION."},
     {"{connection:0,1,7}", "IDENTIFICATION DIVISION.", "PROGRAM-ID.", "'AUTHOR. X'.",
      "    DATE-WRITTEN. 'Y'.", "DATA DIVISION."}},
    {"NoEntriesAfterEndProgramOrInLaterDivisions",
     {"IDENTIFICATION DIVISION.", "PROGRAM-ID. A.", "END PROGRAM A.", "SECURITY. 'X'.",
      "ID DIVISION.", "PROGRAM-ID. B.", "PROCEDURE DIVISION.", "SECURITY. 'Y'."},
     {"{connection:0,1,7}", "IDENTIFICATION DIVISION.", "PROGRAM-ID. A.", "END PROGRAM A.",
      "SECURITY. 'X'.", "ID DIVISION.", "PROGRAM-ID. B.", "PROCEDURE DIVISION.",
      "SECURITY. 'Y'."}},
    {"ProgramWithoutCommentEntriesIsUnchanged",
     {"IDENTIFICATION DIVISION.", "PROGRAM-ID. A.", "DATA DIVISION.", "WORKING-STORAGE SECTION.",
      "01  AUTHOR-NAME PIC X(9) VALUE \"AUTHOR. X\".", "PROCEDURE DIVISION.",
      "    DISPLAY AUTHOR-NAME."},
     {"{connection:0,1,7}", "IDENTIFICATION DIVISION.", "PROGRAM-ID. A.", "DATA DIVISION.",
      "WORKING-STORAGE SECTION.", "01  AUTHOR-NAME PIC X(9) VALUE \"AUTHOR. X\".",
      "PROCEDURE DIVISION.", "    DISPLAY AUTHOR-NAME."}},
    // COPY acts before the entry is read: the copybook's text is more of the entry.
    {"CopyInAnEntryReadsTheCopybookAsTheEntry",
     {"IDENTIFICATION DIVISION.", "PROGRAM-ID. A.", "SECURITY.", "    COPY BOOK.", "DATA DIVISION."},
     {"{connection:0,1,7}", "IDENTIFICATION DIVISION.", "PROGRAM-ID. A.", "{comment:SECURITY.}",
      "{connection:1,1,11}", "{comment:ONLY 'US.}", "{connection:0,5,7}", "DATA DIVISION."},
     {"    ONLY 'US."}},
    {"CopybookInTheIdentificationDivisionHasEntries",
     {"IDENTIFICATION DIVISION.", "PROGRAM-ID. A.", "COPY BOOK.", "DATA DIVISION."},
     {"{connection:0,1,7}", "IDENTIFICATION DIVISION.", "PROGRAM-ID. A.", "{connection:1,1,7}",
      "{comment:AUTHOR. ME'S.}", "{connection:0,4,7}", "DATA DIVISION."},
     {"AUTHOR. ME'S."}},
    // Free format has no area A to end an entry: its paragraphs stay program text.
    {"FreeFormatKeepsTheParagraphsAsText",
     {"IDENTIFICATION DIVISION.", "PROGRAM-ID. A.", "AUTHOR. J. SMITH."},
     {"{connection:0,1,0}", "IDENTIFICATION DIVISION.", "PROGRAM-ID. A.", "AUTHOR. J. SMITH."},
     {},
     true},
};

class CommentEntries : public PrepTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(CommentEntries, AreWrittenAsCommentDirectives) {
  const EntryCase& c = GetParam();
  options.freeFormat = c.freeFormat;
  if (!c.copybook.empty()) WriteLines("BOOK", Cards(c.copybook, c.freeFormat));
  const std::string text = Run(WriteLines("A.cbl", Cards(c.source, c.freeFormat)));
  EXPECT_EQ(Lines(text), c.expected);
  EXPECT_EQ(sink.all.size(), 0u) << sink.Summary();
  const Scan scan = ScanLikeTheScanner(text, c.freeFormat ? 0 : 7);
  EXPECT_EQ(Misplaced(scan, registry.paths), Strings{});
}

INSTANTIATE_TEST_SUITE_P(Paragraphs, CommentEntries, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace prep::testing

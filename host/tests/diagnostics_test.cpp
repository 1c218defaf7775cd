/*
 * Checks how posted entries become printed diagnostics. The fixture fills the shared FileTable and
 * empties ErrorTable before each test, then clears both, so positions refer to known files and no
 * entry leaks into the next test. Tests post entries or build them by hand, then compare the text
 * of DiagnosticLine or DiagnosticMessage, or the sequence ReportedEntries gives. Printable is
 * tested alone, without the tables.
 */
#include <gtest/gtest.h>

#include "Diagnostics.h"
#include "Printable.h"
#include "corelib/FileTable.h"

namespace {

class DiagnosticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileTable.Clear();
    // The order of these calls fixes the file indexes used in every position below: 0 is PROG.cbl
    // and 1 is BOOK.cpy.
    FileTable.Add(String("/src/PROG.cbl"));
    FileTable.Add(String("/copy/BOOK.cpy"));
    ErrorTable->Clear();
  }
  void TearDown() override {
    FileTable.Clear();
    ErrorTable->Clear();
  }
  // Call it only after a post: back() needs at least one entry.
  const ErrorEntry& Last() const { return ErrorTable->Entries().back(); }
};

TEST_F(DiagnosticsTest, ErrorWithInsertsPrintsInGnuFormWithItsMessageText) {
  // 8001's text places both inserts: "%1 is not allowed in this %2 statement".
  ErrorTable->Error(core::FileCoordinate(1, 12, 8), 8001, "ON EXCEPTION", String("ACCEPT"));
  EXPECT_EQ(DiagnosticLine(Last(), "PROG.cbl"),
            "/copy/BOOK.cpy:12:8: error: ON EXCEPTION is not allowed in this ACCEPT statement [8001]");
  // Inserts the text does not place follow after a colon.
  ErrorTable->Error(core::FileCoordinate(0, 3, 1), 8001, "A", "B", 42);
  EXPECT_EQ(DiagnosticLine(Last(), "PROG.cbl"),
            "/src/PROG.cbl:3:1: error: A is not allowed in this B statement: 42 [8001]");
}

TEST_F(DiagnosticsTest, FileAndPlaceFallBackWhenThePositionIsMissingOrBad) {
  const struct {
    const char* name;
    ErrorEntry entry;
    const char* expected;
  } cases[] = {
      {"no position", {8158, kSeverityError, core::FileCoordinate(), {}}, "PROG.cbl: error: "},
      {"file index not registered", {8158, kSeverityError, core::FileCoordinate(7, 4, 2), {}}, "PROG.cbl:4:2: error: "},
      {"line 0 has no place", {8158, kSeverityError, core::FileCoordinate(0, 0, 5), {}}, "/src/PROG.cbl: error: "},
      {"column 0 keeps the line", {8158, kSeverityError, core::FileCoordinate(0, 9, 0), {}}, "/src/PROG.cbl:9: error: "},
      {"warning", {8241, kSeverityWarning, core::FileCoordinate(0, 1, 1), {}}, "/src/PROG.cbl:1:1: warning: "},
      {"note", {8241, kSeverityInfo, core::FileCoordinate(0, 1, 1), {}}, "/src/PROG.cbl:1:1: note: "},
      {"internal counts as error", {7900, kSeverityInternal, core::FileCoordinate(), {"f", "1", "x"}}, "PROG.cbl: error: "},
  };
  for (const auto& c : cases) {
    const std::string line = DiagnosticLine(c.entry, "PROG.cbl");
    // Searching backwards from offset 0 can match only there, so this tests the prefix. The
    // message text after it is left unchecked, and the last space must introduce the code, as in "
    // [8158]".
    EXPECT_EQ(line.rfind(c.expected, 0), 0u) << c.name << ": " << line;
    EXPECT_EQ(line.substr(line.rfind(' ')), " [" + std::to_string(c.entry.code) + "]") << c.name;
  }
}

TEST_F(DiagnosticsTest, SourceTextInAMessageCannotBreakTheLine) {
  ErrorTable->Error(core::FileCoordinate(0, 2, 3), 8001, std::string("BAD\nWORD\x1b[2J"), "MOVE");
  const std::string line = DiagnosticLine(Last(), "PROG.cbl");
  // Only the newline and the ESC byte are escaped; the "[2J" after ESC is plain ASCII and stays.
  EXPECT_EQ(line, "/src/PROG.cbl:2:3: error: BAD\\nWORD\\x1B[2J is not allowed in this MOVE statement [8001]");
}

// Some literals are split because a hex escape takes in every hex digit that follows: "\x9b2J"
// would read the 2 as part of the escape. The longer texts reach the step of PlainRunEnd that
// tests eight bytes at once; "ABCDEFG\x7f" is exactly one such word, with the control character as
// its last byte.
TEST(PrintableTest, ControlCharactersAreEscapedAndUtf8TextIsKept) {
  const struct {
    const char* text;
    const char* printed;
  } cases[] = {
      {"caf\xc3\xa9\t\x7f", "caf\xc3\xa9\\t\\x7F"},
      {"\xe2\x82\xac \xf0\x9f\x98\x80", "\xe2\x82\xac \xf0\x9f\x98\x80"},  // continuation bytes 0x82, 0x98, 0x80 kept
      {"CSI\x9b" "2J", "CSI\\x9B2J"},                                  // a stray C1 byte
      {"NEL\xc2\x85!", "NEL\\xC2\\x85!"},                             // U+0085 written in UTF-8
      {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},                                // U+00A0 is no control
      {"latin\xe9 \xa0", "latin\xe9 \xa0"},                            // stray bytes above 0x9F stay
      {"cut\xe2\x82", "cut\xe2\\x82"},                                 // a sequence cut short
      {"over\xc0\x80", "over\xc0\\x80"},                               // an overlong NUL
      {"", ""},
      {" ~\x1f\x7f\x01", " ~\\x1F\\x7F\\x01"},                        // the edges of plain ASCII
      {"PLAIN-WORD-LONGER-THAN-EIGHT", "PLAIN-WORD-LONGER-THAN-EIGHT"},
      {"EIGHT-BY\x1bTES-THEN", "EIGHT-BY\\x1BTES-THEN"},              // a control byte after whole words
      {"ABCDEFG\x7f" "ABCDEFG\x9b" "ABCDEFGH\x1b", "ABCDEFG\\x7FABCDEFG\\x9BABCDEFGH\\x1B"},  // last in a word
      {"SEVEN-7\xc3\xa9-SEVEN-7\x7f-END-OF-IT", "SEVEN-7\xc3\xa9-SEVEN-7\\x7F-END-OF-IT"},  // across words
  };
  for (const auto& c : cases) EXPECT_EQ(Printable(c.text), c.printed) << c.text;
}

TEST_F(DiagnosticsTest, ALongInsertIsCutAtACharacterWithAnEllipsis) {
  const std::string word(1200000, 'W');
  ErrorTable->Error(core::FileCoordinate(0, 2, 3), 8001, word, "MOVE");
  const std::string line = DiagnosticLine(Last(), "PROG.cbl");
  EXPECT_EQ(line, "/src/PROG.cbl:2:3: error: " + std::string(kMaxInsertBytes, 'W') +
                      "... is not allowed in this MOVE statement [8001]");
  // Two-byte characters across the limit: the cut falls before the one it would split.
  std::string accents = "A";
  while (accents.size() < kMaxInsertBytes + 10) accents += "\xc3\xa9";
  ErrorTable->Error(core::FileCoordinate(0, 2, 3), 8001, accents, "MOVE");
  const std::string message = DiagnosticMessage(Last());
  // After the single "A" each two-byte character starts at an odd offset. With a limit of 1000,
  // say, one would occupy offsets 999 and 1000, so the cut falls back to 999 bytes, one less than
  // the limit.
  EXPECT_EQ(message, accents.substr(0, kMaxInsertBytes - 1) + "... is not allowed in this MOVE statement");
  // A short insert is left alone.
  ErrorTable->Error(core::FileCoordinate(0, 2, 3), 8001, "SHORT", "MOVE");
  EXPECT_EQ(DiagnosticMessage(Last()), "SHORT is not allowed in this MOVE statement");
}

// Ten entries go in and eight come out. Those with a position are sorted by file index, line and
// column; those without one follow at the end. Entries that share a place keep their posting
// order, as do 8158 and 7001, which are not sorted by code. The warning survives because its
// severity differs from that of the otherwise equal error.
TEST_F(DiagnosticsTest, EntriesAreOrderedByFileAndPositionAndExactDuplicatesDropped) {
  const core::FileCoordinate none;
  ErrorTable->Error(none, 8158);
  ErrorTable->Error(core::FileCoordinate(1, 1, 1), 8001, "B1", "X");
  ErrorTable->Error(core::FileCoordinate(0, 9, 1), 8001, "A9", "X");
  ErrorTable->Error(core::FileCoordinate(0, 2, 5), 8001, "A2-second-posted-first", "X");
  ErrorTable->Error(core::FileCoordinate(0, 2, 5), 8001, "A2-posted-second", "X");
  ErrorTable->Warning(core::FileCoordinate(0, 2, 5), 8001, "A2-second-posted-first", "X");  // other severity
  ErrorTable->Error(core::FileCoordinate(0, 2, 5), 8001, "A2-second-posted-first", "X");  // a duplicate
  ErrorTable->Error(core::FileCoordinate(0, 2, 1), 8001, "A2col1", "X");
  ErrorTable->Error(none, 8158);  // a duplicate
  ErrorTable->Error(none, 7001);
  std::vector<std::string> order;
  // Each entry is labelled by its first insert, or by its code when it has none; "/w" tells the
  // warning from the error with the same insert.
  for (const ErrorEntry* e : ReportedEntries(ErrorTable->Entries()))
    order.push_back(e->inserts.empty() ? std::to_string(e->code) : e->inserts[0] + (e->severity == kSeverityWarning ? "/w" : ""));
  EXPECT_EQ(order, (std::vector<std::string>{"A2col1", "A2-second-posted-first", "A2-posted-second",
                                             "A2-second-posted-first/w", "A9", "B1", "8158", "7001"}));
}

}  // namespace

#include <gtest/gtest.h>

#include "Diagnostics.h"
#include "Printable.h"
#include "corelib/FileTable.h"

namespace {

class DiagnosticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileTable.Clear();
    FileTable.Add(String("/src/PROG.cbl"));
    FileTable.Add(String("/copy/BOOK.cpy"));
    ErrorTable->Clear();
  }
  void TearDown() override {
    FileTable.Clear();
    ErrorTable->Clear();
  }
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
    EXPECT_EQ(line.rfind(c.expected, 0), 0u) << c.name << ": " << line;
    EXPECT_EQ(line.substr(line.rfind(' ')), " [" + std::to_string(c.entry.code) + "]") << c.name;
  }
}

TEST_F(DiagnosticsTest, SourceTextInAMessageCannotBreakTheLine) {
  ErrorTable->Error(core::FileCoordinate(0, 2, 3), 8001, std::string("BAD\nWORD\x1b[2J"), "MOVE");
  const std::string line = DiagnosticLine(Last(), "PROG.cbl");
  EXPECT_EQ(line, "/src/PROG.cbl:2:3: error: BAD\\nWORD\\x1B[2J is not allowed in this MOVE statement [8001]");
  EXPECT_EQ(Printable("caf\xc3\xa9\t\x7f"), "caf\xc3\xa9\\t\\x7F");
}

}  // namespace

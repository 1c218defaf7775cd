#include <gtest/gtest.h>

#include <string>

#include "dialectcore/ScannerState.h"

namespace {

// A period that a non-blank follows is marked as a backquote, outside literals and directive
// lines; each line starts outside a literal.
TEST(DecimalPoints, MarkedOutsideLiteralsAndDirectives) {
  const struct {
    const char* text;
    const char* marked;
  } cases[] = {
      {"", ""},
      {"MOVE 1.5 TO A.\n", "MOVE 1`5 TO A.\n"},
      {"A. B.C\n", "A. B`C\n"},
      {"X.\nY.Z", "X.\nY`Z"},                       // no newline at the end
      {"X.", "X."},
      {"A.B.C.D .\n", "A`B`C`D .\n"},
      {"'1.5' 2.5\n", "'1.5' 2`5\n"},
      {"\"a'.b\" 'it''s.x' 3.3\n", "\"a'.b\" 'it''s.x' 3`3\n"},  // the other quote, doubled quotes
      {"'open.\n 1.5\n", "'open.\n 1`5\n"},         // a literal left open ends with its line
      {"'a.b\n'c.d\n", "'a.b\n'c.d\n"},
      {"{connection:0,1.2,7}\n  {comment:1.5}\n1.5\n", "{connection:0,1.2,7}\n  {comment:1.5}\n1`5\n"},
      {"  X {1.2}\n", "  X {1`2}\n"},               // a brace after text opens no directive
      {".5\n.\n. \n", "`5\n.\n. \n"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    MarkDecimalPoints(text);
    EXPECT_EQ(text, c.marked) << c.text;
  }
}

}  // namespace

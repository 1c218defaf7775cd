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
      // Lines longer than a block of sixteen bytes, periods at and across the block edges.
      {"ABCDEFGHIJKLMNO.P QRSTUVWXYZ . END.\n", "ABCDEFGHIJKLMNO`P QRSTUVWXYZ . END.\n"},
      {"ABCDEFGHIJKLMN. P.QRSTUVWXYZ.\nABCDEFGHIJKLMNOP.Q\n", "ABCDEFGHIJKLMN. P`QRSTUVWXYZ.\nABCDEFGHIJKLMNOP`Q\n"},
      {"A. B. C. D. E. F. G. H. I. J. 3.14\n", "A. B. C. D. E. F. G. H. I. J. 3`14\n"},
      {"DISPLAY 'ONE.TWO.THREE.FOUR' 5.5 'X.Y' 6.6\n", "DISPLAY 'ONE.TWO.THREE.FOUR' 5`5 'X.Y' 6`6\n"},
      {"   {comment: 1.2 3.4 5.6 7.8 9.0}\n 9.9\n", "   {comment: 1.2 3.4 5.6 7.8 9.0}\n 9`9\n"},
      {"0123456789ABCDE.", "0123456789ABCDE."},              // the last byte, a period
      // Periods at and across the edges of the 64 bytes looked at in one step.
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ-ABCDEFGHIJKLMNOPQRSTUVWXYZ-ABCDEFGHI.B C.\n",
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ-ABCDEFGHIJKLMNOPQRSTUVWXYZ-ABCDEFGHI`B C.\n"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ-ABCDEFGHIJKLMNOPQRSTUVWXYZ-ABCDEFGHIX.B ABCDEFGHIJKLMNOPQRSTUVWXYZ-ABCDEFGHIJKLMNOPQRSTUVWXYZ-ABCDEFGHI. 1.2\n",
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ-ABCDEFGHIJKLMNOPQRSTUVWXYZ-ABCDEFGHIX`B ABCDEFGHIJKLMNOPQRSTUVWXYZ-ABCDEFGHIJKLMNOPQRSTUVWXYZ-ABCDEFGHI. 1`2\n"},
      {"DISPLAY 'A LITERAL THAT RUNS OVER THE END OF THE FIRST STEP OF 64, 1.5 IN IT' 2.5 X.\n",
       "DISPLAY 'A LITERAL THAT RUNS OVER THE END OF THE FIRST STEP OF 64, 1.5 IN IT' 2`5 X.\n"},
      {"  {comment: ABCDEFGHIJKLMNOPQRSTUVWXYZ-ABCDEFGHIJKLMNOPQRSTUVWXYZ-ABCDEFGHI1.5}\nABCDEFGHIJKLMNOPQRSTUVWXYZ-ABCDEFGHIJKLMNOPQRSTUVWXYZ-ABCDEFGHIX 3.3\n",
       "  {comment: ABCDEFGHIJKLMNOPQRSTUVWXYZ-ABCDEFGHIJKLMNOPQRSTUVWXYZ-ABCDEFGHI1.5}\nABCDEFGHIJKLMNOPQRSTUVWXYZ-ABCDEFGHIJKLMNOPQRSTUVWXYZ-ABCDEFGHIX 3`3\n"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    MarkDecimalPoints(text);
    EXPECT_EQ(text, c.marked) << c.text;
  }
}

}  // namespace

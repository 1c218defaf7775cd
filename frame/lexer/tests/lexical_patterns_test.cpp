// The patterns the lexical rules of every grammar share, under the rules of a COBOL-85 grammar and
// of OSVS: where the two read a PICTURE clause differently, and where they agree; and the literal.
#include "frame/lexer/LexicalPatterns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lexical_patterns::Picture;

constexpr lexical_patterns::PictureRules kCobol85{true, true, true};
constexpr lexical_patterns::PictureRules kOsvs{false, false, false};

// `at`: the clause's length for kPicture, the offset of the error for kError.
struct PictureCase {
  std::string text;
  Picture::Kind kind85;
  std::size_t at85;
  Picture::Kind kindOsvs;
  std::size_t atOsvs;
};

TEST(LexicalPatterns, PictureClauseUnderEachGrammarsRules) {
  const PictureCase cases[] = {
      {"PIC X(4).", Picture::kPicture, 8, Picture::kPicture, 8},
      {"picture is 9(3)V99 ", Picture::kPicture, 18, Picture::kPicture, 18},
      {"PICX", Picture::kNone, 0, Picture::kNone, 0},
      {"PICT X", Picture::kNone, 0, Picture::kNone, 0},
      // IS run into the character string.
      {"PIC ISX.", Picture::kError, 6, Picture::kPicture, 7},
      // A blank inside a group: the group goes on to its parenthesis, or the blank ends the string.
      {"PIC X( 4).", Picture::kPicture, 9, Picture::kPicture, 6},
      // A group that holds a blank and is not closed.
      {"PIC X( 4.", Picture::kError, 8, Picture::kPicture, 6},
      // A line break inside a group, with a directive line after it.
      {"PIC X(\n{x}\n4).", Picture::kPicture, 13, Picture::kPicture, 6},
      // A NUL byte before the directive line after PIC.
      {std::string("PIC\n\0{x}\nX.", 11), Picture::kPicture, 10, Picture::kError, 4},
      // Nothing that may begin the character string, and a carriage return in it.
      {"PIC .", Picture::kError, 4, Picture::kError, 4},
      {"PIC X\r", Picture::kError, 5, Picture::kError, 5},
      // A directive line that the end of the input cuts.
      {"PIC\n{x", Picture::kError, 6, Picture::kError, 6},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.text);
    const Picture p85 = lexical_patterns::ScanPicture(c.text.data(), c.text.size(), kCobol85);
    EXPECT_EQ(p85.kind, c.kind85);
    if (c.kind85 != Picture::kNone) {
      EXPECT_EQ(p85.at, c.at85);
    }
    const Picture osvs = lexical_patterns::ScanPicture(c.text.data(), c.text.size(), kOsvs);
    EXPECT_EQ(osvs.kind, c.kindOsvs);
    if (c.kindOsvs != Picture::kNone) {
      EXPECT_EQ(osvs.at, c.atOsvs);
    }
  }
}

// A clause on one line is marked as a plain token: the line end must be seen wherever the
// clause holds one (after PIC, after IS, inside a group), and not one just past its end.
TEST(LexicalPatterns, PictureClauseTellsItsLineEnds) {
  struct Case {
    std::string text;
    bool lineEnd85;
    bool lineEndOsvs;
  };
  const Case cases[] = {
      {"PIC X(4).", false, false},
      {"PIC X(4)\n", false, false},
      {"PIC\n  X(4).", true, true},
      {"PICTURE IS\n 9(3)V99 ", true, true},
      {"PIC\n{x}\n X.", true, true},
      // Only a group of the COBOL-85 rules goes on past a line end.
      {"PIC X(\n{x}\n4).", true, false},
      {"PIC 9(3)`99 ", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Picture p85 = lexical_patterns::ScanPicture(c.text.data(), c.text.size(), kCobol85);
    ASSERT_EQ(p85.kind, Picture::kPicture);
    EXPECT_EQ(p85.lineEnd, c.lineEnd85);
    const Picture osvs = lexical_patterns::ScanPicture(c.text.data(), c.text.size(), kOsvs);
    ASSERT_EQ(osvs.kind, Picture::kPicture);
    EXPECT_EQ(osvs.lineEnd, c.lineEndOsvs);
  }
}

// Every length and every place of the byte, which the word loads cover in different ways (the
// bytes one by one, two overlapping halves, two overlapping words, a loop of words); a byte just
// before or after the range, or one a bit away from the byte asked for, is not found.
TEST(LexicalPatterns, HoldsByteAtEveryLengthAndPlace) {
  for (const char b : {'`', '\n'}) {
    for (std::size_t n = 0; n <= 40; ++n) {
      for (std::size_t at = 0; at <= n + 1; ++at) {
        // The range starts at offset 1 of a buffer with room on both sides.
        std::string buffer(n + 10, 'A');
        buffer[at] = b;
        const bool inside = at >= 1 && at <= n;
        SCOPED_TRACE(testing::Message() << "byte " << int(b) << " length " << n << " at " << at);
        EXPECT_EQ(lexical_patterns::HoldsByte(buffer.data() + 1, n, b), inside);
        // Bytes that differ from b in one bit only.
        buffer[at] = static_cast<char>(b ^ 0x01);
        EXPECT_FALSE(lexical_patterns::HoldsByte(buffer.data() + 1, n, b));
        buffer[at] = static_cast<char>(b ^ 0x80);
        EXPECT_FALSE(lexical_patterns::HoldsByte(buffer.data() + 1, n, b));
      }
    }
  }
}

TEST(LexicalPatterns, LiteralEndsAtItsQuoteOrItsLineEnd) {
  struct Case {
    std::string text;
    std::size_t length;
    bool closed;
  };
  const Case cases[] = {
      {"'AB''C' X", 7, true},
      {"\"A'B\" X", 5, true},
      {"\"AB\nX\"", 4, false},
      {"'AB", lexical_patterns::npos, false},
      {"'AB''", lexical_patterns::npos, false},
      // Bodies longer than sixteen bytes: the quote, a doubled quote and the line end are found
      // wherever they stand in a run of sixteen, also in the last byte of one.
      {"'ABCDEFGHIJKLMNOPQRSTUVWXYZ' X", 28, true},
      {"'ABCDEFGHIJKLMNO' X", 17, true},
      {"'ABCDEFGHIJKLMN''OPQRSTUVWXYZ0123''456789' X", 42, true},
      {"\"ABCDEFGHIJKLM'NOPQRSTUVWXYZ\" X", 29, true},
      {"'ABCDEFGHIJKLMNOPQRSTUVWX\nYZ'", 26, false},
      {"'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", lexical_patterns::npos, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const lexical_patterns::Literal literal =
        lexical_patterns::ScanLiteral(c.text.data(), c.text.size(), [](std::size_t, int) -> std::size_t { return 1; });
    EXPECT_EQ(literal.length, c.length);
    if (c.length != lexical_patterns::npos) {
      EXPECT_EQ(literal.closed, c.closed);
    }
  }
}

// The step decides how far each byte from 0x80 up reaches: a pair it takes whole is never looked
// at for its quote. The other bytes are one character each and never asked for.
TEST(LexicalPatterns, LiteralStepTakesPairs) {
  struct Case {
    std::string text;
    std::size_t length;
    std::vector<std::size_t> asked;
  };
  const Case cases[] = {
      {"'A\x81'B'", 6, {2}},
      {"'A\x80\x81'B'", 7, {2, 3}},
      {"'ABCDEFGHIJKLMNOPQRS\x81'TUVWXYZ\x82\x83'", 32, {20, 29}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::size_t> asked;
    const lexical_patterns::Literal literal =
        lexical_patterns::ScanLiteral(c.text.data(), c.text.size(), [&](std::size_t k, int b) -> std::size_t {
          asked.push_back(k);
          return b >= 0x81 ? 2 : 1;
        });
    EXPECT_EQ(literal.length, c.length);
    EXPECT_TRUE(literal.closed);
    EXPECT_EQ(asked, c.asked);
  }
}

}  // namespace

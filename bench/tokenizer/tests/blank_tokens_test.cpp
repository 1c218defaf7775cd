/*
 * Checks the splitter in two ways. Direct calls on literal texts compare the tokens by content and
 * show that a call adds to the vector it is given. The built program is then run on files in a
 * temporary directory, for its totals, error messages and exit status.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "BlankTokens.h"
#include "ProgramRunner.h"

namespace {

// Copies the views into strings, so the result does not depend on the text staying alive.
std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string_view> tokens;
  SplitOnBlanks(text, tokens);
  return {tokens.begin(), tokens.end()};
}

using Tokens = std::vector<std::string>;

TEST(BlankTokens, SplitsOnEveryKindOfBlank) {
  struct Case {
    std::string_view text;
    Tokens tokens;
  } cases[] = {
      {"", {}},
      {"   \n\n\t ", {}},
      {"MOVE", {"MOVE"}},
      {"MOVE A TO B.", {"MOVE", "A", "TO", "B."}},
      {"  leading and trailing  ", {"leading", "and", "trailing"}},
      {"000100 IDENTIFICATION DIVISION.\r\n000200 PROGRAM-ID. P.\r\n",
       {"000100", "IDENTIFICATION", "DIVISION.", "000200", "PROGRAM-ID.", "P."}},
      {"a\tb\fc\vd", {"a", "b", "c", "d"}},
      {"no-newline-at-end", {"no-newline-at-end"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.text), c.tokens) << '"' << c.text << '"';
}

TEST(BlankTokens, KeepsBytesThatAreNotBlanks) {
  // Commas, semicolons, quotes and bytes above 127 are not separators.
  EXPECT_EQ(Split("A,B; 'X Y' \xC4\xD6"), (Tokens{"A,B;", "'X", "Y'", "\xC4\xD6"}));
  // The length is explicit because a view of the bare literal would stop at the NUL byte, which
  // belongs to a token.
  EXPECT_EQ(Split(std::string_view("a\0b c", 5)), (Tokens{std::string("a\0b", 3), "c"}));
}

TEST(BlankTokens, AppendsToTheTokensGiven) {
  std::vector<std::string_view> tokens;
  SplitOnBlanks("one two", tokens);
  SplitOnBlanks("three", tokens);
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[2], "three");
}

}  // namespace

namespace {

class BlankTokensProgramTest : public TempDirTest {
 protected:
  BlankTokensProgramTest() : TempDirTest("blank-tokens-test") {}
};

TEST_F(BlankTokensProgramTest, CountsOverAllFilesAndNamesTheOnesItCannotRead) {
  const std::string a = Write("A.CBL", "000100 MOVE A TO B.\n");
  const std::string b = Write("B.CBL", "  STOP RUN");
  const std::string missing = (dir_ / "MISSING.CBL").string();
  ProgramResult r = RunCaptured({BLANK_TOKENS_EXE, a, missing, b, dir_.string()});
  EXPECT_EQ(r.status, 1);
  // Only A and B count: 20 + 10 bytes, 5 + 2 tokens, 15 + 7 token bytes.
  EXPECT_EQ(r.out, "files: 2, bytes: 30, tokens: 7, token bytes: 22\n");
  EXPECT_NE(r.err.find(missing + ": No such file or directory"), std::string::npos) << r.err;
  // On Linux a directory opens for reading and only the read fails, so this message needs the
  // errno kept across fclose.
  EXPECT_NE(r.err.find(dir_.string() + ": Is a directory"), std::string::npos) << r.err;

  r = RunCaptured({BLANK_TOKENS_EXE, a, b});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");

  r = RunCaptured({BLANK_TOKENS_EXE});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("usage"), std::string::npos);
}

}  // namespace

// The screens the scanner asks before a name table: a word passes a screen only when some name
// entered there has both its size and its first letter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialectcore/NameScreen.h"

namespace {

NameScreen ScreenOf(const std::vector<std::string>& names) {
  NameScreen screen;
  for (const std::string& name : names) screen.Enter(name);
  return screen;
}

TEST(NameScreen, EitherScreenPassesAWordOnlyByItsOwnNames) {
  const struct {
    std::vector<std::string> first, second;
    std::string word;
    bool passes;
  } rows[] = {
      {{}, {}, "A", false},
      {{"MAX-LEN"}, {}, "MAX-LEN", true},
      {{}, {"MAX-LEN"}, "max-len", true},
      {{"MAX-LEN"}, {}, "MAX-LENGTH", false},
      // A size from one screen and a first letter from the other make no pass.
      {{"ABC"}, {"XY"}, "XBC", false},
      {{"ABC"}, {"XY"}, "AB", false},
      {{"ABC"}, {"XY"}, "XZ", true},
      // Nor do a size and a first letter of two names of one screen.
      {{"ABC", "XYZW"}, {}, "ABCD", false},
      {{"ABC", "XYZW"}, {}, "xyz", false},
      {{"ABC", "XYZW"}, {}, "abc", true},
      // Names of 63 bytes and more share one size.
      {{std::string(70, 'N')}, {}, "N" + std::string(62, 'Q'), true},
      {{std::string(70, 'N')}, {}, "N" + std::string(61, 'Q'), false},
      {{"A"}, {"B"}, "", false},
  };
  for (const auto& row : rows) {
    const NameScreen first = ScreenOf(row.first);
    const NameScreen second = ScreenOf(row.second);
    EXPECT_EQ(NameScreen::EitherMayHold(first, second, row.word), row.passes) << row.word;
    EXPECT_EQ(NameScreen::EitherMayHold(first, second, row.word), first.MayHold(row.word) || second.MayHold(row.word))
        << row.word;
  }
}

TEST(NameScreen, EmptyUntilANameIsEnteredAndAgainAfterClear) {
  NameScreen screen;
  EXPECT_TRUE(screen.Empty());
  screen.Enter("");
  EXPECT_TRUE(screen.Empty());
  screen.Enter("W");
  EXPECT_FALSE(screen.Empty());
  screen.Clear();
  EXPECT_TRUE(screen.Empty());
  EXPECT_FALSE(screen.MayHold("W"));
}

}  // namespace

// The level-78 constants of an analysis: declared by the data division rules, asked for by the
// scanner, and written into the pictures that name them.
#include <gtest/gtest.h>

#include <string>

#include "dialectcore/Level78.h"
#include "dialectcore/RunState.h"
#include "nodemodel/Nodes.h"

namespace {

class Level78 : public ::testing::Test {
 protected:
  void SetUp() override { ResetRunState(); }
  void TearDown() override { ResetRunState(); }
};

const char* TextOf(CNode* node) {
  return node && node->IsKindOf(McobConst()) ? static_cast<CcobConst*>(node)->Text.c_str() : "";
}

TEST_F(Level78, NamesAreCaseBlindEachUseIsACopyAndTheRunForgetsThem) {
  auto* value = new CcobConst("80", 1);
  EXPECT_FALSE(IsConst78("MAX-LEN"));
  DeclareConst78(String("Max-Len"), value);
  EXPECT_TRUE(IsConst78("MAX-LEN"));
  EXPECT_TRUE(IsConst78("max-len"));
  CNode* use = GetConst78Value(String("MAX-LEN"));
  ASSERT_NE(use, nullptr);
  EXPECT_NE(use, value);
  EXPECT_STREQ(TextOf(use), "80");
  EXPECT_NE(GetConst78Value(String("MAX-LEN")), use);
  EXPECT_EQ(GetConst78Value(String("OTHER")), nullptr);
  // A name declared again takes its new value; no name or no value enters nothing.
  DeclareConst78(String("MAX-LEN"), new CcobConst("90", 1));
  EXPECT_STREQ(TextOf(GetConst78Value(String("MAX-LEN"))), "90");
  DeclareConst78(String(""), value);
  DeclareConst78(String("NO-VALUE"), nullptr);
  EXPECT_FALSE(IsConst78(""));
  EXPECT_FALSE(IsConst78("NO-VALUE"));
  EXPECT_FALSE(IsConst78(nullptr));
  ResetRunState();
  EXPECT_FALSE(IsConst78("MAX-LEN"));
}

TEST_F(Level78, APictureNamingAConstantTakesItsText) {
  DeclareConst78(String("MAX-LEN"), new CcobConst("80", 1));
  DeclareConst78(String("W"), new CcobConst("4", 1));
  DeclareConst78(String("RANGE-VALUE"), new CcobRange(new CcobConst("1", 1)));
  const struct {
    const char* picture;
    const char* result;
    int constantsUsed;
  } rows[] = {
      {"X(MAX-LEN)", "X(80)", 1},
      {"x(max-len)", "x(80)", 1},
      {"9(W)V9(W)", "9(4)V9(4)", 2},
      {"S9(W)V99", "S9(4)V99", 1},
      // Not a constant, a constant whose value is no literal, no parentheses: as written.
      {"X(OTHER)", "X(OTHER)", 0},
      {"X(RANGE-VALUE)", "X(RANGE-VALUE)", 0},
      {"X(10)", "X(10)", 0},
      {"XXX", "XXX", 0},
      // An unclosed parenthesis ends the replacing.
      {"X(W)X(W", "X(4)X(W", 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.picture);
    auto* used = new CSequence();
    EXPECT_EQ(ProcessPicture78(core::FileCoordinate(0, 3, 8), String(row.picture), used).str(), row.result);
    EXPECT_EQ(used->GetCount(), row.constantsUsed);
    if (row.constantsUsed > 0) {
      EXPECT_TRUE(used->At(0)->IsKindOf(McobConst()));
    }
  }
  EXPECT_EQ(ProcessPicture78(core::FileCoordinate(), String("X(W)"), nullptr).str(), "X(4)");
  ResetRunState();
  EXPECT_EQ(ProcessPicture78(core::FileCoordinate(), String("X(W)"), nullptr).str(), "X(W)");
}

// The scanner's question is first answered by the sizes and first letters of the names entered:
// words that share one of them, or differ only in letter case, get the table's answer.
TEST_F(Level78, WordsNearAConstantGetTheTablesAnswer) {
  const std::string longName(64, 'L');
  DeclareConst78(String("max-len"), new CcobConst("80", 1));
  DeclareConst78(String("1ST"), new CcobConst("1", 1));
  DeclareConst78(String(longName), new CcobConst("2", 1));
  const struct {
    std::string word;
    bool constant;
  } rows[] = {
      {"MAX-LEN", true},
      {"max-LEN", true},
      {"MAX-LEX", false},     // size and first letter of a constant
      {"MAX-LENGTH", false},  // first letter only
      {"NAX-LEN", false},     // size only
      {"M", false},
      {"1st", true},
      {"1ND", false},
      {longName, true},
      {std::string(64, 'l'), true},
      {std::string(70, 'L'), false},  // shares the size bit of the long name
      {"", false},
  };
  for (const auto& row : rows) EXPECT_EQ(IsConst78(row.word), row.constant) << row.word;
  ResetRunState();
  for (const auto& row : rows) EXPECT_FALSE(IsConst78(row.word)) << row.word;
}

}  // namespace

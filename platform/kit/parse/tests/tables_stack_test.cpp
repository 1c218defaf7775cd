// The engine's own layouts: the paired table rows the converter writes beside Bison's arrays,
// and the stack the engine keeps its states, values and frames on.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine_test_grammar.h"
#include "kit/parse/Stack.h"

namespace {

// The engine reads only the paired rows; a row that disagrees with Bison's arrays would send a
// parse to a wrong state without any other sign.
TEST(GrammarBundle, PairedRowsAgreeWithTheBisonArrays) {
  const kit::ParseTables& t = engine_test::grammar.tables;
  for (int s = 0; s < t.stateCount; ++s) {
    EXPECT_EQ(t.stateRows[s].pact, t.pact[s]) << "state " << s;
    EXPECT_EQ(t.stateRows[s].defact, t.defact[s]) << "state " << s;
  }
  for (int n = 0; n <= t.last; ++n) {
    EXPECT_EQ(t.comb[n].check, t.check[n]) << "entry " << n;
    EXPECT_EQ(t.comb[n].action, t.table[n]) << "entry " << n;
  }
  // Every nonterminal is the left-hand side of some rule.
  int highestLhs = 0;
  for (int r = 1; r <= t.ruleCount; ++r) highestLhs = std::max(highestLhs, t.r1[r]);
  ASSERT_GE(highestLhs, t.tokenCount);
  for (int i = 0; i <= highestLhs - t.tokenCount; ++i) {
    EXPECT_EQ(t.gotoRows[i].pgoto, t.pgoto[i]) << "nonterminal row " << i;
    EXPECT_EQ(t.gotoRows[i].defgoto, t.defgoto[i]) << "nonterminal row " << i;
  }
  for (int r = 1; r <= t.ruleCount; ++r) {
    EXPECT_EQ(engine_test::grammar.rules[r].length, t.r2[r]) << "rule " << r;
    EXPECT_EQ(engine_test::grammar.rules[r].gotoRow, t.r1[r] - t.tokenCount) << "rule " << r;
  }
}

// The engine takes each reduction's way from the rule's path alone: a rule put on a way that
// skips its action, its value pass or the move of its last item loses them without a sign.
TEST(GrammarBundle, ReducePathFollowsKindActionAndPass) {
  using kit::ReducePath;
  using kit::RuleKind;
  using kit::ValuePass;
  struct Case {
    RuleKind kind;
    int action;
    ValuePass pass;
    bool lastItemOnly;
    ReducePath path;
  };
  const Case cases[] = {
      {RuleKind::Helper, -1, ValuePass::None, false, ReducePath::Pop},
      {RuleKind::Start, -1, ValuePass::None, false, ReducePath::Pop},
      {RuleKind::Helper, -1, ValuePass::None, true, ReducePath::InRule},
      {RuleKind::Helper, 3, ValuePass::None, false, ReducePath::InRule},
      {RuleKind::Marker, 0, ValuePass::None, false, ReducePath::InRule},
      {RuleKind::Marker, 5, ValuePass::Last, false, ReducePath::InRule},
      {RuleKind::Production, 0, ValuePass::None, false, ReducePath::Call},
      {RuleKind::Production, 7, ValuePass::None, true, ReducePath::Call},
      {RuleKind::Production, 7, ValuePass::First, false, ReducePath::Production},
      {RuleKind::Production, 7, ValuePass::Null, false, ReducePath::Production},
      {RuleKind::Production, -1, ValuePass::None, false, ReducePath::Production},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kit::ReducePathOf(c.kind, c.action, c.pass, c.lastItemOnly), c.path)
        << "kind " << static_cast<int>(c.kind) << ", action " << c.action << ", pass "
        << static_cast<int>(c.pass) << ", last item only " << c.lastItemOnly;
  }
  // A row written without the path takes it from its other fields.
  constexpr kit::RuleInfo marker{RuleKind::Marker, -1, 4, 2, 1, 0, 3, ValuePass::Last};
  static_assert(marker.path == ReducePath::InRule);
}

struct Item {
  int a = -1;
  int b = -1;
};

TEST(EngineStack, PushOfItsOwnElementSurvivesTheMoveOfItsStorage) {
  kit::Stack<Item> s;
  s.push_back({7, 8});
  while (s.size() < 1000) s.push_back(s[0]);  // every growth moves the storage under the argument
  for (int i = 0; i < s.size(); ++i) {
    ASSERT_EQ(s[i].a, 7) << i;
    ASSERT_EQ(s[i].b, 8) << i;
  }
}

TEST(EngineStack, GrowingAfterTruncationGivesDefaultsNotTheOldElements) {
  kit::Stack<Item> s;
  for (int i = 0; i < 5; ++i) s.push_back({i, i});
  s.resize(2);
  s.resize(4);
  ASSERT_EQ(s.size(), 4);
  EXPECT_EQ(s[1].a, 1);
  EXPECT_EQ(s[2].a, -1);
  EXPECT_EQ(s[3].b, -1);
  s.pop_back();
  EXPECT_EQ(s.back().a, -1);
  s.clear();
  EXPECT_TRUE(s.empty());
}

}  // namespace

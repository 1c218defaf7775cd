// The LR driver against the engine test grammar: frames and values, action timing, precedence,
// error recovery, the token filters, nested parses and the limits.
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineTestParser.h"

namespace sym = engine_test::sym;

namespace {

using Tokens = std::vector<TokenValue>;

TokenValue Id(std::intptr_t v = 0) { return Tok(sym::identifier_lex, v); }
TokenValue Num(std::intptr_t v) { return Tok(sym::number_lex, v); }
TokenValue Dot() { return Tok(sym::dot_separator_lex); }
TokenValue Eof() { return Tok(sym::yy_eof); }
TokenValue K(int token, std::intptr_t v = 0) { return Tok(token, v); }

// LET x = <expr> . and the end of input.
Tokens Let(const Tokens& expr) {
  Tokens t{K(sym::LET), Id(), K(sym::equal_lex)};
  t.insert(t.end(), expr.begin(), expr.end());
  t.push_back(Dot());
  return t;
}

Tokens Cat(std::initializer_list<Tokens> parts) {
  Tokens out;
  for (const Tokens& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct Parsed {
  EngineTestParser p;
  explicit Parsed(const Tokens& t) { p.Feed(t); }
};

TEST(LrEngine, GoalZeroAndFirstStartSymbolSelectTheSameState) {
  EngineTestParser a, b;
  ASSERT_TRUE(a.SelectStart(0, 0));
  ASSERT_TRUE(b.SelectStart(0, sym::script));
  EXPECT_EQ(a.CurrentState(), b.CurrentState());
  EXPECT_FALSE(a.SelectStart(0, sym::statement));
}

TEST(LrEngine, AcceptsOnlyAfterTheEndOfInput) {
  EngineTestParser p;
  p.Feed(Let({Num(1)}));
  EXPECT_FALSE(p.IsFinished());
  p.Feed({Eof()});
  EXPECT_TRUE(p.IsAccepted());
  EXPECT_FALSE(p.HasSyntaxError());
  EXPECT_EQ(p.Actions().back(), 2);
}

struct PrecedenceCase {
  const char* name;
  Tokens expr;
  std::intptr_t value;
};

TEST(LrEngine, PrecedenceAndAssociativityAsDeclared) {
  const int P = sym::plus_lex, M = sym::minus_lex, X = sym::mul_lex, D = sym::div_lex;
  const PrecedenceCase cases[] = {
      {"mul over plus", {Num(1), K(P), Num(2), K(X), Num(3)}, 7},
      {"parentheses", {K(sym::LP), Num(1), K(P), Num(2), K(sym::RP), K(X), Num(3)}, 9},
      {"minus left assoc", {Num(8), K(M), Num(2), K(M), Num(1)}, 5},
      {"div left assoc", {Num(8), K(D), Num(2), K(D), Num(2)}, 2},
      {"unary minus binds tighter", {K(M), Num(2), K(X), Num(3)}, -6},
      {"unary after operator", {Num(2), K(X), K(M), Num(3), K(P), Num(1)}, -5},
  };
  for (const PrecedenceCase& c : cases) {
    Parsed r(Cat({Let(c.expr), {Eof()}}));
    ASSERT_TRUE(r.p.IsAccepted()) << c.name;
    const ActionRecord* let = r.p.Find(11);
    ASSERT_NE(let, nullptr) << c.name;
    EXPECT_EQ(let->rhs[3].value, c.value) << c.name;
  }
}

TEST(LrEngine, InRuleActionSeesOnlySymbolsShiftedSoFar) {
  Parsed r(Cat({Let({Num(4)}), {Eof()}}));
  const ActionRecord* mid = r.p.Find(10);
  const ActionRecord* fin = r.p.Find(11);
  ASSERT_NE(mid, nullptr);
  ASSERT_NE(fin, nullptr);
  EXPECT_EQ(mid->rhsLength, 4);
  EXPECT_EQ(mid->rhs.back().token, sym::expr);  // $last is the symbol just shifted
  EXPECT_EQ(fin->rhsLength, 5);
  EXPECT_EQ(fin->rhs[3].token, sym::expr);
  EXPECT_EQ(fin->rhs.back().token, sym::dot_separator_lex);
}

TEST(LrEngine, RepeatedPartsBelongToTheFrameOfTheirProduction) {
  Tokens print{K(sym::PRINT)};
  for (int v : {10, 20, 30}) {
    print.push_back(K(sym::LP));
    print.push_back(Num(v));
    print.push_back(K(sym::RP));
  }
  Parsed r(Cat({print, {Dot(), Eof()}}));
  ASSERT_TRUE(r.p.IsAccepted());
  for (int i = 0; i < 3; ++i) {
    const ActionRecord* each = r.p.Find(20, i);
    ASSERT_NE(each, nullptr);
    EXPECT_EQ(each->rhsLength, 2 + i);
    EXPECT_EQ(each->rhs.back().token, sym::paren_expr);
    EXPECT_EQ(each->rhs.back().value, 10 * (i + 1));
  }
  const ActionRecord* fin = r.p.Find(21);
  ASSERT_NE(fin, nullptr);
  EXPECT_EQ(fin->rhsLength, 5);
  // The in-rule actions of one production share one $$.
  EXPECT_EQ(fin->result.token, sym::PRINT);
}

TEST(LrEngine, ResultOpensAsCopyOfTheFirstToken) {
  Parsed r(Cat({{K(sym::LET, 555), Id(), K(sym::equal_lex), Num(1), Dot(), Eof()}}));
  const ActionRecord* mid = r.p.Find(10);
  ASSERT_NE(mid, nullptr);
  EXPECT_EQ(mid->result.token, sym::LET);
  EXPECT_EQ(mid->result.value, 555);
}

// A read of a value with no frame to read it from goes through the assertion hook, ends the
// parse and gives a blank value, never a slot of the stack.
TEST(LrEngine, ValueReadOutsideAnActionGoesThroughTheAssertionHook) {
  struct Case {
    const char* read;
    const char* expression;
    TokenValue* (*take)(EngineTestParser&);
  };
  const Case cases[] = {
      {"$1", "RhsValue index out of range", [](EngineTestParser& p) { return &p.Dollar(1); }},
      {"$last", "RhsValue index out of range", [](EngineTestParser& p) { return &p.Last(); }},
      {"view $1", "RhsValue index out of range", [](EngineTestParser& p) { return &p.Rhs()[1]; }},
      {"$$", "ResultValue outside an action", [](EngineTestParser& p) { return &p.DollarDollar(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.read);
    EngineTestParser p;
    // Shifted values below no frame are still out of reach.
    p.Feed({K(sym::LET, 5), Id(6)});
    ASSERT_TRUE(p.asserts.empty());
    EXPECT_EQ(p.Rhs().size(), 0);
    EXPECT_EQ(p.Rhs().result(), nullptr);
    const TokenValue* v = c.take(p);
    ASSERT_EQ(p.asserts.size(), 1u);
    EXPECT_EQ(p.asserts[0], c.expression);
    EXPECT_TRUE(p.IsFinished());
    EXPECT_EQ(v->token, TokenValue::kNoToken);
  }
}

TEST(LrEngine, ActionBeforeTheFirstSymbolTakesTheCurrentLookahead) {
  Parsed r(Cat({{K(sym::LET, 321), Id(), K(sym::equal_lex), Num(1), Dot(), Eof()}}));
  const ActionRecord* start = r.p.Find(1);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->rhsLength, 0);
  EXPECT_EQ(start->result.token, sym::LET);
  EXPECT_EQ(start->result.value, 321);
  // The final action of the same production sees what the in-rule action stored.
  const ActionRecord* fin = r.p.Find(2);
  ASSERT_NE(fin, nullptr);
  EXPECT_EQ(fin->result.value, 1000);
}

TEST(LrEngine, ValueWrittenIntoFirstAndResultIsReadBackLater) {
  Parsed r({K(sym::MARK, 1), Id(2), Id(3), Dot(), Eof()});
  const ActionRecord* second = r.p.Find(41);
  const ActionRecord* fin = r.p.Find(42);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(fin, nullptr);
  EXPECT_EQ(second->rhsLength, 3);
  EXPECT_EQ(second->rhs[0].value, 77);
  EXPECT_EQ(second->result.value, 5);
  EXPECT_EQ(fin->result.value, 82);
  EXPECT_EQ(fin->rhs[0].value, 77);
}

TEST(LrEngine, TokenWordTellsAlternativesApart) {
  struct Case {
    Tokens choice;
    int token;
  } cases[] = {
      {{Num(5)}, sym::number_lex},
      {{Id()}, sym::identifier_lex},
      {{K(sym::LP), Num(1), K(sym::RP)}, sym::paren_expr},
  };
  for (const Case& c : cases) {
    Parsed r(Cat({{K(sym::CHOOSE)}, c.choice, {Dot(), Eof()}}));
    const ActionRecord* fin = r.p.Find(50);
    ASSERT_NE(fin, nullptr);
    EXPECT_EQ(fin->rhs[1].token, c.token);
  }
}

TEST(LrEngine, EmptyProductionTakesTheLookaheadAndKeepsItsSpan) {
  TokenValue rp = Tok(sym::RP, 9, 7, 33);
  Parsed r({K(sym::CALL), Id(), K(sym::LP), rp, Dot(), Eof()});
  const ActionRecord* args = r.p.Find(71);
  const ActionRecord* call = r.p.Find(70);
  ASSERT_NE(args, nullptr);
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(args->rhsLength, 0);
  EXPECT_EQ(args->result.token, sym::RP);
  EXPECT_EQ(call->rhs[3].token, sym::call_args);
  EXPECT_EQ(call->rhs[3].start, rp.start);
  EXPECT_EQ(call->rhsLength, 6);
}

// A production whose action only passes a value on is reduced by the engine itself, with the
// value, token and span the action would have given; once an in-rule action has opened the
// production's frame, the action is called.
TEST(LrEngine, ValuePassGivesWhatItsActionWould) {
  const TokenValue pass = Tok(sym::PASS, 1, 2, 5);
  const TokenValue dot = Tok(sym::dot_separator_lex, 8, 6, 30);
  struct Case {
    const char* name;
    Tokens value;
    std::intptr_t expected;
    TokenLocation start, end;
    int called;  // the pass action recorded, or -1
  };
  const TokenValue id = Tok(sym::identifier_lex, 21, 3, 12);
  const TokenValue num = Tok(sym::number_lex, 34, 4, 8, 3);
  const TokenValue lp = Tok(sym::LP, 55, 3, 9);
  const TokenValue rp = Tok(sym::RP, 66, 3, 7);
  const Case cases[] = {
      {"$last", {id, num}, 34, id.start, num.end, -1},
      {"$1", {num, id}, 34, num.start, id.end, -1},
      {"null", {lp, id}, 0, lp.start, id.end, -1},
      {"empty, null: the lookahead's span", {}, 0, dot.start, dot.end, -1},
      {"$last after an in-rule action", {rp, id, num}, 34, rp.start, num.end, 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parsed r(Cat({{pass}, c.value, {dot, Eof()}}));
    EXPECT_TRUE(r.p.IsAccepted());
    const ActionRecord* statement = r.p.Find(84);
    ASSERT_NE(statement, nullptr);
    ASSERT_EQ(statement->rhsLength, 3);
    const TokenValue& v = statement->rhs[1];
    EXPECT_EQ(v.token, sym::pass_value);
    EXPECT_EQ(v.value, c.expected);
    EXPECT_EQ(v.start, c.start);
    EXPECT_EQ(v.end, c.end);
    // The statement's own $$ opened as its first token still.
    EXPECT_EQ(statement->result.value, pass.value);
    for (int action : {110, 111, 112}) EXPECT_EQ(r.p.Find(action) != nullptr, action == c.called) << action;
  }
}

// The goto after pass_value makes the step of unit_value <- pass_value itself: the value, token
// and span are what the step from its state gives, also after a frame or an empty pass_value
// (whose step is left to the state).
TEST(LrEngine, UnitStepAtTheGotoGivesWhatItsStateWould) {
  const kit::GrammarData& g = engine_test::grammar;
  bool folded = false;
  for (int i = 0; i < g.tables.unitStepCount; ++i)
    folded = folded || g.rules[g.tables.unitSteps[i].rule].lhsSymbol == sym::unit_value;
  ASSERT_TRUE(folded);
  const TokenValue pass = Tok(sym::PASS, 1, 2, 5);
  const TokenValue dot = Tok(sym::dot_separator_lex, 8, 6, 30);
  const TokenValue id = Tok(sym::identifier_lex, 21, 3, 12);
  const TokenValue num = Tok(sym::number_lex, 34, 4, 8, 3);
  const TokenValue rp = Tok(sym::RP, 66, 3, 7);
  struct Case {
    const char* name;
    Tokens value;
    std::intptr_t expected;
    TokenLocation start, end;
  };
  const Case cases[] = {
      {"a value passed on twice", {id, num}, 34, id.start, num.end},
      {"after a frame", {rp, id, num}, 34, rp.start, num.end},
      {"an empty pass_value: the lookahead's span", {}, 0, dot.start, dot.end},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parsed r(Cat({{pass, pass}, c.value, {dot, Eof()}}));
    EXPECT_TRUE(r.p.IsAccepted());
    const ActionRecord* statement = r.p.Find(84);
    ASSERT_NE(statement, nullptr);
    ASSERT_EQ(statement->rhsLength, 4);
    const TokenValue& v = statement->rhs[2];
    EXPECT_EQ(v.token, sym::unit_value);
    EXPECT_EQ(v.value, c.expected);
    EXPECT_EQ(v.start, c.start);
    EXPECT_EQ(v.end, c.end);
    EXPECT_EQ(r.p.Find(111), nullptr);
  }
}

// Whether the converter appended a folded rule: one symbol of `lhs` on its right side.
bool HasFoldedRule(int lhs) {
  const kit::GrammarData& g = engine_test::grammar;
  for (int r = g.tables.ruleCount; r >= 0; --r)
    if (g.rules[r].lhsSymbol == lhs && g.rules[r].length == 1) return true;
  return false;
}

// The statement (action 84) of `rhsLength` symbols took symbol `token` at rhs[index] with the
// value and start of `first`, the token it opens with, and the given end.
void ExpectStatementPart(const Parsed& r, int rhsLength, int index, int token, const TokenValue& first,
                         TokenLocation end) {
  EXPECT_TRUE(r.p.IsAccepted());
  EXPECT_FALSE(r.p.HasSyntaxError());
  const ActionRecord* statement = r.p.Find(84);
  ASSERT_NE(statement, nullptr);
  ASSERT_EQ(statement->rhsLength, rhsLength);
  const TokenValue& v = statement->rhs[index];
  EXPECT_EQ(v.token, token);
  EXPECT_EQ(v.value, first.value);
  EXPECT_EQ(v.start, first.start);
  EXPECT_EQ(v.end, end);
}

// The folded rules, which the parse takes where no number or MARK follows, give the value, token
// and span that the reductions of the helper and the marker and then the rule give.
TEST(LrEngine, WaitingHelperAndMarkerGiveWhatTheirStepsWould) {
  const kit::GrammarData& g = engine_test::grammar;
  bool folded = false;
  for (int r = g.tables.ruleCount; r >= 0 && !folded; --r)
    folded = g.rules[r].lhsSymbol == sym::wait_value && g.rules[r].length == 1 && g.rules[r].pass == kit::ValuePass::Last;
  ASSERT_TRUE(folded);
  const TokenValue pass = Tok(sym::PASS, 1, 2, 5);
  const TokenValue keep = Tok(sym::KEEP, 2, 2, 10);
  const TokenValue id = Tok(sym::identifier_lex, 21, 3, 12);
  const TokenValue num = Tok(sym::number_lex, 34, 4, 8, 3);
  const TokenValue mark = Tok(sym::MARK, 45, 5, 9);
  const TokenValue dot = Tok(sym::dot_separator_lex, 8, 6, 30);
  struct Case {
    const char* name;
    Tokens value;
    TokenLocation end;
  };
  const Case cases[] = {
      {"both folded", {id}, id.end},
      {"the helper's repetition taken", {id, num, num}, num.end},
      {"the marker's optional part taken", {id, mark}, mark.end},
      {"neither folded", {id, num, mark}, mark.end},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parsed r(Cat({{pass, keep}, c.value, {dot, Eof()}}));
    // wait_inner opens as its first token, whose value the marker passes on.
    ExpectStatementPart(r, 4, 2, sym::wait_value, id, c.end);
    EXPECT_EQ(r.p.Find(110), nullptr);
  }
  // A token that neither the repetition nor the production after it takes fails where it came.
  Parsed bad({pass, keep, id, keep});
  EXPECT_TRUE(bad.p.HasSyntaxError());
}

// After wait_inner the state decides between MARK and the folded wait_value <- wait_inner: the
// plan of the goto on wait_inner makes that rule's step on the tokens where the state reduces by
// it, as the lookahead check has decided, also when the check is taken again from its memo; on
// MARK, and where a token fails, the parse goes through the state as before.
TEST(LrEngine, UnitStepOnSomeLookaheadsGivesWhatItsStateWould) {
  const kit::GrammarData& g = engine_test::grammar;
  bool decides = false;
  for (int s = 0; s <= g.highestState; ++s) {
    const int i = g.tables.lookaheadSteps[s];
    decides = decides || (i >= 0 && g.rules[g.tables.unitSteps[i].rule].lhsSymbol == sym::wait_value);
  }
  ASSERT_TRUE(decides);
  const TokenValue pass = Tok(sym::PASS, 1, 2, 5);
  const TokenValue keep = Tok(sym::KEEP, 2, 2, 10);
  const TokenValue mark = Tok(sym::MARK, 45, 5, 9);
  const TokenValue dot = Tok(sym::dot_separator_lex, 8, 6, 30);
  const TokenValue plus = Tok(sym::plus_lex, 9, 6, 20);
  struct Statement {
    TokenValue id;
    bool marked;
  };
  const TokenValue a = Tok(sym::identifier_lex, 21, 3, 12), b = Tok(sym::identifier_lex, 22, 7, 4);
  struct Case {
    const char* name;
    std::vector<Statement> statements;
  };
  const Case cases[] = {
      {"decided again from the memo", {{a, false}, {b, false}, {a, false}}},
      {"MARK between", {{a, false}, {b, true}, {a, false}, {b, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tokens t;
    for (const Statement& st : c.statements) {
      t.insert(t.end(), {pass, keep, st.id});
      if (st.marked) t.push_back(mark);
      t.push_back(dot);
    }
    t.push_back(Eof());
    Parsed r(t);
    EXPECT_TRUE(r.p.IsAccepted());
    EXPECT_FALSE(r.p.HasSyntaxError());
    for (size_t k = 0; k < c.statements.size(); ++k) {
      const ActionRecord* statement = r.p.Find(84, static_cast<int>(k));
      ASSERT_NE(statement, nullptr);
      ASSERT_EQ(statement->rhsLength, 4);
      const TokenValue& v = statement->rhs[2];
      const Statement& st = c.statements[k];
      EXPECT_EQ(v.token, sym::wait_value);
      EXPECT_EQ(v.value, st.id.value);
      EXPECT_EQ(v.start, st.id.start);
      EXPECT_EQ(v.end, st.marked ? mark.end : st.id.end);
    }
  }
  // A token that no move takes fails in the state after the identifier, with its expected
  // tokens; the error statement then ends at the period and the next statement parses.
  Parsed bad({pass, keep, a, plus, dot, pass, keep, b, dot, Eof()});
  EXPECT_TRUE(bad.p.HasSyntaxError());
  EXPECT_EQ(bad.p.reportedTokens, std::vector<int>{sym::plus_lex});
  std::vector<int> expected{sym::dot_separator_lex, sym::number_lex, sym::MARK};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(bad.p.expectedAtError, expected);
  EXPECT_NE(bad.p.Find(90), nullptr);
  const ActionRecord* after = bad.p.Find(84);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->rhs[2].value, b.value);
}

// In a state that also shifts, the folded rule, which the parse takes where no number follows the
// identifier, gives the value, token and span that the helper's reduction and then the rule give.
TEST(LrEngine, WaitingHelperInAStateThatShiftsGivesWhatItsStepsWould) {
  ASSERT_TRUE(HasFoldedRule(sym::wait_shifted));
  const TokenValue pass = Tok(sym::PASS, 1, 2, 5);
  const TokenValue keep = Tok(sym::KEEP, 2, 2, 10);
  const TokenValue lp = Tok(sym::LP, 3, 2, 15);
  const TokenValue id = Tok(sym::identifier_lex, 21, 3, 12);
  const TokenValue mark = Tok(sym::MARK, 45, 4, 9);
  const TokenValue other = Tok(sym::identifier_lex, 22, 4, 20);
  const TokenValue num = Tok(sym::number_lex, 34, 5, 8, 3);
  const TokenValue dot = Tok(sym::dot_separator_lex, 8, 6, 30);
  struct Case {
    const char* name;
    Tokens value;
    TokenLocation end;
  };
  const Case cases[] = {
      {"folded", {id}, id.end},
      {"the repetition taken", {id, num, num}, num.end},
      {"the shift, then folded", {id, mark, other}, other.end},
      {"the shift and the repetition", {id, mark, other, num}, num.end},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parsed r(Cat({{pass, keep, lp}, c.value, {dot, Eof()}}));
    ExpectStatementPart(r, 5, 3, sym::wait_shifted, id, c.end);
  }
  // A token that neither the shift, the repetition nor the production after it takes fails.
  Parsed bad({pass, keep, lp, id, keep});
  EXPECT_TRUE(bad.p.HasSyntaxError());
}

// An in-rule value pass sets the value word of the statement's $$ as its function would, with no
// call; the statement's final action then reads it there.
TEST(LrEngine, ValuePassInRuleGivesWhatItsActionWould) {
  const TokenValue pass = Tok(sym::PASS, 5, 2, 5);
  const TokenValue id = Tok(sym::identifier_lex, 21, 3, 12);
  const TokenValue num = Tok(sym::number_lex, 34, 4, 8);
  struct Case {
    const char* name;
    Tokens statement;
    std::intptr_t expected;
  };
  const Case cases[] = {
      {"$last", {pass, K(sym::MARK), id, num, Dot()}, 21},
      {"$1", {pass, K(sym::CHOOSE), num, id, Dot()}, 5},
      {"null", {pass, K(sym::DO), num, Dot()}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parsed r(Cat({c.statement, {Eof()}}));
    EXPECT_TRUE(r.p.IsAccepted());
    const ActionRecord* statement = r.p.Find(84);
    ASSERT_NE(statement, nullptr);
    EXPECT_EQ(statement->result.value, c.expected);
    EXPECT_EQ(statement->result.token, sym::PASS);  // the rest of $$ as it opened
    for (int action : {110, 111, 112}) EXPECT_EQ(r.p.Find(action), nullptr) << action;
  }
}

// KEEP x n1 n2 ... END_KEEP . (keep_body keeps only its first value and last item) with the
// numbers on line 4 from column 2, three columns apart.
Tokens KeepList(std::initializer_list<std::intptr_t> numbers) {
  Tokens t{K(sym::KEEP), Id(7)};
  int column = 2;
  for (std::intptr_t n : numbers) {
    t.push_back(Tok(sym::number_lex, n, 4, column));
    column += 3;
  }
  t.push_back(Tok(sym::END_KEEP, 0, 5, 1, 7));
  t.push_back(Dot());
  return t;
}

TEST(LrEngine, CollapsedRepetitionKeepsItsFirstValueAndItsLastItem) {
  Parsed r(Cat({KeepList({1, 2, 3, 4}), {Eof()}}));
  ASSERT_TRUE(r.p.IsAccepted());
  // An action inside the item sees the first value, the item before and its own.
  const int lengths[] = {2, 3, 4, 4};
  for (int i = 0; i < 4; ++i) {
    const ActionRecord* each = r.p.Find(85, i);
    ASSERT_NE(each, nullptr);
    EXPECT_EQ(each->rhsLength, lengths[i]) << i;
    EXPECT_EQ(each->rhs.back().value, i + 1);
    if (i > 0) {
      EXPECT_EQ(each->rhs[1].value, 1) << i;
    }
    if (i > 1) {
      EXPECT_EQ(each->rhs[2].value, i) << i;
    }
  }
  // The final action: $1 before the list, its first value, its last item, what follows.
  const ActionRecord* fin = r.p.Find(89);
  ASSERT_NE(fin, nullptr);
  ASSERT_EQ(fin->rhsLength, 4);
  EXPECT_EQ(fin->rhs[0].value, 7);
  EXPECT_EQ(fin->rhs[1].value, 1);
  EXPECT_EQ(fin->rhs[2].value, 4);
  EXPECT_EQ(fin->rhs[3].token, sym::END_KEEP);
  // The list's production still spans all it read.
  const ActionRecord* statement = r.p.Find(88);
  ASSERT_NE(statement, nullptr);
  EXPECT_EQ(statement->rhs[1].token, sym::keep_body);
  EXPECT_EQ(statement->rhs[1].start, Id().start);
  EXPECT_EQ(statement->rhs[1].end, (TokenLocation{1, 7, 5}));
}

TEST(LrEngine, CollapsedRepetitionThatBeginsItsProductionKeepsTheOpeningToken) {
  Parsed r({K(sym::KEEP), K(sym::LP), Tok(sym::number_lex, 11, 4, 2), Id(12), Tok(sym::identifier_lex, 14, 4, 9),
            Tok(sym::number_lex, 13, 5, 6, 3), K(sym::RP), Dot(), Eof()});
  ASSERT_TRUE(r.p.IsAccepted());
  const ActionRecord* run = r.p.Find(87);
  ASSERT_NE(run, nullptr);
  ASSERT_EQ(run->rhsLength, 2);
  EXPECT_EQ(run->rhs[0].value, 11);
  EXPECT_EQ(run->rhs[1].value, 13);
  // $$ opens as the production's first token, which the list kept.
  EXPECT_EQ(run->result.value, 11);
  EXPECT_EQ(run->result.start, (TokenLocation{1, 2, 4}));
  const ActionRecord* statement = r.p.Find(88);
  ASSERT_NE(statement, nullptr);
  EXPECT_EQ(statement->rhs[2].token, sym::keep_run);
  EXPECT_EQ(statement->rhs[2].start, (TokenLocation{1, 2, 4}));
  EXPECT_EQ(statement->rhs[2].end, (TokenLocation{1, 8, 5}));
}

struct CollapsedRecoveryCase {
  const char* name;
  Tokens tokens;
  // The symbols of the values keep_body's final action sees, none when the error abandoned the
  // list.
  std::vector<int> body;
  int scriptLength;  // statements of the script
};

TEST(LrEngine, ErrorRecoveryInsideACollapsedList) {
  const TokenValue lp = K(sym::LP), rp = K(sym::RP), plus = K(sym::plus_lex);
  const Tokens badLet{K(sym::LET), Id(), K(sym::equal_lex), plus, Dot()};
  const int id = sym::identifier_lex, num = sym::number_lex, end = sym::END_KEEP;
  const CollapsedRecoveryCase cases[] = {
      // The error statement in parentheses is one item; the list goes on after it.
      {"error in an item",
       Cat({{K(sym::KEEP), Id(7), Num(1), lp}, badLet, {rp, Num(2), Num(3), K(sym::END_KEEP), Dot()}, Let({Num(5)})}),
       {id, num, num, end},
       2},
      {"error in the last item",
       Cat({{K(sym::KEEP), Id(7), Num(1), Num(2), lp}, badLet, {rp, K(sym::END_KEEP), Dot()}}),
       {id, num, sym::LP, sym::statement, sym::RP, end},
       1},
      // No state of the list takes yy_error: the recovery pops the list and the KEEP statement
      // with it, and the script's error statement takes the text up to the period.
      {"error at the list's level", Cat({{K(sym::KEEP), Id(7), Num(1), Num(2), Num(3), plus, Dot()}, Let({Num(5)})}),
       {}, 2},
  };
  for (const CollapsedRecoveryCase& c : cases) {
    Parsed r(Cat({c.tokens, {Eof()}}));
    ASSERT_TRUE(r.p.IsAccepted()) << c.name;
    EXPECT_EQ(r.p.reportedTokens, std::vector<int>{sym::plus_lex}) << c.name;
    EXPECT_NE(r.p.Find(90), nullptr) << c.name;
    const ActionRecord* body = r.p.Find(89);
    if (c.body.empty()) {
      EXPECT_EQ(body, nullptr) << c.name;
      EXPECT_EQ(r.p.Find(88), nullptr) << c.name;
    } else {
      ASSERT_NE(body, nullptr) << c.name;
      std::vector<int> symbols;
      for (const TokenValue& v : body->rhs) symbols.push_back(v.token);
      EXPECT_EQ(symbols, c.body) << c.name;
      EXPECT_EQ(body->rhs[1].value, 1) << c.name;  // the list's first value
      ASSERT_NE(r.p.Find(88), nullptr) << c.name;
    }
    const ActionRecord* script = r.p.Find(2);
    ASSERT_NE(script, nullptr) << c.name;
    EXPECT_EQ(script->rhsLength, c.scriptLength) << c.name;
    // Nothing of the abandoned text stays in the frame of the statement after it.
    if (c.scriptLength == 2) {
      const ActionRecord* let = r.p.Find(11);
      ASSERT_NE(let, nullptr) << c.name;
      EXPECT_EQ(let->rhsLength, 5) << c.name;
    }
  }
}

TEST(LrEngine, ReductionSpansTheRightHandSide) {
  Parsed r({K(sym::LET), Id(), K(sym::equal_lex), Tok(sym::number_lex, 1, 4, 2), Tok(sym::plus_lex, 0, 4, 4),
            Tok(sym::number_lex, 2, 5, 6, 3), Dot(), Eof()});
  const ActionRecord* let = r.p.Find(11);
  ASSERT_NE(let, nullptr);
  EXPECT_EQ(let->rhs[3].start, (TokenLocation{1, 2, 4}));
  EXPECT_EQ(let->rhs[3].end, (TokenLocation{1, 8, 5}));
}

TEST(LrEngine, ErrorProductionResumesAtItsSyncToken) {
  TokenValue plus = Tok(sym::plus_lex, 0, 8, 20);
  Parsed r({K(sym::LET), Id(), K(sym::equal_lex), plus, Num(1), Dot(), K(sym::PRINT), K(sym::LP), Num(1),
            K(sym::RP), Dot(), Eof()});
  EXPECT_TRUE(r.p.IsAccepted());
  EXPECT_TRUE(r.p.HasSyntaxError());
  EXPECT_EQ(r.p.reportedTokens, std::vector<int>{sym::plus_lex});
  const ActionRecord* err = r.p.Find(90);
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(err->rhsLength, 2);
  EXPECT_EQ(err->rhs[0].token, sym::yy_error);
  EXPECT_EQ(err->rhs[0].start, plus.start);  // yy_error carries the offending token's position
  EXPECT_EQ(r.p.deleted, 2);                 // + and 1 were discarded
  EXPECT_NE(r.p.Find(21), nullptr);
  EXPECT_EQ(r.p.Find(11), nullptr);
}

TEST(LrEngine, ErrorPopsOutwardToTheEnclosingErrorProduction) {
  // The error inside the argument list abandons call_args and the CALL statement.
  Parsed r(Cat({{K(sym::CALL), Id(), K(sym::LP), Num(1), Num(2), Id(), K(sym::RP), Dot()},
                Let({Num(3)}),
                {Eof()}}));
  EXPECT_TRUE(r.p.IsAccepted());
  EXPECT_EQ(r.p.reportedTokens.size(), 1u);
  EXPECT_EQ(r.p.Find(71), nullptr);
  EXPECT_EQ(r.p.Find(70), nullptr);
  ASSERT_NE(r.p.Find(90), nullptr);
  const ActionRecord* let = r.p.Find(11);
  ASSERT_NE(let, nullptr);
  EXPECT_EQ(let->rhsLength, 5);  // nothing of the abandoned statement is left in the frame
  const ActionRecord* script = r.p.Find(2);
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->rhsLength, 2);  // the error statement and the LET statement
  EXPECT_EQ(script->result.value, 1000);
}

TEST(LrEngine, ReductionsWithoutLookaheadRunRightAfterTheShift) {
  EngineTestParser p;
  p.Feed({K(sym::LET), Id(), K(sym::equal_lex), Num(1)});
  // expr <- number_lex is complete: its action has run before the next token is scanned.
  EXPECT_NE(p.Find(103), nullptr);
  EXPECT_EQ(p.Find(10), nullptr);
  p.Feed({K(sym::THEN), Dot(), Eof()});
  EXPECT_EQ(p.reportedTokens, std::vector<int>{sym::THEN});
  EXPECT_EQ(p.Find(10), nullptr);
}

TEST(LrEngine, LookaheadRewrittenByAnActionIsDecidedAnew) {
  // After REREAD alone 82 needs the lookahead: the identifier it reads as a number is shifted as
  // one. After MARK it runs before the next token is scanned, and holds none to rewrite.
  Parsed held({K(sym::REREAD), Id(), Dot(), Eof()});
  EXPECT_TRUE(held.p.IsAccepted());
  EXPECT_TRUE(held.p.reportedTokens.empty());
  ASSERT_NE(held.p.Find(83), nullptr);
  EXPECT_EQ(held.p.Find(83)->rhs[1].token, sym::number_lex);
  Parsed shifted({K(sym::REREAD), K(sym::MARK), Id(), Dot(), Eof()});
  EXPECT_TRUE(shifted.p.IsAccepted());
  ASSERT_NE(shifted.p.Find(83), nullptr);
  EXPECT_EQ(shifted.p.Find(83)->rhs[2].token, sym::identifier_lex);
  // A number is left as it is.
  Parsed number({K(sym::REREAD), Num(2), Dot(), Eof()});
  EXPECT_TRUE(number.p.IsAccepted());
  EXPECT_TRUE(number.p.reportedTokens.empty());
}

TEST(LrEngine, LookaheadRewrittenInACheckedChainIsDecidedAnew) {
  // The check of the identifier after REREAD_A MARK plans 82 and then 96; 82 reads the identifier
  // as a number, which the state after 82 shifts at once: the rest of the plan is not taken.
  Parsed rewritten({K(sym::REREAD_A), K(sym::MARK), Id(), Dot(), Eof()});
  EXPECT_TRUE(rewritten.p.IsAccepted());
  EXPECT_TRUE(rewritten.p.reportedTokens.empty());
  EXPECT_EQ(rewritten.p.Find(96), nullptr);
  ASSERT_NE(rewritten.p.Find(95), nullptr);
  EXPECT_EQ(rewritten.p.Find(95)->rhs[2].token, sym::number_lex);
  // A number is checked the same way and left as it is: the plan runs to its end. After
  // MARK MARK (98, no check) the identifier stays one and goes through 96.
  Parsed number({K(sym::REREAD_A), K(sym::MARK), Num(3), Dot(), Eof()});
  EXPECT_TRUE(number.p.IsAccepted());
  EXPECT_NE(number.p.Find(95), nullptr);
  Parsed twice({K(sym::REREAD_A), K(sym::MARK), K(sym::MARK), Id(), Dot(), Eof()});
  EXPECT_TRUE(twice.p.IsAccepted());
  EXPECT_NE(twice.p.Find(96), nullptr);
  ASSERT_NE(twice.p.Find(94), nullptr);
  EXPECT_EQ(twice.p.Find(94)->rhs[2].token, sym::identifier_lex);
}

TEST(LrEngine, NoActionRunsForATokenThatCannotBeShifted) {
  // The state after PAIR_A identifier is shared with PAIR_B, where RP reduces pair_item; the
  // lookahead check must raise the error before that reduction and its action.
  Parsed bad({K(sym::PAIR_A), Id(), K(sym::RP), Dot(), Eof()});
  EXPECT_EQ(bad.p.reportedTokens, std::vector<int>{sym::RP});
  EXPECT_EQ(bad.p.Find(76), nullptr);
  EXPECT_NE(bad.p.Find(90), nullptr);
  Parsed good({K(sym::PAIR_B), Id(), K(sym::RP), Eof()});
  EXPECT_TRUE(good.p.IsAccepted());
  EXPECT_NE(good.p.Find(76), nullptr);
}

TEST(LrEngine, TokenAcceptedInOneContextIsStillRefusedInAnother) {
  // One parser: RP after PAIR_B identifier passes the lookahead check; the same state and token
  // after PAIR_A must be checked against what lies below, not taken as passed before.
  Parsed r({K(sym::PAIR_B), Id(), K(sym::RP), K(sym::PAIR_A), Id(), K(sym::RP), Dot(), Eof()});
  EXPECT_EQ(r.p.reportedTokens, std::vector<int>{sym::RP});
  EXPECT_NE(r.p.Find(75), nullptr);
  EXPECT_EQ(r.p.Find(76, 1), nullptr);
  EXPECT_NE(r.p.Find(90), nullptr);
  EXPECT_TRUE(r.p.IsAccepted());
}

// A check that passed is taken as passed again only where every state that decided it lies
// below again, the deeper ones too.
TEST(LrEngine, CheckPassedOverOneContextIsMadeAnewInAnotherDeeperDown) {
  const int B = sym::PAIR_B, A = sym::PAIR_A, W = sym::WRAP;
  struct Case {
    const char* name;
    Tokens tokens;
    std::vector<int> reported;
    int wrapped;  // times 93 ran
  };
  const Case cases[] = {
      {"refused after PAIR_A", {K(B), K(W), Id(), K(sym::RP), K(A), K(W), Id(), K(sym::RP), Dot(), Eof()}, {sym::RP}, 1},
      {"passed after PAIR_A", {K(B), K(W), Id(), K(sym::RP), K(A), K(W), Id(), Dot(), Eof()}, {}, 2},
      {"passed after PAIR_B", {K(A), K(W), Id(), K(sym::RP), Dot(), K(B), K(W), Id(), K(sym::RP), Eof()}, {sym::RP}, 1},
  };
  for (const Case& c : cases) {
    Parsed r(c.tokens);
    EXPECT_EQ(r.p.reportedTokens, c.reported) << c.name;
    EXPECT_NE(r.p.Find(93, c.wrapped - 1), nullptr) << c.name;
    EXPECT_EQ(r.p.Find(93, c.wrapped), nullptr) << c.name;
    EXPECT_TRUE(r.p.IsAccepted()) << c.name;
  }
}

TEST(LrEngine, EndOfInputWhileDiscardingEndsAsAccepted) {
  Parsed r({K(sym::LET), Id(), K(sym::equal_lex), K(sym::plus_lex), Num(1), Eof()});
  EXPECT_TRUE(r.p.IsFinished());
  EXPECT_TRUE(r.p.IsAccepted());
  EXPECT_TRUE(r.p.HasSyntaxError());
  EXPECT_EQ(r.p.Find(90), nullptr);
  EXPECT_EQ(r.p.Find(2), nullptr);
}

TEST(LrEngine, SyncTokenTheEnclosingProductionCannotTakeGoesToAnOuterErrorProduction) {
  // The body's recovery inside LOOP reduces on the period, which LOOP cannot take: the period is
  // the sync token of the statement's error production, which takes over, and the statements
  // after it parse. Without that every later period would fail the same way.
  Parsed r({K(sym::LOOP), K(sym::DO), Id(), Num(1), Dot(), K(sym::PRINT), K(sym::LP), Num(1), K(sym::RP), Dot(),
            Eof()});
  EXPECT_TRUE(r.p.IsAccepted());
  EXPECT_EQ(r.p.reportedTokens, std::vector<int>{sym::number_lex});
  EXPECT_EQ(r.p.Find(79), nullptr);  // no body action ran for the abandoned LOOP
  EXPECT_EQ(r.p.Find(78), nullptr);
  const ActionRecord* err = r.p.Find(90);
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(err->rhs[0].token, sym::yy_error);
  EXPECT_NE(r.p.Find(21), nullptr);
  const ActionRecord* script = r.p.Find(2);
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->rhsLength, 2);  // the error statement and the PRINT statement
}

TEST(LrEngine, SyncTokenOfTheInnerRecoveryStaysWithIt) {
  // Outside LOOP the body's own recovery takes the period: the DO statement completes.
  Parsed r({K(sym::DO), Id(), Num(1), Dot(), Eof()});
  EXPECT_TRUE(r.p.IsAccepted());
  EXPECT_NE(r.p.Find(77), nullptr);
  EXPECT_EQ(r.p.Find(90), nullptr);
  // Inside LOOP a token that the body's recovery has no use for is discarded, even where an
  // outer recovery could take it: END_LOOP then closes the LOOP.
  Parsed loop({K(sym::LOOP), K(sym::DO), Id(), Num(1), K(sym::DO), Id(), K(sym::END_LOOP), Dot(), Eof()});
  EXPECT_TRUE(loop.p.IsAccepted());
  EXPECT_NE(loop.p.Find(78), nullptr);
  EXPECT_EQ(loop.p.Find(90), nullptr);
}

TEST(LrEngine, EveryErrorAfterRecoveryIsReported) {
  Parsed r({K(sym::THEN), Dot(), K(sym::THEN), Dot(), K(sym::ELSE), Dot(), Eof()});
  EXPECT_EQ(r.p.reportedTokens, (std::vector<int>{sym::THEN, sym::THEN, sym::ELSE}));
  EXPECT_TRUE(r.p.IsAccepted());
}

TEST(LrEngine, KeywordRetryAcceptedGoesOnAsIdentifier) {
  EngineTestParser p;
  p.retryable = {sym::PRINT};
  p.Feed({K(sym::LET), K(sym::PRINT), K(sym::equal_lex), Num(1), Dot(), Eof()});
  EXPECT_TRUE(p.IsAccepted());
  EXPECT_FALSE(p.HasSyntaxError());
  EXPECT_TRUE(p.reportedTokens.empty());
  EXPECT_EQ(p.retries, 1);
  ASSERT_NE(p.Find(11), nullptr);
  EXPECT_EQ(p.Find(11)->rhs[1].token, sym::identifier_lex);
}

TEST(LrEngine, KeywordRetryRefusedReportsTheError) {
  EngineTestParser p;
  p.retryable = {sym::ELSE};
  p.Feed({K(sym::LET), K(sym::PRINT), K(sym::equal_lex), Num(1), Dot(), Eof()});
  EXPECT_EQ(p.retries, 0);
  EXPECT_EQ(p.reportedTokens, std::vector<int>{sym::PRINT});
  EXPECT_NE(p.Find(90), nullptr);
}

TEST(LrEngine, RetriedIdentifierThatStillFailsIsReportedOnce) {
  EngineTestParser p;
  p.retryable = {sym::PRINT};
  p.Feed({K(sym::LET), Id(), K(sym::PRINT), Dot(), Eof()});
  EXPECT_EQ(p.retries, 1);
  EXPECT_EQ(p.reportedTokens, std::vector<int>{sym::identifier_lex});
  EXPECT_TRUE(p.IsAccepted());
}

TEST(LrEngine, IgnoredSeparatorAndEmptyTokensNeverReachTheTables) {
  TokenValue comma = K(sym::other_separator_lex);
  TokenValue none = K(TokenValue::kNoToken);
  Parsed plain(Cat({Let({Num(1)}), {Eof()}}));
  Parsed noisy({comma, K(sym::LET), none, Id(), comma, K(sym::equal_lex), Num(1), comma, Dot(), none, Eof()});
  EXPECT_TRUE(noisy.p.IsAccepted());
  EXPECT_FALSE(noisy.p.HasSyntaxError());
  EXPECT_EQ(noisy.p.Actions(), plain.p.Actions());
  // Also while discarding: the separator is neither discarded nor an error.
  Parsed err({K(sym::LET), K(sym::THEN), comma, Num(2), comma, Dot(), Eof()});
  EXPECT_EQ(err.p.reportedTokens.size(), 1u);
  EXPECT_EQ(err.p.deleted, 2);
  EXPECT_TRUE(err.p.IsAccepted());
}

// Whatever becomes of a token (shifted at once or after reductions, filtered, discarded, an
// error, the end), the token flag is cleared after it; without one, TokenDone runs instead.
TEST(LrEngine, TokenFlagIsClearedAfterEveryToken) {
  const Tokens tokens = {K(sym::other_separator_lex), K(TokenValue::kNoToken), K(sym::LET), K(sym::THEN), Num(2),
                         Dot(), K(sym::LET), Id(), K(sym::equal_lex), Num(1), Dot(), Eof()};
  EngineTestParser counted;
  EXPECT_EQ(counted.Feed(tokens), tokens.size());
  EXPECT_EQ(counted.tokensDone, static_cast<int>(tokens.size()));
  EngineTestParser flagged;
  bool flag = false;
  flagged.UseTokenFlag(&flag);
  for (const TokenValue& t : tokens) {
    flag = true;
    flagged.Feed({t});
    EXPECT_FALSE(flag) << "token " << t.token;
  }
  EXPECT_EQ(flagged.tokensDone, 0);
  EXPECT_EQ(flagged.reportedTokens.size(), 1u);
  EXPECT_TRUE(flagged.IsAccepted());
}

TEST(LrEngine, ScannerDeliveredErrorEntersRecoveryWithoutReport) {
  Parsed r(Cat({{K(sym::LET), Id(), K(sym::yy_error), Num(3), Dot()}, Let({Num(1)}), {Eof()}}));
  EXPECT_TRUE(r.p.reportedTokens.empty());
  EXPECT_TRUE(r.p.HasSyntaxError());
  EXPECT_NE(r.p.Find(90), nullptr);
}

TEST(LrEngine, StopOnFirstErrorEndsTheParse) {
  EngineTestParser p;
  p.SetStopOnFirstError(true);
  p.Feed({K(sym::THEN), Dot(), Eof()});
  EXPECT_TRUE(p.IsFinished());
  EXPECT_FALSE(p.IsAccepted());
  EXPECT_EQ(p.Find(90), nullptr);
}

TEST(LrEngine, GoalWithErrorProductionDiscardsEverything) {
  EngineTestParser p;
  ASSERT_TRUE(p.SelectStart(0, sym::host_entry));
  p.Feed({Num(1), Num(2), K(sym::LET), Eof()});
  EXPECT_TRUE(p.IsAccepted());
  EXPECT_EQ(p.reportedTokens.size(), 1u);
  EXPECT_NE(p.Find(81), nullptr);
}

TEST(LrEngine, ErrorWithNoErrorProductionEndsTheParseUnaccepted) {
  EngineTestParser p;
  ASSERT_TRUE(p.SelectStart(0, sym::host_entry));
  p.Feed({Id(), Id(), Eof()});
  EXPECT_TRUE(p.IsFinished());
  EXPECT_FALSE(p.IsAccepted());
}

TEST(LrEngine, SecondParserRunsAWholeParseInsideAnAction) {
  EngineTestParser p;
  p.nestedInput = {Id(42), Eof()};
  p.Feed({K(sym::NEST), Id(), Dot(), Let({Num(1)})[0], Id(), K(sym::equal_lex), Num(1), Dot(), Eof()});
  EXPECT_TRUE(p.IsAccepted());
  EXPECT_TRUE(p.nestedAccepted);
  ASSERT_EQ(p.nestedLog.size(), 1u);
  EXPECT_EQ(p.nestedLog[0].action, 80);
  EXPECT_EQ(p.nestedLog[0].rhs[0].value, 42);
  const ActionRecord* fin = p.Find(61);
  ASSERT_NE(fin, nullptr);
  EXPECT_EQ(fin->rhsLength, 3);
  EXPECT_NE(p.Find(11), nullptr);
}

// A production's final action runs in a frame when an in-rule action has opened one (11, after
// 10), else with none pushed (50, 103): either way it reports the same context.
TEST(LrEngine, ActionContextIsTheSameWithOrWithoutAFrame) {
  struct Seen {
    int action, lhs, frameDepth, preceding;
  };
  struct Case {
    const char* name;
    Tokens script;
    std::vector<Seen> seen;
  };
  const Tokens let = {K(sym::LET), Id(), K(sym::equal_lex), Num(1), Dot()};
  const Tokens choose = {K(sym::CHOOSE), Num(5), Dot()};
  // Below the statement's frame lies the script's, which its in-rule action 1 opened.
  const Case cases[] = {
      {"in-rule action first",
       Cat({let, choose}),
       {{103, sym::expr, 2, sym::equal_lex}, {10, -1, 2, -1}, {11, sym::statement, 2, -1},
        {50, sym::statement, 2, sym::statement}}},
      {"no in-rule action first",
       Cat({choose, let}),
       {{50, sym::statement, 2, -1}, {103, sym::expr, 2, sym::equal_lex}, {10, -1, 2, sym::statement},
        {11, sym::statement, 2, sym::statement}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parsed r(Cat({c.script, {Eof()}}));
    EXPECT_TRUE(r.p.IsAccepted());
    for (const Seen& want : c.seen) {
      SCOPED_TRACE(want.action);
      const ActionRecord* got = r.p.Find(want.action);
      ASSERT_NE(got, nullptr);
      EXPECT_EQ(got->lhs, want.lhs);
      EXPECT_EQ(got->frameDepth, want.frameDepth);
      EXPECT_EQ(got->preceding, want.preceding);
    }
    // Outside any action there is no context at all.
    EXPECT_EQ(r.p.CurrentAction(), -1);
    EXPECT_EQ(r.p.CurrentLhs(), -1);
    EXPECT_EQ(r.p.RhsLength(), 0);
  }
}

// The lookahead memo that one parser leaves serves the next parser over the grammar: what it
// parses is what a parser with an empty memo parses. Action 10 reduces on the period after the
// expression, on a plan the first parser's check kept, and runs a parse on a second parser that
// has taken over a memo of its own.
TEST(LrEngine, TakenOverLookaheadMemoParsesAsAnEmptyOne) {
  const Tokens scripts[] = {
      Cat({Let({Num(1), K(sym::plus_lex), Num(2), K(sym::mul_lex), Num(3)}), {Eof()}}),
      Cat({Let({Num(4), K(sym::minus_lex), Num(5)}), {K(sym::NEST), Id(6), Dot()},
           Let({Num(7), K(sym::plus_lex), Num(8)}), {Eof()}}),
  };
  const auto same = [](const std::vector<ActionRecord>& got, const std::vector<ActionRecord>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].action, want[i].action);
      EXPECT_EQ(got[i].lhs, want[i].lhs);
      EXPECT_EQ(got[i].frameDepth, want[i].frameDepth);
      ASSERT_EQ(got[i].rhs.size(), want[i].rhs.size());
      for (size_t k = 0; k < got[i].rhs.size(); ++k) {
        EXPECT_EQ(got[i].rhs[k].token, want[i].rhs[k].token);
        EXPECT_EQ(got[i].rhs[k].value, want[i].rhs[k].value);
      }
      EXPECT_EQ(got[i].result.value, want[i].result.value);
    }
  };
  for (const Tokens& script : scripts) {
    EngineTestParser fresh;
    fresh.nestInLet = true;
    fresh.nestedInput = {Id(42), Eof()};
    fresh.Feed(script);
    ASSERT_TRUE(fresh.IsAccepted());
    ASSERT_TRUE(fresh.nestedAccepted);

    EngineTestParser::LookaheadMemo outerMemo;
    EngineTestParser::LookaheadMemo innerMemo;
    // Each parser in turn takes the memo the last one left, the second parsers theirs.
    for (int source = 0; source < 3; ++source) {
      SCOPED_TRACE(source);
      EngineTestParser p;
      p.AdoptLookaheadMemo(std::move(outerMemo));
      p.nestInLet = true;
      p.nestedInput = fresh.nestedInput;
      p.nestedMemo = &innerMemo;
      p.Feed(script);
      outerMemo = p.TakeLookaheadMemo();
      EXPECT_TRUE(outerMemo.HoldsChecks());
      EXPECT_TRUE(p.IsAccepted());
      EXPECT_FALSE(p.HasSyntaxError());
      EXPECT_TRUE(p.nestedAccepted);
      same(p.log, fresh.log);
      same(p.nestedLog, fresh.nestedLog);
    }
    // A parser that has handed its memo over goes on with an empty one.
    EngineTestParser giver;
    giver.nestedInput = fresh.nestedInput;
    giver.AdoptLookaheadMemo(std::move(outerMemo));
    EXPECT_FALSE(outerMemo.HoldsChecks());
    EngineTestParser::LookaheadMemo taken = giver.TakeLookaheadMemo();
    EXPECT_TRUE(taken.HoldsChecks());
    EXPECT_FALSE(giver.TakeLookaheadMemo().HoldsChecks());
    giver.Feed(script);
    EXPECT_TRUE(giver.IsAccepted());
    same(giver.log, fresh.log);
  }
}

// 62 is the only action of its production: it runs with no frame pushed, and a whole parse on a
// second parser inside it changes nothing it reads or writes.
TEST(LrEngine, SecondParserInsideAnActionWithoutAFrame) {
  EngineTestParser p;
  p.nestedInput = {Id(42), Eof()};
  p.Feed(Cat({{K(sym::NEST, 3), K(sym::NEST), Id(7), Dot()}, Let({Num(1)}), {Eof()}}));
  EXPECT_TRUE(p.IsAccepted());
  EXPECT_TRUE(p.nestedAccepted);
  ASSERT_EQ(p.nestedLog.size(), 1u);
  EXPECT_EQ(p.nestedLog[0].action, 80);
  EXPECT_EQ(p.nestedLog[0].lhs, sym::host_entry);
  const ActionRecord* before = p.Find(62, 0);
  const ActionRecord* after = p.Find(62, 1);
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  for (const ActionRecord* seen : {before, after}) {
    EXPECT_EQ(seen->action, 62);
    EXPECT_EQ(seen->lhs, sym::statement);
    EXPECT_EQ(seen->frameDepth, 2);
    ASSERT_EQ(seen->rhsLength, 4);
    EXPECT_EQ(seen->rhs[2].value, 7);
    EXPECT_EQ(seen->result.value, 3);  // opened as the first token
  }
  // The value the action gave $$ is the statement's, as the script's final action reads it.
  const ActionRecord* script = p.Find(2);
  ASSERT_NE(script, nullptr);
  ASSERT_EQ(script->rhsLength, 2);
  EXPECT_EQ(script->rhs[0].token, sym::statement);
  EXPECT_EQ(script->rhs[0].value, 62);
}

TEST(LrEngine, UnknownActionIsKitError401AndEndsTheParse) {
  // The generated table holds the stub for a number with no function; a bundle made by hand is
  // checked by the engine: a null function, a number past the table.
  const kit::GrammarData& generated = engine_test::grammar;
  ASSERT_TRUE(generated.actionsComplete);
  ASSERT_GT(generated.actionCount, 99);
  EXPECT_EQ(generated.actionTable[99], &kit::LrParser::MissingAction);
  std::vector<kit::ReduceAction> withNull(generated.actionTable, generated.actionTable + generated.actionCount);
  withNull[99] = nullptr;
  kit::GrammarData nullFunction = generated;
  nullFunction.actionsComplete = false;
  nullFunction.actionTable = withNull.data();
  kit::GrammarData shortTable = generated;
  shortTable.actionsComplete = false;
  shortTable.actionCount = 99;
  // Before it, a statement whose actions run (the table past 99 is cut off with it).
  const struct {
    const char* name;
    const kit::GrammarData* grammar;
    Tokens before;
  } cases[] = {{"generated stub", &generated, Let({Num(1)})},
               {"null function", &nullFunction, Let({Num(1)})},
               {"past the table", &shortTable, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineTestParser p(*c.grammar);
    p.Feed(Cat({c.before, {K(sym::BROKEN), Dot(), Eof()}}));
    if (!c.before.empty()) {
      EXPECT_NE(p.Find(103), nullptr);
    }
    ASSERT_EQ(p.kitErrors.size(), 1u);
    EXPECT_EQ(p.kitErrors[0].first, 401);
    EXPECT_EQ(p.kitErrors[0].second, "99");
    EXPECT_TRUE(p.IsFinished());
    EXPECT_FALSE(p.IsAccepted());
  }
}

TEST(LrEngine, KitErrorGoesToStandardOutput) {
  EngineTestParser p;
  p.printKitErrors = true;
  testing::internal::CaptureStdout();
  p.Feed({K(sym::BROKEN), Dot()});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "kit error 401: 99\n");
}

TEST(LrEngine, StateStackLimitGoesThroughTheAssertionHook) {
  EngineTestParser p;
  Tokens t{K(sym::LET), Id(), K(sym::equal_lex)};
  p.Feed(t);
  TokenValue lp = K(sym::LP);
  for (int i = 0; i < kit::LrParser::kMaxStateEntries && !p.IsFinished(); ++i) p.Feed({lp});
  EXPECT_TRUE(p.IsFinished());
  EXPECT_FALSE(p.IsAccepted());
  ASSERT_FALSE(p.asserts.empty());
}

TEST(LrEngine, FrameLimitGoesThroughTheAssertionHook) {
  EngineTestParser p;
  p.Feed({K(sym::LET), Id(), K(sym::equal_lex)});
  // Each open parenthesis runs an in-rule action, so each holds a frame.
  for (int i = 0; i <= kit::LrParser::kMaxFrames && !p.IsFinished(); ++i) p.Feed({K(sym::LP)});
  EXPECT_TRUE(p.IsFinished());
  ASSERT_EQ(p.asserts.size(), 1u);
  EXPECT_EQ(p.asserts[0], "frame stack overflow");
}

// A parser that reports a nesting too deep gets an orderly parse: the statement that went too
// deep is abandoned from its first token as after a syntax error, the statements after it are
// parsed, and a second such statement is recovered from without a second report.
TEST(LrEngine, NestingBeyondTheFrameLimitIsRecoveredFromWhenReported) {
  EngineTestParser p;
  p.reportNesting = true;
  Tokens t;
  for (int line : {5, 9}) {
    t.push_back(Tok(sym::LET, 0, line, 8));
    t.push_back(Id());
    t.push_back(K(sym::equal_lex));
    for (int i = 0; i < kit::LrParser::kMaxFrames + 100; ++i) t.push_back(K(sym::LP));
    t.push_back(Num(6));
    for (int i = 0; i < kit::LrParser::kMaxFrames + 100; ++i) t.push_back(K(sym::RP));
    t.push_back(Dot());
  }
  for (const TokenValue& v : {K(sym::PRINT), K(sym::LP), Num(1), K(sym::RP), Dot(), Eof()}) t.push_back(v);
  p.Feed(t);
  EXPECT_TRUE(p.asserts.empty());
  EXPECT_TRUE(p.IsAccepted());
  EXPECT_TRUE(p.HasSyntaxError());
  ASSERT_EQ(p.nestingReports.size(), 1u);
  EXPECT_EQ(p.nestingReports[0].token, sym::LET);
  EXPECT_EQ(p.nestingReports[0].start.line, 5);
  EXPECT_EQ(p.Actions(), (std::vector<int>{1, 90, 90, 103, 104, 20, 21, 2}));
}

TEST(LrEngine, DeepNestingWithinLimitsParses) {
  EngineTestParser p;
  Tokens t{K(sym::LET), Id(), K(sym::equal_lex)};
  for (int i = 0; i < 1000; ++i) t.push_back(K(sym::LP));
  t.push_back(Num(6));
  for (int i = 0; i < 1000; ++i) t.push_back(K(sym::RP));
  t.push_back(Dot());
  t.push_back(Eof());
  p.Feed(t);
  EXPECT_TRUE(p.IsAccepted());
  EXPECT_EQ(p.Find(11)->rhs[3].value, 6);
}

TEST(LrEngine, FirstExpectedTokenIsTheLowestAccepted) {
  EngineTestParser p;
  p.Feed({K(sym::LET)});
  EXPECT_EQ(p.FirstExpectedToken(), sym::identifier_lex);
  p.Feed({Id()});
  EXPECT_EQ(p.FirstExpectedToken(), sym::equal_lex);
}

TEST(GrammarBundle, TablesCarryTheDeclaredData) {
  const kit::GrammarData& g = engine_test::grammar;
  EXPECT_STREQ(g.SymbolName(-2), "yy_error");
  EXPECT_STREQ(g.SymbolName(-1), "yy_eof");
  EXPECT_STREQ(g.SymbolName(0), "yy_eof");
  EXPECT_STREQ(g.SymbolName(1), "identifier_lex");
  EXPECT_STREQ(g.SymbolName(sym::not_equal), "\xAC=");
  EXPECT_STREQ(g.SymbolName(sym::never_used), "never_used");
  EXPECT_EQ(g.symbolNameCount, sym::reread_outer + 3);
  EXPECT_EQ(g.highestTerminal, sym::REREAD_B);
  ASSERT_EQ(g.startCount, 2);
  EXPECT_EQ(g.startTable[0].symbol, sym::script);
  EXPECT_EQ(g.startTable[1].symbol, sym::host_entry);
  EXPECT_EQ(g.startGroupBounds[0], 1);
  ASSERT_EQ(g.keywordCount, 3);
  EXPECT_EQ(g.keywords[0].token, sym::LET);
  EXPECT_STREQ(g.KeywordText(g.keywords[2]), "show");
  EXPECT_EQ(g.keywords[2].token, sym::PRINT);
  EXPECT_EQ(g.keywords[2].length, 4);
  EXPECT_EQ(g.areaATokens[0], sym::LET);
  EXPECT_EQ(g.areaATokens[1], sym::PRINT);
  EXPECT_EQ(g.areaATokens[2], sym::identifier_lex);
  EXPECT_EQ(engine_test::constants::answer, 42);
  EXPECT_EQ(g.tokens.identifier, sym::identifier_lex);
  EXPECT_EQ(g.tokens.dotSeparator, sym::dot_separator_lex);
  EXPECT_EQ(g.tokens.ignoredSeparator, sym::other_separator_lex);
  EXPECT_EQ(g.tokens.macro, -1);
}

}  // namespace

// The actions of the engine test grammar. Each records what it saw before doing its work.
#include "EngineTestParser.h"

#include <utility>

namespace sym = engine_test::sym;

size_t EngineTestParser::Feed(const std::vector<TokenValue>& tokens) {
  size_t taken = 0;
  for (const TokenValue& t : tokens) {
    if (IsFinished()) break;
    *LookaheadValue() = t;
    ParseToken();
    ++taken;
  }
  return taken;
}

std::vector<int> EngineTestParser::Actions() const {
  std::vector<int> out;
  for (const ActionRecord& r : log) out.push_back(r.action);
  return out;
}

const ActionRecord* EngineTestParser::Find(int action, int occurrence) const {
  for (const ActionRecord& r : log)
    if (r.action == action && occurrence-- == 0) return &r;
  return nullptr;
}

bool EngineTestParser::RetryKeywordAsIdentifier() {
  if (retryable.count(LookaheadValue()->token) == 0) return false;
  ++retries;
  LookaheadValue()->token = sym::identifier_lex;
  return true;
}

TokenValue Tok(int token, std::intptr_t value, int line, int column, int length) {
  TokenValue v(token, value);
  v.start = {1, column, line};
  v.end = {1, column + length - 1, line};
  return v;
}

namespace test {

void Record(EngineTestParser& p) {
  ActionRecord r;
  r.action = p.CurrentAction();
  r.lhs = p.CurrentLhs();
  r.frameDepth = p.FrameDepth();
  const TokenValue* preceding = p.PrecedingValue();
  r.preceding = preceding != nullptr ? preceding->token : -1;
  r.rhsLength = p.RhsLength();
  for (int k = 1; k <= r.rhsLength; ++k) r.rhs.push_back(p.Dollar(k));
  r.result = p.DollarDollar();
  p.log.push_back(r);
}

void Nothing(EngineTestParser&) {}

void ListStart(EngineTestParser& p) {
  Record(p);
  p.DollarDollar().value = 1000;
}

void PassThrough(EngineTestParser& p) {
  Record(p);
  p.DollarDollar().value = p.Last().value;
}

// Called only where the engine cannot make the pass itself: each records that it ran.
void PassLastValue(EngineTestParser& p) {
  Record(p);
  p.DollarDollar().value = p.Last().value;
}

void PassFirstValue(EngineTestParser& p) {
  Record(p);
  p.DollarDollar().value = p.Dollar(1).value;
}

void NullValue(EngineTestParser& p) {
  Record(p);
  p.DollarDollar().value = 0;
}

void Parenthesised(EngineTestParser& p) {
  Record(p);
  p.DollarDollar().value = p.Last(1).value;
}

void Negate(EngineTestParser& p) {
  Record(p);
  p.DollarDollar().value = -p.Dollar(2).value;
}

void Binary(EngineTestParser& p) {
  Record(p);
  std::intptr_t a = p.Dollar(1).value;
  std::intptr_t b = p.Dollar(3).value;
  std::intptr_t r = 0;
  switch (p.TokenOf(2)) {
    case sym::plus_lex: r = a + b; break;
    case sym::minus_lex: r = a - b; break;
    case sym::mul_lex: r = a * b; break;
    case sym::div_lex: r = b != 0 ? a / b : 0; break;
  }
  p.DollarDollar().value = r;
}

void StoreIntoFirst(EngineTestParser& p) {
  Record(p);
  p.Dollar(1).value = 77;
  p.DollarDollar().value = 5;
}

void ReadBackFirst(EngineTestParser& p) {
  Record(p);
  p.DollarDollar().value += p.Dollar(1).value;
}

void NestedParse(EngineTestParser& p) {
  Record(p);
  EngineTestParser inner;
  if (p.nestedMemo != nullptr) inner.AdoptLookaheadMemo(std::move(*p.nestedMemo));
  inner.SelectStart(0, sym::host_entry);
  inner.Feed(p.nestedInput);
  if (p.nestedMemo != nullptr) *p.nestedMemo = inner.TakeLookaheadMemo();
  p.nestedLog = inner.log;
  p.nestedAccepted = inner.IsAccepted();
}

// 10: the LET statement's marker, which reduces on the lookahead after an expression.
void RecordAndNestWhenAsked(EngineTestParser& p) {
  if (p.nestInLet) {
    NestedParse(p);
  } else {
    Record(p);
  }
}

// 62: what the action reads is the same after the nested parse as before it; $$ takes a mark.
void NestedParseAndReadAgain(EngineTestParser& p) {
  NestedParse(p);
  Record(p);
  p.DollarDollar().value = 62;
}

// 82: a held identifier becomes a number, as a scanner switch turned by the action would read it.
void ReadIdentifierAsNumber(EngineTestParser& p) {
  Record(p);
  if (p.HoldsLookahead() && p.LookaheadValue()->token == sym::identifier_lex) {
    p.LookaheadValue()->token = sym::number_lex;
    p.LookaheadRewritten();
  }
}

}  // namespace test

// INQUIRE MAP and its map-state conditions, the IDMS conditions (MEMBER, IS EMPTY) and the IF
// statement that is built as an IDMS IF or a COBOL IF by its condition.
#include "DialectShared/IDMS/IdmsActions.h"

#include <cstdint>

#include "Dialect85/RuleAccess.h"
#include "dialectcore/Connections.h"
#include "dialectcore/Statements.h"
#include "frame/nodes/NodeCasts.h"

namespace idms {
namespace {

using d85::Rule;
using d85::operator""_sym;

// CidmsInquireMapExpression(eOptions): what one map-state condition tests.
constexpr std::int32_t kInputTest = 0, kCursorTest = 1, kFieldTest = 2;

// CidmsInquireMapExpression::FieldScope
constexpr std::int32_t kCurrent = 0, kAllButCurrent = 5, kAllButDfld = 6;
struct ScopeWord {
  d85::SymbolName symbol;
  std::int32_t scope;
};
constinit ScopeWord kScopeWords[] = {
    {d85::SymbolName("ALL"), 1}, {d85::SymbolName("NONE"), 2}, {d85::SymbolName("ANY"), 3}, {d85::SymbolName("SOME"), 4}};

// CidmsIfExpression(node, eOptions)
constexpr std::int32_t kIsEmpty = 0, kMember = 1;

constexpr CcobUnaryOp::OpCode kNot = 2, kClassName = 16;

void Span(Rule& r, CNode* node, int a, int b) {
  auto [start, end] = r.span(a, b);
  SetNodeConnection(node, start, end);
}

CidmsInquireMap* InquireMap(Rule& r) { return ToCidmsInquireMap(r.resultNode()); }
CidmsInquireMapExpression* MapTest(Rule& r) { return ToCidmsInquireMapExpression(r.resultNode()); }

void NewMapTest(Rule& r, std::int32_t options) { r.Set(new CidmsInquireMapExpression(options)); }

void SetInputState(CCobolParser& p, std::int32_t state) {
  Rule r(p);
  if (auto* test = MapTest(r)) test->InputState = state;
}
void SetDataState(CCobolParser& p, std::int32_t state) {
  Rule r(p);
  if (auto* test = MapTest(r)) test->DataState = state;
}
void SetEditState(CCobolParser& p, std::int32_t state) {
  Rule r(p);
  if (auto* test = MapTest(r)) test->EditState = state;
}

// One IF statement is built throughout as the class its head chose; CidmsIf derives from CcobIf,
// so both are filled through the CcobIf setters once the kind is known.
CcobIf* IfNode(Rule& r) { return ToCcobIf(r.resultNode()); }

// A list, empty or not, is neither kind tested for, so only a missing node needs its own test.
bool IsIdmsCondition(const CNode* c) {
  if (c == nullptr) return false;
  if (c->IsKindOf(MidmsIfExpression())) return true;
  if (!c->IsKindOf(McobUnaryOp())) return false;
  const CNode* inner = static_cast<const CcobUnaryOp*>(c)->GetArg();
  return inner != nullptr && inner->IsKindOf(MidmsIfExpression());
}

// $$ := NOT around the condition in $$ when the word `notAt` is NOT; the condition itself then
// spans from $from to $last, the NOT taking the production's span.
void NegateWhenNot(Rule& r, int notAt, int from) {
  if (notAt < 1 || !r.is(notAt, "NOT"_sym)) return;
  CNode* condition = r.resultNode();
  Span(r, condition, from, r.length());
  r.Set(new CcobUnaryOp(condition, kNot, nullptr));
}

}  // namespace

// 567 to 570
void InquireMapStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CidmsInquireMap(r.lastNode()));
}
void InquireMapCondition(CCobolParser& p) {
  Rule r(p);
  if (auto* map = InquireMap(r)) map->SetIfCond(r.lastNode());
}
void InquireMapThen(CCobolParser& p) {
  Rule r(p);
  if (auto* map = InquireMap(r)) map->SetThen(ToCSequence(r.lastNode()));
}
void InquireMapElse(CCobolParser& p) {
  Rule r(p);
  if (auto* map = InquireMap(r)) map->SetElse(ToCSequence(r.lastNode()));
}

// 571 to 575
void InputTest(CCobolParser& p) {
  Rule r(p);
  NewMapTest(r, kInputTest);
}
void InputUnformatted(CCobolParser& p) { SetInputState(p, 0); }
void InputTruncated(CCobolParser& p) { SetInputState(p, 1); }
void InputChanged(CCobolParser& p) { SetInputState(p, 2); }
void InputExtraneous(CCobolParser& p) { SetInputState(p, 3); }

// 576, 577
void CursorTest(CCobolParser& p) {
  Rule r(p);
  NewMapTest(r, kCursorTest);
}
void MapField(CCobolParser& p) {
  Rule r(p);
  if (auto* test = MapTest(r)) test->SetDfld(r.lastNode());
}

// 578
void CurrentFieldTest(CCobolParser& p) {
  Rule r(p);
  auto* test = new CidmsInquireMapExpression(kFieldTest);
  test->FieldScope = kCurrent;
  r.Set(test);
}

// 579: the scope word is $last; a word outside the table keeps the scope the node was made with.
void ScopedFieldTest(CCobolParser& p) {
  Rule r(p);
  auto* test = new CidmsInquireMapExpression(kFieldTest);
  for (const ScopeWord& word : kScopeWords)
    if (r.lastIs(word.symbol)) test->FieldScope = word.scope;
  r.Set(test);
}

// 580, 581: ALL BUT names the excluded fields: a DFLD, or CURRENT (581 narrows 580's scope).
void AllButFieldTest(CCobolParser& p) {
  Rule r(p);
  auto* test = new CidmsInquireMapExpression(kFieldTest);
  test->FieldScope = kAllButDfld;
  r.Set(test);
}
void AllButCurrent(CCobolParser& p) {
  Rule r(p);
  if (auto* test = MapTest(r)) test->FieldScope = kAllButCurrent;
}

// 582
void NamedFieldTest(CCobolParser& p) {
  Rule r(p);
  NewMapTest(r, kFieldTest);
  MapField(p);
}

// 583 to 590
void DataYes(CCobolParser& p) { SetDataState(p, 0); }
void DataNo(CCobolParser& p) { SetDataState(p, 1); }
void DataErase(CCobolParser& p) { SetDataState(p, 2); }
void DataTruncated(CCobolParser& p) { SetDataState(p, 3); }
void DataIdentical(CCobolParser& p) { SetDataState(p, 4); }
void DataDifferent(CCobolParser& p) { SetDataState(p, 5); }
void EditError(CCobolParser& p) { SetEditState(p, 0); }
void EditCorrect(CCobolParser& p) { SetEditState(p, 1); }

// 591: [NOT] identifier MEMBER
void MemberCondition(CCobolParser& p) {
  Rule r(p);
  r.Set(new CidmsIfExpression(r.lastNode(1), kMember));
  NegateWhenNot(r, 1, 2);
}

// 597: x [IS] [NOT] class. A class word arrives as the CcobInt of its operator code; anything
// else is a class name.
void ClassCondition(CCobolParser& p) {
  Rule r(p);
  CNode* tested = r.node(1);
  CNode* cls = r.lastNode();
  if (cls != nullptr && cls->IsKindOf(McobInt()))
    r.Set(new CcobUnaryOp(tested, ToCcobInt(cls)->Value, nullptr));
  else
    r.Set(new CcobUnaryOp(tested, kClassName, cls));
  NegateWhenNot(r, r.length() - 1, 1);
}

// 598: x [IS] [NOT] EMPTY
void EmptyCondition(CCobolParser& p) {
  Rule r(p);
  r.Set(new CidmsIfExpression(r.node(1), kIsEmpty));
  NegateWhenNot(r, r.length() - 1, 1);
}

// 592: an EMPTY condition (what error recovery leaves) makes a COBOL IF.
void IfHead(CCobolParser& p) {
  Rule r(p);
  CNode* condition = r.lastNode();
  if (IsIdmsCondition(condition))
    r.Set(new CidmsIf(condition, CSequence::Placeholder(), CSequence::Placeholder()));
  else
    r.Set(new CcobIf(condition, CSequence::Placeholder(), CSequence::Placeholder()));
}

// 593
void IfThen(CCobolParser& p) {
  Rule r(p);
  if (CcobIf* i = IfNode(r)) i->SetThen(ToCSequence(r.lastNode()));
}

// 594: if_base [else_phrase]
void IfElse(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r[1]);
  if (r.lastIs("else_phrase"_sym))
    if (CcobIf* i = IfNode(r)) i->SetElse(ToCSequence(r.lastNode()));
}

// 596: if_base ELSE NEXT SENTENCE
void IfElseNextSentence(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r[1]);
  if (CcobIf* i = IfNode(r)) i->SetElse(ToCSequence(r.lastNode()));
}

}  // namespace idms

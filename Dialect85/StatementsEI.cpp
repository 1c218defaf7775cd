// The ADVANCING phrase, and the statements EVALUATE, EXIT, GO TO, IF, INITIALIZE and INSPECT.
#include "Dialect85/RuleAccess.h"
#include "Dialect85/StatementsAD.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Connections.h"
#include "dialectcore/Statements.h"
#include "frame/nodes/NodeCasts.h"

namespace d85 {
namespace {

constexpr CcobConst::ConstType kBooleanConst = 2;
constexpr int kNoPosition = -1;

CSequence* ListIn(TokenValue& v) { return ToCSequence(v.Node()); }

void Span(Rule& r, CNode* node, int a, int b) {
  auto [start, end] = r.span(a, b);
  SetNodeConnection(node, start, end);
}

void Advancing(CCobolParser& p, std::uint8_t before) { Rule(p).Set(new CcobAdvancing(before, nullptr)); }

void InspectConvertPart(CCobolParser& p, void (CcobInspectConvert::*set)(CNode*)) {
  Rule r(p);
  if (CcobInspectConvert* c = ToCcobInspectConvert(r.resultNode())) (c->*set)(r.lastNode());
}

void ReplacingPart(CCobolParser& p, void (CcobPattern::*set)(CNode*)) {
  Rule r(p);
  if (CcobIReplacing* c = ToCcobIReplacing(r.resultNode())) (c->*set)(r.lastNode());
}

// The INSPECT TALLYING pattern kept in the value slot of $k while its phrases are read.
void TallyingPatternPart(CCobolParser& p, int k, void (CcobPattern::*set)(CNode*)) {
  Rule r(p);
  if (CcobPattern* pattern = ToCcobPattern(r.node(k))) (pattern->*set)(r.lastNode());
}

// The latest position at or before `from` whose symbol is `name`; 0 when there is none.
int LastPositionOf(Rule& r, const SymbolName& name, int from) {
  for (int k = from; k >= 1; --k)
    if (r.is(k, name)) return k;
  return 0;
}

// Closes the TALLYING pattern in the value slot of $slot: it spans from $from to $last and
// joins the patterns of the counter in $1.
void EndTallyingPattern(CCobolParser& p, int slot, const SymbolName& firstSymbol) {
  Rule r(p);
  CcobPattern* pattern = ToCcobPattern(r.node(slot));
  if (pattern == nullptr) return;
  const int from = LastPositionOf(r, firstSymbol, r.length());
  if (from > 0) Span(r, pattern, from, r.length());
  if (CcobITallying* counter = ToCcobITallying(r.node(1)))
    if (counter->GetPatterns() != nullptr) counter->GetPatterns()->AddNext(pattern);
}

}  // namespace

// 322, 323
void AdvancingBefore(CCobolParser& p) { Advancing(p, 0); }
void AdvancingAfter(CCobolParser& p) { Advancing(p, 1); }

// 324
void AdvancingLines(CCobolParser& p) {
  Rule r(p);
  if (CcobAdvancing* a = ToCcobAdvancing(r.resultNode())) a->SetWhat(r.lastNode());
}

// 325
void AdvancingPage(CCobolParser& p) {
  Rule r(p);
  if (CcobAdvancing* a = ToCcobAdvancing(r.resultNode())) a->Page = 1;
  p.ReportPhraseError(0, "ADVANCING PAGE", r.length());
}

// 326: every selection object gets the span from its WHEN or ALSO and knows which it followed.
void EvaluateCase(CCobolParser& p) {
  Rule r(p);
  auto* whens = new CSequence();
  auto* statements = new CSequence();
  auto* c = new CcobCase(whens, statements);
  for (int i = 2; i < r.length(); ++i) {
    if (!r.is(i, "when_phrase"_sym)) continue;
    CNode* node = r.node(i);
    if (node != nullptr && node->IsKindOf(McobWhen())) static_cast<CcobWhen*>(node)->AfterWhen = r.is(i - 1, "WHEN"_sym) ? 1 : 0;
    Span(r, node, i - 1, i);
    whens->AddNext(node);
  }
  statements->AddNext(r.lastNode());
  r.Set(c);
}

// 327, 328
void EvaluateTrue(CCobolParser& p) { Rule(p).Set(new CcobConst("T", kBooleanConst)); }
void EvaluateFalse(CCobolParser& p) { Rule(p).Set(new CcobConst("F", kBooleanConst)); }

// 329 to 332
void EvaluateStatement(CCobolParser& p) { Rule(p).Set(new CcobEvaluate(new CSequence(), new CSequence(), nullptr)); }
void EvaluateSubject(CCobolParser& p) {
  Rule r(p);
  if (CcobEvaluate* e = ToCcobEvaluate(r.resultNode())) e->GetSubjects()->AddNext(r.lastNode());
}
void EvaluateWhen(CCobolParser& p) {
  Rule r(p);
  if (CcobEvaluate* e = ToCcobEvaluate(r.resultNode())) e->GetWhen()->AddNext(r.lastNode());
}
void EvaluateWhenOther(CCobolParser& p) {
  Rule r(p);
  if (CcobEvaluate* e = ToCcobEvaluate(r.resultNode())) e->SetWhenOther(r.lastNode());
}

// 333, 428: productions that always end with their terminator.
void EndedByTerminator(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r[1]);
  if (CcobNode* statement = ToCcobNode(r.resultNode())) statement->ExplicitEnd = 1;
}

// 334
void ExitProgramStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobGoBack());
  ErrorTable->Error(r.at(1), 8104);
}

// 335
void ExitStatement(CCobolParser& p) { Rule(p).Set(new CcobExit()); }

// 336: the procedure names, in order, and the DEPENDING item ($last).
void GoToDepending(CCobolParser& p) {
  Rule r(p);
  auto* targets = new CSequence();
  const int name = r.sym("procedure_name"_sym);
  const int length = r.length();
  for (int k = 1; k <= length; ++k)
    if (r.token(k) == name) targets->AddNext(r.node(k));
  r.Set(new CcobGotoConditional(r.lastNode(), targets));
}

// 337: no target is a GO TO that ALTER sets; a procedure name last is a plain GO TO to the first
// one; the DEPENDING form (its item last) was built by 336. An option (MORE-LABELS) is the
// statement itself.
void GoToStatement(CCobolParser& p) {
  Rule r(p);
  if (r.lastIs("GO"_sym) || r.lastIs("TO"_sym)) {
    r.Set(new CcobGotoAltered(nullptr));
    return;
  }
  if (r.lastIs("goto_stmt_options"_sym)) {
    r.SetValueOf(r.last());
    return;
  }
  const int name = r.sym("procedure_name"_sym);
  if (r.last().token != name) return;
  const int length = r.length();
  for (int k = 1; k <= length; ++k) {
    if (r.token(k) == name) {
      r.Set(new CcobGoTo(r.node(k)));
      return;
    }
  }
}

// 338, 339
void IfStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobIf(r.lastNode(), CSequence::Placeholder(), CSequence::Placeholder()));
}
void IfThen(CCobolParser& p) {
  Rule r(p);
  if (CcobIf* i = ToCcobIf(r.resultNode())) i->SetThen(ListIn(r.last()));
}

// 342 to 346: the data categories of INITIALIZE ... REPLACING, by their codes.
void DataAlphabetic(CCobolParser& p) { Rule(p).Set(new CcobInt(0)); }
void DataAlphanumeric(CCobolParser& p) { Rule(p).Set(new CcobInt(1)); }
void DataNumeric(CCobolParser& p) { Rule(p).Set(new CcobInt(2)); }
void DataAlphanumericEdited(CCobolParser& p) { Rule(p).Set(new CcobInt(3)); }
void DataNumericEdited(CCobolParser& p) { Rule(p).Set(new CcobInt(4)); }

// 347 to 349
void InitializeStatement(CCobolParser& p) { Rule(p).Set(new CcobInitialize(new CSequence(), new CSequence())); }
void InitializeOperand(CCobolParser& p) {
  Rule r(p);
  CcobInitialize* init = ToCcobInitialize(r.resultNode());
  auto* operand = new CcobInitializeOperand(r.lastNode());
  Span(r, operand, r.length(), r.length());
  if (init != nullptr) init->GetOperands()->AddNext(operand);
}
void InitializeReplacing(CCobolParser& p) {
  Rule r(p);
  if (CcobInitialize* init = ToCcobInitialize(r.resultNode())) init->SetReplacing(ListIn(r.last()));
}

// 350, 351
void InitializeCategory(CCobolParser& p) {
  Rule r(p);
  CcobInt* category = ToCcobInt(r.node(1));
  r.Set(new CcobReplacing(category != nullptr ? category->Value : 0, nullptr));
}
void InitializeCategoryBy(CCobolParser& p) {
  Rule r(p);
  if (CcobReplacing* rep = ToCcobReplacing(r.resultNode())) rep->SetBy(r.lastNode());
}

// 352 to 356
void InspectConverting(CCobolParser& p) { Rule(p).Set(new CcobInspectConvert()); }
void InspectConvertingFrom(CCobolParser& p) { InspectConvertPart(p, &CcobInspectConvert::SetConverting); }
void InspectConvertingTo(CCobolParser& p) { InspectConvertPart(p, &CcobInspectConvert::SetTo); }
void InspectConvertingBefore(CCobolParser& p) { InspectConvertPart(p, &CcobInspectConvert::SetBefore); }
void InspectConvertingAfter(CCobolParser& p) { InspectConvertPart(p, &CcobInspectConvert::SetAfter); }

// 357
void InspectReplacing(CCobolParser& p) { Rule(p).Set(new CSequence()); }

// 358
void ReplacingCharacters(CCobolParser& p) {
  Rule r(p);
  Span(r, r.lastNode(), r.length() - 1, r.length());
  if (CSequence* list = ListIn(r.result())) list->AddNext(r.lastNode());
}

// 359 to 361: the position code stays in the slot of REPLACING until the next such word.
void ReplacingAll(CCobolParser& p) { Rule(p)[1].value = CcobPattern::All; }
void ReplacingLeading(CCobolParser& p) { Rule(p)[1].value = CcobPattern::Leading; }
void ReplacingFirst(CCobolParser& p) { Rule(p)[1].value = CcobPattern::First; }

// 362
void ReplacingOperand(CCobolParser& p) {
  Rule r(p);
  CcobIReplacing* rep = ToCcobIReplacing(r.lastNode());
  if (rep == nullptr) return;
  rep->Position = static_cast<std::int32_t>(r[1].value);
  rep->SetPattern(r.lastNode(1));
  Span(r, rep, r.length() - 1, r.length());
  if (CSequence* list = ListIn(r.result())) list->AddNext(rep);
}

// 363 to 365
void ReplacingBy(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobIReplacing(CcobPattern::Characters, nullptr, r.lastNode(), nullptr, nullptr));
}
void ReplacingBefore(CCobolParser& p) { ReplacingPart(p, &CcobPattern::SetBefore); }
void ReplacingAfter(CCobolParser& p) { ReplacingPart(p, &CcobPattern::SetAfter); }

// 366
void InspectConvertingStatement(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r.last());
  if (CcobInspectConvert* c = ToCcobInspectConvert(r.resultNode())) c->SetWhat(r.node(2));
}

// 367
void InspectReplacingStatement(CCobolParser& p) {
  Rule r(p);
  auto* inspect = new CcobInspect(r.node(2), new CSequence(), ListIn(r.last()));
  if (r.lastIs("inspect_tallying"_sym, 1)) inspect->SetTallying(ListIn(r.last(1)));
  r.Set(inspect);
}

// 368
void InspectTallyingStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobInspect(r.node(2), ListIn(r.last()), new CSequence()));
}

// 369: the counter being read stays in the slot of TALLYING.
void TallyingCounter(CCobolParser& p) {
  Rule r(p);
  auto* counter = new CcobITallying(r.lastNode(), new CSequence());
  r[1].SetNode(counter);
  if (CSequence* list = ListIn(r.result())) list->AddNext(counter);
}

// 370 to 373: the CHARACTERS pattern in the slot of the first counter.
void TallyingCharacters(CCobolParser& p) {
  Rule(p)[2].SetNode(new CcobPattern(CcobPattern::Characters, nullptr, nullptr, nullptr));
}
void TallyingCharactersBefore(CCobolParser& p) { TallyingPatternPart(p, 2, &CcobPattern::SetBefore); }
void TallyingCharactersAfter(CCobolParser& p) { TallyingPatternPart(p, 2, &CcobPattern::SetAfter); }
void TallyingCharactersEnd(CCobolParser& p) { EndTallyingPattern(p, 2, "CHARACTERS"_sym); }

// 374 to 377: an operand pattern in the slot of the first FOR, at the position of the nearest
// ALL or LEADING before it in the same FOR phrase.
void TallyingOperand(CCobolParser& p) {
  Rule r(p);
  int position = kNoPosition;
  for (int k = r.length() - 1; k >= 1 && position == kNoPosition; --k) {
    if (r.is(k, "ALL"_sym)) position = CcobPattern::All;
    else if (r.is(k, "LEADING"_sym)) position = CcobPattern::Leading;
    else if (r.is(k, "FOR"_sym)) break;
  }
  // Only a malformed phrase lacks the word; it counts as ALL.
  if (position == kNoPosition) position = CcobPattern::All;
  r[3].SetNode(new CcobPattern(position, r.lastNode(), nullptr, nullptr));
}
void TallyingOperandBefore(CCobolParser& p) { TallyingPatternPart(p, 3, &CcobPattern::SetBefore); }
void TallyingOperandAfter(CCobolParser& p) { TallyingPatternPart(p, 3, &CcobPattern::SetAfter); }
void TallyingOperandEnd(CCobolParser& p) { EndTallyingPattern(p, 3, "all_id_lit"_sym); }

}  // namespace d85

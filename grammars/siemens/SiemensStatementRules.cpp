// The Siemens statement rules: USE LABEL, ACCEPT, CALL UPON SYSTEM, DISPLAY, EXIT PERFORM,
// GO TO MORE-LABELS, READ and START with NO LOCK, STRING delimiters and the partial expressions
// of an EVALUATE WHEN. ENTRY, GOBACK, MOVE CORRESPONDING and SET of condition names are the
// dialects' shared forms (Dialect85/DialectRules.cpp).
#include "Dialect85/RuleAccess.h"
#include "Dialect85/StatementsAD.h"
#include "dialectcore/Connections.h"
#include "dialectcore/ExceptionHandlers.h"
#include "dialectcore/RunState.h"
#include "dialectcore/SiemensRules.h"
#include "frame/nodes/NodeCasts.h"
#include "frame/parser/ReduceStep.h"
#include "grammars/siemens/SiemensRules.h"

namespace siemens {

using d85::Rule;
using d85::operator""_sym;

namespace {

constexpr CcobAccept::SystemInfo kDayOfWeek = 2;
constexpr CcobUsingVar::UsingType kByContent = 1, kByValue = 2;
constexpr CcobWhen::ConditionType kValue = 3;
constexpr CcobUnaryOp::OpCode kNot = 2, kZero = 5;
// The codes of the condition rules, so that a partial WHEN combines as a whole condition does.
constexpr CcobBinaryOp::OpCode kAnd = 5, kOr = 6;
constexpr int kAcceptMark = 30;  // LocalMark of a plain ACCEPT
constexpr int kKeyLess = 0, kKeyLessOrEqual = 4;

// The mnemonic name at $last, spanning its word.
CNode* MnemonicName(Rule& r) { return Spanned(r, GetDeclare(r.lastText(), nullptr), r.length(), r.length()); }

}  // namespace

// 521
void AcceptFromDayOfWeek(CCobolParser& p) {
  Rule r(p);
  if (CcobAccept* accept = ToCcobAccept(r.resultNode())) accept->Source = kDayOfWeek;
}

// 523
void AcceptFromMnemonic(CCobolParser& p) {
  Rule r(p);
  if (CcobAccept* accept = ToCcobAccept(r.resultNode())) accept->SetFromMnemonicName(MnemonicName(r));
}

// 524: an ACCEPT with exception phrases is the extended form.
void AcceptWithHandlers(CCobolParser& p) {
  Rule r(p);
  CoordinateMode = 1;
  r.SetValueOf(r[1]);
  CNode* base = r.resultNode();
  if (base != nullptr && base->LocalMark() == kAcceptMark) {
    CcobAccept* plain = ToCcobAccept(base);
    auto* extended = new CcobAcceptAt();
    extended->SetData(plain->GetData());
    // The source (DATE, DAY, ...) belongs to the statement whichever form it takes.
    extended->Source = plain->Source;
    Spanned(r, extended, 1, 1);
    extended->SetFromMnemonicName(plain->GetFromMnemonicName());
    r.Set(extended);
  }
  ExceptionHandlersInfo.SetCurrentHandler(ToCcobArithmetic(r.lastNode()));
  ExceptionHandlersInfo.TryToPlaceHandler(r.resultNode());
}

// 525, 538, 515
void AcceptStatementEnd(CCobolParser& p) { d85::CloseScope(p, "END_ACCEPT"_sym); }
void DisplayStatementEnd(CCobolParser& p) { d85::CloseScope(p, "END_DISPLAY"_sym); }
void DialectStatementEnd(CCobolParser& p) { d85::CloseScope(p, "END_IF"_sym); }

// 526 to 529
void CallUponSystem(CCobolParser& p) { Rule(p).Set(new CcobCallUponSystem(new CSequence(), nullptr, nullptr)); }
void CallUponSystemUsing(CCobolParser& p) {
  Rule r(p);
  if (auto* call = ToCcobCallUponSystem(r.resultNode())) call->GetUsing()->AddNext(new CcobUsingVar(r.lastNode(), kByContent));
}
void CallUponSystemOutput(CCobolParser& p) {
  Rule r(p);
  if (auto* call = ToCcobCallUponSystem(r.resultNode())) call->SetSystemOutput(r.lastNode());
}
void CallUponSystemStatus(CCobolParser& p) {
  Rule r(p);
  if (auto* call = ToCcobCallUponSystem(r.resultNode())) call->SetStatus(r.lastNode());
}

// 530, 531
void ByValueArgument(CCobolParser& p) {
  Rule r(p);
  if (CSequence* list = ToCSequence(r.resultNode())) list->AddNext(new CcobUsingVar(r.lastNode(), kByValue));
}
void ByValueArgumentsEnd(CCobolParser& p) {
  Rule r(p);
  CSequence* list = ToCSequence(r.resultNode());
  if (list == nullptr || list->First() == nullptr) return;
  Spanned(r, list->First()->GetNode(), 1, r.is(1, "BY"_sym) ? 3 : 2);
}

// 532 to 536: the statement is built in psrResult; each item displayed is its own node, and an
// UPON name or NO ADVANCING belongs to the item just before it.
void DisplayStatement(CCobolParser&) { psrResult = new CcobDisplaySeq(new CSequence()); }
void DisplayItem(CCobolParser& p) {
  Rule r(p);
  auto* item = new CcobDisplayAt(r.lastNode());
  if (auto* display = ToCcobDisplaySeq(psrResult)) display->GetWhat()->AddNext(item);
  r.Set(item);
}
void DisplayUpon(CCobolParser& p) {
  Rule r(p);
  if (auto* item = ToCcobDisplayAt(r.resultNode())) item->SetUponMnemonicName(MnemonicName(r));
}
void DisplayNoAdvancing(CCobolParser& p) {
  Rule r(p);
  auto* with = new CcobWith(nullptr);
  with->NoAdvancing = 1;
  const bool withWord = r.length() >= 3 && r.lastIs("WITH"_sym, 2);
  Spanned(r, with, r.length() - (withWord ? 2 : 1), r.length());
  if (auto* item = ToCcobDisplayAt(r.resultNode())) item->SetWith(with);
}
void DisplayStatementDone(CCobolParser& p) { Rule(p).Set(psrResult); }

// 541
void ExitPerformStatement(CCobolParser& p) {
  Rule r(p);
  auto* exit = new CcobExitPerform(false);
  if (!r.lastIs("EXIT"_sym, 1)) {
    exit->TestForm = 1;
    exit->ExitKind = 1;
  }
  r.Set(exit);
}

// 543
void GotoMoreLabels(CCobolParser& p) { Rule(p).Set(new CcobGotoMoreLabels()); }

// 547
void ReadNoLock(CCobolParser& p) {
  Rule r(p);
  if (CcobRead* read = ToCcobRead(r.resultNode())) read->NoLock = 1;
}

// 556 to 558
void StartNoLock(CCobolParser& p) {
  Rule r(p);
  if (CcobStart* start = ToCcobStart(r.resultNode())) start->NoLock = 1;
}
void StartKeyLess(CCobolParser& p) {
  Rule r(p);
  if (CcobStart* start = ToCcobStart(r.resultNode())) start->KeyRelation = kKeyLess;
}
void StartKeyLessOrEqual(CCobolParser& p) {
  Rule r(p);
  if (CcobStart* start = ToCcobStart(r.resultNode())) start->KeyRelation = kKeyLessOrEqual;
}

// 559
void StringDelimitedBySize(CCobolParser& p) {
  Rule r(p);
  if (r.length() != 1) return;
  if (CcobSDelimited* item = ToCcobSDelimited(r.resultNode())) item->BySize = 1;
}

// 561: a relation whose subject is the EVALUATE subject.
void WhenPartialRelation(CCobolParser& p) {
  Rule r(p);
  CNode* part = r.lastNode(1);
  if (CcobBinaryOp* relation = ToCcobBinaryOp(part)) relation->SetRight(r.lastNode());
  r.Set(new CcobMFWhen(nullptr, nullptr, nullptr, false, kValue, part));
}

// 562: a class test of the EVALUATE subject; the class word's action left its code in $$.
void WhenPartialClass(CCobolParser& p) {
  Rule r(p);
  const CcobInt* code = ToCcobInt(r.resultNode());
  CNode* part = new CcobUnaryOp(nullptr, code != nullptr ? code->Value : 0, nullptr);
  auto* when = new CcobMFWhen(nullptr, nullptr, nullptr, false, kValue, part);
  if (r.length() > 1 && r.lastIs("NOT"_sym, 1)) {
    Spanned(r, part, r.length(), r.length());
    when->SetPartExpr(new CcobUnaryOp(part, kNot, nullptr));
  }
  r.Set(when);
}

// 563
void WhenPartSpan(CCobolParser& p) {
  Rule r(p);
  if (CcobMFWhen* when = ToCcobMFWhen(r.resultNode())) Spanned(r, when->GetPartExpr(), 1, r.length());
}

// 564
void WhenPartialZero(CCobolParser& p) {
  Rule r(p);
  CNode* part = Spanned(r, new CcobUnaryOp(nullptr, kZero, nullptr), 1, r.length());
  r.Set(new CcobMFWhen(nullptr, nullptr, nullptr, false, kValue, part));
}

// 565, 566
namespace {

// A combination of conditions (AND, OR) that was not written in parentheses: the parentheses
// leave no node of their own, but the combination then spans them, ahead of its left operand.
CcobBinaryOp* OpenCombination(CNode* node) {
  if (node == nullptr || !node->IsKindOf(McobBinaryOp())) return nullptr;
  CcobBinaryOp* op = ToCcobBinaryOp(node);
  if (op->Op != kAnd && op->Op != kOr) return nullptr;
  CNode* left = op->GetLeft();
  return left != nullptr && left->Start == op->Start ? op : nullptr;
}

// old `op` right, where the condition rules built right with AND binding tighter than OR, both
// from the left. The operator takes the leftmost operand that it binds, as it would in a whole
// condition: > 5 AND < 9 OR = 1 is (> 5 AND < 9) OR = 1.
CNode* Combine(CNode* old, CcobBinaryOp::OpCode op, CNode* right, core::FileCoordinate start) {
  CcobBinaryOp* chain = OpenCombination(right);
  if (chain != nullptr && (chain->Op == kOr || op == kAnd)) {
    chain->SetLeft(Combine(old, op, chain->GetLeft(), start));
    chain->Start = start;
    return chain;
  }
  auto* combined = new CcobBinaryOp(old, right, op, "");
  return right != nullptr ? SetNodeConnection(combined, start, right->End) : combined;
}

void CombinePart(CCobolParser& p, CcobBinaryOp::OpCode op) {
  Rule r(p);
  CcobMFWhen* when = ToCcobMFWhen(r.resultNode());
  if (when == nullptr) return;
  CNode* part = Combine(when->GetPartExpr(), op, r.lastNode(), r.span(1, 1).first);
  when->SetPartExpr(Spanned(r, part, 1, r.length()));
}

}  // namespace
void WhenPartAnd(CCobolParser& p) { CombinePart(p, kAnd); }
void WhenPartOr(CCobolParser& p) { CombinePart(p, kOr); }

}  // namespace siemens

// Statements SEARCH to WRITE, the VARYING body of PERFORM, the selection objects of EVALUATE and
// the WITH TEST phrase.
#include "Dialect85/RuleAccess.h"
#include "Dialect85/StatementsAD.h"
#include "dialectcore/Connections.h"
#include "dialectcore/ExceptionHandlers.h"
#include "dialectcore/NameResolution.h"
#include "dialectcore/RunState.h"
#include "dialectcore/Statements.h"
#include "frame/nodes/NodeCasts.h"
#include "frame/parser/ReduceStep.h"

namespace d85 {
namespace {

constexpr CcobIdentifierInfo::IdentifierType kSetTarget = 4;
constexpr CcobWhen::ConditionType kAny = 0, kTrue = 1, kFalse = 2, kValue = 3;
constexpr CcobFigurativeConstant::ConstValue kNullConstant = CcobFigurativeConstant::Null;
constexpr int kKeyEqual = 2, kKeyGreater = 1, kKeyNotLess = 3;

// Gives a grammar value as a list. The actions that append to $$ test the result for null first,
// so a value without a list leaves the tree unchanged.
CSequence* ListIn(TokenValue& v) { return ToCSequence(v.Node()); }

// Positions a and b are places on the right-hand side, counted from 1. The node then runs from the
// start of value a to the end of value b.
void Span(Rule& r, CNode* node, int a, int b) {
  auto [start, end] = r.span(a, b);
  SetNodeConnection(node, start, end);
}

// The AT END statements of a handler carrier.
CNode* AtEndStatements(CNode* carrier) {
  CcobArithmetic* handlers = ToCcobArithmetic(carrier);
  return handlers != nullptr ? handlers->GetOnSizeError() : nullptr;
}

// The null test must come first, since IsKindOf is called through the pointer. The static_cast is
// sound only because the kind has been checked just before it.
bool IsPointerValue(CNode* node) {
  if (node == nullptr) return false;
  if (node->IsKindOf(McobAddressOf())) return true;
  return node->IsKindOf(McobFigurativeConstant()) && static_cast<CcobFigurativeConstant*>(node)->Value == kNullConstant;
}

// The sort or merge key phrase begins at its ASCENDING or DESCENDING word.
int KeyDirectionPosition(Rule& r) { return r.is(1, "ON"_sym) ? 2 : 1; }

// Shared form of the actions that add one phrase to a statement already in $$: the last value of
// the production goes to the given setter. If $$ holds another kind of node, cast gives null and
// nothing is set.
template <class Node>
void OnResult(CCobolParser& p, void (Node::*set)(CNode*), Node* (*cast)(CNode*)) {
  Rule r(p);
  if (Node* node = cast(r.resultNode())) (node->*set)(r.lastNode());
}

// For selection objects without an operand: the type alone tells ANY, TRUE and FALSE apart, and
// all three child nodes stay null.
void When(CCobolParser& p, CcobWhen::ConditionType type) { Rule(p).Set(new CcobWhen(nullptr, nullptr, nullptr, false, type)); }

void StartKeyRelation(CCobolParser& p, int relation) {
  if (CcobStart* start = ToCcobStart(Rule(p).resultNode())) start->KeyRelation = relation;
}

}  // namespace

// 418 to 421
void SearchStatement(CCobolParser& p) {
  Rule r(p);
  // The WHEN list is made here, empty, because SearchWhen appends to it without testing it for
  // null. AT END stays null until SearchAtEnd fills it.
  r.Set(new CcobSearchSerial(r.lastNode(), nullptr, new CSequence(), nullptr));
}
void SearchVarying(CCobolParser& p) { OnResult(p, &CcobSearchSerial::SetVarying, ToCcobSearchSerial); }
void SearchAtEnd(CCobolParser& p) {
  Rule r(p);
  // The last value is a handler carrier, not a statement list. Only its positive list is taken; a
  // NOT list in the carrier is not read here.
  if (CcobSearchSerial* s = ToCcobSearchSerial(r.resultNode())) s->SetAtEnd(AtEndStatements(r.lastNode()));
}
void SearchWhen(CCobolParser& p) {
  Rule r(p);
  if (CcobSearchSerial* s = ToCcobSearchSerial(r.resultNode())) s->GetWhen()->AddNext(r.lastNode());
}

// 422 to 425
void SearchAllStatement(CCobolParser& p) {
  Rule r(p);
  // Two lists are needed, since SearchAllKey collects the key conditions in one and SearchAllThen
  // the statements in the other. Both append without a null test.
  r.Set(new CcobSearchBinary(r.lastNode(), nullptr, new CSequence(), new CSequence()));
}
void SearchAllAtEnd(CCobolParser& p) {
  Rule r(p);
  if (CcobSearchBinary* s = ToCcobSearchBinary(r.resultNode())) s->SetAtEnd(AtEndStatements(r.lastNode()));
}
void SearchAllKey(CCobolParser& p) {
  Rule r(p);
  if (CcobSearchBinary* s = ToCcobSearchBinary(r.resultNode())) s->GetWhen()->AddNext(r.lastNode());
}
void SearchAllThen(CCobolParser& p) {
  Rule r(p);
  if (CcobSearchBinary* s = ToCcobSearchBinary(r.resultNode())) s->GetThen()->AddNext(r.lastNode());
}

// 426: the key (passed into $$ by 167) and its value.
void SearchKeyCondition(CCobolParser& p) {
  Rule r(p);
  // The key is read from $$ before Set puts the new node there, so the old value has to be an
  // argument of the constructor.
  r.Set(new CcobSBWhen(r.resultNode(), r.lastNode()));
}

// 1426: a condition name as the key condition; it has no value of its own.
void SearchConditionName(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobSBWhen(r.node(1), nullptr));
}

// 427
void ParenthesizedSearchKey(CCobolParser& p) {
  Rule r(p);
  // The value between the parentheses becomes the value of the whole, so further parentheses add
  // no node to the tree.
  r.SetValueOf(r[2]);
}

// 429: the condition, and the statements collected by 21 and 51.
void SearchWhenPhrase(CCobolParser& p) {
  Rule r(p);
  // As with the key condition, $$ holds input here: the statements are read from it before Set
  // replaces it with the finished WHEN.
  r.Set(new CcobSSWhen(r.node(2), r.resultNode()));
}

// 430
void SetAdjustStatement(CCobolParser& p) {
  Rule r(p);
  // The third word decides the direction: UP gives true and anything else, such as DOWN, gives
  // false.
  r.Set(new CcobSetAdjust(r.node(2), r.lastNode(), r.is(3, "UP"_sym)));
}

// 431: a SET operand stands for its declaration.
void SetTarget(CCobolParser& p) {
  Rule r(p);
  CcobIdentifierInfo* info = ToCcobIdentifierInfo(r.lastNode());
  if (info == nullptr) return;
  // The type is stored before GetDeclare is called with the same info. The declaration then
  // replaces the node in the last value itself, so later reads of that value get the declaration.
  info->Type = kSetTarget;
  r.last().SetNode(GetDeclare(info));
}

// 432: a pointer value, or a target that is a pointer, makes the SET a pointer assignment.
void SetToValueStatement(CCobolParser& p) {
  Rule r(p);
  CNode* targets = r.node(2);
  // The value is tested first and the targets are searched only if it decides nothing. SET P TO
  // NULL is a pointer assignment by its value, SET ADDRESS OF R TO P by its target.
  bool pointer = IsPointerValue(r.lastNode());
  if (!pointer && targets != nullptr && targets->IsKindOf(MSequence())) {
    // The search ends at the first ADDRESS OF target, so one is enough to make the whole statement
    // a CcobSetPointer. Empty links are skipped before their kind is asked.
    for (NodeRef* link = static_cast<CSequence*>(targets)->First(); link != nullptr && !pointer; link = link->Next())
      pointer = !IsEmptyNode(link->GetNode()) && link->GetNode()->IsKindOf(McobAddressOf());
  }
  if (pointer) r.Set(new CcobSetPointer(targets, r.lastNode()));
  else r.Set(new CcobSetBasic(targets, r.lastNode()));
}

// 433
void SetConditionNamesStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobSetCondName(r.node(2)));
}

// 434: each ON or OFF sets the operands two places before it.
void SetSwitchesStatement(CCobolParser& p) {
  Rule r(p);
  auto* switches = new CSequence();
  // Starting at 3 keeps k - 2 at 1 or more. With ON at position 4, the element takes the operands
  // at 2 and spans 2 to 4; an OFF at 7 takes those at 5.
  for (int k = 3; k <= r.length(); ++k) {
    if (!r.is(k, "ON"_sym) && !r.is(k, "OFF"_sym)) continue;
    auto* elem = new CcobSetElem(r.node(k - 2), r.is(k, "ON"_sym));
    Span(r, elem, k - 2, k);
    switches->AddNext(elem);
  }
  r.Set(new CcobSetExternalSwitches(switches));
}

// 435 to 441
void SortStatement(CCobolParser& p) {
  Rule r(p);
  // SortKeys and SortUsing append to their lists without a null test, so the constructor has to be
  // given real, empty lists.
  auto* sort = new CcobSort(r.lastNode(), new CSequence(), new CSequence(), new CSequence());
  SetRecordName(sort->RecordNameRef, r.lastNode());
  r.Set(sort);
}
void SortKeys(CCobolParser& p) {
  Rule r(p);
  if (CcobSort* s = ToCcobSort(r.resultNode())) s->GetKeys()->AddNext(r.lastNode());
}
// The phrase is only reported. The CcobSort in $$ is not touched, so the tree shows no trace of
// the collating sequence.
void SortCollatingSequence(CCobolParser& p) { p.ReportPhraseError(0, "COLLATING SEQUENCE", p.RhsLength()); }
void SortUsing(CCobolParser& p) {
  Rule r(p);
  if (CcobSort* s = ToCcobSort(r.resultNode())) s->GetUsing()->AddNext(r.lastNode());
}
void SortInputProcedure(CCobolParser& p) { OnResult(p, &CcobSort::SetInputProcedure, ToCcobSort); }
void SortGiving(CCobolParser& p) {
  Rule r(p);
  // GIVING hands over its whole list in one step and replaces the one in the node, while keys and
  // USING entries are appended.
  if (CcobSort* s = ToCcobSort(r.resultNode())) s->SetGiving(ListIn(r.last()));
}
void SortOutputProcedure(CCobolParser& p) { OnResult(p, &CcobSort::SetOutputProcedure, ToCcobSort); }

// 442: the first key of the phrase spans from its ASCENDING or DESCENDING word.
void SortMergeFirstKey(CCobolParser& p) {
  Rule r(p);
  // In ON ASCENDING KEY A the direction word is at 2, so the key is ascending and its span leaves
  // out ON. Without ON the word is at 1. DESCENDING gives false.
  const int d = KeyDirectionPosition(r);
  auto* key = new CcobOccursKey(r.is(d, "ASCENDING"_sym), r.lastNode());
  Span(r, key, d, r.length());
  if (CSequence* keys = ListIn(r.result())) keys->AddNext(key);
}
// 443
void SortMergeNextKey(CCobolParser& p) {
  Rule r(p);
  const int d = KeyDirectionPosition(r);
  // Here the position of the direction word only decides ascending or descending; no span is set
  // on the key.
  if (CSequence* keys = ListIn(r.result())) keys->AddNext(new CcobOccursKey(r.is(d, "ASCENDING"_sym), r.lastNode()));
}

// 444 to 448
void StartStatement(CCobolParser& p) {
  Rule r(p);
  // Only the file is known at this point. The relation and the keys are added by the actions
  // below, which find this node in $$.
  r.Set(new CcobStart(r.lastNode()));
}
void StartKeyEqual(CCobolParser& p) { StartKeyRelation(p, kKeyEqual); }
void StartKeyGreater(CCobolParser& p) { StartKeyRelation(p, kKeyGreater); }
void StartKeyNotLess(CCobolParser& p) { StartKeyRelation(p, kKeyNotLess); }
// The key list is not made by the constructor: the first key makes it.
void StartKey(CCobolParser& p) {
  Rule r(p);
  CcobStart* start = ToCcobStart(r.resultNode());
  if (start == nullptr) return;
  if (start->GetKeys() == nullptr) start->SetKeys(new CSequence());
  start->GetKeys()->AddNext(r.lastNode());
}

// 449
void StartStatementEnd(CCobolParser& p) { CloseScope(p, "END_START"_sym); }

// 451, 452
void StopStatement(CCobolParser& p) { Rule(p).Set(new CcobStop()); }
void StopLiteral(CCobolParser& p) {
  Rule r(p);
  // The literal is wrapped in a list of one, the form that SetArguments takes.
  if (CcobStop* s = ToCcobStop(r.resultNode())) s->SetArguments(new CSequence(r.lastNode()));
}

// 453 to 456
void StringStatement(CCobolParser& p) {
  auto* s = new CcobString();
  // The list must be in place before the node is published in $$, because StringItem appends to it
  // without a null test.
  s->SetDelimited(new CSequence());
  Rule(p).Set(s);
}
void StringItem(CCobolParser& p) {
  Rule r(p);
  if (CcobString* s = ToCcobString(r.resultNode())) s->GetDelimited()->AddNext(r.lastNode());
}
void StringInto(CCobolParser& p) { OnResult(p, &CcobString::SetInto, ToCcobString); }
void StringPointer(CCobolParser& p) { OnResult(p, &CcobString::SetPointer, ToCcobString); }

// 457 to 459
void StringDelimitedItems(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobSDelimited(r.lastNode(), nullptr, 0));
}
void StringDelimitedBySize(CCobolParser& p) {
  // SIZE is no operand, so it is kept as a flag. A written delimiter goes through StringDelimiter
  // into DelimitedBy instead.
  if (CcobSDelimited* d = ToCcobSDelimited(Rule(p).resultNode())) d->BySize = 1;
}
void StringDelimiter(CCobolParser& p) { OnResult(p, &CcobSDelimited::SetDelimitedBy, ToCcobSDelimited); }

// 460
void StringStatementEnd(CCobolParser& p) { CloseScope(p, "END_STRING"_sym); }

// 461 to 463
void SubtractStatement(CCobolParser& p) {
  Rule r(p);
  // In SUBTRACT A FROM B the operands are at 2 and the targets at 4, with the words SUBTRACT and
  // FROM at 1 and 3.
  r.Set(new CcobSubtract(r.node(2), r.node(4), nullptr, nullptr, nullptr));
}
void SubtractGivingStatement(CCobolParser& p) {
  Rule r(p);
  // With GIVING, the value at 4 is a single operand, so it is wrapped in a list to fill the same
  // place as the targets of the plain form. The receiving items come from 6.
  r.Set(new CcobSubtract(r.node(2), new CSequence(r.node(4)), r.node(6), nullptr, nullptr));
}
void SubtractCorrespondingStatement(CCobolParser& p) {
  Rule r(p);
  // The word CORRESPONDING takes position 2 and moves both groups one place on, to 3 and 5.
  r.Set(new CcobSubtractCorresponding(r.node(3), r.node(5), nullptr, nullptr));
}

// 464
void SubtractStatementEnd(CCobolParser& p) { CloseScope(p, "END_SUBTRACT"_sym); }

// 465 to 471: each receiving item is DialectCore's current node while its phrases are read.
void UnstringStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobUnstring(r.lastNode(), new CSequence(), new CSequence(), nullptr, nullptr, nullptr, nullptr));
}
void UnstringDelimiters(CCobolParser& p) {
  Rule r(p);
  // The list built up by UnstringDelimiter replaces the empty one given to the constructor.
  if (CcobUnstring* u = ToCcobUnstring(r.resultNode())) u->SetDelimited(ListIn(r.last()));
}
void UnstringReceiver(CCobolParser& p) {
  Rule r(p);
  auto* into = new CcobUSInto(r.lastNode(), nullptr, nullptr);
  // The next two actions find the receiver through N, because $$ holds the whole CcobUnstring. In
  // INTO A COUNT IN B C COUNT IN D, B must go to A and D to C, so N has to change with each
  // receiver.
  N = into;
  if (CcobUnstring* u = ToCcobUnstring(r.resultNode())) u->GetInto()->AddNext(into);
}
void UnstringReceiverDelimiter(CCobolParser& p) {
  if (CcobUSInto* into = ToCcobUSInto(N)) into->SetDelimiter(Rule(p).lastNode());
}
void UnstringReceiverCount(CCobolParser& p) {
  if (CcobUSInto* into = ToCcobUSInto(N)) into->SetCount(Rule(p).lastNode());
}
void UnstringPointer(CCobolParser& p) { OnResult(p, &CcobUnstring::SetPointer, ToCcobUnstring); }
void UnstringTallying(CCobolParser& p) { OnResult(p, &CcobUnstring::SetTallying, ToCcobUnstring); }

// 472: a delimiter with ALL spans from ALL.
void UnstringDelimiter(CCobolParser& p) {
  Rule r(p);
  // The length is tested first, as a production of one value has no place before the last. With
  // two values, ALL is at 1 and the delimiter at 2, and the span is 1 to 2.
  const bool all = r.length() >= 2 && r.lastIs("ALL"_sym, 1);
  auto* d = new CcobUSDelimited(all, r.lastNode());
  if (all) Span(r, d, r.length() - 1, r.length());
  if (CSequence* list = ListIn(r.result())) list->AddNext(d);
}

// 473
void UnstringStatementEnd(CCobolParser& p) { CloseScope(p, "END_UNSTRING"_sym); }

// 474 to 477
void VaryingBody(CCobolParser& p) {
  Rule r(p);
  // Only the varied item is set. FROM, BY and UNTIL follow as separate reductions, and each fills
  // one of the null places.
  r.Set(new CcobVarying(r.lastNode(), nullptr, nullptr, nullptr));
}
void VaryingFrom(CCobolParser& p) { OnResult(p, &CcobVarying::SetFrom, ToCcobVarying); }
void VaryingBy(CCobolParser& p) { OnResult(p, &CcobVarying::SetBy, ToCcobVarying); }
void VaryingUntil(CCobolParser& p) { OnResult(p, &CcobVarying::SetUntil, ToCcobVarying); }

// 478 to 483
void WhenAny(CCobolParser& p) { When(p, kAny); }
void WhenCondition(CCobolParser& p) {
  Rule r(p);
  // A condition has the same type as a value, kValue, but sits in the third child instead of the
  // first. Code that reads a CcobWhen must look at which child is set.
  r.Set(new CcobWhen(nullptr, nullptr, r.lastNode(), false, kValue));
}
void WhenTrue(CCobolParser& p) { When(p, kTrue); }
void WhenFalse(CCobolParser& p) { When(p, kFalse); }
// Without NOT the production has one value: there is no $last-1 to test.
void WhenValue(CCobolParser& p) {
  Rule r(p);
  const bool negated = r.length() >= 2 && r.lastIs("NOT"_sym, 1);
  r.Set(new CcobWhen(r.lastNode(), nullptr, nullptr, negated, kValue));
}
void WhenRange(CCobolParser& p) {
  Rule r(p);
  // The lower bound is two places before the end, with THRU between. In 1 THRU 5 it is at 1 of 3
  // values, in NOT 1 THRU 5 at 2 of 4. At least three values are present, so position 1 can be
  // tested without a length check.
  auto* when = new CcobWhen(r.lastNode(2), nullptr, nullptr, r.is(1, "NOT"_sym), kValue);
  when->SetTill(r.lastNode());
  r.Set(when);
}

// 484, 485
void TestBefore(CCobolParser& p) { Rule(p).Set(new CcobInt(0)); }
void TestAfter(CCobolParser& p) { Rule(p).Set(new CcobInt(1)); }

// 486 to 488
void WriteStatement(CCobolParser& p) { Rule(p).Set(new CcobWrite()); }
void WriteRecord(CCobolParser& p) {
  Rule r(p);
  CcobWrite* w = ToCcobWrite(r.resultNode());
  if (w == nullptr) return;
  w->SetRecord(r.lastNode());
  // WRITE names a record, not a file, so the file reference is set from the record node.
  SetFileName(w->FileNameRef, r.lastNode());
}
void WriteFrom(CCobolParser& p) {
  Rule r(p);
  CcobWrite* w = ToCcobWrite(r.resultNode());
  if (w == nullptr) return;
  w->SetFrom(r.lastNode());
  // Uses the record already stored in the node, so WriteRecord has to run before this action.
  SetAuxRecord(w->AuxRecordRef, w->GetRecord());
}

// 489: the statement with its ADVANCING phrase ends where the phrase ends, before its handlers.
void WriteWithHandlers(CCobolParser& p) {
  Rule r(p);
  CoordinateMode = 1;
  // The finished statement is moved into $$ first, because the lines below read it through
  // resultNode.
  r.SetValueOf(r[1]);
  CcobWrite* w = ToCcobWrite(r.resultNode());
  if (w != nullptr && r.is(2, "eop_phrase"_sym)) {
    w->SetAdvancing(r.node(2));
    SetNodeEndConnection(w, Rule::NodeForm(r[2].end));
  }
  // The handler must be made current before the attempt to place it on the statement.
  ExceptionHandlersInfo.SetCurrentHandler(ToCcobArithmetic(r.lastNode()));
  ExceptionHandlersInfo.TryToPlaceHandler(r.resultNode());
}

// 490
void WriteStatementEnd(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r[1]);
  CcobWrite* w = ToCcobWrite(r.resultNode());
  if (w == nullptr) return;
  if (r.lastIs("END_WRITE"_sym)) w->ExplicitEnd = 1;
  // The length test keeps a production of one value from being asked for its second one.
  if (r.length() > 1 && r.is(2, "eop_phrase"_sym)) w->SetAdvancing(r.node(2));
}

}  // namespace d85

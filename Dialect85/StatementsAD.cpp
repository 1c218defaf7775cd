// Statements ACCEPT to DIVIDE, the phrases that pass their node on, and the patterns that every
// statement module shares.
#include "Dialect85/StatementsAD.h"

#include "Dialect85/RuleAccess.h"
#include "dialectcore/Connections.h"
#include "dialectcore/ExceptionHandlers.h"
#include "dialectcore/Statements.h"
#include "frame/nodes/NodeCasts.h"
#include "frame/parser/ReduceStep.h"

namespace d85 {
namespace {

// An ACCEPT starts with kNoSource, and a FROM action replaces it: with FROM DATE, Source goes from
// 4 to 0.
constexpr CcobAccept::SystemInfo kNoSource = 4, kDate = 0, kDay = 1, kTime = 3;
constexpr CcobUsingVar::UsingType kByReference = 0, kByContent = 1;

CSequence* ListIn(TokenValue& v) { return ToCSequence(v.Node()); }

// Changes the ACCEPT that AcceptStatement left in $$; when the cast gives null, nothing is
// written.
void SetAcceptSource(CCobolParser& p, CcobAccept::SystemInfo source) {
  if (CcobAccept* accept = ToCcobAccept(Rule(p).resultNode())) accept->Source = source;
}

}  // namespace

void CloseScope(CCobolParser& p, const SymbolName& terminator) {
  Rule r(p);
  // Must come before the flag is set: resultNode() below reads the statement back out of $$.
  r.SetValueOf(r[1]);
  // In a production of one symbol $last is $1, the statement itself, so the length is tested
  // before the terminator.
  if (r.length() > 1 && r.lastIs(terminator))
    if (CcobNode* statement = ToCcobNode(r.resultNode())) statement->ExplicitEnd = 1;
}

// 286, 308
void PlaceExceptionHandlers(CCobolParser& p) {
  Rule r(p);
  // In mode 1 the reduce step carries the node's own span into the value instead of stamping the
  // node with the production's.
  CoordinateMode = 1;
  r.SetValueOf(r[1]);
  // TryToPlaceHandler is given only the statement, so the handler it places has to be made current
  // first.
  ExceptionHandlersInfo.SetCurrentHandler(ToCcobArithmetic(r.lastNode()));
  ExceptionHandlersInfo.TryToPlaceHandler(r.resultNode());
}

// 281
void AcceptStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobAccept(r.node(2), kNoSource));
}
// 282, 283, 285
void AcceptFromDate(CCobolParser& p) { SetAcceptSource(p, kDate); }
void AcceptFromDay(CCobolParser& p) { SetAcceptSource(p, kDay); }
void AcceptFromTime(CCobolParser& p) { SetAcceptSource(p, kTime); }

// 287
void AddCorrespondingStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobAddCorresponding(r.node(3), r.node(5), nullptr, nullptr));
}

// The addends of ADD: the values from $2 to $end, each an operand, TO left out.
static CSequence* Addends(Rule& r, int end) {
  auto* addends = new CSequence();
  // Looked up once for the whole loop. A grammar without TO gives -99, which no token equals, so
  // nothing is left out.
  const int to = r.sym("TO"_sym);
  for (int k = 2; k <= end; ++k)
    if (r.token(k) != to) addends->AddNext(r.node(k));
  return addends;
}

// 288: ADD, the addends, TO and the receiving items ($last).
void AddToStatement(CCobolParser& p) {
  Rule r(p);
  // ADD A B TO C has length 5, so the addends end at $3: A and B, with C as $last.
  r.Set(new CcobAdd(Addends(r, r.length() - 2), r.lastNode(), nullptr, nullptr, nullptr));
}

// 289: the operand written just before GIVING is added like the others, but stands alone.
void AddGivingStatement(CCobolParser& p) {
  Rule r(p);
  // ADD A TO B GIVING C has length 6: the range $2 to $3 gives A and skips TO, and B is $last-2.
  // Without TO, ADD A B GIVING C has length 5 and the range is $2 alone, with B still at $last-2.
  CSequence* addends = Addends(r, r.length() - 3);
  r.Set(new CcobAdd(addends, new CSequence(r.lastNode(2)), r.lastNode(), nullptr, nullptr));
}

// 290
void AddStatementEnd(CCobolParser& p) { CloseScope(p, "END_ADD"_sym); }

// 291
void PassPhraseNode(CCobolParser& p) {
  Rule r(p);
  // The phrase's node keeps its own span, without the words before it in the production.
  CoordinateMode = 1;
  r.SetValueOf(r.last());
}

// 292
void AlterStatement(CCobolParser& p) {
  Rule r(p);
  // The node in $$ is read before Set puts the statement that holds it in its place.
  r.Set(new CcobAlter(r.resultNode()));
}

// 293
void AlterTarget(CCobolParser& p) {
  Rule r(p);
  auto* to = new CcobProcTo(r.node(1), r.lastNode(), false);
  // In A TO PROCEED TO B, $3 is PROCEED and the flag is 1; in A TO B, $3 is the target and it is
  // 0.
  to->Proceed = r.is(3, "PROCEED"_sym) ? 1 : 0;
  r.Set(to);
}

// 294: the program is the token before the action (ICL may write a language word after CALL).
void CallStatement(CCobolParser& p) {
  Rule r(p);
  // A CALL without USING keeps this empty argument list; CallUsing replaces it.
  r.Set(new CcobCall(r.lastNode(), new CSequence(), nullptr, nullptr, nullptr));
}

// 295
void CallUsing(CCobolParser& p) {
  Rule r(p);
  if (CcobCall* call = ToCcobCall(r.resultNode())) call->SetUsing(ListIn(r.last()));
}

// 296
void ByContentArgument(CCobolParser& p) {
  Rule r(p);
  // The list must already be in $$; without one no argument node is made.
  if (CSequence* list = ListIn(r.result())) list->AddNext(new CcobUsingVar(r.lastNode(), kByContent));
}

// 297, 300: the group's first argument spans from BY (or CONTENT, REFERENCE) to its own end.
void SpanFirstArgumentFromGroupWord(CCobolParser& p) {
  Rule r(p);
  CSequence* list = ListIn(r.result());
  // An empty list has no first item to take a node from.
  if (list == nullptr || list->IsEmpty()) return;
  // BY CONTENT X has its argument at $3, CONTENT X at $2; the span starts at $1 in both.
  const int k = r.is(1, "BY"_sym) ? 3 : 2;
  auto [start, end] = r.span(1, k);
  SetNodeConnection(list->First()->GetNode(), start, end);
}

// 298
void ByReferenceArgument(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobUsingVar(r.node(1), kByReference));
}

// 301
void CallStatementEnd(CCobolParser& p) { CloseScope(p, "END_CALL"_sym); }

// 302
void CallArguments(CCobolParser& p) {
  Rule r(p);
  auto* list = new CSequence();
  // Starts at $1, as no keyword leads this production. Empty nodes are passed over, so the result
  // may be an empty list, but not null.
  for (int k = 1; k <= r.length(); ++k)
    if (!IsEmptyNode(r.node(k))) list->AddNext(r.node(k));
  r.Set(list);
}

// 303
void CancelStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobCancel(r.node(2)));
}

// 304
void CloseStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobClose(r.resultNode(), new CSequence()));
}

// 305, 306, 307
void ComputeStatement(CCobolParser& p) { Rule(p).Set(new CcobCompute()); }
void ComputeTargets(CCobolParser& p) {
  Rule r(p);
  // Fills the node ComputeStatement left in $$; ComputeExpression later adds the other half to the
  // same node.
  if (CcobCompute* c = ToCcobCompute(r.resultNode())) c->SetTo(r.lastNode());
}
void ComputeExpression(CCobolParser& p) {
  Rule r(p);
  if (CcobCompute* c = ToCcobCompute(r.resultNode())) c->SetCompute(r.lastNode());
}

// 309
void ComputeStatementEnd(CCobolParser& p) { CloseScope(p, "END_COMPUTE"_sym); }

// 310
void ContinueStatement(CCobolParser& p) { Rule(p).Set(new CcobContinue()); }

// 311, 312
void DeleteStatement(CCobolParser& p) { Rule(p).Set(new CcobDelete()); }
void DeleteFile(CCobolParser& p) {
  Rule r(p);
  CcobDelete* d = ToCcobDelete(r.resultNode());
  if (d == nullptr) return;
  d->SetFile(r.lastNode());
  // The file node in $last also serves to set the record reference, so both come from one name.
  SetRecordName(d->RecordNameRef, r.lastNode());
}

// 313
void DeleteStatementEnd(CCobolParser& p) { CloseScope(p, "END_DELETE"_sym); }

// 314, 315
void DisplayStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobDisplay(r.lastNode(), 0));
}
void DisplayNoAdvancing(CCobolParser& p) {
  if (CcobDisplay* d = ToCcobDisplay(Rule(p).resultNode())) d->NoAdvancing = 1;
}

// 316: DIVIDE X INTO Y1 Y2: X divides the receiving items themselves; no GIVING items.
void DivideIntoStatement(CCobolParser& p) {
  Rule r(p);
  // $4 is already the list of receiving items and goes in as it stands; the GIVING forms wrap
  // their single $4 in a list.
  r.Set(new CcobDivide(r.node(2), r.node(4), new CSequence(), nullptr, nullptr, nullptr));
}
// 317
void DivideIntoGivingStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobDivide(r.node(2), new CSequence(r.node(4)), r.node(6), nullptr, nullptr, nullptr));
}
// 318
void DivideIntoRemainderStatement(CCobolParser& p) {
  Rule r(p);
  // DIVIDE A INTO B GIVING Q REMAINDER R: Q, at $6, is a single item and needs a list made for it,
  // unlike the GIVING items of 317; R is $8.
  r.Set(new CcobDivide(r.node(2), new CSequence(r.node(4)), new CSequence(r.node(6)), r.node(8), nullptr, nullptr));
}
// 319: DIVIDE X BY Y: the divisor Y comes first.
void DivideByGivingStatement(CCobolParser& p) {
  Rule r(p);
  // DIVIDE X BY Y GIVING Z passes $4 (Y), then X in a list, so the node has the same layout as Y
  // INTO X.
  r.Set(new CcobDivide(r.node(4), new CSequence(r.node(2)), r.node(6), nullptr, nullptr, nullptr));
}
// 320
void DivideByRemainderStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobDivide(r.node(4), new CSequence(r.node(2)), new CSequence(r.node(6)), r.node(8), nullptr, nullptr));
}

// 321
void DivideStatementEnd(CCobolParser& p) { CloseScope(p, "END_DIVIDE"_sym); }

}  // namespace d85

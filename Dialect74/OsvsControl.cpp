// The COBOL-74 actions of the control-flow statements, the compiler-directing statements, the
// handler phrases, the conditional statement forms, the ON statement and the statement lists.
#include <utility>

#include "Dialect85/RuleAccess.h"
#include "Dialect85/StatementsAD.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Connections.h"
#include "dialectcore/ExceptionHandlers.h"
#include "dialectcore/Statements.h"
#include "frame/nodes/NodeCasts.h"

namespace osvs {

using d85::Rule;
using d85::operator""_sym;

namespace {

// The two lists of a phrase as SetHandlers hands them to a pair of handler links.
std::pair<CNode*, CNode*> PhraseLists(CNode* phrase) {
  auto* first = new NodeRef();
  auto* second = new NodeRef();
  SetHandlers(phrase, *first, *second);
  return {first->GetNode(), second->GetNode()};
}

// The statements whose node keeps the pair of a phrase in its size-error lists.
template <class Statement>
bool PutPairInLists(CNode* statement, CNode* phrase) {
  auto* s = dynamic_cast<Statement*>(statement);
  if (s == nullptr) return false;
  auto [first, second] = PhraseLists(phrase);
  s->SetOnSizeError(first);
  s->SetOnNotSizeError(second);
  return true;
}

// The statements whose node keeps the phrase node itself, whose two lists are the pair.
template <class Statement>
bool PutPhraseNode(CNode* statement, CNode* phrase) {
  auto* s = dynamic_cast<Statement*>(statement);
  if (s == nullptr || dynamic_cast<CcobArithmetic*>(phrase) == nullptr) return false;
  s->SetHandlers(phrase);
  return true;
}

// The conditional statement's final actions: the phrase form hands the phrase to the body's
// links; the ON-statement form (562 made the list) has nothing more to do.
bool IsOnStatementForm(Rule& r) { return r.lastIs("on_cond"_sym); }

void OnEveryPart(CCobolParser& p, void (CcobOnEvery::*set)(CNode*)) {
  Rule r(p);
  if (CcobOnEvery* on = ToCcobOnEvery(r.resultNode())) (on->*set)(r.lastNode());
}

// The statement lists: the kept values in order, AND, THEN and the errors of recovery dropped.
void KeepStatements(CCobolParser& p, bool withConditional) {
  Rule r(p);
  auto* list = new CSequence();
  const int imp = r.sym("imp"_sym);
  const int conditional = r.sym("conditional_statement"_sym);
  for (int k = 1; k <= r.length(); ++k) {
    const int t = r.token(k);
    if (t == imp || (withConditional && t == conditional)) list->AddNext(r.node(k));
  }
  r.Set(list);
}

}  // namespace

// 396: the COBOL-74 PERFORM, made of its phrases.
void PerformStatement(CCobolParser& p) { d85::PerformStatementAt(p, "../Dialect74/Statements/perform_stmt", 33); }

// 464, 465: SERVICE LABEL, SERVICE RELOAD identifier.
void ServiceLabel(CCobolParser& p) { Rule(p).Set(new CcobService(true, nullptr)); }
void ServiceReload(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobService(false, r.node(3)));
}

// 466: READY TRACE, RESET TRACE, kept as the two keyword texts.
void TraceStatement(CCobolParser& p) {
  Rule r(p);
  String text = r.text(1) + " ";
  text = text + r.text(2);
  r.Set(new CcobText(text, false));
}

// 511: AT END, AT END-OF-PAGE, INVALID KEY, ON OVERFLOW, ON SIZE ERROR. The phrase's statements
// are the carrier's first list, which spans the whole phrase; the second list is empty.
void HandlerPhrase(CCobolParser& p) {
  Rule r(p);
  CSequence* statements = ToCSequence(r.lastNode());
  auto* phrase = new CcobArithmetic();
  phrase->SetOnSizeError(statements);
  phrase->SetOnNotSizeError(new CSequence());
  r.Set(phrase);
  if (statements == nullptr) return;
  auto [start, end] = r.span(1, r.length());
  SetNodeConnection(statements, start, end);
}

// 512: ON identifier statements, the IDMS ON phrase: its statements and the identifier.
void IdmsHandlerPhrase(CCobolParser& p) {
  Rule r(p);
  auto* phrase = new CcobArithmetic();
  phrase->SetOnSizeError(ToCSequence(r.lastNode()));
  phrase->SetData(r.node(2));
  r.Set(phrase);
}

// 562: a statement body followed at once by an ON statement: the list of the two.
void BodyWithOnStatement(CCobolParser& p) {
  Rule r(p);
  auto* list = new CSequence(r.node(1));
  list->AddNext(r.lastNode());
  r.Set(list);
}

// 563: ADD, SUBTRACT, MULTIPLY, DIVIDE and COMPUTE with ON SIZE ERROR.
void SizeErrorHandlers(CCobolParser& p) {
  Rule r(p);
  if (IsOnStatementForm(r)) return;
  CNode* statement = r.resultNode();
  CNode* phrase = r.lastNode();
  PutPairInLists<CcobAdd>(statement, phrase) || PutPairInLists<CcobAddCorresponding>(statement, phrase) ||
      PutPairInLists<CcobSubtract>(statement, phrase) ||
      PutPairInLists<CcobSubtractCorresponding>(statement, phrase) ||
      PutPairInLists<CcobMultiply>(statement, phrase) || PutPairInLists<CcobDivide>(statement, phrase) ||
      PutPhraseNode<CcobCompute>(statement, phrase);
}

// 564: CALL with ON OVERFLOW: the call's own pair of overflow links.
void CallOverflowHandlers(CCobolParser& p) {
  Rule r(p);
  if (IsOnStatementForm(r)) return;
  CcobCall* call = ToCcobCall(r.resultNode());
  if (call == nullptr) return;
  if (call->OverflowHandler == nullptr) call->OverflowHandler = new NodeRef();
  if (call->NotOverflowHandler == nullptr) call->NotOverflowHandler = new NodeRef();
  SetHandlers(r.lastNode(), *call->OverflowHandler, *call->NotOverflowHandler);
}

// 621: STRING with ON OVERFLOW.
void StringOverflowHandlers(CCobolParser& p) {
  Rule r(p);
  if (IsOnStatementForm(r)) return;
  PutPhraseNode<CcobString>(ToCcobString(r.resultNode()), r.lastNode());
}

// 626: UNSTRING with ON OVERFLOW: its overflow lists.
void UnstringOverflowHandlers(CCobolParser& p) {
  Rule r(p);
  if (IsOnStatementForm(r)) return;
  auto* unstring = ToCcobUnstring(r.resultNode());
  if (unstring == nullptr) return;
  auto [first, second] = PhraseLists(r.lastNode());
  unstring->SetOnOverflow(first);
  unstring->SetOnNotOverflow(second);
}

// 556: an extension statement with an IDMS ON clause. Only an IDMS command takes the clause:
// after any other the clause is reported (8000) and dropped.
void IdmsCommandOnClause(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r[1]);
  CNode* statement = r.node(1);
  CNode* clause = r.lastNode();
  if (statement == nullptr || !statement->IsKindOf(MidmsCommand())) {
    if (clause != nullptr)
      ErrorTable->Error(clause, 8000);
    else
      ErrorTable->Error(r.at(r.length()), 8000);
    return;
  }
  CidmsCommand* command = ToCidmsCommand(statement);
  CcobArithmetic* phrase = ToCcobArithmetic(clause);
  auto* on = new CidmsOnClause(nullptr, phrase != nullptr ? phrase->GetOnSizeError() : nullptr);
  auto [start, end] = r.span(r.length(), r.length());
  SetNodeConnection(on, start, end);
  command->SetOnClause(on);
  if (phrase != nullptr && phrase->GetData() != nullptr)
    if (CidmsOnClause* set = ToCidmsOnClause(command->GetOnClause())) set->SetOnPathStatus(phrase->GetData());
}

// 593-596: ON n [AND EVERY m] [UNTIL k] statements.
void OnStatement(CCobolParser& p) {
  Rule r(p);
  auto* on = new CcobOnEvery();
  on->SetOn(r.lastNode());
  r.Set(on);
}
void OnEvery(CCobolParser& p) { OnEveryPart(p, &CcobOnEvery::SetEvery); }
void OnUntil(CCobolParser& p) { OnEveryPart(p, &CcobOnEvery::SetUntil); }
void OnThen(CCobolParser& p) { OnEveryPart(p, &CcobOnEvery::SetThen); }

// 597: on_base [else_phrase]; 598: on_base else_next_sent.
void OnElse(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r[1]);
  if (r.lastIs("else_phrase"_sym)) OnEveryPart(p, &CcobOnEvery::SetElse);
}
void OnElseNextSentence(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r[1]);
  OnEveryPart(p, &CcobOnEvery::SetElse);
}

// 557: statements; 558: statements_sequence, whose conditional statement stays one element.
void ImperativeStatements(CCobolParser& p) { KeepStatements(p, false); }
void StatementSequence(CCobolParser& p) { KeepStatements(p, true); }

}  // namespace osvs

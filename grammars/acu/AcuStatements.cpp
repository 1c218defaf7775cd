// The ACU procedural statements: ADD TABLE, CALL and its arguments, CANCEL, CHAIN, EVALUATE with
// its subjects and objects, EXIT, GOBACK, the HANDLE phrase, IF, the INITIALIZE REPLACING ALL
// check, INSPECT, MOVE WITH CONVERSION, PERFORM, SET TO SIZE OF, SET FILE-PREFIX, STOP and
// SUBTRACT TABLE. The rules whose code other grammars share are mapped to those functions in
// AcuStatementActions.grammar.
#include <cstdint>

#include "Dialect85/RuleAccess.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Connections.h"
#include "dialectcore/ExceptionHandlers.h"
#include "dialectcore/RunState.h"
#include "dialectcore/Statements.h"
#include "frame/nodes/NodeCasts.h"
#include "frame/parser/ReduceStep.h"
#include "grammars/acu/AcuParser.h"

namespace acu {
namespace {

using d85::Rule;
using d85::operator""_sym;

constexpr CcobUsingVar::UsingType kByReference = 0, kByContent = 1, kByValue = 2;
constexpr CcobWhen::ConditionType kValue = 3;
constexpr CcobBinaryOp::OpCode kAnd = 5, kOr = 6;
constexpr CcobUnaryOp::OpCode kNot = 2;
constexpr std::int32_t kCallThread = 0, kCallRun = 1, kCallProgram = 2;
constexpr std::int32_t kStopRunReturning = 1, kStopRunGiving = 2, kStopThread = 3, kStopLiteral = 4;
constexpr std::int32_t kTrailing = 3;
constexpr int kMismatchedObjects = 8000, kMisplacedPhrase = 8001;

// The node $a..$b spans, when there is one.
void Span(Rule& r, CNode* node, int a, int b) {
  if (node == nullptr) return;
  auto [start, end] = r.span(a, b);
  SetNodeConnection(node, start, end);
}

CcobCall* Call(Rule& r) { return ToCcobCall(r.resultNode()); }
CcobAddTable* AddTable(Rule& r) { return ToCcobAddTable(r.resultNode()); }
CcobSubtractTable* SubtractTable(Rule& r) { return ToCcobSubtractTable(r.resultNode()); }
CcobACUStop* Stop(Rule& r) { return ToCcobACUStop(r.resultNode()); }

void SetCallMode(AcuParser& p, std::int32_t mode) {
  Rule r(p);
  if (CcobCall* call = Call(r)) call->CallMode = mode;
}

// An argument written OMITTED: the constant "0", made by the grammar rather than the source,
// passed with the given type.
void OmittedArgument(AcuParser& p, CcobUsingVar::UsingType type) {
  Rule r(p);
  SetCreator(2);
  auto* zero = new CcobConst("0", 1);
  UnsetCreator();
  Span(r, zero, r.length(), r.length());
  auto* argument = new CcobUsingVar(zero, type);
  argument->Omitted = 1;
  r.Set(argument);
}

void Argument(AcuParser& p, CcobUsingVar::UsingType type) {
  Rule r(p);
  r.Set(new CcobUsingVar(r.lastNode(), type));
}

// $$ := $1, marked as ended by its terminator when $last is that word.
void EndedBy(AcuParser& p, const d85::SymbolName& terminator) {
  Rule r(p);
  r.SetValueOf(r[1]);
  if (r.length() > 1 && r.lastIs(terminator))
    if (CcobNode* statement = ToCcobNode(r.resultNode())) statement->ExplicitEnd = 1;
}

// The class test of $1 by the class code in `classes` (a CcobInt); NOT before the class word
// wraps the test in a negation that spans the whole condition.
void ClassTest(Rule& r, CNode* classes) {
  CcobInt* code = ToCcobInt(classes);
  auto* test = new CcobUnaryOp(r.node(1), code != nullptr ? code->Value : 0, nullptr);
  if (r.length() >= 2 && r.lastIs("NOT"_sym, 1)) {
    Span(r, test, 1, r.length());
    r.Set(new CcobUnaryOp(test, kNot, nullptr));
  } else {
    r.Set(test);
  }
}

// The delimiters of a delim phrase (a CcobPattern with its BEFORE or AFTER item) onto a
// pattern.
void TakeDelimiters(CcobPattern* to, CNode* delimiter) {
  CcobPattern* from = ToCcobPattern(delimiter);
  if (to == nullptr || from == nullptr) return;
  if (from->GetBefore() != nullptr) to->SetBefore(from->GetBefore());
  if (from->GetAfter() != nullptr) to->SetAfter(from->GetAfter());
}

// The walk of the PERFORM phrases onto the node (899 from $2, 900 likewise). The kinds are tested
// from the most written: the procedure range, then the statements of an inline PERFORM.
void AssemblePerform(AcuParser& p, bool inLine) {
  Rule r(p);
  // An out-of-line PERFORM keeps its statements empty: it starts with the shared empty list.
  auto* perform = new CcobACUPerform(nullptr, nullptr, CSequence::SharedEmpty(), nullptr, nullptr, 0, nullptr, false);
  for (int i = 2; i <= r.length(); ++i) {
    CNode* node = r.node(i);
    if (!inLine && r.is(i, "proc_through"_sym)) {
      if (CcobProcThrough* range = ToCcobProcThrough(node)) {
        perform->SetFrom(range->GetFrom());
        if (range->GetTo() != nullptr) perform->SetTo(range->GetTo());
        // The statement holds the names, not the range: its only other holder is this
        // production's value, which the reduction drops, so its room goes to the next node.
        delete range;
      }
    } else if (inLine && r.is(i, "statements_sequence"_sym)) {
      perform->SetStatements(CSequence::Unshared(perform->GetStatements()));
      perform->GetStatements()->AddNext(node);
    } else if (r.is(i, "in_thread_phrase"_sym)) {
      perform->InThread = 1;
    } else if (r.is(i, "handle_phrase"_sym)) {
      perform->SetHandle(node);
    } else if (r.is(i, "varying_phrase"_sym)) {
      perform->SetVarying(new CSequence(node));
    } else if (r.is(i, "perform_times"_sym)) {
      perform->SetTimes(node);
    } else if (r.is(i, "with_test_phrase"_sym)) {
      if (CcobInt* test = ToCcobInt(node)) perform->Test = test->Value;
    } else if (r.is(i, "until_phrase"_sym)) {
      if (IsEmptyNode(node))
        perform->EmptyUntil = 1;
      else
        perform->SetUntil(node);
    } else if (r.is(i, "after_phrase"_sym)) {
      if (CSequence* varying = ToCSequence(perform->GetVarying())) varying->AddNext(node);
    } else if (!DoDebug()) {
      _CL_ASSERT("Statements/perform_stmt", inLine ? 53 : 99, "false");
    }
  }
  r.Set(perform);
}

// AND or OR of two WHEN objects: a list of objects (from A NOT B) cannot be combined, and the
// other operand stands alone.
void CombineObjects(AcuParser& p, CcobBinaryOp::OpCode op) {
  Rule r(p);
  CNode* left = r.node(1);
  CNode* right = r.node(3);
  if (left == nullptr || right == nullptr) {
    r.Set(nullptr);
    return;
  }
  const bool leftList = left->IsKindOf(MSequence());
  const bool rightList = right->IsKindOf(MSequence());
  if (!leftList && !rightList) {
    r.Set(new CcobBinaryOp(left, right, op, ""));
    return;
  }
  ErrorTable->Error(leftList ? left : right, kMismatchedObjects);
  r.Set(leftList && rightList ? nullptr : (leftList ? right : left));
}

}  // namespace

// 683-686: ADD TABLE identifier TO rounded_identifier, then its index phrases.
void AddTableStatement(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobAddTable(r.node(3), r.node(5)));
}
void AddTableFromIndex(AcuParser& p) {
  Rule r(p);
  if (CcobAddTable* add = AddTable(r)) add->SetFromIndex(r.lastNode());
}
void AddTableToIndex(AcuParser& p) {
  Rule r(p);
  if (CcobAddTable* add = AddTable(r)) add->SetToIndex(r.lastNode());
}
void AddTableDestinationIndex(AcuParser& p) {
  Rule r(p);
  if (CcobAddTable* add = AddTable(r)) add->SetDestIndex(r.lastNode());
}

// 696-705: the CALL node made at CALL, then its mode, program, handle, arguments and results.
void CallStatement(AcuParser& p) { Rule(p).Set(new CcobCall(nullptr, new CSequence(), nullptr, nullptr, nullptr)); }
void CallInThread(AcuParser& p) { SetCallMode(p, kCallThread); }
void CallIntrinsic(AcuParser& p) {
  Rule r(p);
  if (CcobCall* call = Call(r)) call->Intrinsic = 1;
}
void CallRun(AcuParser& p) { SetCallMode(p, kCallRun); }
void CallProgram(AcuParser& p) { SetCallMode(p, kCallProgram); }
void CalledProgram(AcuParser& p) {
  Rule r(p);
  if (CcobCall* call = Call(r)) call->SetProgram(r.lastNode());
}
void CallHandle(AcuParser& p) {
  Rule r(p);
  if (CcobCall* call = Call(r)) call->SetHandle(r.lastNode());
}
void CallReturning(AcuParser& p) {
  Rule r(p);
  if (CcobCall* call = Call(r)) call->SetReturning(new CSequence(r.lastNode()));
}
void CallGiving(AcuParser& p) {
  Rule r(p);
  if (CcobCall* call = Call(r)) call->SetGiving(r.lastNode());
}

// 706-718: the arguments.
void OmittedByContent(AcuParser& p) { OmittedArgument(p, kByContent); }
void ByContentArgument(AcuParser& p) { Argument(p, kByContent); }
void OmittedByReference(AcuParser& p) { OmittedArgument(p, kByReference); }
void OmittedByValue(AcuParser& p) { OmittedArgument(p, kByValue); }
void ByValueArgument(AcuParser& p) { Argument(p, kByValue); }
// 708: call_content, call_value span from their first word (BY or CONTENT/VALUE).
void ArgumentSpan(AcuParser& p) {
  Rule r(p);
  Span(r, ToCcobUsingVar(r.resultNode()), 1, r.length());
}
// 709: the argument of call_reference, wherever its item stands.
void ReferenceArgument(AcuParser& p) {
  Rule r(p);
  r.SetValueOf(r.is(1, "call_reference_item"_sym) ? r[1] : r.last());
}
// 711: two backslashes name no argument.
void EmptyBackslashArgument(AcuParser& p) {
  p.ReportPhraseError(0, "\\\\", Rule(p).length());
  Rule(p).Set(nullptr);
}
void AddressArgument(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobUsingVar(new CcobAddressOf(r.lastNode()), kByReference));
}
void BackslashArgument(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobUsingVar(r.lastNode(1), kByValue));
}
// 715
void ArgumentItemSpan(AcuParser& p) {
  Rule r(p);
  Span(r, r.resultNode(), 1, r.length());
}
// 716: the arguments in order; a size phrase sizes the argument before it (one before every
// argument sizes nothing).
void CallArgumentList(AcuParser& p) {
  Rule r(p);
  auto* arguments = new CSequence();
  for (int i = 1; i <= r.length(); ++i) {
    CNode* node = r.node(i);
    if (r.is(i, "size_phrase"_sym)) {
      NodeRef* last = arguments->Last();
      CcobUsingVar* argument = last != nullptr ? ToCcobUsingVar(last->GetNode()) : nullptr;
      if (argument == nullptr) continue;
      if (argument->GetMemorySizes() == nullptr)
        argument->SetMemorySizes(new CSequence(node));
      else
        argument->GetMemorySizes()->AddNext(node);
    } else if (!IsEmptyNode(node)) {
      arguments->AddNext(node);
    }
  }
  r.Set(arguments);
}

// 719-721
void CancelAll(AcuParser& p) { Rule(p).Set(new CcobACUCancel(nullptr, true, false)); }
void CancelSort(AcuParser& p) { Rule(p).Set(new CcobACUCancel(nullptr, false, true)); }
void CancelPrograms(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobACUCancel(ToCSequence(r.lastNode()), false, false));
}

// 722-725: CHAIN keeps its arguments on its own node, each by reference.
void ChainStatement(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobACUChain(r.lastNode()));
}
void ChainUsing(AcuParser& p) {
  Rule r(p);
  if (CcobACUChain* chain = ToCcobACUChain(r.resultNode())) chain->SetUsing(new CSequence());
}
void ChainArgument(AcuParser& p) {
  Rule r(p);
  CcobACUChain* chain = ToCcobACUChain(r.resultNode());
  if (chain != nullptr && chain->GetUsing() != nullptr) chain->GetUsing()->AddNext(new CcobUsingVar(r.lastNode(), kByReference));
}
void ChainStatementEnd(AcuParser& p) { EndedBy(p, "END_CHAIN"_sym); }

// 804-806: the AND and OR of subjects, the class condition of a subject.
void SubjectsAnd(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobBinaryOp(r.node(1), r.node(3), kAnd, ""));
}
void SubjectsOr(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobBinaryOp(r.node(1), r.node(3), kOr, ""));
}
void SubjectClassCondition(AcuParser& p) {
  Rule r(p);
  if (r.lastIs("RP"_sym)) return;
  ClassTest(r, r.resultNode());
}

// 808: one case list from the flat run of WHEN, ALSO, OTHER and objects. The objects before any
// OTHER make the first case; each OTHER opens a case of its own. The first case is made with its
// first object, so that a run that begins with OTHER holds no case without objects and
// statements that 811 would file as a second WHEN OTHER.
void EvaluateCaseList(AcuParser& p) {
  Rule r(p);
  auto* cases = new CSequence();
  for (int i = 1; i <= r.length(); ++i) {
    if (r.is(i, "WHEN"_sym) || r.is(i, "ALSO"_sym)) continue;
    if (r.is(i, "OTHER"_sym)) {
      if (i != r.length()) ErrorTable->Error(r.at(1), kMisplacedPhrase, r.text(1), "EVALUATE");
      auto* other = new CcobCase(new CSequence(), new CSequence());
      Span(r, other, i - 1, i);
      cases->AddNext(other);
    } else if (r.is(i, "when_phrase"_sym)) {
      CNode* object = r.node(i);
      Span(r, object, i - 1, i);
      if (cases->Last() == nullptr) cases->AddNext(new CcobCase(new CSequence(), new CSequence()));
      if (CcobCase* last = ToCcobCase(cases->Last()->GetNode())) last->GetWhen()->AddNext(object);
      if (object != nullptr && object->IsKindOf(McobWhen())) ToCcobWhen(object)->AfterWhen = r.is(i - 1, "WHEN"_sym) ? 1 : 0;
    } else if (!DoDebug()) {
      _CL_ASSERT("Statements/eval_case", 33, "false");
    }
  }
  r.Set(cases);
}
// 809
void EvaluateCaseStatements(AcuParser& p) {
  Rule r(p);
  r.SetValueOf(r[1]);
  if (!r.lastIs("statements_sequence"_sym)) return;
  CSequence* cases = ToCSequence(r.resultNode());
  if (cases == nullptr || cases->Last() == nullptr) return;
  if (CcobCase* last = ToCcobCase(cases->Last()->GetNode())) last->GetStatement()->AddNext(r.lastNode());
}
// 810
void EvaluateStatement(AcuParser& p) { Rule(p).Set(new CcobEvaluate(new CSequence(), new CSequence(), new CSequence())); }
// 811: a case without objects is the WHEN OTHER case, whose statements go to the WHEN OTHER
// list; every other case to the WHEN list.
void EvaluateCases(AcuParser& p) {
  Rule r(p);
  CcobEvaluate* evaluate = ToCcobEvaluate(r.resultNode());
  CSequence* cases = ToCSequence(r.lastNode());
  if (evaluate == nullptr || cases == nullptr) return;
  for (NodeRef* link = cases->First(); link != nullptr; link = link->Next()) {
    CcobCase* c = ToCcobCase(link->GetNode());
    if (c == nullptr) continue;
    if (c->GetWhen()->IsEmpty()) {
      if (CSequence* other = ToCSequence(evaluate->GetWhenOther())) {
        other->AddNext(c->GetStatement());
        other->Start = c->Start;
      }
      // Its statements moved to the WHEN OTHER list: the case and its empty object list are
      // held by nothing but the list of cases, which goes too.
      delete c->GetWhen();
      delete c;
      link->SetNode(nullptr);
    } else {
      evaluate->GetWhen()->AddNext(c);
    }
  }
  // The cases are filed in the EVALUATE: only this action reads their list.
  delete cases;
}

// 822-829
void ExitParagraph(AcuParser& p) { Rule(p).Set(new CcobExitParSect(CcobExitParSect::Paragraph)); }
void ExitSection(AcuParser& p) { Rule(p).Set(new CcobExitParSect(CcobExitParSect::Section)); }
void ExitPerform(AcuParser& p) { Rule(p).Set(new CcobExitPerform(false)); }
void ExitPerformCycle(AcuParser& p) {
  Rule r(p);
  if (CcobExitPerform* exit = ToCcobExitPerform(r.resultNode())) exit->Cycle = 1;
}
void ExitProgramReturning(AcuParser& p) {
  Rule r(p);
  auto* goback = new CcobGoBack();
  goback->SetReturning(new CSequence(r.lastNode()));
  r.Set(goback);
}
void ExitStatement(AcuParser& p) {
  Rule r(p);
  if (r.length() == 1) r.Set(new CcobExit());
}
void GobackStatement(AcuParser& p) {
  Rule r(p);
  auto* goback = new CcobGoBack();
  if (r.length() != 1) goback->SetReturning(new CSequence(r.lastNode()));
  r.Set(goback);
}
void HandlePhrase(AcuParser& p) {
  Rule r(p);
  r.SetValueOf(r.last());
  CoordinateMode = 1;
}

// 831, 832: the branches by their symbols; an empty branch leaves the IF's own empty list. END-IF
// marks the end.
void IfBranches(AcuParser& p) {
  Rule r(p);
  r.SetValueOf(r[1]);
  CcobIf* statement = ToCcobIf(r.resultNode());
  if (statement == nullptr) return;
  for (int i = 2; i <= r.length(); ++i) {
    const bool then = r.is(i, "then_phrase"_sym) || r.is(i, "then_next_sent"_sym);
    const bool otherwise = r.is(i, "else_phrase"_sym) || r.is(i, "else_next_sent"_sym);
    // Only the branches hold nodes; END-IF holds its word.
    if ((!then && !otherwise) || IsEmptyNode(r.node(i))) continue;
    if (then)
      statement->SetThen(ToCSequence(r.node(i)));
    else
      statement->SetElse(ToCSequence(r.node(i)));
  }
  if (r.lastIs("END_IF"_sym)) statement->ExplicitEnd = 1;
}
// 835
void InitializeReplacingAll(AcuParser& p) { p.ReportPhraseError(0, "ALL", Rule(p).length()); }

// 843-861
void InspectStatement(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobInspect(r.lastNode(), new CSequence(), new CSequence()));
}
void InspectTallying(AcuParser& p) {
  Rule r(p);
  if (CcobInspect* inspect = ToCcobInspect(r.resultNode())) inspect->SetTallying(ToCSequence(r.lastNode()));
}
void InspectConvertingStatement(AcuParser& p) {
  Rule r(p);
  r.SetValueOf(r.last());
  if (CcobInspectConvert* convert = ToCcobInspectConvert(r.resultNode())) convert->SetWhat(r.node(2));
}
void ConvertingDelimiter(AcuParser& p) {
  Rule r(p);
  CcobInspectConvert* convert = ToCcobInspectConvert(r.resultNode());
  CcobPattern* delimiter = ToCcobPattern(r.lastNode());
  if (convert == nullptr || delimiter == nullptr) return;
  if (delimiter->GetBefore() != nullptr) convert->SetBefore(delimiter->GetBefore());
  if (delimiter->GetAfter() != nullptr) convert->SetAfter(delimiter->GetAfter());
}
// 849: a phrase onto the list; the pairs of one lit_by_lit_phrase arrive as a list of their own.
void InspectPhrase(AcuParser& p) {
  Rule r(p);
  CSequence* list = ToCSequence(r.resultNode());
  CNode* phrase = r.lastNode();
  if (list == nullptr) return;
  if (phrase != nullptr && phrase->IsKindOf(MSequence())) {
    for (NodeRef* link = ToCSequence(phrase)->First(); link != nullptr; link = link->Next()) list->AddNext(link->GetNode());
  } else {
    list->AddNext(phrase);
  }
}
void Delimiter(AcuParser& p) {
  Rule r(p);
  auto* delimiter = new CcobPattern(0);
  if (r.is(1, "BEFORE"_sym))
    delimiter->SetBefore(r.lastNode());
  else
    delimiter->SetAfter(r.lastNode());
  r.Set(delimiter);
}
void CharactersBy(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobIReplacing(CcobPattern::Characters, nullptr, r.lastNode(), nullptr, nullptr));
}
// 852: the delimiter belongs to the phrase's pattern, or to its latest pair.
void PhraseDelimiter(AcuParser& p) {
  Rule r(p);
  CNode* phrase = r.resultNode();
  if (phrase != nullptr && phrase->IsKindOf(MSequence())) {
    NodeRef* last = ToCSequence(phrase)->Last();
    phrase = last != nullptr ? last->GetNode() : nullptr;
  }
  TakeDelimiters(ToCcobPattern(phrase), r.lastNode());
}
void ReplacingTrailing(AcuParser& p) { Rule(p)[1].value = kTrailing; }
// 857: each pair "operand BY replacement" of the phrase, with the position of its first word. A
// phrase with several pairs holds them in a list, so that each reaches the INSPECT.
void LiteralByLiteral(AcuParser& p) {
  Rule r(p);
  auto* pair = new CcobIReplacing(static_cast<std::int32_t>(r[1].value), r.lastNode(2), r.lastNode(), nullptr, nullptr);
  Span(r, pair, r.length() - 2, r.length());
  if (r.length() == 4) {
    r.Set(pair);
    return;
  }
  CNode* earlier = r.resultNode();
  if (earlier != nullptr && earlier->IsKindOf(MSequence())) {
    ToCSequence(earlier)->AddNext(pair);
    return;
  }
  auto* pairs = new CSequence(earlier);
  pairs->AddNext(pair);
  r.Set(pairs);
}
void TallyingCounter(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobITallying(r.lastNode(), new CSequence()));
}
void TallyingPattern(AcuParser& p) {
  Rule r(p);
  if (CcobITallying* tallying = ToCcobITallying(r.resultNode())) tallying->GetPatterns()->AddNext(r.lastNode());
}
void TallyingCharacters(AcuParser& p) { Rule(p).Set(new CcobPattern(CcobPattern::Characters)); }
void TallyingOperand(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobPattern(static_cast<std::int32_t>(r[1].value), r.lastNode()));
}

// 870: MOVE, the sending item, TO and the receiving items, each of them a value; the phrases
// after them (872-874, 1119) find the node in $$.
void MoveStatement(AcuParser& p) {
  Rule r(p);
  auto* move = new CcobACUMoveTo(r.node(2), new CSequence());
  const int length = r.length();
  for (int k = 4; k <= length; ++k) move->GetTo()->AddNext(r.node(k));
  r.Set(move);
}
// 872: WITH CONVERSION converts into one receiver only.
void MoveWith(AcuParser& p) {
  Rule r(p);
  CcobACUMoveTo* move = ToCcobACUMoveTo(r.resultNode());
  if (move != nullptr && move->GetTo()->GetCount() > 1) ErrorTable->Error(r.at(3), kMisplacedPhrase, r.text(3), "MOVE");
}
void MoveConversion(AcuParser& p) {
  Rule r(p);
  if (CcobACUMoveTo* move = ToCcobACUMoveTo(r.resultNode())) move->Conversion = 1;
}
// 1119: the exception phrases of MOVE WITH CONVERSION, in the MOVE's own production. The
// statement keeps the span up to CONVERSION, as a conditional statement keeps that of its base
// (mode 1 carries it into the value), and END-MOVE stretches it again.
void MoveExceptionHandlers(AcuParser& p) {
  Rule r(p);
  CNode* move = r.resultNode();
  Span(r, move, 1, r.length() - 1);
  CoordinateMode = 1;
  ExceptionHandlersInfo.SetCurrentHandler(ToCcobArithmetic(r.lastNode()));
  ExceptionHandlersInfo.TryToPlaceHandler(move);
}
// 874: END-MOVE ends the statement explicitly, and the statement spans it: the mode that 1119
// left for the base's span is cleared, so that the production's span, up to END-MOVE, is the
// node's.
void MoveStatementEnd(AcuParser& p) {
  Rule r(p);
  if (CcobNode* statement = ToCcobNode(r.resultNode())) statement->ExplicitEnd = 1;
  CoordinateMode = 0;
}

// 898-900
void PerformStatementEnd(AcuParser& p) { EndedBy(p, "END_PERFORM"_sym); }
void InLinePerform(AcuParser& p) { AssemblePerform(p, true); }
void OutOfLinePerform(AcuParser& p) { AssemblePerform(p, false); }

// 1038, 1042
void SetToSize(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobSetToSize(r.node(2), r.lastNode()));
}
void SetFilePrefix(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobFPrefixSet(r.lastNode()));
}

// 1077-1082
void StopStatement(AcuParser& p) { Rule(p).Set(new CcobACUStop()); }
void StopRunReturning(AcuParser& p) {
  Rule r(p);
  if (CcobACUStop* stop = Stop(r)) stop->StopKind = kStopRunReturning;
}
void StopRunGiving(AcuParser& p) {
  Rule r(p);
  if (CcobACUStop* stop = Stop(r)) stop->StopKind = kStopRunGiving;
}
void StopValue(AcuParser& p) {
  Rule r(p);
  if (CcobACUStop* stop = Stop(r)) stop->SetValue(r.lastNode());
}
void StopThread(AcuParser& p) {
  Rule r(p);
  if (CcobACUStop* stop = Stop(r)) stop->StopKind = kStopThread;
}
void StopLiteral(AcuParser& p) {
  Rule r(p);
  if (CcobACUStop* stop = Stop(r)) {
    stop->StopKind = kStopLiteral;
    stop->SetValue(r.lastNode());
  }
}

// 1086-1090
void SubtractTableStatement(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobSubtractTable(r.lastNode()));
}
void SubtractTableFrom(AcuParser& p) {
  Rule r(p);
  if (CcobSubtractTable* subtract = SubtractTable(r)) subtract->SetFrom(r.lastNode());
}
void SubtractTableFromIndex(AcuParser& p) {
  Rule r(p);
  if (CcobSubtractTable* subtract = SubtractTable(r)) subtract->SetFromIndex(r.lastNode());
}
void SubtractTableToIndex(AcuParser& p) {
  Rule r(p);
  if (CcobSubtractTable* subtract = SubtractTable(r)) subtract->SetToIndex(r.lastNode());
}
void SubtractTableDestinationIndex(AcuParser& p) {
  Rule r(p);
  if (CcobSubtractTable* subtract = SubtractTable(r)) subtract->SetDestIndex(r.lastNode());
}

// 1101-1109: the WHEN objects.
void WhenObject(AcuParser& p) {
  Rule r(p);
  CNode* object = r.lastNode();
  if (object == nullptr)
    r.Set(nullptr);
  else if (object->IsKindOf(MSequence()))
    r.SetValueOf(r.last());
  else
    r.Set(new CcobWhen(nullptr, nullptr, object, false, kValue));
}
void WhenObjectsAnd(AcuParser& p) { CombineObjects(p, kAnd); }
void WhenObjectsOr(AcuParser& p) { CombineObjects(p, kOr); }
// 1105: NOT before one object negates it; before a list of objects, the first of them, which
// then starts at the word NOT.
void WhenObjectNot(AcuParser& p) {
  Rule r(p);
  CNode* object = r.node(2);
  if (object == nullptr) {
    r.SetValueOf(r[2]);
    return;
  }
  if (!object->IsKindOf(MSequence())) {
    r.Set(new CcobUnaryOp(object, kNot, nullptr));
    return;
  }
  CSequence* objects = ToCSequence(object);
  NodeRef* first = objects->First();
  if (first == nullptr) {
    ErrorTable->Error(object, kMismatchedObjects);
    r.Set(nullptr);
    return;
  }
  r.SetValueOf(r[2]);
  CNode* e = first->GetNode();
  if (e == nullptr) return;
  const core::FileCoordinate end = e->End;
  if (e->IsKindOf(McobWhen())) {
    ToCcobWhen(e)->Negated = 1;
  } else {
    auto* negated = new CcobUnaryOp(e, kNot, nullptr);
    first->SetNode(negated);
    e = negated;
  }
  Span(r, e, r.length() - 1, r.length() - 1);
  SetNodeEndConnection(e, end);
}
void WhenClassCondition(AcuParser& p) {
  Rule r(p);
  ClassTest(r, r.lastNode());
}
// 1109: A NOT B is two objects, A and NOT B.
void WhenNotObject(AcuParser& p) {
  Rule r(p);
  auto* plain = new CcobWhen(r.node(1), nullptr, nullptr, false, kValue);
  CopyConnection(plain, r.node(1));
  auto* negated = new CcobWhen(r.lastNode(), nullptr, nullptr, true, kValue);
  Span(r, negated, r.length() - 1, r.length());
  auto* objects = new CSequence(plain);
  objects->AddNext(negated);
  r.Set(objects);
}

}  // namespace acu

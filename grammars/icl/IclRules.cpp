// The ICL dialect rules of the data and environment divisions, the class words and the IF
// statement. The actions that do what a shared or Siemens action does map to that function
// (IclActions.grammar).
#include "Dialect85/RuleAccess.h"
#include "corelib/Config.h"
#include "dialectcore/Connections.h"
#include "dialectcore/DeclarationState.h"
#include "dialectcore/ExceptionHandlers.h"
#include "dialectcore/NameResolution.h"
#include "dialectcore/RunState.h"
#include "frame/nodes/NodeCasts.h"
#include "frame/parser/CCobolParser.h"
#include "nodemodel/UsagesProcessor.h"

namespace icl {

using d85::Rule;
using d85::operator""_sym;

namespace {

constexpr int kInputClass = 17;
constexpr int kAnalysisCreator = 2;  // nodes the analysis makes itself

CcobProgram* TheProgram() {
  return Program != nullptr && Program->IsKindOf(McobProgram()) ? static_cast<CcobProgram*>(Program) : nullptr;
}

// An accepted phrase the tree does not keep: reported at $1, the result null.
void AcceptedPhrase(CCobolParser& p, const char* phrase) {
  Rule(p).Set(nullptr);
  p.ReportPhraseError(0, phrase, 1);
}

}  // namespace

// 496, 497
void MessageSectionStart(CCobolParser& p) {
  Rule(p).Set(new CcobMessageSection());
  InitDeclStack();
}

void MessageSectionEnd(CCobolParser& p) {
  if (CcobMessageSection* s = ToCcobMessageSection(Rule(p).resultNode())) s->SetDataDescription(DeclStack->Result());
}

// 498
void VaryingClause(CCobolParser& p) { AcceptedPhrase(p, "VARYING"); }

// 499: the alphabet's implementor name, compared in upper case.
void AlphabetName(CCobolParser& p) {
  if (Rule(p).lastText().Upper().str() == "EBCDIC") cfg.EbcdicAlphabet = true;
}

// 500
void AlphabetClause(CCobolParser& p) { AcceptedPhrase(p, "ALPHABET"); }

// 502
void QuoteIsApostrophe(CCobolParser& p) {
  Rule(p).Set(nullptr);
  if (CcobProgram* program = TheProgram()) program->QuoteIsApostrophe = 1;
}

// 503-506: SIGN CONTROL IS LEADING | TRAILING [SEPARATE CHARACTER]
void SignLeading(CCobolParser&) {
  if (CcobProgram* program = TheProgram()) program->SignTrailing = 0;
}

void SignTrailing(CCobolParser&) {
  if (CcobProgram* program = TheProgram()) program->SignTrailing = 1;
}

void SignSeparate(CCobolParser&) {
  if (CcobProgram* program = TheProgram()) program->SignSeparate = 1;
}

void SignControl(CCobolParser& p) {
  Rule(p).Set(nullptr);
  CUsagesProcessor::SetProgramSignInfo(Program);
}

// 508, 509
void ProcessingMode(CCobolParser& p) { AcceptedPhrase(p, "PROCESSING"); }
void RecordTerminator(CCobolParser& p) { AcceptedPhrase(p, "TERMINATOR"); }

// 521: the class word INPUT
void ClassInput(CCobolParser& p) { Rule(p).Set(new CcobInt(kInputClass)); }

// 539: ELSE [NEXT SENTENCE]. A bare ELSE stands for a NEXT SENTENCE that the analysis makes at
// the end of the word ELSE.
void ElseNextSentence(CCobolParser& p) {
  Rule r(p);
  if (r.lastIs("next_sentence"_sym)) {
    r.SetValueOf(r.last());
    return;
  }
  if (curSentence == nullptr) curSentence = new CcobSentence();
  SetCreator(kAnalysisCreator);
  CNode* next = new CcobNextSentence(new NodeRef(curSentence));
  SetAttribute7(next);
  SetImplicitConnection(next, r.span(1, 1).second);
  UnsetCreator();
  r.Set(new CSequence(next));
}

namespace {

// The IF node is built throughout as the class its head chose; CidmsIf derives from CcobIf.
CcobIf* IfNode(Rule& r) {
  CNode* n = r.resultNode();
  if (n != nullptr && n->IsKindOf(MidmsIf())) return ToCidmsIf(n);
  return ToCcobIf(n);
}

// $1 is the IF head; a THEN branch at $2, then the ELSE branch of the production's kind.
void IfBranches(CCobolParser& p, const d85::SymbolName& elseSymbol) {
  Rule r(p);
  r.SetValueOf(r[1]);
  CcobIf* node = IfNode(r);
  if (node == nullptr) return;
  int k = 2;
  if (r.length() >= 2 && (r.is(2, "then_phrase"_sym) || r.is(2, "then_next_sent"_sym))) {
    node->SetThen(ToCSequence(r.node(2)));
    k = 3;
  }
  if (k <= r.length() && r.is(k, elseSymbol)) node->SetElse(ToCSequence(r.node(k)));
}

}  // namespace

// 531, 532: accepted USE statements, reported at USE.
void UseToFinalize(CCobolParser& p) {
  Rule(p).Set(new CcobUse());
  p.ReportPhraseError(0, "USE TO FINALIZE", 1);
}

void UseToInitialize(CCobolParser& p) {
  Rule(p).Set(new CcobUse());
  p.ReportPhraseError(0, "USE TO INITIALIZE", 1);
}

// 563: SET target FOR attributes TO value
void SetAttributes(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobSetAttr(r.node(2), r.node(4), r.node(6)));
}

// 534, 535: accepted statements that leave an empty list.
void AbortStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CSequence());
  p.ReportPhraseError(0, "ABORT", 1);
}

void BroadcastStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CSequence());
  p.ReportPhraseError(0, "BROADCAST", 1);
}

// 536: a CALL argument; VALUE (also BY VALUE) passes by value, RESPONSE is reported at the
// argument.
void CallArgument(CCobolParser& p) {
  Rule r(p);
  constexpr CcobUsingVar::UsingType kByValue = 2;
  const bool byValue = r.lastIs("VALUE"_sym);
  const bool response = r.lastIs("RESPONSE"_sym);
  r.Set(new CcobUsingVar(r.node(1), byValue ? kByValue : 0));
  if (response) p.ReportPhraseError(0, "RESPONSE", 1);
}

// 537: the language word after CALL, the last symbol read.
void CallLanguage(CCobolParser& p) { p.ReportPhraseError(0, "LANGUAGE NAME", Rule(p).length()); }

// 538: CALL ... ON OVERFLOW. The call keeps the two phrases in its own references; the pair's
// registration goes with them, so that no later statement takes it.
void CallOverflow(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r[1]);
  CcobCall* call = ToCcobCall(r.resultNode());
  if (call == nullptr) return;
  if (call->OverflowHandler == nullptr) call->OverflowHandler = new NodeRef();
  if (call->NotOverflowHandler == nullptr) call->NotOverflowHandler = new NodeRef();
  SetHandlers(r.lastNode(), *call->OverflowHandler, *call->NotOverflowHandler);
  call->HasHandlers = 1;
}

// 546
void ReceiveStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobReceiveICL(r.lastNode()));
}

// 547-552: RESTORE and SAVE [what LABEL [IS] label]
void RestoreStatement(CCobolParser& p) { Rule(p).Set(new CcobRestore()); }
void RestoreWhat(CCobolParser& p) {
  Rule r(p);
  if (CcobRestore* s = ToCcobRestore(r.resultNode())) s->SetWhat(r.lastNode());
}
void RestoreLabel(CCobolParser& p) {
  Rule r(p);
  if (CcobRestore* s = ToCcobRestore(r.resultNode())) s->SetLabel(r.lastNode());
}
void SaveStatement(CCobolParser& p) { Rule(p).Set(new CcobSave()); }
void SaveWhat(CCobolParser& p) {
  Rule r(p);
  if (CcobSave* s = ToCcobSave(r.resultNode())) s->SetWhat(r.lastNode());
}
void SaveLabel(CCobolParser& p) {
  Rule r(p);
  if (CcobSave* s = ToCcobSave(r.resultNode())) s->SetLabel(r.lastNode());
}

// 553-562: SEND. The data name is built here (553-555 and the subscript actions) and resolved at
// TO (556), where the statement node takes its place.
namespace {
constexpr CcobIdentifierInfo::IdentifierType kDataName = 3;

CcobSendICL* Send(Rule& r) { return ToCcobSendICL(r.resultNode()); }
}  // namespace

void SendName(CCobolParser& p) {
  Rule r(p);
  auto* info = new CcobIdentifierInfo(kDataName);
  info->Names.AddText(r.textView(r.length()));
  r.Set(info);
}

void SendQualifier(CCobolParser& p) {
  Rule r(p);
  if (CcobIdentifierInfo* info = ToCcobIdentifierInfo(r.resultNode())) info->Names.AddText(r.textView(r.length()));
}

void SendSubscripts(CCobolParser& p) {
  Rule r(p);
  if (CcobIdentifierInfo* info = ToCcobIdentifierInfo(r.resultNode())) info->SetIndex(new CSequence(r.lastNode()));
}

// 556, at TO: the data name ends before the NEW FORMAT phrase.
void SendTo(CCobolParser& p) {
  Rule r(p);
  auto isFormatPart = [&r](int k) {
    return r.is(k, "id_lit"_sym) || r.is(k, "FORMAT"_sym) || r.is(k, "NEW"_sym) || r.is(k, "IN"_sym);
  };
  int k = r.length() - 1;
  while (k > 2 && isFormatPart(k)) --k;
  CcobIdentifierInfo* info = ToCcobIdentifierInfo(r.resultNode());
  auto [start, end] = r.span(2, k);
  SetNodeConnection(info, start, end);
  // The resolved name is made here, not by a production of its own, so it takes the span too.
  auto* send = new CcobSendICL(SetNodeConnection(GetDeclare(info), start, end));
  r.Set(send);
  const int before = r.length() - 1;
  if (r.is(before, "id_lit"_sym)) {
    send->SetNewFormat(r.node(before));
    send->NewFormatWritten = 1;
  } else if (r.is(before, "FORMAT"_sym) || r.is(before, "NEW"_sym)) {
    send->NewFormatWritten = 1;
  }
}

void SendToSource(CCobolParser& p) {
  Rule r(p);
  if (CcobSendICL* s = Send(r)) s->ToSource = 1;
}
void SendToName(CCobolParser& p) {
  Rule r(p);
  if (CcobSendICL* s = Send(r)) s->SetTo(r.lastNode());
}
void SendReplyTaskName(CCobolParser& p) {
  Rule r(p);
  if (CcobSendICL* s = Send(r)) s->SetReplyTaskName(r.lastNode());
}
void SendEndingTransaction(CCobolParser& p) {
  Rule r(p);
  if (CcobSendICL* s = Send(r)) s->EndingTransaction = 1;
}
void SendStoringForRecall(CCobolParser& p) {
  Rule r(p);
  if (CcobSendICL* s = Send(r)) s->StoringForRecall = 1;
}
void SendIntermediate(CCobolParser& p) {
  Rule r(p);
  auto* send = new CcobSendICL(r.lastNode());
  send->Intermediate = 1;
  r.Set(send);
}

// 568-572: TRANSLATE items [TO EBCDIC | ISO | name]
void TranslateStatement(CCobolParser& p) { Rule(p).Set(new CcobTranslate(new CSequence())); }
void TranslateItem(CCobolParser& p) {
  Rule r(p);
  CcobTranslate* t = ToCcobTranslate(r.resultNode());
  if (t != nullptr && t->GetWhat() != nullptr) t->GetWhat()->AddNext(r.lastNode());
}
void TranslateToIso(CCobolParser& p) {
  if (CcobTranslate* t = ToCcobTranslate(Rule(p).resultNode())) t->ToIso = 1;
}
void TranslateToEbcdic(CCobolParser& p) {
  if (CcobTranslate* t = ToCcobTranslate(Rule(p).resultNode())) t->ToEbcdic = 1;
}
void TranslateTo(CCobolParser& p) {
  Rule r(p);
  if (CcobTranslate* t = ToCcobTranslate(r.resultNode())) t->SetTo(r.lastNode());
}

// 601, 602
void IfWithStatements(CCobolParser& p) { IfBranches(p, "else_phrase"_sym); }
void IfWithNextSentence(CCobolParser& p) { IfBranches(p, "else_next_sent"_sym); }

}  // namespace icl

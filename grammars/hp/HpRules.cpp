// The HP dialect rules: binary, hexadecimal and octal literals, ALL subscripts and the statement
// forms HP closes with END-IF and END-ACCEPT.
#include "Dialect85/Literals.h"
#include "Dialect85/RuleAccess.h"
#include "Dialect85/StatementsAD.h"
#include "dialectcore/Connections.h"
#include "dialectcore/Constants.h"
#include "dialectcore/ExceptionHandlers.h"
#include "dialectcore/RunState.h"
#include "dialectcore/SiemensRules.h"
#include "frame/nodes/NodeCasts.h"

namespace hp {
namespace {

using d85::Rule;
using d85::operator""_sym;

constexpr CcobConst::ConstType kAlphanumeric = 0;
// The sources of ACCEPT: the system values, none (the constructor's), and SYSIN.
constexpr CcobUsingVar::UsingType kByReference = 0, kByContent = 1;
constexpr int kDate = 0, kDay = 1, kDayOfWeek = 2, kTime = 3, kNoSource = 4, kSysin = 5;

// LABEL PROCEDURE: where the label is, and the open modes.
constexpr int kBeginning = 2, kBeginningFile = 3;
constexpr int kInput = 0, kOutput = 1, kInputOutput = 2, kExtend = 3;

void SetOpenMode(CCobolParser& p, int mode) {
  if (CProcedureOn* procedure = ToCProcedureOn(Rule(p).resultNode())) procedure->OpenMode = mode;
}

void SetAcceptSource(CCobolParser& p, int source) {
  if (CcobAcceptHP* accept = ToCcobAcceptHP(Rule(p).resultNode())) accept->Source = source;
}

}  // namespace

// 502: %17 becomes the constant "15". The text keeps its form as written when the digits after
// the percent sign do not make an int (too many of them).
void OctalLiteral(CCobolParser& p) {
  Rule r(p);
  auto* c = new CcobConst(r.lastText(), kAlphanumeric);
  c->Type = d85::kOctalLiteralType;
  CorrectConst(c);
  String digits = c->Text;
  if (!digits.empty() && digits[0] == '%') digits = digits.Substr(1, digits.size() - 1);
  int value = 0;
  if (digits.toInt(value, 8)) c->Text = Whole(value, 0);
  r.Set(c);
}

// 522: ALL subscripts are reported once, at the data name. HP orders ReportPhraseError before
// ParseAddedCopybook among the parser's virtual operations; one CCobolParser serves every
// plug-in here, and that order has no visible effect.
void AllSubscriptsReported(CCobolParser& p) { p.ReportPhraseError(0, "ALL", 1); }

// 524: IF ... END-IF.
void IfEndIf(CCobolParser& p) {
  Rule r(p);
  if (CcobNode* statement = ToCcobNode(r.node(1))) statement->ExplicitEnd = 1;
}

// 493: the INPUT ERROR pair, registered with its own kind of handler.
void InputErrorPair(CCobolParser& p) { d85::RegisterHandlerPair(p, CExceptionHandlersInfo::CHandlerInfo::InputError); }

// 526, 527: BEGINNING, BEGINNING FILE.
void UseLabelStatement(CCobolParser& p) {
  psrResult = nullptr;
  auto* use = new CcobUseHP();
  use->LabelPosition = kBeginning;
  Rule(p).Set(use);
}
void UseLabelFile(CCobolParser& p) {
  if (CcobUseHP* use = ToCcobUseHP(Rule(p).resultNode())) use->LabelPosition = kBeginningFile;
}
// 528
void UseLabelProcedure(CCobolParser& p) {
  Rule r(p);
  if (CcobUseHP* use = ToCcobUseHP(r.resultNode())) use->SetProcedureOn(r.lastNode());
}
// 529: the procedure, and the list its files go to.
void ProcedureOnStart(CCobolParser& p) {
  Rule(p).Set(new CProcedureOn());
  psrResult = new CSequence();
}
// 530 to 533
void ProcedureOnInput(CCobolParser& p) { SetOpenMode(p, kInput); }
void ProcedureOnOutput(CCobolParser& p) { SetOpenMode(p, kOutput); }
void ProcedureOnInputOutput(CCobolParser& p) { SetOpenMode(p, kInputOutput); }
void ProcedureOnExtend(CCobolParser& p) { SetOpenMode(p, kExtend); }
// 534
void ProcedureOnFile(CCobolParser& p) {
  Rule r(p);
  if (CSequence* files = ToCSequence(psrResult)) files->AddNext(r.lastNode());
}
// 535: the files, an empty list for the open-mode forms.
void ProcedureOnEnd(CCobolParser& p) {
  if (CProcedureOn* procedure = ToCProcedureOn(Rule(p).resultNode())) procedure->SetFileName(psrResult);
}

// 536
void AcceptStatement(CCobolParser& p) {
  Rule r(p);
  auto* accept = new CcobAcceptHP(r.lastNode());
  accept->Source = kNoSource;
  r.Set(accept);
}

// 537
void AcceptFree(CCobolParser& p) {
  if (CcobAcceptHP* accept = ToCcobAcceptHP(Rule(p).resultNode())) accept->Free = 1;
}

// 538: a declared mnemonic name becomes an item with the span of the word; an undeclared one is
// kept as written.
void AcceptFromMnemonic(CCobolParser& p) {
  Rule r(p);
  NodeRef* declaration = FindDeclare(r.lastText(), nullptr);
  CcobAcceptHP* accept = ToCcobAcceptHP(r.resultNode());
  if (accept == nullptr) return;
  if (!EMPTY(declaration)) {
    auto [start, end] = r.span(r.length(), r.length());
    accept->SetFromMnemonicName(SetNodeConnection(new CcobVar(declaration, false), start, end));
  } else {
    accept->MnemonicText = r.lastText();
  }
}

// 539 to 543
void AcceptFromSysin(CCobolParser& p) { SetAcceptSource(p, kSysin); }
void AcceptFromDate(CCobolParser& p) { SetAcceptSource(p, kDate); }
void AcceptFromDay(CCobolParser& p) { SetAcceptSource(p, kDay); }
void AcceptFromDayOfWeek(CCobolParser& p) { SetAcceptSource(p, kDayOfWeek); }
void AcceptFromTime(CCobolParser& p) { SetAcceptSource(p, kTime); }

// 545: CALL INTRINSIC, the call that the shared CALL makes, marked.
void CallIntrinsic(CCobolParser& p) {
  Rule r(p);
  auto* call = new CcobCall(r.lastNode(), new CSequence(), nullptr, nullptr, nullptr);
  call->Intrinsic = 1;
  r.Set(call);
}

// 547
void CallGiving(CCobolParser& p) {
  Rule r(p);
  if (CcobCall* call = ToCcobCall(r.resultNode())) call->SetGiving(r.lastNode());
}

// 548, 549
void ArgumentByReference(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobUsingVar(r.lastNode(), kByReference));
}
void ArgumentByContent(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobUsingVar(r.lastNode(), kByContent));
}

// 550: two backslashes (an omitted argument) are reported with their text, and stand as the
// constant "0".
void OmittedArgument(CCobolParser& p) {
  p.ReportPhraseError(0, "\\\\", 1);
  Rule(p).Set(new CcobConst("0", kAlphanumeric));
}

// 563, 564, 567
void ExclusiveStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobExclusive(r.lastNode()));
}
void ExclusiveConditionally(CCobolParser& p) {
  if (CcobExclusive* statement = ToCcobExclusive(Rule(p).resultNode())) statement->Conditionally = 1;
}
void UnExclusiveStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobUnExclusive(r.lastNode()));
}

// 544
void AcceptStatementEnd(CCobolParser& p) { d85::CloseScope(p, "END_ACCEPT"_sym); }

// 566
void IfElse(CCobolParser& p) {
  Rule r(p);
  if (CcobIf* statement = ToCcobIf(r.resultNode())) statement->SetElse(ToCSequence(r.lastNode()));
}

}  // namespace hp

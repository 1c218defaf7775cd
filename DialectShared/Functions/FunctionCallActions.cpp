// Intrinsic function calls.
#include "DialectShared/Functions/FunctionCallActions.h"

#include "Dialect85/RuleAccess.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/FunctionCalls.h"
#include "dialectcore/Statements.h"
#include "frame/nodes/NodeCasts.h"

namespace functions {
namespace {

using d85::Rule;

// The message whose text is the phrase reported for a reference modification of a call.
constexpr int kFunctionRefModText = 8050;

}  // namespace

// dialect_dependent_func_name: the keyword carries its text to the call as a string node.
void KeywordFunctionName(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobStrng(r.lastText()));
}

void CallOfNamedFunction(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobFuncCall(r.lastText()));
}

void CallOfKeywordFunction(CCobolParser& p) {
  Rule r(p);
  const CcobStrng* keyword = ToCcobStrng(r.lastNode());
  r.Set(new CcobFuncCall(keyword ? keyword->Text : String()));
}

// Every intrinsic function is typed as a nine-digit unsigned integer, whatever its name.
void IntegerResultType(CCobolParser& p) {
  Rule r(p);
  if (CcobFuncCall* call = ToCcobFuncCall(r.resultNode()))
    call->ResultType = new NodeRef(new CcobPicture(0, String("9(9)")));
}

// FUNCTION name LP argument ... RP: the arguments are $4 to the value before RP.
void CallArguments(CCobolParser& p) {
  Rule r(p);
  CcobFuncCall* call = ToCcobFuncCall(r.resultNode());
  if (call == nullptr) return;
  CSequence* args = FunctionArguments(call);
  for (int k = 4; k < r.length(); ++k)
    if (!IsEmptyNode(r.node(k))) args->AddNext(r.node(k));
}

// A reference modification of the call is read but not kept: reported at FUNCTION, once per colon.
void RejectReferenceModification(CCobolParser& p) {
  const String phrase = ErrorTable ? ErrorTable->GetMessage(kFunctionRefModText) : String();
  p.ReportPhraseError(0, phrase, 1);
}

void FinishCall(CCobolParser& p) {
  Rule r(p);
  CorrectIndices(r.resultNode());
}

}  // namespace functions

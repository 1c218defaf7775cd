#pragma once
#include "frame/parser/CCobolParser.h"

// The actions of FunctionCallRules (FunctionCall.grammar): FUNCTION name [(arguments)] becomes one
// CcobFuncCall. The grammars that include the rule set run them under their own numbers, given
// here as Siemens / HP / ACU.
namespace functions {

void KeywordFunctionName(CCobolParser& p);        // 503 / 494 / 569: LENGTH or RANDOM as a name
void CallOfNamedFunction(CCobolParser& p);        // 504 / 495 / 571
void CallOfKeywordFunction(CCobolParser& p);      // 505 / 496 / 572
void IntegerResultType(CCobolParser& p);          // 506 / 497 / 573
void CallArguments(CCobolParser& p);              // 507 / 498 / 574
void RejectReferenceModification(CCobolParser& p);  // 508 / 499 / 575
void FinishCall(CCobolParser& p);                 // 509 / 500 / 576

}  // namespace functions

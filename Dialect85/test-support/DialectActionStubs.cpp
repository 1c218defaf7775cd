// Dialect actions for the test grammars of the shared rules: each builds the least that a caller of
// its production needs, so that the shared actions are tested on their own, without a dialect's
// rules in between. The dialect grammars map their real functions.
#include "Dialect85/test-support/DialectActionStubs.h"

#include "Dialect85/RuleAccess.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/NameResolution.h"
#include "frame/nodes/NodeCasts.h"

namespace dialect_stub {

using d85::Rule;

// An in-rule action after an action that built the production's result: the result stays.
void Unchanged(CCobolParser&) {}

void NoStatement(CCobolParser& p) { Rule(p).Set(nullptr); }

// 542
void GobackStatement(CCobolParser& p) { Rule(p).Set(new CcobGoBack()); }

// 511: the data name resolved as 225 resolves it; a function call is passed on as it is.
void Identifier(CCobolParser& p) {
  Rule r(p);
  if (CcobIdentifierInfo* info = ToCcobIdentifierInfo(r.lastNode())) {
    r.Set(GetDeclare(info));
  } else {
    r.Set(r.lastNode());
  }
}

// 496
void SpecialNameOfWord(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobSpecialName(r.text(1).Upper()));
}

// 492
void RecordingMode(CCobolParser& p) {
  Rule r(p);
  if (auto* fd = ToCcobFileDescriptionEntry(r.resultNode())) fd->SetMode(r.lastNode());
}

// 500
void AcceptedParagraph(CCobolParser& p) { Rule(p).Set(new CNode()); }

// 525
void AcceptStatementEnd(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r[1]);
  if (r.length() > 1) {
    if (CcobNode* node = ToCcobNode(r.resultNode())) node->ExplicitEnd = 1;
  }
}

// 530
void ByValueArgument(CCobolParser& p) {
  Rule r(p);
  if (CSequence* list = ToCSequence(r.resultNode())) list->AddNext(new CcobUsingVar(r.lastNode(), 2));
}

// 592
void IfCondition(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobIf(r.lastNode(), new CSequence(), new CSequence()));
}
// 593
void IfThen(CCobolParser& p) {
  Rule r(p);
  if (CcobIf* node = ToCcobIf(r.resultNode())) node->SetThen(ToCSequence(r.lastNode()));
}
// 594, 596
void IfElse(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r[1]);
  if (r.length() > 1) {
    if (CcobIf* node = ToCcobIf(r.resultNode())) node->SetElse(ToCSequence(r.lastNode()));
  }
}
// 595
void IfEnd(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r[1]);
  if (CcobNode* node = ToCcobNode(r.resultNode())) node->ExplicitEnd = 1;
}

}  // namespace dialect_stub

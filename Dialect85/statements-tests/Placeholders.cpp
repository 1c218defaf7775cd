// Stand-ins for the actions that other rule sets give the statements: the Siemens and IDMS
// forms that the stand-in productions of the conflict check run.
// Each does what its table row says and no more, so that the statements can be read in full.
#include "Dialect85/RuleAccess.h"
#include "frame/nodes/NodeCasts.h"

namespace d85stmt {

using d85::Rule;

void Unchanged(CCobolParser&) {}
void NoStatement(CCobolParser& p) { Rule(p).Set(nullptr); }
void GobackStatement(CCobolParser& p) { Rule(p).Set(new CcobGoBack()); }

void AcceptStatementEnd(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r[1]);
  if (r.length() > 1) ToCcobNode(r.resultNode())->ExplicitEnd = 1;
}

void ByValueArgument(CCobolParser& p) {
  Rule r(p);
  if (CSequence* list = ToCSequence(r.resultNode())) list->AddNext(new CcobUsingVar(r.lastNode(), 2));
}

void IfCondition(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobIf(r.lastNode(), new CSequence(), new CSequence()));
}
void IfThen(CCobolParser& p) {
  Rule r(p);
  ToCcobIf(r.resultNode())->SetThen(ToCSequence(r.lastNode()));
}
void IfElse(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r[1]);
  if (r.length() > 1) ToCcobIf(r.resultNode())->SetElse(ToCSequence(r.lastNode()));
}
void IfEnd(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r[1]);
  ToCcobNode(r.resultNode())->ExplicitEnd = 1;
}

}  // namespace d85stmt

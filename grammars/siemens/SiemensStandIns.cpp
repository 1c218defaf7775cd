// STAND-INS for the Siemens actions (491-566) and the IDMS actions (567-598), whose functions are
// not written yet. Each builds at most what a caller of its production needs to go on parsing;
// none is the real action. Replace a stand-in by mapping its number to the real function in
// SiemensStandIns.grammar.
#include "grammars/siemens/SiemensStandIns.h"

#include "Dialect85/RuleAccess.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/NameResolution.h"
#include "frame/nodes/NodeCasts.h"

namespace siemens_standin {

using d85::Rule;

// The result of a production whose action is not written: the node of $1 when $1 is a
// nonterminal (its value is a node an action built, or null), else null. A terminal's value is a
// symbol-table entry, which the reduce step would take for a node.
void NodeOfFirst(CCobolParser& p) {
  Rule r(p);
  if (r.length() >= 1 && r.token(1) > p.Grammar().highestTerminal) {
    r.Set(r.node(1));
  } else {
    r.Set(nullptr);
  }
}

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

}  // namespace siemens_standin

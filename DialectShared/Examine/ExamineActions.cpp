// The EXAMINE statement: one CcobExamine, filled as its phrases are read.
#include "DialectShared/Examine/ExamineActions.h"

#include "Dialect85/RuleAccess.h"
#include "frame/nodes/NodeCasts.h"

namespace examine {
namespace {

using d85::Rule;

constexpr int kFirst = 0, kAll = 1, kUntilFirst = 2, kLeading = 3;

// Finds the node that ExamineStatement made as the rule's result. The callers test for null and
// then change nothing.
CcobExamine* Statement(Rule& r) { return ToCcobExamine(r.resultNode()); }

void SetMode(CCobolParser& p, int mode) {
  Rule r(p);
  if (CcobExamine* statement = Statement(r)) statement->Mode = mode;
}

}  // namespace

void ExamineStatement(CCobolParser& p) { Rule(p).Set(new CcobExamine(nullptr)); }

void ExaminedItem(CCobolParser& p) {
  Rule r(p);
  if (CcobExamine* statement = Statement(r)) statement->SetWhat(r.lastNode());
}

// The flag is separate from Mode, so TALLYING with ALL leaves Tallying 1 and Mode 1.
void Tallying(CCobolParser& p) {
  Rule r(p);
  if (CcobExamine* statement = Statement(r)) statement->Tallying = 1;
}

void UntilFirst(CCobolParser& p) { SetMode(p, kUntilFirst); }
void All(CCobolParser& p) { SetMode(p, kAll); }
void Leading(CCobolParser& p) { SetMode(p, kLeading); }
void First(CCobolParser& p) { SetMode(p, kFirst); }

void SearchedLiteral(CCobolParser& p) {
  Rule r(p);
  if (CcobExamine* statement = Statement(r)) statement->SetArg1(r.lastNode());
}

// Arg2 is set apart from SearchedLiteral's Arg1, so a statement without this phrase keeps the Arg2
// it was constructed with.
void ReplacingLiteral(CCobolParser& p) {
  Rule r(p);
  if (CcobExamine* statement = Statement(r)) statement->SetArg2(r.lastNode());
}

}  // namespace examine

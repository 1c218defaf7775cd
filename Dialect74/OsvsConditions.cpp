// The one condition action of the COBOL-74 grammar that is not the COBOL-85 one: ALL followed by
// a numeric literal.
#include "Dialect85/RuleAccess.h"
#include "corelib/ErrorTable.h"
#include "frame/nodes/NodeCasts.h"

namespace d85 {
void FigurativeAll(CCobolParser& p);
}

namespace osvs {

using d85::Rule;

// 16: ALL literal, built as the COBOL-85 rules build it; a numeric literal after ALL is reported
// at the literal (8166) and kept.
void FigurativeAllReportingNumbers(CCobolParser& p) {
  d85::FigurativeAll(p);
  Rule r(p);
  constexpr CcobConst::ConstType kNumeric = 1;
  CNode* literal = r.lastNode();
  if (literal != nullptr && literal->IsKindOf(McobConst()) && ToCcobConst(literal)->Type == kNumeric)
    ErrorTable->Error(literal, 8166);
}

}  // namespace osvs

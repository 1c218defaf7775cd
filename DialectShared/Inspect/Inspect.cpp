// The INSPECT statement of the ICL, ACU and OSVS grammars. The phrases are the shared ones
// (inspect_tallying, inspect_replacing), whose values are their lists.
#include "DialectShared/Inspect/Inspect.h"

#include "Dialect85/RuleAccess.h"
#include "frame/nodes/NodeCasts.h"

namespace inspect {

using d85::Rule;

void ReplacingAfterTallying(CCobolParser& p) {
  Rule r(p);
  if (CcobInspect* inspect = ToCcobInspect(r.resultNode())) inspect->SetReplacing(ToCSequence(r.lastNode()));
}

void ReplacingStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobInspect(r.node(2), new CSequence(), ToCSequence(r.lastNode())));
}

}  // namespace inspect

// Stand-ins for the actions of other modules that the test goals pass through (see
// DataTest.grammar), each as small as its test needs.
#include "DataParse.h"
#include "Dialect85/RuleAccess.h"
#include "dialectcore/CopyContext.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/RunState.h"
#include "frame/nodes/NodeCasts.h"

namespace d85data {

CNode* captured = nullptr;

void Capture(CCobolParser& parser) {
  captured = parser.Dollar(1).Node();
  parser.DollarDollar().SetNode(nullptr);
}

void CaptureLast(CCobolParser& parser) {
  captured = parser.Last().Node();
  parser.DollarDollar().SetNode(nullptr);
}

namespace {
void Resolve(CCobolParser& p, bool renames) {
  d85::Rule r(p);
  *strs = StringList();
  for (int k = 1; k <= r.length(); k += 2) strs->Add(r.text(k));
  ProgramCopyContext->ChangeNames(*strs);
  r.Set(renames ? GetRenames(*strs, r.at(1)) : GetRedefined(*strs, r.at(1)));
}
}  // namespace

// 230
void RenamesName(CCobolParser& p) { Resolve(p, true); }
// 229
void RedefinedName(CCobolParser& p) { Resolve(p, false); }

}  // namespace d85data

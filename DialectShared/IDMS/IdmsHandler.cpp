// The IDMS exception phrase (ON <identifier> after an IDMS statement), which each dialect with
// IDMS statements writes under action numbers of its own.
#include "Dialect85/RuleAccess.h"
#include "dialectcore/Connections.h"
#include "dialectcore/ExceptionHandlers.h"
#include "frame/nodes/NodeCasts.h"

namespace idms {
namespace {

constexpr int kIdmsError = 8;  // the handler kind of ON <identifier> after an IDMS statement

}  // namespace

using d85::Rule;

// The handler carrier with the phrase's statements.
void IdmsHandler(CCobolParser& p) {
  Rule r(p);
  auto* carrier = new CcobArithmetic(new CSequence(), new CSequence());
  carrier->SetData(r.node(2));
  r.Set(carrier);
}

// The phrase as the statement's exception handler of the IDMS kind.
void IdmsException(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r[1]);
  ExceptionHandlersInfo.SetHandlersInfo(ToCcobArithmetic(r.resultNode()), kIdmsError);
}

}  // namespace idms

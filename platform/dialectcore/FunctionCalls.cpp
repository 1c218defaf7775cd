/*
 * Gives a call its missing argument list on first request; later requests find that list and add
 * nothing.
 */
#include "dialectcore/FunctionCalls.h"

CSequence* FunctionArguments(CcobFuncCall* call) {
  if (call == nullptr) return nullptr;
  if (call->GetArgs() == nullptr) call->SetArgs(new CSequence());
  return call->GetArgs();
}

void CorrectIndices(CNode* node) {
  if (node == nullptr || !node->IsKindOf(McobFuncCall())) return;
  // Called only for its side effect; the kind test above makes this cast valid.
  FunctionArguments(static_cast<CcobFuncCall*>(node));
}

/*
 * Copies a program node's sign settings over its numeric sign defaults.
 */
#include "nodemodel/UsagesProcessor.h"

#include "nodemodel/NodeClasses.h"

void CUsagesProcessor::SetProgramSignInfo(CNode* program) {
  if (program == nullptr || !program->IsKindOf(McobProgram())) return;
  auto* p = static_cast<CcobProgram*>(program);
  // Plain copies, so a later change to SignTrailing needs another call.
  p->NumericSignTrailing = p->SignTrailing;
  p->NumericSignSeparate = p->SignSeparate;
}

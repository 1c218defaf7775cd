#pragma once
#include "corelib/CNode.h"

// The usage rules of NodeModel that the grammars call while they parse.
class CUsagesProcessor {
 public:
  // The program's SIGN CONTROL settings become the default sign of its numeric items: the
  // numeric sign position and separation take the program's SignTrailing and SignSeparate. A
  // node that is no CcobProgram (or null) is left alone.
  static void SetProgramSignInfo(CNode* program);
};

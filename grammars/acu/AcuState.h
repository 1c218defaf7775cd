#pragma once
#include <set>

#include "grammars/acu/AcuServices.h"

class CSequence;

namespace acu {

// The state of one analysis that the ACU scanner and the ACU rules share. The run engine makes it
// empty with every analysis and frees it with the engine (frame/driver/DialectState.h); nothing
// of it outlives the analysis, so no name or key declaration of one program reaches the next.
struct AcuState {
  // The property names the COM classes of the program declare (upper case; the value is unused).
  NameMap<int> ControlPropertyNameMap;
  // Per upper-cased file name, the key declarations its FILE-CONTROL entry made (nodes of this
  // analysis's tree).
  NameMap<CSequence*> FileControlNameMap;
  // How many property-word contexts are open (EnterPropertyWords, LeavePropertyWords).
  int PropertyWordDepth = 0;
  bool PropertyWordsActive() const { return PropertyWordDepth > 0; }
  // The keyword tokens the open MODIFY statement put into DisabledKeywords, and how many MODIFY
  // statements are open.
  std::set<int> ModifyDisabledTokens;
  int ModifyDepth = 0;
};

}  // namespace acu

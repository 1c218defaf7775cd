#pragma once
#include "corelib/CNode.h"
#include "corelib/String.h"
#include "grammars/acu/AcuParser.h"

// What the ACU environment and data division rules share about the split keys of a file: the
// declarations its SELECT entry made, in the name map of the analysis.
namespace acu {

// The split-key declarations of the file (its name in upper case), or null when it has none.
CSequence* FileKeyDeclarations(AcuParser& p, const String& fileName);

}  // namespace acu

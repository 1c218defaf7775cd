#pragma once
#include "corelib/CNode.h"
#include "nodemodel/Nodes.h"

// What the function-call rules ask of DialectCore about a finished intrinsic-function call.

// The call's argument list, made (empty) when the call has none yet.
CSequence* FunctionArguments(CcobFuncCall* call);
// Puts a finished call node in the form the rest of the analysis reads: a call always has an
// argument list, empty for a function written without arguments (FUNCTION CURRENT-DATE). Nodes
// of other classes and null are left alone.
void CorrectIndices(CNode* node);

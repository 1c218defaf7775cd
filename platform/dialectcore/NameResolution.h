#pragma once
#include "corelib/CNode.h"
#include "nodemodel/Nodes.h"

// Data names as the rules hand them over, before and after resolution. The declarations are not
// looked up here yet: a name stands for an unresolved reference that carries the name as written.

// The item a parsed data name stands for: a CcobVar whose Text is the name with its qualifiers
// ("X OF Y"), Qualified when it has any, and whose DeclRef has no target yet.
CNode* GetDeclare(CcobIdentifierInfo* info);
// The item a lone data name stands for when it is used as a condition; the variable itself
// while no condition names are declared.
CNode* FindVarWithBetterPriority(CcobVar* var, CcobIdentifierInfo::IdentifierType type);

#pragma once
#include <vector>

#include "corelib/CNode.h"
#include "corelib/Containers.h"
#include "nodemodel/Nodes.h"

// The declarations that the data names of an extension statement (Report Writer, DMSII) stand
// for, as the extension checker asks for them.

// References to declarations, each holding one `CcobDeclare`. The caller owns the links.
using DeclarationList = std::vector<NodeRef*>;

// The declarations of the program read so far (`Program`: the program's tree, or the declaration
// list of a copybook) that the identifier's names denote: a declaration named like the name as
// written (case-blind), inside declarations named like its qualifiers, innermost first (each
// qualifier may stand any number of levels above the one before it). Null for a null identifier
// or an identifier without names; an empty list when nothing matches.
SmartPtr<DeclarationList> GetRWVariableDeclarations(CcobIdentifierInfo* info);
SmartPtr<DeclarationList> GetDmsiiVariableDeclarations(CcobIdentifierInfo* info);

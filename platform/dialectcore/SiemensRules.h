#pragma once
#include "corelib/CNode.h"
#include "corelib/String.h"

// Name lookups of the Siemens dialect rules.

// The item a mnemonic name (ACCEPT ... FROM, DISPLAY ... UPON) stands for: a new CcobVar named as
// written, whose DeclRef points at the latest declaration of that name (SPECIAL-NAMES), or has no
// target when none is declared. The caller may give the item a span of its own: the declaration
// itself is never handed out, so that its source position stays where it was declared.
// `context` is accepted for the callers that name one; the lookup does not use it.
CNode* GetDeclare(const String& name, CNode* context);

class NodeRef;
// The declaration of a name as a reference (ACCEPT ... FROM a mnemonic name of HP): a new link to
// the latest declaration of that name, empty (EMPTY) when none is declared. `context` as above.
NodeRef* FindDeclare(const String& name, CNode* context);

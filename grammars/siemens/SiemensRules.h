#pragma once
#include "Dialect85/RuleAccess.h"
#include "corelib/CNode.h"

// What the Siemens rule files share (SiemensRules.cpp, SiemensStatementRules.cpp).
namespace siemens {

// The node with span($a, $b); returns it.
CNode* Spanned(d85::Rule& r, CNode* node, int a, int b);

}  // namespace siemens

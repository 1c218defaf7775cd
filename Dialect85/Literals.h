#pragma once
#include "frame/parser/CCobolParser.h"

namespace d85 {

// The nonnumeric literal of the shared rule (184), for a dialect whose literal tokens of its own
// give the constant a type: a string, or a literal token whose constant gets `type` (when not
// negative) before CorrectConst normalises it; a figurative constant, a DBCS literal or a MACRO
// name as 184 takes them.
void TypedNonnumericLiteral(CCobolParser& p, int type);

}  // namespace d85

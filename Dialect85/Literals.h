#pragma once
#include "Dialect85/RuleAccess.h"
#include "frame/parser/CCobolParser.h"

namespace d85 {

// The nonnumeric literal of the shared rule (184), for a dialect whose literal tokens of its own
// give the constant a type: a string, or a literal token whose constant gets `type` (when not
// negative) before CorrectConst normalises it; a figurative constant, a DBCS literal or a MACRO
// name as 184 takes them.
void TypedNonnumericLiteral(Rule& r, int type);

// The constant types of the literal tokens some dialects add (X"1F", B"01", O#17 or %17).
inline constexpr int kHexLiteralType = 5, kBinaryLiteralType = 7, kOctalLiteralType = 8;

// TypedNonnumericLiteral with the type its first token gives: hex_lex, bin_lex or oct_lex, where
// the grammar has them; any other token keeps the type CorrectConst gives it.
void PrefixedNonnumericLiteral(CCobolParser& p);

// subject [IS] operator object (197): the relation is the operator's node, given its two sides.
void Relation(CCobolParser& p);

}  // namespace d85

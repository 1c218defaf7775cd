// The nonnumeric literal of the dialects with literal tokens of their own (HP, ACU). Not among the
// shared rule set's action sources: the token names are those dialects', not every grammar's.
#include "Dialect85/Literals.h"
#include "Dialect85/RuleAccess.h"

namespace d85 {

void PrefixedNonnumericLiteral(CCobolParser& p) {
  Rule r(p);
  int type = -1;
  // Most literals are plain strings: they skip the tests of the prefixed tokens.
  if (!r.is(1, "string_lex"_sym)) {
    if (r.is(1, "hex_lex"_sym))
      type = kHexLiteralType;
    else if (r.is(1, "bin_lex"_sym))
      type = kBinaryLiteralType;
    else if (r.is(1, "oct_lex"_sym))
      type = kOctalLiteralType;
  }
  TypedNonnumericLiteral(r, type);
}

}  // namespace d85

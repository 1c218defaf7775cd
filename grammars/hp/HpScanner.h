#pragma once
#include "Scanner85/Cobol85Scanner.h"

namespace hp {

// The lexical rules of the HP scanner: the COBOL-85 rules without the floating-point literal, with
// binary, hexadecimal and octal literals, `<>`, the backslashes and the at sign.
extern const scan85::ScannerVariant kScannerVariant;

// The scanner of the HP plug-in.
using HpLexer = scan85::VariantLexer<kScannerVariant>;

}  // namespace hp

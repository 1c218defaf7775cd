#pragma once
#include "Scanner85/Cobol85Scanner.h"

namespace testdialect {

// The COBOL-85 rules with the floating-point literal, whose token the Siemens numbering holds.
inline constexpr scan85::ScannerVariant kScannerVariant{.floatingLiteral = true};
using Lexer = scan85::VariantLexer<kScannerVariant>;

}  // namespace testdialect

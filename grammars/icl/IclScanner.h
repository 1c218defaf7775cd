#pragma once
#include "Scanner85/Cobol85Scanner.h"

namespace icl {

// ICL has the lexical rules of Siemens: the COBOL-85 rules with the floating-point literal. Its
// own record, so that the ICL plug-in holds nothing of the Siemens grammar.
inline constexpr scan85::ScannerVariant kScannerVariant{.floatingLiteral = true};
using IclLexer = scan85::VariantLexer<kScannerVariant>;

}  // namespace icl

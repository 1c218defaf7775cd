#pragma once
#include "Scanner85/Cobol85Scanner.h"

namespace siemens {

// The lexical rules of the Siemens scanner: the COBOL-85 rules with the floating-point literal
// (ICL has the same rules in a record of its own, grammars/icl/IclScanner.h).
extern const scan85::ScannerVariant kScannerVariant;

// The scanner of the Siemens plug-in.
class SiemensLexer : public scan85::Cobol85Lexer {
 public:
  SiemensLexer(kit::Input* input, kit::SymbolTable* symbols, int startCondition, const kit::GrammarData& grammar)
      : Cobol85Lexer(input, symbols, startCondition, grammar, kScannerVariant) {}
};

}  // namespace siemens

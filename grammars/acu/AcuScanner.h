#pragma once
#include "Scanner85/Cobol85Scanner.h"
#include "frame/driver/DialectState.h"
#include "grammars/acu/AcuState.h"

namespace acu {

// The lexical rules of the ACU scanner: the COBOL-85 rules with the floating-point literal,
// underscores in words, words of digits and hyphens, binary, hexadecimal and octal literals (with
// quotes or `#`), `\`, `^`, `<>`, and, through the first-byte hook, the @-names and the patterns
// that begin with an underscore.
extern const scan85::ScannerVariant kScannerVariant;

// The scanner of the ACU plug-in. Its word classes (a level-78 constant, a control property while
// a property-word context is open, a declared ActiveX/COM class) read the state of the analysis.
class AcuLexer : public scan85::Cobol85Lexer, public UsesDialectState<AcuState> {
 public:
  AcuLexer(kit::Input* input, kit::SymbolTable* symbols, int startCondition, const kit::GrammarData& grammar);
  // Attaches the state as UsesDialectState does, and screens the words by its count of open
  // property-word contexts. The run engine and the tests attach through the lexer's own class.
  void AttachDialectState(AcuState* state);

 protected:
  bool ScanDialectToken(int c) override;
  int ClassifyWord(std::string_view word) override;
  void RunScanAction(int action) override;

 private:
  bool ScanAtWord();
  bool ScanUnderscore();
  void AtWordAction();
  [[gnu::noinline]] bool IsPropertyWord(std::string_view word);

  // The scanner action and token numbers of the ACU patterns, found by name once per grammar.
  struct Numbers {
    int atWordAction, placeholderAction, const78Token, atIdentifierToken, userControlTypeToken,
        controlPropertyToken;
  };
  Numbers numbers_;
};

}  // namespace acu

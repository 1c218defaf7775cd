#pragma once
#include <cstddef>
#include <string_view>

#include "frame/lexer/CCobolLexer.h"

namespace osvs {

// The scanner actions of the OSVS scanner, by the numbers its lexical classes carry.
enum class ScanAction : int {
  Mark = 0,            // operators, brackets, a lone backquote
  Period = 1,
  Word = 2,
  Integer = 3,
  Decimal = 4,         // a number with a decimal separator
  Picture = 5,         // a whole PICTURE clause
  Directive = 6,       // a "{" line
  ProcedureName = 7,   // digits with inner hyphens
  DollarWord = 8,
  Separator = 9,       // "," or ";"
  SignedInteger = 10,
  Literal = 11,
  Blanks = 12,
  Floating = 13,       // a decimal number with an exponent
  EndOfInput = 14,
};

// The token numbers the OSVS scanner makes, from the grammar's symbol names.
struct OsvsTokens {
  int eof, identifier, macro, paraName, integer, picture, dotSeparator, dot, string, signedInteger;
  int nonInteger, procName, progIdDollar, plus, minus, mul, div, exp, LP, RP, semicolon, less, greater;
  int equal, bracketLeft, bracketRight, floating;
};

// The scanner of the OSVS plug-in: the COBOL-74 lexical classes over the scanner's buffer, one
// function per pattern family, and the fifteen scanner actions they run. No double-byte text: a
// byte from 124 up is an illegal character, as are TAB, carriage return and the underscore.
// Lines are marked with MarkTokenLines; the "free:" directive switches the area-A paragraph rule
// off while free-format text is read.
class OsvsLexer : public CCobolLexer {
 public:
  OsvsLexer(kit::Input* input, kit::SymbolTable* symbols, int startCondition, const kit::GrammarData& grammar);

  void HandleDirective(std::string_view text) override;
  // The engine's loop with the rules inline in it: they are final, so no call through the vtable
  // is needed for them, nor any call per token.
  void Run() override;

  // While true (from a {free:true} line), words at the start of a line are not paragraph names.
  bool FreeFormatFlag = false;

 protected:
  void ScanRules() final;
  void RunScanAction(int action) override;

 private:
  // The body of ScanRules, inline there and in Run's loop.
  void ScanLexeme();
  // Byte i of the text from the token start, or -1 past the buffer.
  int At(std::size_t i) const {
    return i < span_ ? static_cast<unsigned char>(Text()[i]) : -1;
  }
  void Emit(std::size_t length, int token, ScanAction action, bool plain = false);
  // Emit for a token whose bytes hold neither a blank nor a line end, or blanks only between
  // other bytes (MarkPlainTokenPosition), and lie within the buffer, where the rules read them.
  void EmitPlain(std::size_t length, int token, ScanAction action);
  void Reject(std::size_t at);

  // Moves over the blanks and line ends at the scan position, and the comment lines among them,
  // while they need no token of their own; returns the byte then at the scan position.
  int SkipBlankRun(int c);
  // SkipBlankRun for a run longer than one blank: true when the scan position moved.
  [[gnu::noinline]] bool SkipLongBlankRun();
  void ScanBlanks();
  void ScanDirective(std::size_t brace);
  // Passes over a comment line whose '{' stands at offset `brace` after a run of blanks and line
  // ends (CCobolLexer::TakeCommentLine), and over the comment lines after it that only blanks and
  // line ends stand before; false when it is to be scanned as a directive token.
  bool SkipCommentLines(std::size_t brace, int lineEnds, int columns);
  void ScanSign();
  void ScanComma();
  void ScanBackquote();
  void ScanStar();
  // Inline in ScanLexeme: numbers are the most frequent tokens after words.
  void ScanDigits();
  // The rest of a number of the decimal class from offset k (at its separator): optional digits,
  // then an optional exponent.
  void ScanDecimalTail(std::size_t k);
  // A word from offset `from` on, the bytes before it being word bytes.
  void ScanWord(std::size_t from);
  // ScanWord inline: in ScanLexeme, where most tokens are words.
  void ScanWordInline(std::size_t from);
  void ScanDollarWord(std::size_t at);
  void ScanLiteral();
  bool ScanPicture();

  // RunScanAction for an action known where it runs; `v` is GetTokenValue(), which the actions
  // do not move.
  void Perform(ScanAction action, bool plain, TokenValue* v);
  // `singleByte`: the token's text holds no byte above 0x7F (the symbol table can skip asking).
  void Install(int defaultType, TokenValue* v, bool singleByte = false);
  // `plain`: the token is marked as MarkPlainTokenPosition marks one (EmitPlain).
  void Mark(bool plain, TokenValue* v);
  void NumberAction(bool floating, bool plain, TokenValue* v);
  void WordAction(bool singleByte, bool plain, TokenValue* v);
  void AreaAParagraphRule(int token, TokenValue* v);

  OsvsTokens tok_;
  std::size_t span_ = 0;  // bytes from the token start to the end of the buffer
};

}  // namespace osvs

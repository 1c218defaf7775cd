#pragma once
#include <cstddef>

#include "frame/lexer/CCobolLexer.h"

namespace siemens {

// The scanner of the Siemens and ICL plug-ins: the lexical rules over the scanner's buffer, one
// function per pattern family, and the scanner actions 0 to 17 they call.
class SiemensLexer : public CCobolLexer {
 public:
  SiemensLexer(kit::Input* input, kit::SymbolTable* symbols, int startCondition, const kit::GrammarData& grammar);

  // Flag of symbol-table entries that only the per-byte actions 1 and 2 made (prefixes of
  // double-byte words): the word's own action treats them as new.
  static constexpr int kByteActionEntry = 1;

 protected:
  void ScanRules() override;
  void RunScanAction(int action) override;

 private:
  // Byte i of the text from the token start, or -1 past the buffer.
  int At(std::size_t i) const {
    return i < span_ ? static_cast<unsigned char>(Text()[i]) : -1;
  }
  void Emit(std::size_t length, int token, int action);
  // Emit for a token whose bytes hold neither a blank nor a line end, or blanks only between
  // other bytes (MarkPlainTokenPosition).
  void EmitPlain(std::size_t length, int token, int action);
  void Reject(std::size_t at);

  // Moves the scan position over the blanks and line ends at the token start, without making
  // them a token, where nothing but Line and Column would come of them; false when they must be
  // scanned as a token (ScanBlanks).
  bool SkipBlankRun();
  void ScanBlanks();
  void ScanDirective(std::size_t brace);
  void ScanStarOrSlash(std::size_t at);
  void ScanSign();
  void ScanComma();
  void ScanBackquote();
  void ScanDigits();
  // A decimal number from offset i (digits, or a decimal separator and digits), possibly a
  // floating-point literal; false when none starts there.
  bool ScanDecimal(std::size_t i);
  void ScanFloatingTail(std::size_t i);
  void ScanWord(std::size_t from, bool doubleByte);
  void ScanDollarWord(std::size_t at);
  void ScanString();
  void ScanDbcsLiteral();
  bool ScanPicture();
  // Spaces and line ends after PIC or IS, with the directive lines that follow a line end;
  // returns the offset after them, or npos after a directive line cut by the end of input.
  std::size_t SkipPictureSpacing(std::size_t i);
  // Runs actions 1 and 2 for a double-byte character at offset i (two bytes when `pair`).
  void ByteActions(std::size_t i, bool pair);

  // Scanner actions; `plain` as for EmitPlain.
  void Act(int action, bool plain);
  void Install(int defaultType);
  void Mark(bool plain);
  bool DecimalCommaMode() const;
  // Cuts a number at its decimal separator; 0 nothing cut, 1 cut before it, 2 cut to it alone.
  int DecimalSplit();
  void WordAction(bool plain);
  void AreaAParagraphRule();
  void DirectiveAction();
  void EndOfInputAction();

  std::size_t span_ = 0;  // bytes from the token start to the end of the buffer
};

}  // namespace siemens

#include "grammars/siemens/SiemensScanner.h"

#include <cstring>

#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/DialectCoreScannerCalls.h"
#include "dialectcore/ScannerState.h"
#include "nodemodel/NodeModelCfg.h"
#include "siemens_symbols.h"

namespace siemens {
namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);
constexpr int kShiftOut = 0x0E;
constexpr int kShiftIn = 0x0F;
// Longer than the longest literal (160 double-byte characters and the quotes).
constexpr std::size_t kByteActionLimit = 400;

bool IsBlank(int c) { return c == 0 || c == '\n' || c == ' '; }
constexpr bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsShift(int c) { return c == kShiftOut || c == kShiftIn; }
bool IsHigh(int c) { return c >= 0x81 && c <= 0xFF; }
bool IsDecimalSeparator(int c) { return c == ',' || c == '`'; }
bool IsQuote(int c) { return c == '"' || c == '\''; }
bool IsWordEnd(int c) {
  switch (c) {
    case -1: case 0: case '\n': case ' ': case '"': case '\'': case '(': case ')': case '*':
    case '+': case ',': case '.': case '/': case ':': case ';': case '<': case '=': case '>':
    case '`': case '{':
      return true;
    default:
      return false;
  }
}
bool EndsPictureOutsideGroup(int c) { return c == -1 || IsBlank(c) || c == '.' || c == ';' || c == '{'; }
bool IsLower(int c, char lower) { return c == lower || c == lower - 'a' + 'A'; }

// The bytes that continue a word whatever came before them: letters, digits and the hyphen.
struct WordBytes {
  bool in[256] = {};
  constexpr WordBytes() {
    for (int c = 0; c < 256; ++c) in[c] = IsLetter(c) || IsDigit(c) || c == '-';
  }
};
constexpr WordBytes kWordBytes;

}  // namespace

SiemensLexer::SiemensLexer(kit::Input* input, kit::SymbolTable* symbols, int startCondition, const kit::GrammarData& grammar)
    : CCobolLexer(input, symbols, startCondition, grammar) {}

void SiemensLexer::Emit(std::size_t length, int token, int action) {
  SetTokenEnd(Text() + length);
  *GetTokenType() = token;
  if (action >= 0) Act(action, false);
}

void SiemensLexer::EmitPlain(std::size_t length, int token, int action) {
  SetTokenEnd(Text() + length);
  *GetTokenType() = token;
  Act(action, true);
}

void SiemensLexer::Reject(std::size_t at) {
  SetTokenEnd(Text() + (at > span_ ? span_ : at));
  RejectCharacter();
}

// ---- dispatch on the first byte -----------------------------------------------------------

void SiemensLexer::ScanRules() {
  span_ = static_cast<std::size_t>(BufferEnd() - Text());
  int c = At(0);
  if ((c == ' ' || c == '\n') && SkipBlankRun()) c = At(0);
  if (c < 0) return Emit(0, sym::yy_eof, 17);
  switch (c) {
    case 0: case '\n': case ' ': return ScanBlanks();
    case '{': return ScanDirective(0);
    case '(': return EmitPlain(1, sym::LP, 0);
    case ')': return EmitPlain(1, sym::RP, 0);
    case ':': return EmitPlain(1, sym::COLON, 0);
    case '=': return EmitPlain(1, sym::equal_lex, 0);
    case '<': return At(1) == '=' ? EmitPlain(2, sym::less_or_equal_lex, 0) : EmitPlain(1, sym::less_lex, 0);
    case '>': return At(1) == '=' ? EmitPlain(2, sym::greater_or_equal_lex, 0) : EmitPlain(1, sym::greater_lex, 0);
    case '.': return EmitPlain(1, sym::dot_separator_lex, 4);
    case ';': return EmitPlain(1, sym::other_separator_lex, 8);
    case ',': return ScanComma();
    case '*': case '/': return ScanStarOrSlash(0);
    case '+': case '-': return ScanSign();
    case '`': return ScanBackquote();
    case '"': case '\'': return ScanString();
    default: break;
  }
  // The not-equal sign; the tables give it no action, but its span is marked like that of the
  // other relational operators, so that the nodes built over it get a position.
  if (c == 0xAC && At(1) == '=') return EmitPlain(2, sym::not_sign_equal_lex, 0);
  if (IsDigit(c)) return ScanDigits();
  if ((c == 'G' || c == 'g') && IsQuote(At(1))) return ScanDbcsLiteral();
  if ((c == 'P' || c == 'p') && ScanPicture()) return;
  if (IsLetter(c) || IsShift(c) || IsHigh(c)) return ScanWord(0, false);
  Reject(0);
}

// ---- blanks, directive lines, operators ------------------------------------------------------

bool SiemensLexer::SkipBlankRun() {
  const char* const text = Text();
  int lineEnds = 0;
  std::size_t lineStart = 0;  // offset after the last line end
  // The buffer ends in a NUL byte (see kit::Input), which stops the loop: it needs no bound check.
  std::size_t k = 0;
  for (;; ++k) {
    const char c = text[k];
    if (c == '\n') {
      ++lineEnds;
      lineStart = k + 1;
    } else if (c != ' ') {
      break;
    }
  }
  // A directive line and the operators * and / take the blanks before them into their token, and
  // a NUL byte is a blank that MarkTokenPosition counts as text.
  const int next = At(k);
  if (next == 0 || next == '{' || next == '*' || next == '/' || !MovesOverBlanksQuietly()) return false;
  MoveOverBlanks(lineEnds, static_cast<int>(k - lineStart));
  SkipTo(Text() + k);
  span_ -= k;
  return true;
}

void SiemensLexer::ScanBlanks() {
  std::size_t k = 0;
  while (k < span_ && IsBlank(At(k))) ++k;
  const int next = At(k);
  if (next == '{') return ScanDirective(k);
  if (next == '*' || next == '/') return ScanStarOrSlash(k);
  Emit(k, TokenValue::kNoToken, 15);
}

void SiemensLexer::ScanDirective(std::size_t brace) {
  const char* const from = Text() + brace + 1;
  if (const void* lineEnd = std::memchr(from, '\n', span_ - brace - 1))
    return Emit(static_cast<std::size_t>(static_cast<const char*>(lineEnd) - Text()) + 1, TokenValue::kNoToken, 10);
  Reject(span_);
}

void SiemensLexer::ScanStarOrSlash(std::size_t at) {
  std::size_t k = at + 1;
  int token = sym::div_lex;
  if (At(at) == '*') {
    token = sym::mul_lex;
    if (At(k) == '*') {
      token = sym::exp_lex;
      ++k;
    }
  }
  while (k < span_ && IsBlank(At(k))) ++k;
  Emit(k, token, 0);
}

void SiemensLexer::ScanSign() {
  const bool plus = At(0) == '+';
  const int next = At(1);
  if (next >= 0 && IsBlank(next)) {
    std::size_t k = 1;
    while (k < span_ && IsBlank(At(k))) ++k;
    return Emit(k, plus ? sym::plus_lex : sym::minus_lex, 0);
  }
  if (IsDigit(next)) {
    if (ScanDecimal(1)) return;
    std::size_t k = 1;
    while (IsDigit(At(k))) ++k;
    return EmitPlain(k, sym::signed_integer_lex, 13);
  }
  if (IsDecimalSeparator(next)) {
    if (ScanDecimal(1)) return;
    return Reject(1);
  }
  EmitPlain(1, plus ? sym::plus_space_lex : sym::minus_space_lex, 0);
}

void SiemensLexer::ScanComma() {
  if (!IsDigit(At(1))) return EmitPlain(1, sym::other_separator_lex, 8);
  std::size_t k = 1;
  while (IsDigit(At(k))) ++k;
  const int next = At(k);
  if (next == 'E' || next == 'e') return ScanFloatingTail(k);
  if (IsLetter(next) || next == '-' || IsShift(next) || IsHigh(next)) return ScanWord(k, false);
  EmitPlain(k, sym::non_integer_lex, 7);
}

void SiemensLexer::ScanBackquote() {
  if (IsDigit(At(1)) && ScanDecimal(0)) return;
  EmitPlain(1, sym::dot_lex, 0);
}

// ---- numbers ---------------------------------------------------------------------------------

bool SiemensLexer::ScanDecimal(std::size_t i) {
  std::size_t k = i;
  while (IsDigit(At(k))) ++k;
  const bool whole = k > i;
  if (!IsDecimalSeparator(At(k))) return false;
  if (!whole && !IsDigit(At(k + 1))) return false;
  ++k;
  while (IsDigit(At(k))) ++k;
  if (At(k) == 'E' || At(k) == 'e') {
    ScanFloatingTail(k);
    return true;
  }
  EmitPlain(k, sym::non_integer_lex, 7);
  return true;
}

void SiemensLexer::ScanFloatingTail(std::size_t e) {
  std::size_t k = e + 1;
  if (At(k) == '+' || At(k) == '-' || IsDigit(At(k))) ++k;
  while (IsDigit(At(k))) ++k;
  EmitPlain(k, sym::floating_lex, 16);
}

void SiemensLexer::ScanDigits() {
  if (ScanDecimal(0)) return;
  std::size_t k = 0;
  while (IsDigit(At(k))) ++k;
  int next = At(k);
  if (IsLetter(next) || IsShift(next) || IsHigh(next)) return ScanWord(k, false);
  if (next != '-') return EmitPlain(k, sym::integer_lex, 6);
  // Digits and hyphen groups: a procedure name while every group ends with a digit; a letter
  // turns it into a word.
  while (At(k) == '-') {
    while (At(k) == '-') ++k;
    next = At(k);
    if (IsLetter(next) || IsShift(next) || IsHigh(next)) return ScanWord(k, false);
    if (!IsDigit(next)) return Reject(k);
    while (IsDigit(At(k))) ++k;
    next = At(k);
    if (IsLetter(next) || IsShift(next) || IsHigh(next)) return ScanWord(k, false);
  }
  EmitPlain(k, sym::proc_name_lex, 11);
}

// ---- words -----------------------------------------------------------------------------------

void SiemensLexer::ByteActions(std::size_t i, bool pair) {
  // Each call installs the text read so far; past any length a COBOL word or literal can have,
  // they would make a long run of high bytes (binary junk) cost the square of its length.
  if (i >= kByteActionLimit) return;
  SetTokenEnd(Text() + i + 1);
  Act(1, false);
  if (pair) {
    SetTokenEnd(Text() + i + 2);
    Act(2, false);
  }
}

void SiemensLexer::ScanWord(std::size_t from, bool doubleByte) {
  std::size_t k = from;
  const char* const text = Text();
  for (;;) {
    // The NUL byte after the buffer is no word byte: the loop needs no bound check.
    while (kWordBytes.in[static_cast<unsigned char>(text[k])]) ++k;
    const int c = At(k);
    // The sets tested are disjoint; the end of the word comes first as the most frequent.
    if (IsWordEnd(c)) {
      break;
    } else if (IsShift(c)) {
      doubleByte = true;
      ++k;
    } else if (IsHigh(c)) {
      doubleByte = true;
      if (k + 1 >= span_) return Reject(k + 1);
      ByteActions(k, true);
      k += 2;
    } else if (c == '$' && !doubleByte) {
      return ScanDollarWord(k);
    } else {
      return Reject(k);
    }
  }
  if (At(k - 1) == '-') return Reject(k);
  if (doubleByte) return Emit(k, sym::identifier_lex, 5);
  // EmitPlain(k, sym::identifier_lex, 5) without the dispatch on the action number.
  SetTokenEnd(Text() + k);
  *GetTokenType() = sym::identifier_lex;
  WordAction(true);
}

void SiemensLexer::ScanDollarWord(std::size_t at) {
  std::size_t k = at;
  while (At(k) == '$') {
    ++k;
    if (!IsLetter(At(k)) && !IsDigit(At(k))) return Reject(k);
    while (IsLetter(At(k)) || IsDigit(At(k)) || At(k) == '-') ++k;
  }
  if (At(k - 1) == '-' || !IsWordEnd(At(k))) return Reject(k);
  EmitPlain(k, sym::prog_id_dollar_lex, 12);
}

// ---- literals --------------------------------------------------------------------------------

void SiemensLexer::ScanString() {
  const int quote = At(0);
  std::size_t k = 1;
  for (;;) {
    if (k >= span_) return Reject(span_);
    const int c = At(k);
    if (c == quote) {
      if (At(k + 1) == quote) {
        k += 2;
        continue;
      }
      // A closed literal holds no line end and begins and ends with a quote: the blanks in it
      // move the position as any other byte does, so it is marked as a plain token.
      return EmitPlain(k + 1, sym::string_lex, 14);
    }
    if (c == '\n') return Emit(k + 1, sym::string_lex, 14);
    if (IsHigh(c)) {
      const int next = At(k + 1);
      const bool pair = next >= 0 && next != '\n' && next != quote;
      ByteActions(k, pair);
      k += pair ? 2 : 1;
      continue;
    }
    ++k;
  }
}

void SiemensLexer::ScanDbcsLiteral() {
  const int quote = At(1);
  std::size_t k = 2;
  for (;;) {
    if (k >= span_) return Reject(span_);
    const int c = At(k);
    if (c == kShiftOut) {
      ++k;
      while (k < span_ && At(k) != kShiftIn) ++k;
      if (k >= span_) return Reject(span_);
      ++k;
      continue;
    }
    if (c == quote) return Emit(k + 1, sym::DBCS_lex, 3);
    if (IsHigh(c)) {
      const int next = At(k + 1);
      const bool pair = next >= 0 && next != quote;
      ByteActions(k, pair);
      k += pair ? 2 : 1;
      continue;
    }
    ++k;
  }
}

std::size_t SiemensLexer::SkipPictureSpacing(std::size_t i) {
  std::size_t k = i;
  bool afterLineEnd = false;
  for (;;) {
    if (afterLineEnd) {
      std::size_t m = k;
      while (At(m) == ' ' || At(m) == 0) ++m;
      if (At(m) == '{') {
        while (m < span_ && At(m) != '\n') ++m;
        if (m >= span_) return npos;
        k = m + 1;
        continue;
      }
      afterLineEnd = false;
    }
    const int c = At(k);
    if (c == ' ') {
      ++k;
    } else if (c == '\n') {
      ++k;
      afterLineEnd = true;
    } else {
      return k;
    }
  }
}

bool SiemensLexer::ScanPicture() {
  std::size_t k = 0;
  const char* word = "picture";
  while (k < 7 && IsLower(At(k), word[k])) ++k;
  if (k != 3 && k != 7) return false;
  if (At(k) != ' ' && At(k) != '\n') return false;
  k = SkipPictureSpacing(k);
  if (k == npos) {
    Reject(span_);
    return true;
  }
  if (IsLower(At(k), 'i') && IsLower(At(k + 1), 's')) {
    if (At(k + 2) != ' ' && At(k + 2) != '\n') {
      Reject(k + 2);
      return true;
    }
    k = SkipPictureSpacing(k + 2);
    if (k == npos) {
      Reject(span_);
      return true;
    }
  }
  const int first = At(k);
  if (first == -1 || first == '.' || first == ';' || first == '{' || first == 0 || first == '\r') {
    Reject(k);
    return true;
  }
  bool inGroup = false;
  bool groupBlank = false;
  for (;;) {
    const int c = At(k);
    if (!inGroup) {
      if (EndsPictureOutsideGroup(c)) break;
      if (c == '\r') {
        Reject(k);
        return true;
      }
      if (c == '(') {
        inGroup = true;
        groupBlank = false;
      }
      ++k;
      continue;
    }
    if (c == ')') {
      inGroup = false;
      ++k;
    } else if (c == '\n') {
      // The preprocessor may break a group at a continued word and put its directive lines
      // there; they belong to the picture as after PIC.
      groupBlank = true;
      k = SkipPictureSpacing(k);
      if (k == npos) {
        Reject(span_);
        return true;
      }
    } else if (c >= 0 && IsBlank(c)) {
      groupBlank = true;
      ++k;
    } else if (c == -1 || c == '.' || c == ';' || c == '{') {
      if (groupBlank) {
        Reject(k);
        return true;
      }
      break;
    } else if (c == '\r') {
      Reject(k);
      return true;
    } else {
      ++k;
    }
  }
  Emit(k, sym::picture_lex, 9);
  return true;
}

}  // namespace siemens

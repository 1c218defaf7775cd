// The lexical rules of the COBOL-85 scanners over the scanner's buffer: a dispatch on the first
// byte of a token to one function per pattern family, with what a dialect's ScannerVariant adds.
#include "Scanner85/Cobol85Scanner.h"

#include "Scanner85/Cobol85ActionSteps.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/DialectCoreScannerCalls.h"
#include "dialectcore/ScannerState.h"
#include "frame/lexer/LexicalPatterns.h"
#include "nodemodel/NodeModelCfg.h"

namespace scan85 {
namespace {

using lexical_patterns::npos;
constexpr int kShiftOut = 0x0E;
constexpr int kShiftIn = 0x0F;
// Longer than the longest literal (160 double-byte characters and the quotes).
constexpr std::size_t kByteActionLimit = 400;

constexpr bool IsBlank(int c) { return c == 0 || c == '\n' || c == ' '; }
constexpr bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsShift(int c) { return c == kShiftOut || c == kShiftIn; }
bool IsHigh(int c) { return c >= 0x81 && c <= 0xFF; }
bool IsDecimalSeparator(int c) { return c == ',' || c == '`'; }
bool IsQuote(int c) { return c == '"' || c == '\''; }
// The bytes that end a word in every COBOL-85 dialect.
constexpr char kWordEndBytes[] = "\0\n \"'()*+,./:;<=>`{";
constexpr std::string_view kWordEnds(kWordEndBytes, sizeof kWordEndBytes - 1);
// The byte classes of every COBOL-85 dialect, which a variant's bytes are added to (or, for the
// word starts, taken from) when a scanner is made: a scanner is made for every source.
constexpr auto kSharedWordBytes = [] {
  std::array<bool, 256> bytes{};
  for (int c = 0; c < 256; ++c) bytes[static_cast<std::size_t>(c)] = IsLetter(c) || IsDigit(c) || c == '-';
  return bytes;
}();
// Index c + 1, so that -1 (past the buffer) is a word end.
constexpr auto kSharedWordEnds = [] {
  std::array<bool, 257> ends{};
  ends[0] = true;
  for (char c : kWordEnds) ends[static_cast<unsigned char>(c) + 1u] = true;
  return ends;
}();
// What ScanLexeme does with a lexeme's first byte before its switch, which asks the others:
// most tokens are words, numbers or picture clauses, and a letter goes to ScanWord whatever
// follows it but for G (a double-byte literal when a quote follows) and P (PIC). A byte that
// starts one of a variant's patterns is Other: the switch and ScanVariantToken ask first.
enum FirstByte : std::uint8_t { kOtherStart, kWordStart, kPictureStart, kDbcsStart, kDigitStart };
constexpr auto kSharedFirstBytes = [] {
  std::array<std::uint8_t, 256> starts{};
  for (int c = 0; c < 256; ++c) {
    std::uint8_t& start = starts[static_cast<std::size_t>(c)];
    if (c == 'G' || c == 'g') start = kDbcsStart;
    else if (c == 'P' || c == 'p') start = kPictureStart;
    else if (IsLetter(c)) start = kWordStart;
    else if (IsDigit(c)) start = kDigitStart;
  }
  return starts;
}();
// NUL bytes may stand before a directive line in a picture's spacing; IS must be followed by a
// blank or a line end; a group may hold blanks and line ends.
constexpr lexical_patterns::PictureRules kPictureRules{true, true, true};
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }
// The bytes after a single blank that leave the blank nothing to do but move the column on
// (Cobol85Lexer::SkipBlankRun).
constexpr auto kQuietAfterBlank = [] {
  std::array<bool, 256> after{};
  for (int c = 0; c < 256; ++c) after[static_cast<std::size_t>(c)] = !IsBlank(c) && c != '{' && c != '*' && c != '/';
  return after;
}();

// The shared token numbers by name. Every scanner of an analysis looks them up in the same
// grammar, so the last grammar's numbers are kept (per thread: a second parser may run on it).
const ScannerTokens& TokensOf(const kit::GrammarData& grammar) {
  thread_local const kit::GrammarData* cached = nullptr;
  thread_local ScannerTokens tokens;
  if (cached == &grammar) return tokens;
  struct Name {
    std::string_view name;
    int ScannerTokens::*field;
  };
  static constexpr Name kNames[] = {
      {"identifier_lex", &ScannerTokens::identifier}, {"LP", &ScannerTokens::LP},
      {"RP", &ScannerTokens::RP}, {"COLON", &ScannerTokens::COLON}, {"equal_lex", &ScannerTokens::equal},
      {"less_lex", &ScannerTokens::less}, {"less_or_equal_lex", &ScannerTokens::lessOrEqual},
      {"greater_lex", &ScannerTokens::greater}, {"greater_or_equal_lex", &ScannerTokens::greaterOrEqual},
      {"dot_separator_lex", &ScannerTokens::dotSeparator}, {"other_separator_lex", &ScannerTokens::otherSeparator},
      {"mul_lex", &ScannerTokens::mul}, {"div_lex", &ScannerTokens::div}, {"exp_lex", &ScannerTokens::exp},
      {"plus_lex", &ScannerTokens::plus}, {"minus_lex", &ScannerTokens::minus},
      {"plus_space_lex", &ScannerTokens::plusSpace}, {"minus_space_lex", &ScannerTokens::minusSpace},
      {"signed_integer_lex", &ScannerTokens::signedInteger}, {"non_integer_lex", &ScannerTokens::nonInteger},
      {"integer_lex", &ScannerTokens::integer}, {"dot_lex", &ScannerTokens::dot},
      {"\xAC=", &ScannerTokens::notSignEqual}, {"floating_lex", &ScannerTokens::floating},
      {"proc_name_lex", &ScannerTokens::procName}, {"prog_id_dollar_lex", &ScannerTokens::progIdDollar},
      {"string_lex", &ScannerTokens::string}, {"DBCS_lex", &ScannerTokens::dbcs},
      {"picture_lex", &ScannerTokens::picture}, {"para_name_lex", &ScannerTokens::paraName},
      {"MACRO_lex", &ScannerTokens::macro}, {"not_equal_lex", &ScannerTokens::notEqual}};
  // A name given to several tokens stands for the last of them.
  for (const Name& n : kNames)
    if (!grammar.FindSymbol(n.name, 1, grammar.highestTerminal, true, tokens.*n.field)) tokens.*n.field = -1;
  // The end of input is token 0 (a grammar may give its name to another token as well).
  tokens.eof = 0;
  cached = &grammar;
  return tokens;
}

// A scanner is made for every source and copybook, and each asks for its variant's and its
// dialect's few tokens by name: the names (literals, which stay where they are) are looked up in
// the grammar's symbols once and remembered.
int RememberedToken(const kit::GrammarData& grammar, std::string_view name) {
  struct Known {
    const kit::GrammarData* grammar;
    const char* symbols;  // so that another grammar made where one was is not taken for it
    const char* name;
    std::size_t length;
    int token;
  };
  constexpr int kKnown = 32;
  thread_local Known known[kKnown];
  thread_local int count = 0;
  for (int i = 0; i < count; ++i)
    if (known[i].grammar == &grammar && known[i].symbols == grammar.symbolNameTexts && known[i].name == name.data() &&
        known[i].length == name.size())
      return known[i].token;
  int token = -1;
  grammar.FindSymbol(name, 1, grammar.highestTerminal, false, token);
  if (count < kKnown) known[count++] = Known{&grammar, grammar.symbolNameTexts, name.data(), name.size(), token};
  return token;
}

int ConstantNamed(const kit::GrammarData& grammar, std::string_view name) {
  for (int i = 0; i < grammar.constantCount; ++i)
    if (name == grammar.constants[i].name) return static_cast<int>(grammar.constants[i].value);
  return -1;
}

// The numbers a scanner of one grammar and variant finds by name, the same for every scanner
// made over them.
struct VariantNumbers {
  int wordAction, dbcsLeadType, dbcsType, endOfInputAction, floatingAction, notEqual;
  int prefixToken[8], prefixAction[8], extraToken[8];
};

VariantNumbers FindVariantNumbers(const kit::GrammarData& grammar, const ScannerVariant& variant) {
  VariantNumbers n{};
  n.wordAction = ConstantNamed(grammar, "scan_word");
  n.dbcsLeadType = ConstantNamed(grammar, "dbcs_lead_default_type");
  n.dbcsType = ConstantNamed(grammar, "dbcs_default_type");
  n.endOfInputAction = ConstantNamed(grammar, "scan_end_of_input");
  n.floatingAction = variant.floatingLiteral ? ConstantNamed(grammar, "scan_floating") : -1;
  n.notEqual = variant.notEqualToken ? RememberedToken(grammar, variant.notEqualToken) : -1;
  const int prefixes = variant.prefixCount < 8 ? variant.prefixCount : 8;
  for (int i = 0; i < prefixes; ++i) {
    n.prefixToken[i] = RememberedToken(grammar, variant.prefixes[i].token);
    n.prefixAction[i] = ConstantNamed(grammar, variant.prefixes[i].action);
  }
  const int tokens = variant.tokenCount < 8 ? variant.tokenCount : 8;
  for (int i = 0; i < tokens; ++i) n.extraToken[i] = RememberedToken(grammar, variant.tokens[i].token);
  return n;
}

}  // namespace

Cobol85Lexer::Cobol85Lexer(kit::Input* input, kit::SymbolTable* symbols, int startCondition,
                           const kit::GrammarData& grammar, const ScannerVariant& variant)
    : CCobolLexer(input, symbols, startCondition, grammar),
      variant_(variant),
      tok_(TokensOf(grammar)),
      grammarData_(grammar) {
  const VariantNumbers& numbers = RememberedNumbers<VariantNumbers>(
      grammar, &variant, [&] { return FindVariantNumbers(grammar, variant); });
  wordAction_ = numbers.wordAction;
  dbcsLeadType_ = numbers.dbcsLeadType;
  dbcsType_ = numbers.dbcsType;
  endOfInputAction_ = numbers.endOfInputAction;
  floatingAction_ = numbers.floatingAction;
  std::copy(kSharedWordBytes.begin(), kSharedWordBytes.end(), wordByte_);
  for (const char* b = variant.extraWordBytes; *b; ++b) wordByte_[Byte(*b)] = true;
  std::copy(std::begin(wordByte_), std::end(wordByte_), wordRunByte_);
  if (variant.underscoreHyphens) wordRunByte_[Byte('_')] = false;
  endsNoWord_[Byte('-')] = endsNoWord_[Byte('_')] = true;
  std::copy(kSharedWordEnds.begin(), kSharedWordEnds.end(), wordEnd_);
  for (const char* b = variant.extraWordEnds; *b; ++b) wordEnd_[Byte(*b) + 1] = true;
  // A byte that starts one of the variant's patterns is left to the switch (variantStart_).
  std::copy(kSharedFirstBytes.begin(), kSharedFirstBytes.end(), firstByte_);
  const auto startsVariant = [this](unsigned char b, std::uint8_t kind) {
    variantStart_[b] |= kind;
    firstByte_[b] = kOtherStart;
  };
  const int prefixes = variant.prefixCount < 8 ? variant.prefixCount : 8;
  for (int i = 0; i < prefixes; ++i) {
    const LiteralPrefix& p = variant.prefixes[i];
    prefixToken_[i] = numbers.prefixToken[i];
    prefixAction_[i] = numbers.prefixAction[i];
    const unsigned char b = Byte(p.prefix);
    const auto bit = static_cast<std::uint8_t>(1u << i);
    startsVariant(b, kVariantPrefix);
    prefixesStartedBy_[b] |= bit;
    if (p.anyCase && IsLetter(b)) {
      startsVariant(static_cast<unsigned char>(b ^ 0x20), kVariantPrefix);
      prefixesStartedBy_[b ^ 0x20] |= bit;
    }
    if (!*p.opens) openerFreePrefixes_ |= bit;
    for (const char* o = p.opens; *o; ++o) prefixesOpenedBy_[Byte(*o) + 1] |= bit;
  }
  const int tokens = variant.tokenCount < 8 ? variant.tokenCount : 8;
  for (int i = 0; i < tokens; ++i) {
    extraToken_[i] = numbers.extraToken[i];
    startsVariant(Byte(variant.tokens[i].text[0]), kVariantToken);
  }
  for (const char* b = variant.hookBytes; *b; ++b) startsVariant(Byte(*b), kVariantHook);
  tok_.notEqual = numbers.notEqual;
}

bool Cobol85Lexer::ScanDialectToken(int) { return false; }

int Cobol85Lexer::ClassifyWord(std::string_view) { return -1; }

int Cobol85Lexer::ActionNamed(const char* constant) const { return ConstantNamed(grammarData_, constant); }

int Cobol85Lexer::TokenNamed(const char* name) const { return RememberedToken(grammarData_, name); }

void Cobol85Lexer::Emit(std::size_t length, int token, ScanAction action) {
  MakeToken(length > span_ ? span_ : length, token, action, false);
}

void Cobol85Lexer::EmitPlain(std::size_t length, int token, ScanAction action) {
  MakeToken(length > span_ ? span_ : length, token, action, true);
}

void Cobol85Lexer::Reject(std::size_t at) {
  SetTokenEnd(Text() + (at > span_ ? span_ : at));
  RejectCharacter();
}

// ---- dispatch on the first byte -----------------------------------------------------------

// Inline in ScanRules: one blank between two tokens, more than half of all runs, needs neither a
// call nor the counting of SkipLongBlankRun when one table look at the byte after it says so
// (kQuietAfterBlank: not a blank or line end, a directive line's '{', a NUL byte counted as text,
// or * or /, which take the blanks before them into their token). The buffer ends in a NUL byte,
// so the byte after is always there, and a blank that ends the buffer is left to SkipLongBlankRun.
[[gnu::always_inline]] inline int Cobol85Lexer::SkipBlankRun(int c) {
  const int next = Byte(Text()[1]);
  if (c == ' ' && kQuietAfterBlank[static_cast<std::size_t>(next)]) {
    if (!MovesOverBlanksQuietly()) return c;
    MoveOverBlanks(0, 1);
    SkipToWithin(Text() + 1);
    span_ -= 1;
    return next;
  }
#if defined(__SSE2__)
  // Most longer runs, a line end and the blanks that indent the next line or the blanks between
  // two words, end within the sixteen bytes after their first: they need none of the counting of
  // SkipLongBlankRun.
  if (char* const text = Text(); span_ > 16 && MovesOverBlanksQuietly()) {
    const std::size_t k = lexical_patterns::ShortBlankRunEnd(text);
    if (k <= 16 && kQuietAfterBlank[Byte(text[k])]) {
      const int lineEnds = c == '\n' ? 1 : 0;
      MoveOverBlanks(lineEnds, static_cast<int>(k) - lineEnds);
      SkipToWithin(text + k);
      span_ -= k;
      return Byte(text[k]);
    }
  }
#endif
  return SkipLongBlankRun() ? At(0) : c;
}

void Cobol85Lexer::ScanRules() { ScanLexeme(); }

[[gnu::always_inline]] inline void Cobol85Lexer::ScanLexeme() {
  span_ = static_cast<std::size_t>(BufferEnd() - Text());
  int c = At(0);
  if (c == ' ' || c == '\n') c = SkipBlankRun(c);
  if (c < 0) return MakeToken(0, tok_.eof, ScanAction::EndOfInput, false);
  // Most tokens are words: a letter that starts no other pattern goes there at once, and so
  // do numbers and the letters G and P, as the switch would send them.
  if (const std::uint8_t start = firstByte_[c]) {
    if (start != kWordStart) {
      if (start == kDigitStart) return ScanDigitsInline();
      // The bytes after the first are read straight: the NUL byte after the buffer is none of
      // those asked for, as the end of the buffer is not.
      const char* const text = Text();
      if (start == kPictureStart) {
        if ((Byte(text[1]) | 0x20) == 'i' && (Byte(text[2]) | 0x20) == 'c' && ScanPicture()) return;
      } else if (IsQuote(Byte(text[1]))) {
        return ScanDbcsLiteral();
      }
    }
    // The letter is a word byte of every variant: the word goes on from the byte after it.
    return ScanWordInline(1, false, false);
  }
  switch (c) {
    case 0: case '\n': case ' ': return ScanBlanks();
    case '{':
      // A comment line, and the blanks and comment lines after it, with their marks made.
      if (SkipLongBlankRun()) return ScanRules();
      return ScanDirective(0);
    case '(': return MakeToken(1, tok_.LP, ScanAction::Mark, true);
    case ')': return MakeToken(1, tok_.RP, ScanAction::Mark, true);
    case ':': return MakeToken(1, tok_.COLON, ScanAction::Mark, true);
    case '=': return MakeToken(1, tok_.equal, ScanAction::Mark, true);
    case '<':
      if (At(1) == '=') return MakeToken(2, tok_.lessOrEqual, ScanAction::Mark, true);
      if (At(1) == '>' && tok_.notEqual >= 0) return MakeToken(2, tok_.notEqual, ScanAction::Mark, true);
      return MakeToken(1, tok_.less, ScanAction::Mark, true);
    case '>': return At(1) == '=' ? MakeToken(2, tok_.greaterOrEqual, ScanAction::Mark, true) : MakeToken(1, tok_.greater, ScanAction::Mark, true);
    case '.': return MakeToken(1, tok_.dotSeparator, ScanAction::Period, true);
    case ';': return MakeToken(1, tok_.otherSeparator, ScanAction::Separator, true);
    case ',': return ScanComma();
    case '*': case '/': return ScanStarOrSlash(0);
    case '+': case '-': return ScanSign();
    case '`': return ScanBackquote();
    case '"': case '\'': return ScanString();
    default: break;
  }
  if (variantStart_[c] && ScanVariantToken(c)) return;
  // The not-equal sign; the tables give it no action, but its span is marked like that of the
  // other relational operators, so that the nodes built over it get a position.
  if (c == 0xAC && At(1) == '=') return MakeToken(2, tok_.notSignEqual, ScanAction::Mark, true);
  if (IsDigit(c)) return ScanDigits();
  if ((c == 'G' || c == 'g') && IsQuote(At(1))) return ScanDbcsLiteral();
  // PERFORM, PROCEDURE and the other words of P are no picture clause: PI and C come first.
  if ((c == 'P' || c == 'p') && (At(1) | 0x20) == 'i' && (At(2) | 0x20) == 'c' && ScanPicture()) return;
  if (IsLetter(c) || IsShift(c) || IsHigh(c)) return ScanWord(0, false);
  Reject(0);
}

void Cobol85Lexer::Run() {
  // The call is inline only when the lambda is, which the attribute asks for.
  RunWith([](kit::ScannerEngine* engine) __attribute__((always_inline)) {
    static_cast<Cobol85Lexer*>(engine)->ScanLexeme();
  });
}

// ---- blanks, directive lines, operators ------------------------------------------------------

bool Cobol85Lexer::SkipLongBlankRun() {
  bool moved = false;
  for (;;) {
    const char* const text = Text();
    int lineEnds = 0;
    std::size_t lineStart = 0;  // offset after the last line end
    std::size_t k = 0;          // the first byte past the run
    if (text[0] != '{') {
      // The first byte is a blank or a line end.
      lineEnds = text[0] == '\n' ? 1 : 0;
      lineStart = static_cast<std::size_t>(lineEnds);
      k = 1;
      const auto blank = [](char c) { return c == ' ' || c == '\n'; };
      bool found = false;  // k stands at the first byte past the run, the byte-wise loop has nothing to do
      // Words are mostly one blank apart; longer runs (indentation, line ends) are looked at
      // sixteen bytes at a time, within the buffer.
      if (blank(text[1])) found = lexical_patterns::SkipBlankBlocks(text, span_, k, lineEnds, lineStart);
      // The buffer ends in a NUL byte (see kit::Input), which stops the loop: it needs no bound check.
      for (; !found; ++k) {
        const char c = text[k];
        if (c == '\n') {
          ++lineEnds;
          lineStart = k + 1;
        } else if (c != ' ') {
          break;
        }
      }
    }
    const int next = At(k);
    const int columns = static_cast<int>(k - lineStart);
    if (next == '{') {
      // A comment line goes with the blanks before it; the blanks and comment lines after it are
      // passed over in the same way.
      const std::size_t length = TakeCommentLine(span_, k, lineEnds, columns, false);
      if (length == 0) return moved;
      SkipTo(Text() + length);
      span_ -= length;
      moved = true;
      const int after = At(0);
      if (after == ' ' || after == '\n' || after == '{') continue;
      return true;
    }
    // A directive line and the operators * and / take the blanks before them into their token, and
    // a NUL byte is a blank that MarkTokenPosition counts as text.
    if (next == 0 || next == '*' || next == '/' || !MovesOverBlanksQuietly()) return moved;
    MoveOverBlanks(lineEnds, columns);
    SkipToWithin(Text() + k);
    span_ -= k;
    return true;
  }
}

void Cobol85Lexer::ScanBlanks() {
  std::size_t k = 0;
  while (k < span_ && IsBlank(At(k))) ++k;
  const int next = At(k);
  if (next == '{') return ScanDirective(k);
  if (next == '*' || next == '/') return ScanStarOrSlash(k);
  MakeToken(k, TokenValue::kNoToken, ScanAction::Blanks, false);
}

void Cobol85Lexer::ScanDirective(std::size_t brace) {
  const std::size_t length = lexical_patterns::DirectiveLineLength(Text(), span_, brace);
  if (length == npos) return Reject(span_);
  MakeToken(length, TokenValue::kNoToken, ScanAction::Directive, false);
}

void Cobol85Lexer::ScanStarOrSlash(std::size_t at) {
  std::size_t k = at + 1;
  int token = tok_.div;
  if (At(at) == '*') {
    token = tok_.mul;
    if (At(k) == '*') {
      token = tok_.exp;
      ++k;
    }
  }
  while (k < span_ && IsBlank(At(k))) ++k;
  MakeToken(k, token, ScanAction::Mark, false);
}

void Cobol85Lexer::ScanSign() {
  const bool plus = At(0) == '+';
  const int next = At(1);
  if (next >= 0 && IsBlank(next)) {
    std::size_t k = 1;
    while (k < span_ && IsBlank(At(k))) ++k;
    return MakeToken(k, plus ? tok_.plus : tok_.minus, ScanAction::Mark, false);
  }
  if (IsDigit(next)) {
    if (ScanDecimal(1)) return;
    std::size_t k = 1;
    while (IsDigit(At(k))) ++k;
    return MakeToken(k, tok_.signedInteger, ScanAction::SignedInteger, true);
  }
  if (IsDecimalSeparator(next)) {
    if (ScanDecimal(1)) return;
    return Reject(1);
  }
  MakeToken(1, plus ? tok_.plusSpace : tok_.minusSpace, ScanAction::Mark, true);
}

void Cobol85Lexer::ScanComma() {
  if (!IsDigit(At(1))) return MakeToken(1, tok_.otherSeparator, ScanAction::Separator, true);
  std::size_t k = 1;
  while (IsDigit(At(k))) ++k;
  const int next = At(k);
  if (next == 'E' || next == 'e') {
    if (variant_.floatingLiteral) return ScanFloatingTail(k);
    return MakeToken(k, tok_.nonInteger, ScanAction::Decimal, true);
  }
  if (IsLetter(next) || next == '-' || IsShift(next) || IsHigh(next)) return ScanWord(k, false);
  MakeToken(k, tok_.nonInteger, ScanAction::Decimal, true);
}

void Cobol85Lexer::ScanBackquote() {
  if (IsDigit(At(1)) && ScanDecimal(0)) return;
  MakeToken(1, tok_.dot, ScanAction::Mark, true);
}

// ---- numbers ---------------------------------------------------------------------------------

bool Cobol85Lexer::ScanDecimal(std::size_t i) {
  std::size_t k = i;
  while (IsDigit(At(k))) ++k;
  const bool whole = k > i;
  if (!IsDecimalSeparator(At(k))) return false;
  if (!whole && !IsDigit(At(k + 1))) return false;
  ++k;
  while (IsDigit(At(k))) ++k;
  if ((At(k) == 'E' || At(k) == 'e') && variant_.floatingLiteral) {
    ScanFloatingTail(k);
    return true;
  }
  MakeToken(k, tok_.nonInteger, ScanAction::Decimal, true);
  return true;
}

void Cobol85Lexer::ScanFloatingTail(std::size_t e) {
  std::size_t k = e + 1;
  if (At(k) == '+' || At(k) == '-' || IsDigit(At(k))) ++k;
  while (IsDigit(At(k))) ++k;
  MakeToken(k, tok_.floating, ScanAction::Floating, true);
}

void Cobol85Lexer::ScanDigits() { ScanDigitsInline(); }

[[gnu::always_inline]] inline void Cobol85Lexer::ScanDigitsInline() {
  // The token starts with a digit. The NUL byte after the buffer ends the digits, and stands for
  // the end of the buffer in every question below as -1 would.
  const char* const text = Text();
  std::size_t k = 1;
  while (IsDigit(Byte(text[k]))) ++k;
  int next = Byte(text[k]);
  // Few numbers have a decimal separator: only those are read again as decimals.
  if (IsDecimalSeparator(next) && ScanDecimal(0)) return;
  if (IsLetter(next) || IsShift(next) || IsHigh(next)) return ScanWord(k, false);
  if (variant_.digitHyphenWords && (next == '-' || (next == '_' && variant_.underscoreHyphens))) {
    underscoreSeen_ = variant_.underscoreHyphens;
    while (IsDigit(At(k)) || At(k) == '-' || (At(k) == '_' && variant_.underscoreHyphens)) ++k;
    next = At(k);
    if (IsWordByte(next) || IsShift(next) || IsHigh(next)) return ScanWord(k, false);
    // Made of digits and hyphens only, it may end with hyphens; an underscore never ends a word.
    if (At(k - 1) == '_') return Reject(k);
    return MakeWord(k, true, false);
  }
  if (next != '-') return MakeToken(k, tok_.integer, ScanAction::Integer, true);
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
  MakeToken(k, tok_.procName, ScanAction::ProcedureName, true);
}

// ---- words -----------------------------------------------------------------------------------

void Cobol85Lexer::ByteActions(std::size_t i, bool pair) {
  // Each call installs the text read so far; past any length a COBOL word or literal can have,
  // they would make a long run of high bytes (binary junk) cost the square of its length.
  if (i >= kByteActionLimit) return;
  SetTokenEnd(Text() + i + 1);
  Act(ScanAction::DbcsPrefix, false);
  if (pair) {
    SetTokenEnd(Text() + i + 2);
    Act(ScanAction::DbcsPair, false);
  }
}

void Cobol85Lexer::ScanWord(std::size_t from, bool doubleByte) {
  ScanWordInline(from, doubleByte, Text()[0] == ',');
}

[[gnu::always_inline]] inline void Cobol85Lexer::ScanWordInline(std::size_t from, bool doubleByte, bool leadingComma) {
  std::size_t k = from;
  const char* const text = Text();
  for (;;) {
    k = lexical_patterns::SkipWordBytes(text, k, wordRunByte_);
#if defined(__GNUC__)
    // The byte that ended the run is read again here: kept from the run's loop instead, it costs
    // a register copy for every word byte the loop passes over.
    asm("" : "+r"(k));
#endif
    // The NUL byte after the buffer ends a word as the end of the buffer does: no bound check.
    const int c = Byte(text[k]);
    // The sets tested are disjoint; the end of the word comes first as the most frequent.
    if (IsWordEnd(c)) {
      break;
    } else if (c == '_' && wordByte_[c]) {
      underscoreSeen_ = true;
      ++k;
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
  // The word holds a byte at least: the first one is a word byte or a shift code.
  if (endsNoWord_[Byte(text[k - 1])]) return Reject(k);
  // Few words hold a double-byte character: the path of the others is made for plain words alone.
  if (doubleByte) return MakeDoubleByteWord(k, leadingComma);
  MakeWord(k, true, leadingComma);
}

void Cobol85Lexer::MakeDoubleByteWord(std::size_t length, bool leadingComma) { MakeWord(length, false, leadingComma); }

void Cobol85Lexer::ScanDollarWord(std::size_t at) {
  std::size_t k = at;
  while (At(k) == '$') {
    ++k;
    if (!IsLetter(At(k)) && !IsDigit(At(k))) return Reject(k);
    while (IsLetter(At(k)) || IsDigit(At(k)) || At(k) == '-') ++k;
  }
  if (At(k - 1) == '-' || !IsWordEnd(At(k))) return Reject(k);
  MakeToken(k, tok_.progIdDollar, ScanAction::DollarWord, true);
}

// ---- the variant's patterns -----------------------------------------------------------------

bool Cobol85Lexer::ScanVariantToken(int c) {
  const std::uint8_t kinds = variantStart_[c];
  if (kinds & kVariantHook) {
    if (ScanDialectToken(c)) return true;
  }
  if (kinds & kVariantPrefix) {
    // Most bytes that start a prefix start a word (BY, HIGH-VALUE, OPEN): the byte after decides
    // at once; the first prefix that matches both bytes is taken, a letter prefix without its
    // opener being the start of a word.
    const unsigned matches = prefixesStartedBy_[c] & (prefixesOpenedBy_[At(1) + 1] | openerFreePrefixes_);
    if (matches) {
      const int i = std::countr_zero(matches);
      return ScanPrefixedLiteral(variant_.prefixes[i], prefixToken_[i]);
    }
  }
  if (kinds & kVariantToken) {
    const int tokens = variant_.tokenCount < 8 ? variant_.tokenCount : 8;
    for (int i = 0; i < tokens; ++i) {
      const std::string_view text(variant_.tokens[i].text);
      std::size_t k = 0;
      while (k < text.size() && At(k) == Byte(text[k])) ++k;
      if (k == text.size()) {
        MakeToken(k, extraToken_[i], ScanAction::Mark, true);
        return true;
      }
    }
  }
  return false;
}

bool Cobol85Lexer::ScanPrefixedLiteral(const LiteralPrefix& prefix, int token) {
  const std::string_view digits(prefix.digits);
  auto isDigit = [&](int b) { return b > 0 && digits.find(static_cast<char>(b)) != std::string_view::npos; };
  const bool opened = prefix.opens[0] != '\0';
  const bool quoted = opened && IsQuote(At(1));
  std::size_t k = opened ? 2 : 1;
  const std::size_t body = k;
  while (isDigit(At(k))) ++k;
  // A prefix and opener without a digit of its kind, or a quoted body that no quote closes, is no
  // literal and no word either: a lexical error at the byte that broke it.
  if (k == body) {
    Reject(k);
    return true;
  }
  if (quoted) {
    if (!IsQuote(At(k))) {
      Reject(k);
      return true;
    }
    ++k;
  }
  EmitInstalled(k, token);
  return true;
}

// ---- literals --------------------------------------------------------------------------------

void Cobol85Lexer::ScanString() {
  const int quote = At(0);
  const lexical_patterns::Literal literal =
      lexical_patterns::ScanLiteral(Text(), span_, [&](std::size_t k, int c) -> std::size_t {
        if (!IsHigh(c)) return 1;
        const int next = At(k + 1);
        const bool pair = next >= 0 && next != '\n' && next != quote;
        ByteActions(k, pair);
        return pair ? 2 : 1;
      });
  if (literal.length == npos) return Reject(span_);
  // A closed literal holds no line end and begins and ends with a quote: the blanks in it move the
  // position as any other byte does, so it is marked as a plain token.
  if (literal.closed) return MakeToken(literal.length, tok_.string, ScanAction::String, true);
  MakeToken(literal.length, tok_.string, ScanAction::String, false);
}

void Cobol85Lexer::ScanDbcsLiteral() {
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
    if (c == quote) return MakeToken(k + 1, tok_.dbcs, ScanAction::DbcsLiteral, false);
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

bool Cobol85Lexer::ScanPicture() {
  const lexical_patterns::Picture picture = lexical_patterns::ScanPicture(Text(), span_, kPictureRules);
  if (picture.kind == lexical_patterns::Picture::kNone) return false;
  if (picture.kind == lexical_patterns::Picture::kError) {
    Reject(picture.at);
    return true;
  }
  const std::size_t k = picture.at;
  // It begins with the P of PIC and ends with a character string or a parenthesis: on one line,
  // the blanks after PIC move the position as any other byte does, and it is marked as a plain
  // token.
  if (!picture.lineEnd) MakeToken(k, tok_.picture, ScanAction::Picture, true);
  else MakeToken(k, tok_.picture, ScanAction::Picture, false);
  return true;
}

}  // namespace scan85

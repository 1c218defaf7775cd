// The OSVS scanner: a dispatch on the first byte of a token to one function per lexical class,
// and the scanner actions those classes run.
#include "Dialect74/OsvsScanner.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "corelib/CNode.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/DialectCoreScannerCalls.h"
#include "dialectcore/ScannerState.h"
#include "frame/lexer/LexicalPatterns.h"
#include "nodemodel/NodeModelCfg.h"

namespace osvs {
namespace {

using lexical_patterns::npos;
constexpr int kLongNameLimit = 30;

constexpr bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }
constexpr bool IsWordByte(int c) { return IsLetter(c) || IsDigit(c) || c == '-'; }
// IsWordByte by byte value, for the loop over a word's bytes.
constexpr auto kWordBytes = [] {
  std::array<bool, 256> bytes{};
  for (int c = 0; c < 256; ++c) bytes[static_cast<std::size_t>(c)] = IsWordByte(c);
  return bytes;
}();
constexpr bool IsDecimalSeparator(int c) { return c == ',' || c == '`'; }
// What the first byte of a token starts, looked up before the switch over the other bytes: most
// tokens are words and numbers.
enum : std::uint8_t { kOtherStart = 0, kWordStart, kDigitStart, kPictureStart };
constexpr auto kFirstByte = [] {
  std::array<std::uint8_t, 256> start{};
  for (int c = 0; c < 256; ++c)
    start[static_cast<std::size_t>(c)] = c == 'P' || c == 'p' ? kPictureStart
                                         : IsLetter(c)        ? kWordStart
                                         : IsDigit(c)         ? kDigitStart
                                                              : kOtherStart;
  return start;
}();
// The bytes after a single blank that let it be moved over at once (SkipBlankRun): not a blank,
// line end or NUL byte, which lengthen the run, nor the '{' of a directive or comment line.
constexpr auto kQuietAfterBlank = [] {
  std::array<bool, 256> after{};
  for (int c = 0; c < 256; ++c) after[static_cast<std::size_t>(c)] = c != ' ' && c != '\n' && c != 0 && c != '{';
  return after;
}();
// The rare paths of a word, kept out of its action so that the action needs no room for a String.
[[gnu::noinline]] bool NamesMacro(const char* text, int length) { return IsMacro(String(text, length)); }
[[gnu::noinline]] void WarnLongName(const core::FileCoordinate& at, const char* text, int length) {
  ErrorTable->Warning(at, 8241, String(text, length));
}

// Only spaces stand before a directive line in a picture's spacing; IS without a blank after it
// begins the character string; a blank ends the character string inside parentheses too.
constexpr lexical_patterns::PictureRules kPictureRules{false, false, false};

// The lowest terminal of that name, by the grammar's name index (a binary search), or -1.
int TokenNamed(const kit::GrammarData& grammar, std::string_view name) {
  int token = -1;
  return grammar.FindSymbol(name, 1, grammar.highestTerminal, false, token) ? token : -1;
}

// A scanner is made for every source and copybook, all over the same grammar: its numbers are
// looked up once and kept (per thread, with the grammar's symbol names, so that another grammar
// made where one was is not taken for it).
const OsvsTokens& TokensOf(const kit::GrammarData& grammar) {
  thread_local const kit::GrammarData* cached = nullptr;
  thread_local const char* cachedNames = nullptr;
  thread_local OsvsTokens t{};
  if (cached == &grammar && cachedNames == grammar.symbolNameTexts) return t;
  t.eof = 0;
  t.identifier = TokenNamed(grammar, "identifier_lex");
  t.macro = TokenNamed(grammar, "MACRO_lex");
  t.paraName = TokenNamed(grammar, "para_name_lex");
  t.integer = TokenNamed(grammar, "integer_lex");
  t.picture = TokenNamed(grammar, "picture_lex");
  t.dotSeparator = TokenNamed(grammar, "dot_separator_lex");
  t.dot = TokenNamed(grammar, "dot_lex");
  t.string = TokenNamed(grammar, "string_lex");
  t.signedInteger = TokenNamed(grammar, "signed_integer_lex");
  t.nonInteger = TokenNamed(grammar, "non_integer_lex");
  t.procName = TokenNamed(grammar, "proc_name_lex");
  t.progIdDollar = TokenNamed(grammar, "prog_id_dollar_lex");
  t.plus = TokenNamed(grammar, "plus_lex");
  t.minus = TokenNamed(grammar, "minus_lex");
  t.mul = TokenNamed(grammar, "mul_lex");
  t.div = TokenNamed(grammar, "div_lex");
  t.exp = TokenNamed(grammar, "exp_lex");
  t.LP = TokenNamed(grammar, "LP");
  t.RP = TokenNamed(grammar, "RP");
  t.semicolon = TokenNamed(grammar, "SEMICOLON_LEX");
  t.less = TokenNamed(grammar, "less_lex");
  t.greater = TokenNamed(grammar, "greater_lex");
  t.equal = TokenNamed(grammar, "equal_lex");
  t.bracketLeft = TokenNamed(grammar, "BRACKET_LEFT");
  t.bracketRight = TokenNamed(grammar, "BRACKET_RIGHT");
  t.floating = TokenNamed(grammar, "floating_lex");
  cached = &grammar;
  cachedNames = grammar.symbolNameTexts;
  return t;
}

// Reads a run of blanks, line ends and NUL bytes from k on, up to span: the offset of the first
// other byte, the line ends counted, the offset after the last one, and whether a NUL byte was met.
std::size_t ReadBlankBytes(const char* text, std::size_t span, std::size_t k, int& lineEnds, std::size_t& lineStart,
                           bool& nul) {
  for (; k < span; ++k) {
    const char b = text[k];
    if (b == ' ') continue;
    if (b == '\n') {
      ++lineEnds;
      lineStart = k + 1;
    } else if (b == 0) {
      nul = true;
    } else {
      break;
    }
  }
  return k;
}

}  // namespace

OsvsLexer::OsvsLexer(kit::Input* input, kit::SymbolTable* symbols, int startCondition, const kit::GrammarData& grammar)
    : CCobolLexer(input, symbols, startCondition, grammar), tok_(TokensOf(grammar)) {
  SetLineMarker(&MarkTokenLines);
}

// Install and Mark run for nearly every token: inline in the actions.
[[gnu::always_inline]] inline void OsvsLexer::Install(int defaultType, TokenValue* v, bool singleByte) {
  if (!Symbols()) return;
  kit::SymbolEntry* entry = Symbols()->InstallIfAbsent(Text(), TokenLength(), defaultType, singleByte);
  v->value = reinterpret_cast<std::intptr_t>(entry);
  v->token = entry->Type();
}

[[gnu::always_inline]] inline void OsvsLexer::Mark(bool plain, TokenValue* v) {
  if (plain) MarkPlainTokenPosition(v);
  else MarkTokenPosition(true);
  TrackPendingExtensionStatement();
}

// The scanner actions by what they do; inline where the lexical rules make a token (Emit), whose
// action is known there, so that the switch folds away to its one case. The rules above make every
// word, number and procedure name of letters, digits, hyphens and dollar signs only: single-byte
// text for the symbol table.
[[gnu::always_inline]] inline void OsvsLexer::Perform(ScanAction action, bool plain, TokenValue* v) {
  switch (action) {
    case ScanAction::Mark:
      Mark(plain, v);
      return;
    case ScanAction::Period:
      Mark(plain, v);
      DynamicDisableKeywords = false;
      return;
    case ScanAction::Word:
      WordAction(true, plain, v);
      return;
    case ScanAction::Integer:
      Install(tok_.integer, v, true);
      Mark(plain, v);
      return;
    case ScanAction::Decimal:
      NumberAction(false, plain, v);
      return;
    case ScanAction::Picture:
      // Few picture clauses hold a marked period: most need no call to recode none.
      if (lexical_patterns::HoldsByte(Text(), static_cast<std::size_t>(TokenLength()), '`'))
        RecodeTokenDots(Text(), TokenLength());
      Install(tok_.picture, v);
      Mark(plain, v);
      return;
    case ScanAction::Directive:
      DirectiveAction();
      return;
    case ScanAction::ProcedureName:
      Install(tok_.procName, v, true);
      Mark(plain, v);
      AreaAParagraphRule(tok_.procName, v);
      return;
    case ScanAction::DollarWord:
      Install(tok_.progIdDollar, v, true);
      Mark(plain, v);
      return;
    case ScanAction::Separator:
    case ScanAction::Blanks:
      if (plain) MarkPlainTokenPosition(v);
      else MarkTokenPosition(true);
      return;
    case ScanAction::SignedInteger:
      Install(tok_.signedInteger, v, true);
      Mark(plain, v);
      return;
    case ScanAction::Literal:
      InstallLiteral(tok_.string);
      Mark(plain, v);
      // A plain literal is a closed one (ScanLiteral): it ends in its quote.
      if (!plain) ReportOpenLiteral();
      return;
    case ScanAction::Floating:
      NumberAction(true, plain, v);
      return;
    case ScanAction::EndOfInput:
      EndOfInputAction();
      return;
  }
  RejectAction(static_cast<int>(action));
}

[[gnu::always_inline]] inline void OsvsLexer::Emit(std::size_t length, int token, ScanAction action, bool plain) {
  // A plain token's bytes were all read within the buffer: its end needs no clamping.
  if (plain) SetTokenEndWithin(Text() + length);
  else SetTokenEnd(Text() + length);
  // The value is fetched once: nothing the actions call moves it.
  TokenValue* const v = GetTokenValue();
  v->token = token;
  Perform(action, plain, v);
}

[[gnu::always_inline]] inline void OsvsLexer::EmitPlain(std::size_t length, int token, ScanAction action) {
  Emit(length, token, action, true);
}

void OsvsLexer::Reject(std::size_t at) {
  SetTokenEnd(Text() + (at > span_ ? span_ : at));
  RejectCharacter();
}

// ---- dispatch on the first byte -----------------------------------------------------------

void OsvsLexer::ScanRules() { ScanLexeme(); }

void OsvsLexer::Run() {
  // The call is inline only when the lambda is, which the attribute asks for.
  RunWith([](kit::ScannerEngine* engine) __attribute__((always_inline)) {
    static_cast<OsvsLexer*>(engine)->ScanLexeme();
  });
}

// Inline in ScanLexeme: one blank between two tokens, most runs, or a line end before text in
// area A needs neither a call nor the counting of SkipLongBlankRun when one table look at the byte
// after it says so. The buffer ends in a NUL byte, so the byte after is always there, and a blank
// that ends the buffer is left to SkipLongBlankRun.
[[gnu::always_inline]] inline int OsvsLexer::SkipBlankRun(int c) {
  const int next = static_cast<unsigned char>(Text()[1]);
  if (kQuietAfterBlank[static_cast<std::size_t>(next)]) {
    if (!MovesOverBlanksQuietly()) return c;
    // A blank is a column; a line end, before text in area A, none of the next line.
    if (c == ' ') MoveOverBlanks(0, 1);
    else MoveOverBlanks(1, 0);
    SkipToWithin(Text() + 1);
    span_ -= 1;
    return next;
  }
#if defined(__SSE2__)
  // Most longer runs, a line end and the blanks that indent the next line or the blanks between
  // two words, end within the sixteen bytes after their first: they need none of the counting of
  // SkipLongBlankRun. A line end, a NUL byte or a '{' in those bytes is left to it.
  if (char* const text = Text(); span_ > 16 && MovesOverBlanksQuietly()) {
    const std::size_t k = lexical_patterns::ShortBlankRunEnd(text);
    const int after = static_cast<unsigned char>(text[k]);
    if (k <= 16 && kQuietAfterBlank[static_cast<std::size_t>(after)]) {
      const int lineEnds = c == '\n' ? 1 : 0;
      MoveOverBlanks(lineEnds, static_cast<int>(k) - lineEnds);
      SkipToWithin(text + k);
      span_ -= k;
      return after;
    }
  }
#endif
  return SkipLongBlankRun() ? At(0) : c;
}

[[gnu::always_inline]] inline void OsvsLexer::ScanLexeme() {
  span_ = static_cast<std::size_t>(BufferEnd() - Text());
  int c = At(0);
  if (c == ' ' || c == '\n') c = SkipBlankRun(c);
  if (c < 0) return Emit(0, tok_.eof, ScanAction::EndOfInput);
  if (const std::uint8_t start = kFirstByte[static_cast<std::size_t>(c)]) {
    // The letter is a word byte: the word goes on from the byte after it.
    if (start == kWordStart) return ScanWordInline(1);
    if (start == kDigitStart) return ScanDigits();
    // PERFORM, PROCEDURE and the other words of P are no picture clause: PI and C come first. The
    // buffer ends in a NUL byte, which stops the look before it passes the end.
    const char* const text = Text();
    if ((text[1] | 0x20) == 'i' && (text[2] | 0x20) == 'c' && ScanPicture()) return;
    return ScanWordInline(1);
  }
  switch (c) {
    case 0: case '\n': case ' ': return ScanBlanks();
    case '{':
      if (SkipCommentLines(0, 0, 0)) return ScanRules();
      return ScanDirective(0);
    case '(': return EmitPlain(1, tok_.LP, ScanAction::Mark);
    case ')': return EmitPlain(1, tok_.RP, ScanAction::Mark);
    case '<': return EmitPlain(1, tok_.less, ScanAction::Mark);
    case '>': return EmitPlain(1, tok_.greater, ScanAction::Mark);
    case '=': return EmitPlain(1, tok_.equal, ScanAction::Mark);
    case '[': return EmitPlain(1, tok_.bracketLeft, ScanAction::Mark);
    case ']': return EmitPlain(1, tok_.bracketRight, ScanAction::Mark);
    case '/': return EmitPlain(1, tok_.div, ScanAction::Mark);
    case '*': return ScanStar();
    case '.': return EmitPlain(1, tok_.dotSeparator, ScanAction::Period);
    case ';': return EmitPlain(1, tok_.semicolon, ScanAction::Separator);
    case ',': return ScanComma();
    case '`': return ScanBackquote();
    case '+': case '-': return ScanSign();
    case '"': case '\'': return ScanLiteral();
    default: break;
  }
  Reject(0);
}

// ---- blanks, directive lines, operators ------------------------------------------------------

bool OsvsLexer::SkipLongBlankRun() {
  bool moved = false;
  for (;;) {
    // The run as ScanBlanks reads it; what it cannot move over quietly is left to ScanBlanks.
    const char* const text = Text();
    std::size_t k = 0;
    int lineEnds = 0;
    std::size_t lineStart = 0;
    bool nul = false;
    bool found = false;  // k stands at the byte past the run, the byte-wise loop has nothing to do
    // Indentation and line ends sixteen bytes at a time, within the buffer, up to the first byte
    // that is neither a blank nor a line end; a NUL byte there is left to the loop below. The run
    // holds a byte at least, and the buffer ends in a NUL byte: text[1] is always there.
    if (text[1] == ' ' || text[1] == '\n')
      found = lexical_patterns::SkipBlankBlocks(text, span_, k, lineEnds, lineStart) && text[k] != 0;
    if (!found) k = ReadBlankBytes(text, span_, k, lineEnds, lineStart, nul);
    const int next = At(k);
    if (next == '{') {
      // A comment line goes with the blanks before it (SkipCommentLines, one line a round); a
      // directive line is left to ScanBlanks.
      if (nul) return moved;
      const std::size_t length = TakeCommentLine(span_, k, lineEnds, static_cast<int>(k - lineStart), true);
      if (length == 0) return moved;
      SkipTo(Text() + length);
      span_ -= length;
      moved = true;
      const int after = At(0);
      if (after == ' ' || after == '\n' || after == '{') continue;
      return true;
    }
    if (!MovesOverBlanksQuietly() || next == 0 || nul) return moved;
    MoveOverBlanks(lineEnds, static_cast<int>(k - lineStart));
    SkipToWithin(Text() + k);
    span_ -= k;
    return true;
  }
}

void OsvsLexer::ScanBlanks() {
  // One pass over the run: its length, and what moving over it quietly needs.
  const char* const text = Text();
  std::size_t k = 0;
  int lineEnds = 0;
  std::size_t lineStart = 0;
  bool nul = false;
  k = ReadBlankBytes(text, span_, k, lineEnds, lineStart, nul);
  // A directive line takes the blanks before it into its token; a comment line is passed over
  // with them.
  if (At(k) == '{') {
    if (!nul && SkipCommentLines(k, lineEnds, static_cast<int>(k - lineStart))) return ScanRules();
    return ScanDirective(k);
  }
  // Nothing but Line and Column comes of a run of spaces and line ends: moved over without a
  // token of its own.
  if (MovesOverBlanksQuietly() && At(k) != 0 && !nul) {
    MoveOverBlanks(lineEnds, static_cast<int>(k - lineStart));
    SkipTo(Text() + k);
    return ScanRules();
  }
  Emit(k, TokenValue::kNoToken, ScanAction::Blanks);
}

bool OsvsLexer::SkipCommentLines(std::size_t brace, int lineEnds, int columns) {
  bool moved = false;
  for (;;) {
    // This dialect connects a comment whose end stands before its start (HandleDirective).
    const std::size_t length = TakeCommentLine(span_, brace, lineEnds, columns, true);
    if (length == 0) return moved;
    SkipTo(Text() + length);
    span_ -= length;
    moved = true;
    // Another comment line after blanks and line ends only goes the same way.
    const char* const text = Text();
    std::size_t k = 0;
    lineEnds = 0;
    std::size_t lineStart = 0;
    for (; k < span_ && (text[k] == ' ' || text[k] == '\n'); ++k) {
      if (text[k] == '\n') {
        ++lineEnds;
        lineStart = k + 1;
      }
    }
    if (At(k) != '{') return true;
    brace = k;
    columns = static_cast<int>(k - lineStart);
  }
}

void OsvsLexer::ScanDirective(std::size_t brace) {
  const std::size_t length = lexical_patterns::DirectiveLineLength(Text(), span_, brace);
  if (length == npos) return Reject(span_);
  Emit(length, TokenValue::kNoToken, ScanAction::Directive);
}

void OsvsLexer::ScanStar() {
  if (At(1) == '*') return EmitPlain(2, tok_.exp, ScanAction::Mark);
  EmitPlain(1, tok_.mul, ScanAction::Mark);
}

void OsvsLexer::ScanSign() {
  const int next = At(1);
  if (IsDigit(next)) {
    std::size_t k = 1;
    while (IsDigit(At(k))) ++k;
    if (IsDecimalSeparator(At(k))) return ScanDecimalTail(k);
    return EmitPlain(k, tok_.signedInteger, ScanAction::SignedInteger);
  }
  if (IsDecimalSeparator(next)) {
    if (IsDigit(At(2))) return ScanDecimalTail(1);
    return Reject(1);
  }
  EmitPlain(1, At(0) == '+' ? tok_.plus : tok_.minus, ScanAction::Mark);
}

void OsvsLexer::ScanComma() {
  if (IsDigit(At(1))) return ScanDecimalTail(0);
  EmitPlain(1, tok_.semicolon, ScanAction::Separator);
}

void OsvsLexer::ScanBackquote() {
  if (IsDigit(At(1))) return ScanDecimalTail(0);
  EmitPlain(1, tok_.dot, ScanAction::Mark);
}

// ---- numbers and words -----------------------------------------------------------------------

void OsvsLexer::ScanDecimalTail(std::size_t k) {
  ++k;
  while (IsDigit(At(k))) ++k;
  if (At(k) == 'E' || At(k) == 'e') {
    ++k;
    if (At(k) == '+' || At(k) == '-') ++k;
    while (IsDigit(At(k))) ++k;
    return EmitPlain(k, tok_.floating, ScanAction::Floating);
  }
  EmitPlain(k, tok_.nonInteger, ScanAction::Decimal);
}

// The buffer ends in a NUL byte (kit::Input), which neither rule takes: they read the bytes after
// the token start without a bound check, the NUL byte standing for the end of the buffer.
[[gnu::always_inline]] inline void OsvsLexer::ScanDigits() {
  const char* const text = Text();
  const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::size_t k = 0;
  while (IsDigit(byte(k))) ++k;
  int next = byte(k);
  if (IsDecimalSeparator(next)) return ScanDecimalTail(k);
  if (IsLetter(next)) return ScanWord(k);
  if (next == '$') return ScanDollarWord(k);
  if (next != '-') return EmitPlain(k, tok_.integer, ScanAction::Integer);
  // Digits and hyphens: a procedure name while no letter or "$" comes; a hyphen never ends it.
  while (byte(k) == '-' || IsDigit(byte(k))) ++k;
  next = byte(k);
  if (IsLetter(next)) return ScanWord(k);
  if (next == '$') return ScanDollarWord(k);
  if (byte(k - 1) == '-') return Reject(k);
  EmitPlain(k, tok_.procName, ScanAction::ProcedureName);
}

[[gnu::always_inline]] inline void OsvsLexer::ScanWordInline(std::size_t from) {
  const char* const text = Text();
  const std::size_t k = lexical_patterns::SkipWordBytes(text, from, kWordBytes.data());
  if (text[k] == '$') return ScanDollarWord(k);
  if (text[k - 1] == '-') return Reject(k);
  EmitPlain(k, tok_.identifier, ScanAction::Word);
}

void OsvsLexer::ScanWord(std::size_t from) { ScanWordInline(from); }

void OsvsLexer::ScanDollarWord(std::size_t at) {
  std::size_t k = at;
  while (At(k) == '$') {
    ++k;
    if (!IsWordByte(At(k))) return Reject(k);
    while (IsWordByte(At(k))) ++k;
  }
  if (At(k - 1) == '-') return Reject(k);
  EmitPlain(k, tok_.progIdDollar, ScanAction::DollarWord);
}

void OsvsLexer::ScanLiteral() {
  // Open at the end of its line, the literal takes the line end, and its action reports it.
  const lexical_patterns::Literal literal =
      lexical_patterns::ScanLiteral(Text(), span_, [](std::size_t, int) -> std::size_t { return 1; });
  if (literal.length == npos) return Reject(span_);
  // A closed literal holds no line end and begins and ends with a quote.
  if (literal.closed) return EmitPlain(literal.length, tok_.string, ScanAction::Literal);
  Emit(literal.length, tok_.string, ScanAction::Literal);
}

bool OsvsLexer::ScanPicture() {
  const lexical_patterns::Picture picture = lexical_patterns::ScanPicture(Text(), span_, kPictureRules);
  if (picture.kind == lexical_patterns::Picture::kNone) return false;
  if (picture.kind == lexical_patterns::Picture::kError) Reject(picture.at);
  // It begins with the P of PIC and ends with a character string or a parenthesis: on one line it
  // is marked as a plain token.
  else if (!picture.lineEnd) EmitPlain(picture.at, tok_.picture, ScanAction::Picture);
  else Emit(picture.at, tok_.picture, ScanAction::Picture);
  return true;
}

// ---- the scanner actions -----------------------------------------------------------------------

// A number of the decimal class is cut at its first separator when that separator is not the
// decimal point of the mode (the comma outside decimal-comma mode, the backquote inside it); the
// rest is scanned again.
void OsvsLexer::NumberAction(bool floating, bool plain, TokenValue* v) {
  const char* text = Text();
  const int length = TokenLength();
  int type = floating ? tok_.floating : tok_.nonInteger;
  const bool comma = DecimalCommaMode();
  for (int n = 0; n < length; ++n) {
    if (!IsDecimalSeparator(text[n])) continue;
    if (comma ? text[n] == '`' : text[n] == ',') {
      SetTokenLength(n == 0 ? 1 : n);
      if (!floating) type = n == 0 ? (comma ? tok_.dot : tok_.semicolon) : tok_.integer;
    }
    break;
  }
  RecodeTokenDots(Text(), TokenLength());
  Install(type, v);
  // An exponent number keeps its token even when its text is known as another number.
  if (floating) v->token = tok_.floating;
  Mark(plain, v);
}

// Inline in the actions of every word: a call each would cost more than the rule.
[[gnu::always_inline]] inline void OsvsLexer::AreaAParagraphRule(int token, TokenValue* v) {
  if (!FreeFormatFlag && v->token == token && NodeModelCfg.AreaACheck && InProcedureDivision && AreaAState &&
      static_cast<std::int64_t>(v->start.column) <= static_cast<std::int64_t>(AreaAEnd))
    v->token = tok_.paraName;
}

// Inline where a word is made (ScanWord) and in RunScanAction.
[[gnu::always_inline]] inline void OsvsLexer::WordAction(bool singleByte, bool plain, TokenValue* v) {
  IdentifierActionFlag = true;
  Install(tok_.identifier, v, singleByte);
  Mark(plain, v);
  // The token and the identifier's number in locals: the stores of the marks and of the flag
  // would have them read again at every question. Read again after the call that could change
  // the token.
  int token = v->token;
  const int identifier = tok_.identifier;
  // Inside an extension statement the token reaches no parser.
  if (token == TokenValue::kNoToken) return;
  // An identifier stays one whatever the keyword sets hold: only keywords are looked up there.
  if (token != identifier && KeywordDisabled(token)) v->token = token = identifier;
  // CheckAreaA clears AreaAState only for a word that is neither an identifier nor a paragraph
  // name, in the procedure division, with the check on: the other words need no call.
  if (AreaAState && NodeModelCfg.AreaACheck && InProcedureDivision && token != Tokens().identifier &&
      token != Tokens().paraName) {
    CheckAreaA();
    token = v->token;
  }
  if (!MacroNames.empty() && NamesMacro(Text(), TokenLength())) v->token = token = tok_.macro;
  // Every word, keyword and macro name included.
  if (TokenLength() > kLongNameLimit)
    WarnLongName(core::FileCoordinate(FileIndex, Line - 1, v->start.column + 1), Text(), TokenLength());
  if (token == identifier) AreaAParagraphRule(identifier, v);
}

void OsvsLexer::RunScanAction(int action) { Perform(static_cast<ScanAction>(action), false, GetTokenValue()); }

// ---- directive lines ---------------------------------------------------------------------------

// The OSVS forms of two directives: a comment line marks no line and is connected even when its
// end lies before its start; {free:V} switches free format. The others are the frame's.
void OsvsLexer::HandleDirective(std::string_view text) {
  const std::size_t close = text.rfind('}');
  if (close == std::string_view::npos) return CCobolLexer::HandleDirective(text);
  const std::string_view payload = text.substr(0, close);
  if (payload.starts_with("comment:")) {
    auto* comment = new CComment(String(payload.substr(8)), false);
    MarkTokenPosition(false);
    TokenValue* v = GetTokenValue();
    v->end.column -= 10;
    ConnectComment(comment, v->start.ToFileCoordinate(), v->end.ToFileCoordinate());
    SetTextEnd(v->end.ToFileCoordinate());
    Comments.AddNew(comment);
    return;
  }
  if (payload.starts_with("free:")) {
    FreeFormatFlag = payload.substr(5) == "true";
    return;
  }
  // "free" without its colon is no directive of this dialect, whatever the settings.
  if (payload.starts_with("free")) {
    ReportLexicalError(8039, std::string(text).c_str());
    return;
  }
  CCobolLexer::HandleDirective(text);
}

}  // namespace osvs

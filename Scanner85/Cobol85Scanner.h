#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "corelib/String.h"
#include "dialectcore/NameScreen.h"
#include "frame/lexer/CCobolLexer.h"

namespace scan85 {

// A literal that a prefix byte starts: the prefix, one of the bytes `opens` (none when it is
// empty), then one or more digits of the literal's kind. After a quotation mark or an apostrophe
// the digits are closed by either kind of quote (B"1010", X'1F'); after any other opener (ACU's
// `#`: X#1F) or none (%17) the literal ends at the first byte that is not a digit of its kind.
struct LiteralPrefix {
  char prefix;          // a letter or another byte
  bool anyCase;         // a letter prefix in either case (B, b); false: as written only (ACU's O)
  const char* opens;    // the bytes that may follow the prefix ("\"'", "\"'#", "#", or "")
  const char* digits;   // the bytes the literal's body is made of
  const char* token;    // the token's name in the grammar
  const char* action;   // the grammar constant that numbers its scanner action
};

// A token of one or two bytes that no shared pattern makes (HP `\`, `\\`, `@`). Longer texts are
// written before their prefixes: the first that matches is taken.
struct ExtraToken {
  const char* text;
  const char* token;
};

// What one COBOL-85 dialect's lexical rules add to or take from the shared ones. Token numbers and
// scanner action numbers are the grammar's (found by name in its bundle); the variant only names
// them. A dialect pattern that none of these describes goes through the first-byte hook
// (Cobol85Lexer::ScanDialectToken) for the bytes in `hookBytes`.
struct ScannerVariant {
  // A decimal number followed by E or e continues as a floating-point literal (`floating_lex`,
  // action constant `scan_floating`); without it the letter ends the number and starts a word.
  bool floatingLiteral = false;
  const LiteralPrefix* prefixes = nullptr;
  int prefixCount = 0;
  // Bytes that end a word besides the shared ones.
  const char* extraWordEnds = "";
  // Bytes that continue a word besides letters, digits and the hyphen.
  const char* extraWordBytes = "";
  const ExtraToken* tokens = nullptr;
  int tokenCount = 0;
  // The token of `<>` (null: `<` and `>` are two tokens).
  const char* notEqualToken = nullptr;
  const char* hookBytes = "";
  // An underscore inside a word stands where a hyphen may (A_B, A-_B; never at a word's end) and
  // is installed as one: MY_FIELD is the word MY-FIELD (ACU).
  bool underscoreHyphens = false;
  // Digits followed by hyphens and digits in any order, also ending with hyphens, make a word
  // (12-34, 12-), not a procedure name (ACU).
  bool digitHyphenWords = false;
  // The word action: the warning for a name longer than 30 characters (8241), the area-A check
  // for every word rather than for keywords only, and the dialect's word classes
  // (Cobol85Lexer::ClassifyWord) for a word that is still an identifier after the keyword sets.
  bool longNameWarning = true;
  bool areaACheckEveryWord = false;
  bool wordClasses = false;
};

// The scanner actions of the COBOL-85 scanners by what they do. Numbers 0 to 15 are the same in
// every COBOL-85 grammar; the others are numbered by the grammar's constants (`scan_floating`,
// `scan_end_of_input`, and one per literal prefix).
enum class ScanAction : int {
  Mark = 0,
  DbcsPrefix = 1,     // a double-byte character inside a word or literal: its first byte
  DbcsPair = 2,       // and the pair
  DbcsLiteral = 3,
  Period = 4,
  Word = 5,
  Integer = 6,
  Decimal = 7,
  Separator = 8,
  Picture = 9,
  Directive = 10,
  ProcedureName = 11,
  DollarWord = 12,
  SignedInteger = 13,
  String = 14,
  Blanks = 15,        // does what Separator does
  Floating,
  EndOfInput,
};

// The token numbers the shared patterns make, from the grammar's symbol names; -1 for a name the
// grammar lacks.
struct ScannerTokens {
  int eof, identifier, LP, RP, COLON, equal, less, lessOrEqual, greater, greaterOrEqual;
  int dotSeparator, otherSeparator, mul, div, exp, plus, minus, plusSpace, minusSpace;
  int signedInteger, nonInteger, integer, dot, notSignEqual, floating, procName, progIdDollar;
  int string, dbcs, picture, paraName, macro, notEqual;
};

// The scanner of the COBOL-85 plug-ins: the lexical rules over the scanner's buffer, one function
// per pattern family, and the scanner actions they call, with what a dialect changes given by its
// ScannerVariant.
class Cobol85Lexer : public CCobolLexer {
 public:
  Cobol85Lexer(kit::Input* input, kit::SymbolTable* symbols, int startCondition, const kit::GrammarData& grammar,
               const ScannerVariant& variant);

  // Flag of symbol-table entries that only the per-byte actions 1 and 2 made (prefixes of
  // double-byte words): the word's own action treats them as new.
  static constexpr int kByteActionEntry = 1;

  const ScannerTokens& Tokens85() const { return tok_; }
  // The engine's loop with the rules inline in it: they are final, so no call through the vtable
  // is needed for them, nor any call per token.
  void Run() override;

 protected:
  void ScanRules() final;
  void RunScanAction(int action) override;
  // The first-byte hook: a dialect pattern at the token start for a byte of the variant's
  // `hookBytes`; false when none starts there, and the shared rules go on.
  virtual bool ScanDialectToken(int c);
  // The variant's word classes: the token for a word (its text as installed) that the keyword
  // sets left an identifier, or -1 to keep it one. Asked only about a word that passes the
  // class screens (ScreenWordClasses).
  virtual int ClassifyWord(std::string_view word);
  // The screens in front of ClassifyWord: a word is asked about only where one of the two name
  // screens may hold it or `openContexts` (a count of the contexts in which every word may be a
  // class word) is above zero. Most identifiers are no class word; the screens turn them away
  // inline, with no call.
  void ScreenWordClasses(const NameScreen* first, const NameScreen* second) {
    classNames_[0] = first;
    classNames_[1] = second;
  }
  void ScreenWordContexts(const int* openContexts) { classContexts_ = openContexts ? openContexts : &kNoContexts; }
  bool MayBeClassWord(std::string_view word) const {
    return NameScreen::EitherMayHold(*classNames_[0], *classNames_[1], word) || *classContexts_ > 0;
  }

  // Byte i of the text from the token start, or -1 past the buffer.
  int At(std::size_t i) const {
    return i < span_ ? static_cast<unsigned char>(Text()[i]) : -1;
  }
  void Emit(std::size_t length, int token, ScanAction action);
  // Emit for a token whose bytes hold neither a blank nor a line end, or blanks only between
  // other bytes (MarkPlainTokenPosition).
  void EmitPlain(std::size_t length, int token, ScanAction action);
  void Reject(std::size_t at);
  // A token that only needs its symbol-table entry and its position (the literal prefixes).
  void EmitInstalled(std::size_t length, int token);
  // Installs the text of the token with the default type, makes the entry its value and marks its
  // position.
  void InstallAndMark(int defaultType);
  // The number a scanner action has in the grammar's constants (-1 for none).
  int ActionNamed(const char* constant) const;
  // The grammar's token of that name (-1 for none). The name must be a text that stays where it
  // is (a literal): the answer is remembered by its address for the scanners made after this one.
  int TokenNamed(const char* name) const;
  bool IsWordByte(int c) const { return c >= 0 && wordByte_[c]; }
  // The numbers `find` gives (found by name in the grammar: ActionNamed, TokenNamed), worked out
  // once for a grammar and key rather than by every scanner made over them. The last grammar's
  // are kept, one set a type (per thread: a second parser may run on another grammar).
  template <class Numbers, class Find>
  static const Numbers& RememberedNumbers(const kit::GrammarData& grammar, const void* key, Find&& find) {
    thread_local const kit::GrammarData* of = nullptr;
    thread_local const char* symbols = nullptr;
    thread_local const void* constants = nullptr;
    thread_local const void* keyOf = nullptr;
    thread_local Numbers numbers{};
    if (of != &grammar || symbols != grammar.symbolNameTexts || constants != grammar.constants || keyOf != key) {
      numbers = find();
      of = &grammar;
      symbols = grammar.symbolNameTexts;
      constants = grammar.constants;
      keyOf = key;
    }
    return numbers;
  }

 private:
  // Moves the scan position over the blanks and line ends at the token start, without making
  // them a token, where nothing but Line and Column would come of them; it stays where it is when
  // they must be scanned as a token (ScanBlanks). `c` is the byte at the token start, a blank or a
  // line end; the result is the byte at the scan position afterwards (At(0)).
  int SkipBlankRun(int c);
  // The body of ScanRules, inline there and in Run's loop.
  void ScanLexeme();
  // SkipBlankRun past its first byte for a run that neither a single blank nor the sixteen bytes
  // after its first hold, or one that a directive line or an operator ends; at a '{' the run is
  // empty. A comment line (TakeCommentLine) is passed over with the
  // blanks before it, and so are the blanks and comment lines after it. True when the scan
  // position moved; the byte there may then start anything, a blank run to scan as well.
  [[gnu::noinline]] bool SkipLongBlankRun();
  void ScanBlanks();
  void ScanDirective(std::size_t brace);
  void ScanStarOrSlash(std::size_t at);
  void ScanSign();
  void ScanComma();
  void ScanBackquote();
  // A number, or a word or procedure name that begins with digits: the token starts with a digit.
  void ScanDigits();
  // ScanDigits' body, inline in ScanLexeme as ScanWordInline is.
  void ScanDigitsInline();
  // A decimal number from offset i (digits, or a decimal separator and digits), possibly a
  // floating-point literal; false when none starts there.
  bool ScanDecimal(std::size_t i);
  void ScanFloatingTail(std::size_t i);
  void ScanWord(std::size_t from, bool doubleByte);
  // ScanWord's body, inline in ScanLexeme for a word that starts with a letter (most tokens):
  // no call and no registers saved for it there; the other callers call ScanWord.
  // `leadingComma` as for WordAction.
  void ScanWordInline(std::size_t from, bool doubleByte, bool leadingComma);
  void ScanDollarWord(std::size_t at);
  void ScanString();
  void ScanDbcsLiteral();
  bool ScanPicture();
  // The variant's patterns at the token start: literal prefixes, extra tokens and the hook.
  bool ScanVariantToken(int c);
  bool ScanPrefixedLiteral(const LiteralPrefix& prefix, int token);
  // Runs actions 1 and 2 for a double-byte character at offset i (two bytes when `pair`).
  void ByteActions(std::size_t i, bool pair);
  // The index is widened before the 1 is added: the addition then folds into the load.
  bool IsWordEnd(int c) const { return wordEnd_[static_cast<std::ptrdiff_t>(c) + 1]; }

  // Scanner actions; `plain` as for EmitPlain.
  void Act(ScanAction action, bool plain);
  // Act inline (Cobol85ActionSteps.h), and Emit or EmitPlain with it: for the lexical rules,
  // which know the action of each token they make.
  void Perform(ScanAction action, bool plain);
  // `length` is at most span_: the rules measure their lexemes with At, which stops at the end of
  // the buffer (Emit and EmitPlain cut the lengths a dialect's hook gives them).
  void MakeToken(std::size_t length, int token, ScanAction action, bool plain);
  // Both with the current token's value (GetTokenValue()). `singleByte`: the token holds no byte
  // from 0x80 up and no shift code (SymbolTable::InstallIfAbsent).
  void Install(int defaultType, TokenValue* v, bool singleByte = false);
  void Mark(bool plain, TokenValue* v);
  // Cuts a number at its decimal separator; 0 nothing cut, 1 cut before it, 2 cut to it alone.
  int DecimalSplit();
  // `leadingComma`: the token begins with a comma that is no part of the word (a number's comma
  // that a letter after its digits turned into a word, or a table's word).
  void WordAction(bool plain, bool leadingComma, bool singleByte);
  // MakeToken of a word the lexical rules found, `length` bytes from the token start (at least 1,
  // at most span_); `leadingComma` as for WordAction.
  void MakeWord(std::size_t length, bool plain, bool leadingComma);
  // MakeWord of a word that holds a shift code or a high byte (not plain), out of line.
  [[gnu::noinline]] void MakeDoubleByteWord(std::size_t length, bool leadingComma);
  void AreaAParagraphRule(TokenValue* v);

  // What a byte at the token start leads to besides the shared patterns (kVariant* bits).
  static constexpr std::uint8_t kVariantPrefix = 1, kVariantToken = 2, kVariantHook = 4;

  // A copy, not a reference: the flags every word tests are then one load away from the lexer.
  const ScannerVariant variant_;
  ScannerTokens tok_;
  int dbcsLeadType_ = -1;
  int dbcsType_ = -1;
  int floatingAction_ = -1;
  int endOfInputAction_ = -1;
  int wordAction_ = -1;
  const kit::GrammarData& grammarData_;
  // The token and scanner action number of each of the variant's prefixes, and of its extra tokens.
  int prefixToken_[8] = {};
  int prefixAction_[8] = {};
  int extraToken_[8] = {};
  // The prefixes (bit i for prefix i) a byte starts, those a byte opens as the byte after the
  // prefix (index c + 1, so that -1, past the buffer, opens none), and those that need no opener.
  std::uint8_t prefixesStartedBy_[256] = {};
  std::uint8_t prefixesOpenedBy_[257] = {};
  std::uint8_t openerFreePrefixes_ = 0;
  // The constructor writes the byte classes whole (variantStart_ past its zeros).
  bool wordByte_[256];
  // The bytes ScanWord passes over without a look: the word bytes but the underscore of a variant
  // that makes it a hyphen, so that the word action learns whether there is one to replace.
  bool wordRunByte_[256];
  // The word the word action is given may hold an underscore to replace: set where one is passed
  // over (ScanWord, the digit-and-hyphen words) and for the tables' actions, which read bytes this
  // scanner does not see; the word action clears it. Only a variant whose underscores are
  // hyphens ever sets it, so that the word action tests this flag alone.
  bool underscoreSeen_ = false;
  bool wordEnd_[257];  // index c + 1, so that -1 (past the buffer) is a word end
  // The bytes no word ends with (a hyphen, an underscore): one look at the table for every word.
  bool endsNoWord_[256] = {};
  std::uint8_t variantStart_[256] = {};
  // What a lexeme's first byte sends ScanLexeme to before its switch (FirstByte).
  std::uint8_t firstByte_[256];
  std::size_t span_ = 0;  // bytes from the token start to the end of the buffer
  // The class screens (ScreenWordClasses): none hold a name until the dialect's lexer sets them.
  static inline const NameScreen kNoNames{};
  static inline const int kNoContexts = 0;
  const NameScreen* classNames_[2] = {&kNoNames, &kNoNames};
  const int* classContexts_ = &kNoContexts;
};

// The scanner of a dialect whose lexical rules its variant describes whole (no first-byte hook):
// the lexer class a plug-in names, built as the run engine builds every lexer.
template <const ScannerVariant& kVariant>
class VariantLexer : public Cobol85Lexer {
 public:
  VariantLexer(kit::Input* input, kit::SymbolTable* symbols, int startCondition, const kit::GrammarData& grammar)
      : Cobol85Lexer(input, symbols, startCondition, grammar, kVariant) {}
};

}  // namespace scan85

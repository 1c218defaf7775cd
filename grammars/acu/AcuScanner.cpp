#include "grammars/acu/AcuScanner.h"

#include "dialectcore/Declarations.h"
#include "dialectcore/Level78.h"
#include "grammars/acu/AcuServices.h"

namespace acu {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEFabcdef";
constexpr char kOctalDigits[] = "01234567";
constexpr scan85::LiteralPrefix kPrefixes[] = {
    {'B', true, "\"'#", "01", "bin_lex", "scan_binary"},           // B"1010", b'101', B#101
    {'H', true, "\"'#", kHexDigits, "hex_lex", "scan_hex"},        // H"0a", h#1F
    {'X', true, "\"'#", kHexDigits, "hex_lex", "scan_hex"},        // X'1F', X#1F
    {'%', false, "", kOctalDigits, "oct_lex", "scan_octal"},       // %17
    {'O', false, "#", kOctalDigits, "oct_lex", "scan_octal"}};     // O#17; o#17 is no literal
constexpr scan85::ExtraToken kTokens[] = {{"\\", "BACK_SLASH"}, {"^", "CAP"}};

constexpr bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsBlank(int c) { return c == 0 || c == '\n' || c == ' '; }

}  // namespace

constexpr scan85::ScannerVariant kScannerVariant{.floatingLiteral = true,
                                                 .prefixes = kPrefixes,
                                                 .prefixCount = 5,
                                                 .extraWordEnds = "%@\\^#",
                                                 .extraWordBytes = "_",
                                                 .tokens = kTokens,
                                                 .tokenCount = 2,
                                                 .notEqualToken = "not_equal_lex",
                                                 .hookBytes = "_@",
                                                 .underscoreHyphens = true,
                                                 .digitHyphenWords = true,
                                                 .longNameWarning = false,
                                                 .areaACheckEveryWord = true,
                                                 .wordClasses = true};

AcuLexer::AcuLexer(kit::Input* input, kit::SymbolTable* symbols, int startCondition, const kit::GrammarData& grammar)
    : Cobol85Lexer(input, symbols, startCondition, grammar, kScannerVariant),
      numbers_(RememberedNumbers<Numbers>(grammar, nullptr, [this] {
        return Numbers{ActionNamed("scan_at_word"), ActionNamed("scan_placeholder"), TokenNamed("const_78_lex"),
                       TokenNamed("at_identifier_lex"), TokenNamed("user_control_type_lex"),
                       TokenNamed("control_property_lex")};
      })) {
  ScreenWordClasses(&Const78Names, &SpecialNames);
}

void AcuLexer::AttachDialectState(AcuState* state) {
  UsesDialectState<AcuState>::AttachDialectState(state);
  ScreenWordContexts(state != nullptr ? &state->PropertyWordDepth : nullptr);
}

bool AcuLexer::ScanDialectToken(int c) {
  if (c == '@') return ScanAtWord();
  return ScanUnderscore();
}

// `@`, optional underscores, then a word: at_identifier_lex. The at sign alone, or before
// anything that makes no word, is a lexical error.
bool AcuLexer::ScanAtWord() {
  std::size_t k = 1;
  while (At(k) == '_') ++k;
  const std::size_t word = k;
  while (IsWordByte(At(k))) ++k;
  if (k == word || !(IsLetter(At(word)) || IsDigit(At(word))) || At(k - 1) == '-' || At(k - 1) == '_') {
    Reject(k == word ? word : k);
    return true;
  }
  SetTokenEnd(Text() + k);
  *GetTokenType() = numbers_.atIdentifierToken;
  AtWordAction();
  return true;
}

// At a token start an underscore begins no word: followed by blanks it is the minus sign (the
// blanks belong to the token), two of them are a procedure-name token, anything else (a letter,
// or asterisks with it) is a lexical error.
bool AcuLexer::ScanUnderscore() {
  const int next = At(1);
  if (next >= 0 && IsBlank(next) && next != 0) {
    std::size_t k = 1;
    while (At(k) > 0 && IsBlank(At(k))) ++k;
    Emit(k, Tokens85().minus, scan85::ScanAction::Mark);
    return true;
  }
  // The procedure-name action gives it its text and position, as the digit-and-hyphen names
  // have them elsewhere.
  if (next == '_') {
    EmitPlain(2, Tokens85().procName, scan85::ScanAction::ProcedureName);
    return true;
  }
  // The run of asterisks goes with it: the placeholder patterns of the word-class tokens are no
  // text of a program.
  std::size_t k = 1;
  while (At(k) == '*') ++k;
  Reject(k);
  return true;
}

void AcuLexer::AtWordAction() {
  char* text = Text();
  for (int i = 0, n = TokenLength(); i < n; ++i)
    if (text[i] == '_') text[i] = '-';
  InstallAndMark(numbers_.atIdentifierToken);
}

// Asked only about a word that passes the screens: a level-78 constant, a declared name, or any
// word while a property-word context is open.
int AcuLexer::ClassifyWord(std::string_view word) {
  if (IsConst78(word)) return numbers_.const78Token;
  if (HasDialectState() && DialectState().PropertyWordsActive() && IsPropertyWord(word))
    return numbers_.controlPropertyToken;
  if (SpecialNames.MayHold(word) && IsUserControlType(word)) return numbers_.userControlTypeToken;
  return -1;
}

bool AcuLexer::IsPropertyWord(std::string_view word) {
  return IsControlProperty(DialectState(), String(word).c_str());
}

void AcuLexer::RunScanAction(int action) {
  if (action >= 0 && action == numbers_.atWordAction) return AtWordAction();
  // The placeholder patterns of the word-class tokens match no text this scanner reads: the word
  // action gives those tokens.
  if (action >= 0 && action == numbers_.placeholderAction) return;
  Cobol85Lexer::RunScanAction(action);
}

}  // namespace acu

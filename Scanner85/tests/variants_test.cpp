// One table of lines scanned by two variants of the COBOL-85 scanner: the Siemens one over the
// Siemens tables, and one with the HP literal prefixes, word ends and extra tokens over tables of
// the HP symbols. A row shows what each variant makes of the same bytes; rows where both agree
// show that a variant changes only what it names.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Scanner85/Cobol85Scanner.h"
#include "corelib/ErrorTable.h"
#include "frame/lexer/tests/CleanScannerGlobals.h"
#include "grammars/siemens/SiemensScanner.h"
#include "hpscan_grammar.h"
#include "hpscan_symbols.h"
#include "kit/scan/Input.h"
#include "kit/scan/SymbolTable.h"
#include "siemens_grammar.h"
#include "siemens_symbols.h"

namespace {

constexpr scan85::LiteralPrefix kHpPrefixes[] = {
    {'B', true, "\"'", "01", "bin_lex", "scan_binary"},
    {'X', true, "\"'", "0123456789ABCDEFabcdef", "hex_lex", "scan_hex"},
    {'%', false, "", "01234567", "octal_lex", "scan_octal"}};
constexpr scan85::ExtraToken kHpTokens[] = {
    {"\\\\", "double_backslash_lex"}, {"\\", "backslash_lex"}, {"@", "AT_lex"}};
constexpr scan85::ScannerVariant kHpLike{.floatingLiteral = false,
                                         .prefixes = kHpPrefixes,
                                         .prefixCount = 3,
                                         .extraWordEnds = "%@\\",
                                         .extraWordBytes = "",
                                         .tokens = kHpTokens,
                                         .tokenCount = 3,
                                         .notEqualToken = "not_equal_lex",
                                         .hookBytes = "#"};

// The HP-like variant with a dialect pattern through the first-byte hook: `##` is one token
// (the backslash pair, for want of a token of its own); a single `#` is left to the shared rules.
class HookLexer : public scan85::Cobol85Lexer {
 public:
  HookLexer(kit::Input* input, kit::SymbolTable* symbols, const kit::GrammarData& grammar)
      : Cobol85Lexer(input, symbols, 0, grammar, kHpLike) {}

 protected:
  bool ScanDialectToken(int c) override {
    if (c != '#' || At(1) != '#') return false;
    EmitPlain(2, hpscan::sym::double_backslash_lex, scan85::ScanAction::Mark);
    return true;
  }
};

struct Scanned {
  std::string tokens;  // NAME[text] for each token, error[text] for a rejected one
  std::vector<int> codes;
};

Scanned Scan(scan85::Cobol85Lexer& lx, const kit::GrammarData& grammar) {
  Scanned out;
  for (int guard = 0; guard < 100; ++guard) {
    const int t = lx.NextToken();
    if (t == 0) break;
    if (!out.tokens.empty()) out.tokens += ' ';
    out.tokens += t == kit::ScannerEngine::kErrorToken ? std::string("error") : std::string(grammar.SymbolName(t));
    out.tokens += "[" + std::string(lx.TokenText(), lx.TokenLength()) + "]";
  }
  for (const ErrorEntry& e : ErrorTable->Entries()) out.codes.push_back(e.code);
  return out;
}

Scanned ScanSiemens(const std::string& line) {
  CleanScannerGlobals();
  kit::SymbolTable symbols(true);
  kit::StringInput in("{connection:0,1,7}\n" + line);
  siemens::SiemensLexer lx(&in, &symbols, 0, siemens::grammar);
  return Scan(lx, siemens::grammar);
}

Scanned ScanHpLike(const std::string& line) {
  CleanScannerGlobals();
  kit::SymbolTable symbols(true);
  kit::StringInput in("{connection:0,1,7}\n" + line);
  HookLexer lx(&in, &symbols, hpscan::grammar);
  return Scan(lx, hpscan::grammar);
}

// A line read by the lexer of one variant, named by the HP grammar's token numbers.
template <const scan85::ScannerVariant& kVariant>
Scanned ScanVariant(const std::string& line) {
  CleanScannerGlobals();
  kit::SymbolTable symbols(true);
  kit::StringInput in("{connection:0,1,7}\n" + line);
  scan85::VariantLexer<kVariant> lx(&in, &symbols, 0, hpscan::grammar);
  return Scan(lx, hpscan::grammar);
}

// Lines a variant reads, with the tokens and message codes each gives.
struct VariantCase {
  const char* line;
  const char* tokens;
  std::vector<int> codes;
};

template <const scan85::ScannerVariant& kVariant>
void ExpectVariantScans(std::initializer_list<VariantCase> cases) {
  for (const VariantCase& c : cases) {
    const Scanned got = ScanVariant<kVariant>(c.line);
    EXPECT_EQ(got.tokens, c.tokens) << c.line;
    EXPECT_EQ(got.codes, c.codes) << c.line;
  }
  CleanScannerGlobals();
}

struct Row {
  const char* line;
  Scanned siemens;
  Scanned hp;
};

const std::vector<int> kNone;
const std::vector<int> kLexical{8039};
// Double-byte literals in single-byte encoding mode, two of them.
const std::vector<int> kDbcs{8146, 8146};

const Row kRows[] = {
    // What the shared rules make is the same in both.
    {"MOVE A TO B.", {"MOVE[MOVE] identifier_lex[A] TO[TO] identifier_lex[B] dot_separator_lex[.]", kNone},
     {"MOVE[MOVE] identifier_lex[A] TO[TO] identifier_lex[B] dot_separator_lex[.]", kNone}},
    {"B", {"identifier_lex[B]", kNone}, {"identifier_lex[B]", kNone}},
    {"A <= B", {"identifier_lex[A] less_or_equal_lex[<=] identifier_lex[B]", kNone},
     {"identifier_lex[A] less_or_equal_lex[<=] identifier_lex[B]", kNone}},
    // Blanks between tokens are no token; the operators * and / take those before them, and a
    // blank that ends the text ends nothing but it.
    {"A B ", {"identifier_lex[A] identifier_lex[B]", kNone}, {"identifier_lex[A] identifier_lex[B]", kNone}},
    {"A * B", {"identifier_lex[A] mul_lex[ * ] identifier_lex[B]", kNone},
     {"identifier_lex[A] mul_lex[ * ] identifier_lex[B]", kNone}},
    {"A /B", {"identifier_lex[A] div_lex[ /] identifier_lex[B]", kNone},
     {"identifier_lex[A] div_lex[ /] identifier_lex[B]", kNone}},
    // The literal prefixes: a word and a string in Siemens.
    {"B\"1010\"", {"identifier_lex[B] string_lex[\"1010\"]", kNone}, {"bin_lex[B\"1010\"]", kNone}},
    {"b'1010\"", {"identifier_lex[b] error['1010\"]", kLexical}, {"bin_lex[b'1010\"]", kNone}},
    {"X'1F'", {"identifier_lex[X] string_lex['1F']", kNone}, {"hex_lex[X'1F']", kNone}},
    {"X\"\"", {"identifier_lex[X] string_lex[\"\"]", kNone}, {"error[X\"\"]", kLexical}},
    {"%17", {"error[%] integer_lex[17]", kLexical}, {"octal_lex[%17]", kNone}},
    {"%18", {"error[%] integer_lex[18]", kLexical}, {"octal_lex[%1] integer_lex[8]", kNone}},
    // Words of an odd and an even number of bytes up to the end of the text or a word end; a
    // hyphen never ends a word.
    {"AB", {"identifier_lex[AB]", kNone}, {"identifier_lex[AB]", kNone}},
    {"ABC", {"identifier_lex[ABC]", kNone}, {"identifier_lex[ABC]", kNone}},
    {"A-1(X2)", {"identifier_lex[A-1] LP[(] identifier_lex[X2] RP[)]", kNone},
     {"identifier_lex[A-1] LP[(] identifier_lex[X2] RP[)]", kNone}},
    {"AB-", {"error[AB-]", kLexical}, {"error[AB-]", kLexical}},
    {"ABC-", {"error[ABC-]", kLexical}, {"error[ABC-]", kLexical}},
    // Word ends and extra tokens.
    {"ABC%", {"error[ABC%]", kLexical}, {"identifier_lex[ABC] error[%]", kLexical}},
    {"A@B", {"error[A@] identifier_lex[B]", kLexical}, {"identifier_lex[A] AT_lex[@] identifier_lex[B]", kNone}},
    {"\\\\\\", {"error[\\] error[\\] error[\\]", std::vector<int>{8039, 8039, 8039}},
     {"double_backslash_lex[\\\\] backslash_lex[\\]", kNone}},
    {"A<>B", {"identifier_lex[A] less_lex[<] greater_lex[>] identifier_lex[B]", kNone},
     {"identifier_lex[A] not_equal_lex[<>] identifier_lex[B]", kNone}},
    // Numbers: digits alone, with a decimal point, with hyphen groups, or followed by a letter.
    {"12 345`6 `5", {"integer_lex[12] non_integer_lex[345.6] non_integer_lex[.5]", kNone},
     {"integer_lex[12] non_integer_lex[345.6] non_integer_lex[.5]", kNone}},
    {"12-34 12A 1-A", {"proc_name_lex[12-34] identifier_lex[12A] identifier_lex[1-A]", kNone},
     {"proc_name_lex[12-34] identifier_lex[12A] identifier_lex[1-A]", kNone}},
    // A comma before digits that a letter turns into a word is no part of the word; before
    // digits alone (no DECIMAL-POINT IS COMMA) it is a separator of its own.
    {",5A ,12-B ,5", {"identifier_lex[5A] identifier_lex[12-B] other_separator_lex[,] integer_lex[5]", kNone},
     {"identifier_lex[5A] identifier_lex[12-B] other_separator_lex[,] integer_lex[5]", kNone}},
    // No floating-point literal: E after a decimal number starts a word.
    {"1`5E3", {"floating_lex[1.5E3]", kNone}, {"non_integer_lex[1.5] identifier_lex[E3]", kNone}},
    // Pictures after PIC, words of P otherwise, double-byte literals after G and a quote, words of
    // G otherwise, up to the end of the text too.
    {"PIC X(3).", {"picture_lex[PIC X(3)] dot_separator_lex[.]", kNone},
     {"picture_lex[PIC X(3)] dot_separator_lex[.]", kNone}},
    {"pic 9`9 PERFORM P", {"picture_lex[pic 9.9] PERFORM[PERFORM] identifier_lex[P]", kNone},
     {"picture_lex[pic 9.9] PERFORM[PERFORM] identifier_lex[P]", kNone}},
    {"PICTURE S9 PI", {"picture_lex[PICTURE S9] identifier_lex[PI]", kNone},
     {"picture_lex[PICTURE S9] identifier_lex[PI]", kNone}},
    {"PIX PIC", {"identifier_lex[PIX] PIC[PIC]", kNone},
     {"identifier_lex[PIX] PIC[PIC]", kNone}},
    {"G\"AB\" g'CD' GO G", {"DBCS_lex[G\"AB\"] DBCS_lex[g'CD'] GO[GO] identifier_lex[G]", kDbcs},
     {"DBCS_lex[G\"AB\"] DBCS_lex[g'CD'] GO[GO] identifier_lex[G]", kDbcs}},
    {"7 0G G", {"integer_lex[7] identifier_lex[0G] identifier_lex[G]", kNone},
     {"integer_lex[7] identifier_lex[0G] identifier_lex[G]", kNone}},
    {"A G'", {"identifier_lex[A] error[G']", kLexical},
     {"identifier_lex[A] error[G']", kLexical}},
    // The first-byte hook takes its bytes before the shared rules, and leaves them what it declines.
    {"##", {"error[#] error[#]", std::vector<int>{8039, 8039}}, {"double_backslash_lex[##]", kNone}},
    {"#", {"error[#]", kLexical}, {"error[#]", kLexical}},
};

TEST(ScannerVariants, OneTableOfLinesThroughTheSiemensAndAnHpLikeVariant) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.line);
    const Scanned s = ScanSiemens(row.line);
    EXPECT_EQ(s.tokens, row.siemens.tokens);
    EXPECT_EQ(s.codes, row.siemens.codes);
    const Scanned h = ScanHpLike(row.line);
    EXPECT_EQ(h.tokens, row.hp.tokens);
    EXPECT_EQ(h.codes, row.hp.codes);
  }
  CleanScannerGlobals();
}

// Prefixes opened by `#` as well as by quotes (ACU): the literal ends at the first byte that is
// not a digit of its kind; a prefix written for one case only leaves the other case a word.
constexpr scan85::LiteralPrefix kHashPrefixes[] = {
    {'X', true, "\"'#", "0123456789ABCDEFabcdef", "hex_lex", "scan_hex"},
    {'O', false, "#", "01234567", "octal_lex", "scan_octal"}};
constexpr scan85::ScannerVariant kHashVariant{.prefixes = kHashPrefixes, .prefixCount = 2};

TEST(ScannerVariants, PrefixesOpenedByAHashEndAtTheFirstOtherByte) {
  ExpectVariantScans<kHashVariant>({
      {"X#1F", "hex_lex[X#1F]", {}},
      {"x#1g", "hex_lex[x#1] identifier_lex[g]", {}},
      {"X'1F'", "hex_lex[X'1F']", {}},
      {"O#17", "octal_lex[O#17]", {}},
      // The lower-case o is no prefix: a word, which `#` (no word end here) breaks.
      {"o#17", "error[o#] integer_lex[17]", {8039}},
      {"X#", "error[X#]", {8039}},
      {"OX", "identifier_lex[OX]", {}},
  });
}

// Two prefixes of one byte told apart by their openers: the first whose opener follows is taken,
// whatever the other's place; a byte that follows neither leaves the prefix the start of a word.
constexpr scan85::LiteralPrefix kSharedBytePrefixes[] = {
    {'X', true, "#", "0123456789ABCDEFabcdef", "hex_lex", "scan_hex"},
    {'X', false, "'", "01", "bin_lex", "scan_binary"},
    {'%', false, "", "01234567", "octal_lex", "scan_octal"}};
constexpr scan85::ScannerVariant kSharedByteVariant{.prefixes = kSharedBytePrefixes, .prefixCount = 3};

TEST(ScannerVariants, PrefixesOfOneByteAreToldApartByTheirOpeners) {
  ExpectVariantScans<kSharedByteVariant>({
      {"X#1F", "hex_lex[X#1F]", {}},
      {"X'10'", "bin_lex[X'10']", {}},
      {"x#1F", "hex_lex[x#1F]", {}},
      // The second prefix is written for the upper case only.
      {"x'10'", "identifier_lex[x] string_lex['10']", {}},
      {"XY %17", "identifier_lex[XY] octal_lex[%17]", {}},
      {"X", "identifier_lex[X]", {}},
  });
}

// Prefixes of P, G and a digit: those bytes are left to the prefixes first, and the picture
// clause, the double-byte literal, the word or the number after them when no opener follows.
constexpr scan85::LiteralPrefix kLetterPrefixes[] = {
    {'P', true, "#", "01", "bin_lex", "scan_binary"},
    {'G', true, "#", "01234567", "octal_lex", "scan_octal"},
    {'7', false, "#", "0123456789ABCDEFabcdef", "hex_lex", "scan_hex"}};
constexpr scan85::ScannerVariant kLetterPrefixVariant{.prefixes = kLetterPrefixes, .prefixCount = 3};

TEST(ScannerVariants, PrefixesOfPictureAndDoubleByteLettersComeFirst) {
  ExpectVariantScans<kLetterPrefixVariant>({
      {"P#101 p#1", "bin_lex[P#101] bin_lex[p#1]", {}},
      {"PIC X PERFORM", "picture_lex[PIC X] PERFORM[PERFORM]", {}},
      {"G#17 GO", "octal_lex[G#17] GO[GO]", {}},
      {"G'AB'", "DBCS_lex[G'AB']", {8146}},
      {"7#1F 77 17", "hex_lex[7#1F] integer_lex[77] integer_lex[17]", {}},
  });
}

// Bytes a variant adds to words (ACU's `_` and `@`) continue a word; the Siemens rules reject them.
constexpr scan85::ScannerVariant kWordBytesVariant{.floatingLiteral = true, .extraWordBytes = "_@"};

TEST(ScannerVariants, ExtraWordBytesContinueAWord) {
  CleanScannerGlobals();
  kit::SymbolTable symbols(true);
  kit::StringInput in("{connection:0,1,7}\nA_B@C D");
  scan85::VariantLexer<kWordBytesVariant> lx(&in, &symbols, 0, siemens::grammar);
  const Scanned words = Scan(lx, siemens::grammar);
  EXPECT_EQ(words.tokens, "identifier_lex[A_B@C] identifier_lex[D]");
  EXPECT_EQ(words.codes, kNone);
  const Scanned s = ScanSiemens("A_B@C D");
  EXPECT_EQ(s.tokens, "error[A_] error[B@] identifier_lex[C] identifier_lex[D]");
  EXPECT_EQ(s.codes, std::vector<int>({8039, 8039}));
  CleanScannerGlobals();
}

// The shared token numbers are found by name in the bundle: over the Siemens tables they are the
// Siemens numbers; a name the grammar lacks is -1.
TEST(ScannerVariants, TokenNumbersComeFromTheGrammarBundle) {
  kit::SymbolTable symbols(true);
  kit::StringInput in("{connection:0,1,7}\n");
  siemens::SiemensLexer s(&in, &symbols, 0, siemens::grammar);
  EXPECT_EQ(s.Tokens85().identifier, siemens::sym::identifier_lex);
  EXPECT_EQ(s.Tokens85().notSignEqual, siemens::sym::not_sign_equal_lex);
  EXPECT_EQ(s.Tokens85().floating, siemens::sym::floating_lex);
  EXPECT_EQ(s.Tokens85().picture, siemens::sym::picture_lex);
  EXPECT_EQ(s.Tokens85().eof, 0);
  EXPECT_EQ(s.Tokens85().notEqual, -1);
  kit::StringInput in2("{connection:0,1,7}\n");
  HookLexer h(&in2, &symbols, hpscan::grammar);
  EXPECT_EQ(h.Tokens85().floating, -1);
  EXPECT_EQ(h.Tokens85().notEqual, hpscan::sym::not_equal_lex);
  EXPECT_EQ(h.Tokens85().identifier, hpscan::sym::identifier_lex);
}

// The scanner action numbers past the shared ones are the grammar's: HP's 17 is the hexadecimal
// literal and 19 the end of input; Siemens's 19 is no action.
class ProbeLexer : public scan85::Cobol85Lexer {
 public:
  using scan85::Cobol85Lexer::Cobol85Lexer;
  void Run(int action) { RunScanAction(action); }
};

TEST(ScannerVariants, ScannerActionNumbersComeFromTheGrammarConstants) {
  CleanScannerGlobals();
  kit::SymbolTable symbols(true);
  kit::StringInput in("{connection:0,1,7}\nX'1F' A");
  ProbeLexer h(&in, &symbols, 0, hpscan::grammar, kHpLike);
  EXPECT_EQ(h.NextToken(), hpscan::sym::hex_lex);
  h.Run(17);  // the hexadecimal literal again: the same entry, the same token
  EXPECT_EQ(h.GetTokenValue()->token, hpscan::sym::hex_lex);
  EXPECT_TRUE(ErrorTable->Entries().empty());
  h.Run(16);  // no floating-point literal in HP: 16 is the binary literal
  EXPECT_EQ(h.GetTokenValue()->token, hpscan::sym::hex_lex);  // the text X'1F' keeps its entry's type
  EXPECT_TRUE(ErrorTable->Entries().empty());
  h.Run(20);
  EXPECT_EQ(ErrorTable->Entries().size(), 1u);

  CleanScannerGlobals();
  kit::StringInput in2("{connection:0,1,7}\nA");
  ProbeLexer s(&in2, &symbols, 0, siemens::grammar, siemens::kScannerVariant);
  EXPECT_EQ(s.NextToken(), siemens::sym::identifier_lex);
  s.Run(19);
  EXPECT_EQ(ErrorTable->Entries().size(), 1u);
  CleanScannerGlobals();
}

}  // namespace

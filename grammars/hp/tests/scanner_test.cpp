// The HP lexical rules and scanner actions through the HP tables: one row per line, with each
// token that reaches the parser (name, text, first and last column) and the diagnostics posted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "frame/lexer/tests/CleanScannerGlobals.h"
#include "grammars/hp/HpScanner.h"
#include "hp_grammar.h"
#include "kit/scan/Input.h"
#include "kit/scan/SymbolTable.h"

namespace {

namespace sym = hp::sym;

class HpScanner : public ::testing::Test {
 protected:
  void SetUp() override { CleanScannerGlobals(); }
  void TearDown() override {
    cfg.EncodingMode = 0;
    CleanScannerGlobals();
  }
};

struct Scanned {
  std::string tokens;  // NAME[text]@first-last for each token on the line (line 2)
  std::vector<int> codes;
};

Scanned Scan(const std::string& line, kit::SymbolTable& symbols) {
  kit::StringInput in("{connection:0,1,7}\n" + line);
  hp::HpLexer lx(&in, &symbols, 0, hp::grammar);
  Scanned out;
  for (int guard = 0; guard < 100; ++guard) {
    const int t = lx.NextToken();
    if (t == sym::yy_eof) break;
    const TokenValue* v = lx.GetTokenValue();
    if (!out.tokens.empty()) out.tokens += ' ';
    out.tokens += t == kit::ScannerEngine::kErrorToken ? std::string("error") : std::string(hp::grammar.SymbolName(t));
    out.tokens += "[" + std::string(lx.TokenText(), lx.TokenLength()) + "]@" + std::to_string(v->start.column) + "-" +
                  std::to_string(v->end.column);
    EXPECT_EQ(v->start.line, 2) << line;
  }
  for (const ErrorEntry& e : ErrorTable->Entries()) out.codes.push_back(e.code);
  return out;
}

Scanned Scan(const std::string& line) {
  kit::SymbolTable symbols(true);
  return Scan(line, symbols);
}

const std::vector<int> kNone;
const std::vector<int> kLexical{8039};

TEST_F(HpScanner, LiteralsSignsAndWordEnds) {
  const struct {
    const char* line;
    const char* tokens;
    std::vector<int> codes;
  } rows[] = {
      // Binary: either quote closes; a digit other than 0 and 1 is no binary literal.
      {"B\"1010\"", "bin_lex[B\"1010\"]@7-13", kNone},
      {"B'1010\"", "bin_lex[B'1010\"]@7-13", kNone},
      {"b\"1\"", "bin_lex[b\"1\"]@7-10", kNone},
      // The rejected text runs to the next word end; the quote after it opens no string.
      {"B\"102\"", "error[B\"102]@7-11 error[\"]@12-12", {8039, 8039}},
      {"B", "identifier_lex[B]@7-7", kNone},
      {"BX", "identifier_lex[BX]@7-8", kNone},
      // Hexadecimal: at least one digit, of the hexadecimal ones.
      {"X'1F'", "hex_lex[X'1F']@7-11", kNone},
      {"x\"aB09\"", "hex_lex[x\"aB09\"]@7-13", kNone},
      {"X\"\"", "error[X\"\"]@7-9", kLexical},
      {"X\"1G\"", "error[X\"1G]@7-10 error[\"]@11-11", {8039, 8039}},
      // Octal: the literal ends at the first byte that is no octal digit.
      {"%17", "octal_lex[%17]@7-9", kNone},
      {"%18", "octal_lex[%1]@7-8 integer_lex[8]@9-9", kNone},
      {"%", "error[%]@7-7", kLexical},
      {"% 1", "error[%]@7-7 integer_lex[1]@9-9", kLexical},
      // The percent sign, the at sign and the backslash end a word and start a token.
      {"A%17", "identifier_lex[A]@7-7 octal_lex[%17]@8-10", kNone},
      {"\\\\", "double_backslash_lex[\\\\]@7-8", kNone},
      {"\\\\\\", "double_backslash_lex[\\\\]@7-8 backslash_lex[\\]@9-9", kNone},
      {"A\\B", "identifier_lex[A]@7-7 backslash_lex[\\]@8-8 identifier_lex[B]@9-9", kNone},
      {"@", "AT_lex[@]@7-7", kNone},
      {"CALL@X", "CALL[CALL]@7-10 AT_lex[@]@11-11 identifier_lex[X]@12-12", kNone},
      // <> is one token; <= and >= as in the shared rules; < > apart are two.
      {"A<>B", "identifier_lex[A]@7-7 not_equal_lex[<>]@8-9 identifier_lex[B]@10-10", kNone},
      {"< >", "less_lex[<]@7-7 greater_lex[>]@9-9", kNone},
      {"<=>=", "less_or_equal_lex[<=]@7-8 greater_or_equal_lex[>=]@9-10", kNone},
      // No floating-point literal: E after a decimal number begins a word.
      {"1`5E3", "non_integer_lex[1.5]@7-9 identifier_lex[E3]@10-11", kNone},
      {"1`5E", "non_integer_lex[1.5]@7-9 identifier_lex[E]@10-10", kNone},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line);
    ErrorTable->Clear();
    const Scanned s = Scan(row.line);
    EXPECT_EQ(s.tokens, row.tokens);
    EXPECT_EQ(s.codes, row.codes);
  }
}

// HP numbers the double-byte default types 271 and 270, which are SEARCH and SD as tokens. The
// entries the per-byte actions leave are no words of their own: a word with that text is an
// identifier, not SEARCH or SD.
TEST_F(HpScanner, DoubleByteWordsAreIdentifiersWhateverTheirDefaultType) {
  cfg.EncodingMode = 1;
  const struct {
    std::string word;
    std::string prefix;  // a text the per-byte actions installed on the way
    int defaultType;
    std::string next;  // a word scanned after it
    std::size_t warnings;  // 8144 for a word of single- and double-byte characters
  } rows[] = {
      // The text starts with a lead byte: 271; the prefix is then a word of its own.
      {"\x82\xA0\x82\xA2", "\x82\xA0", 271, "\x82\xA0", 0},
      {"A\x82\xA0", "A\x82", 270, "A\x82\xA0", 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.next);
    ErrorTable->Clear();
    kit::SymbolTable symbols(true);
    kit::StringInput in("{connection:0,1,7}\n" + row.word + " " + row.next);
    hp::HpLexer lx(&in, &symbols, 0, hp::grammar);
    EXPECT_EQ(lx.NextToken(), sym::identifier_lex);
    EXPECT_EQ(std::string(lx.TokenText(), lx.TokenLength()), row.word);
    const kit::SymbolEntry* prefix = symbols.Lookup(row.prefix.data(), static_cast<int>(row.prefix.size()));
    ASSERT_NE(prefix, nullptr);
    EXPECT_EQ(prefix->Type(), row.defaultType);
    EXPECT_EQ(lx.NextToken(), sym::identifier_lex);
    EXPECT_EQ(std::string(lx.TokenText(), lx.TokenLength()), row.next);
    EXPECT_EQ(lx.NextToken(), sym::yy_eof);
    EXPECT_EQ(ErrorTable->Entries().size(), row.warnings);
  }
  EXPECT_EQ(sym::SEARCH, 271);
  EXPECT_EQ(sym::SD, 270);
}

// The literal actions install with a default type only: a text the symbol table already holds
// keeps its type.
TEST_F(HpScanner, ALiteralAlreadyInstalledKeepsItsType) {
  for (const std::string text : {"X'1F'", "B\"10\"", "%17"}) {
    SCOPED_TRACE(text);
    kit::SymbolTable symbols(true);
    symbols.Install(text.data(), static_cast<int>(text.size()), sym::string_lex);
    kit::StringInput in("{connection:0,1,7}\n" + text);
    hp::HpLexer lx(&in, &symbols, 0, hp::grammar);
    EXPECT_EQ(lx.NextToken(), sym::string_lex);
  }
}

class ProbeLexer : public hp::HpLexer {
 public:
  using hp::HpLexer::HpLexer;
  void Run(int action) { RunScanAction(action); }
};

// Action 17 is the hexadecimal literal (the Siemens end of input), 19 the end of input: it starts
// just after the last text, whatever blank lines follow.
TEST_F(HpScanner, Action17IsTheHexLiteralAnd19TheEndOfInput) {
  EXPECT_EQ(hp::constants::scan_hex, 17);
  EXPECT_EQ(hp::constants::scan_end_of_input, 19);
  EXPECT_EQ(hp::constants::scanner_actions, 20);
  kit::SymbolTable symbols(true);
  kit::StringInput in("{connection:0,1,7}\nX'1F'\n\n");
  hp::HpLexer lx(&in, &symbols, 0, hp::grammar);
  EXPECT_EQ(lx.NextToken(), sym::hex_lex);
  EXPECT_EQ(lx.NextToken(), sym::yy_eof);
  EXPECT_EQ(lx.GetTokenValue()->start, (TokenLocation{0, 12, 2}));
  // An action number past the table's is the kit's lexical error.
  ErrorTable->Clear();
  kit::StringInput in2("{connection:0,1,7}\nA");
  ProbeLexer probe(&in2, &symbols, 0, hp::grammar);
  EXPECT_EQ(probe.NextToken(), sym::identifier_lex);
  probe.Run(20);
  ASSERT_EQ(ErrorTable->Entries().size(), 1u);
  EXPECT_EQ(ErrorTable->Entries()[0].code, 8039);
}

}  // namespace

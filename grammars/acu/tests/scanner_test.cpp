// The ACU lexical rules and scanner actions through the ACU tables: one row per source line, with
// each token that reaches the parser (name, text, first and last column) and the diagnostics
// posted; then the word classes, which depend on what the analysis declared so far.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "acu_grammar.h"
#include "acu_symbols.h"
#include "corelib/ErrorTable.h"
#include "corelib/FileTable.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/Level78.h"
#include "dialectcore/ScannerState.h"
#include "frame/lexer/tests/CleanScannerGlobals.h"
#include "grammars/acu/AcuScanner.h"
#include "grammars/acu/AcuState.h"
#include "kit/scan/Input.h"
#include "kit/scan/SymbolTable.h"
#include "nodemodel/Nodes.h"
#include "settings/Settings.h"

namespace {

namespace sym = acu::sym;

class AcuScanner : public ::testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  static void Clean() {
    CleanScannerGlobals();
    ClearConst78();
    ClearDeclarationTable();
  }
};

// NAME[text]@first-last for each token of the line (scanned as line 2); the state, when given,
// is the analysis's; the disabled keywords, when given, replace those the scanner loaded.
std::string Scan(const std::string& line, acu::AcuState* state = nullptr, std::set<int> disabled = {}) {
  kit::SymbolTable symbols(true);
  kit::StringInput in("{connection:0,1,7}\n" + line);
  acu::AcuLexer lx(&in, &symbols, 0, acu::grammar);
  if (state) lx.AttachDialectState(state);
  if (!disabled.empty()) *DisabledKeywords = disabled;
  std::string out;
  for (int guard = 0; guard < 100; ++guard) {
    const int t = lx.NextToken();
    if (t == sym::yy_eof) break;
    const TokenValue* v = lx.GetTokenValue();
    if (!out.empty()) out += ' ';
    out += t == kit::ScannerEngine::kErrorToken ? std::string("error") : std::string(acu::grammar.SymbolName(t));
    out += "[" + std::string(lx.TokenText(), lx.TokenLength()) + "]@" + std::to_string(v->start.column) + "-" +
           std::to_string(v->end.column);
  }
  return out;
}

std::vector<int> Codes() {
  std::vector<int> codes;
  for (const ErrorEntry& e : ErrorTable->Entries()) codes.push_back(e.code);
  return codes;
}

const std::string kPlaceholder = "_" + std::string(75, '*');
const std::string kPlaceholderError = "error[" + kPlaceholder + "]@7-82";
const std::vector<int> kNone;
const std::vector<int> kLexical{8039};

TEST_F(AcuScanner, WordsLiteralsAndSigns) {
  const struct {
    const char* line;
    const char* tokens;
    std::vector<int> codes;
  } rows[] = {
      // The underscore stands where a hyphen may and is read as one; never at a word's end, and
      // at a token start it begins no word.
      {"A_B", "identifier_lex[A-B]@7-9", kNone},
      {"A-_B", "identifier_lex[A--B]@7-10", kNone},
      {"MY_FIELD", "identifier_lex[MY-FIELD]@7-14", kNone},
      {"A__B_C", "identifier_lex[A--B-C]@7-12", kNone},
      // Each word by itself: one without an underscore beside one with, and the same text again.
      {"AB A_B AB_ A_B", "identifier_lex[AB]@7-8 identifier_lex[A-B]@10-12 error[AB_]@14-16 identifier_lex[A-B]@18-20",
       kLexical},
      // A word that begins with digits has its underscores read as hyphens wherever they stand.
      {"1_A", "identifier_lex[1-A]@7-9", kNone},
      {"12_X_Y", "identifier_lex[12-X-Y]@7-12", kNone},
      // No warning for a long name (the shared word action posts 8241 beyond 30 characters).
      {"A23456789_123456789_123456789_12", "identifier_lex[A23456789-123456789-123456789-12]@7-38", kNone},
      {"A_", "error[A_]@7-8", kLexical},
      // The rejected text runs to the word end, as everywhere.
      {"_A", "error[_A]@7-8", kLexical},
      // An underscore and blanks are the minus sign (its span, as the hyphen's, without the
      // blanks); two are a procedure-name token.
      {"A _ B", "identifier_lex[A]@7-7 minus_lex[_ ]@9-9 identifier_lex[B]@11-11", kNone},
      {"__", "proc_name_lex[__]@7-8", kNone},
      {"A __ B", "identifier_lex[A]@7-7 proc_name_lex[__]@9-10 identifier_lex[B]@12-12", kNone},
      // The placeholder patterns of the word-class tokens are no program text: a lexical error.
      {kPlaceholder.c_str(), kPlaceholderError.c_str(), kLexical},
      // Digits and hyphens make a word, also with hyphens at the end.
      {"12-34", "identifier_lex[12-34]@7-11", kNone},
      {"12-", "identifier_lex[12-]@7-9", kNone},
      {"1-2-A", "identifier_lex[1-2-A]@7-11", kNone},
      {"12", "integer_lex[12]@7-8", kNone},
      // @-names: optional underscores after the at sign, read as hyphens.
      {"@_X", "at_identifier_lex[@-X]@7-9", kNone},
      {"@MY_NAME", "at_identifier_lex[@MY-NAME]@7-14", kNone},
      {"@", "error[@]@7-7", kLexical},
      {"@ X", "error[@]@7-7 identifier_lex[X]@9-9", kLexical},
      // Binary, hexadecimal and octal literals with quotes or #.
      {"B#101", "bin_lex[B#101]@7-11", kNone},
      {"b'101'", "bin_lex[b'101']@7-12", kNone},
      {"B#102", "bin_lex[B#10]@7-10 integer_lex[2]@11-11", kNone},
      {"B#", "error[B#]@7-8", kLexical},
      {"X#1F", "hex_lex[X#1F]@7-10", kNone},
      {"H\"0a\"", "hex_lex[H\"0a\"]@7-11", kNone},
      {"h#FF", "hex_lex[h#FF]@7-10", kNone},
      {"O#17", "oct_lex[O#17]@7-10", kNone},
      {"%17", "oct_lex[%17]@7-9", kNone},
      // A lower-case o opens no octal literal: the word o, then the error at #.
      {"o#17", "identifier_lex[o]@7-7 error[#]@8-8 integer_lex[17]@9-10", kLexical},
      {"BOX", "BOX[BOX]@7-9", kNone},
      // \, ^ and <> are tokens; they end a word, as %, @ and # do.
      {"A\\B", "identifier_lex[A]@7-7 BACK_SLASH[\\]@8-8 identifier_lex[B]@9-9", kNone},
      {"A^B", "identifier_lex[A]@7-7 CAP[^]@8-8 identifier_lex[B]@9-9", kNone},
      {"A<>B", "identifier_lex[A]@7-7 not_equal_lex[<>]@8-9 identifier_lex[B]@10-10", kNone},
      {"A@B", "identifier_lex[A]@7-7 at_identifier_lex[@B]@8-9", kNone},
      // The floating-point literal, with the decimal point the scanner reads as a backquote.
      {"1`5E3", "floating_lex[1.5E3]@7-11", kNone},
      {"1`5E-3", "floating_lex[1.5E-3]@7-12", kNone},
      // Keywords of ACU, synonyms included.
      {"COMPUTATIONAL-X 3-D", "COMP_X[COMPUTATIONAL-X]@7-21 S_3_D[3-D]@23-25", kNone},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line);
    ErrorTable->Clear();
    EXPECT_EQ(Scan(row.line), row.tokens);
    EXPECT_EQ(Codes(), row.codes);
  }
}

// A word that the keyword sets leave an identifier is, in this order, a level-78 constant, a
// control property (only while a property-word context is open), a declared ActiveX/COM class
// (only under the dialect name ACU); a macro name wins over all of them.
TEST_F(AcuScanner, WordClassesFollowWhatTheAnalysisDeclared) {
  acu::AcuState state;
  DeclareConst78("MAX-LEN", new CcobConst("80", 1));
  DeclareConst78("SIZE", new CcobConst("3", 1));
  DeclareConst78("MAXC", new CcobConst("9", 1));
  MacroNames.insert("MAXC");
  state.ControlPropertyNameMap.Insert("VALUE-FORMAT", 0);
  Legacy.AddChild("Cobol").AddChild("ACU").AddChild("ControlsProperties").AddValue("Item-To-Add");
  auto* cls = new CcobDeclare(new CcobACUComObjectClass());
  cls->SetStrName("MY-GRID");
  AddInDeclarationTable(cls);
  NodeModelCfg.DialectName = "ACU";

  const struct {
    const char* name;
    const char* line;
    int depth;         // open property-word contexts
    const char* dialect;
    const char* tokens;
  } rows[] = {
      {"level-78 constant, underscores read as hyphens", "MAX_LEN", 0, "ACU", "const_78_lex[MAX-LEN]@7-13"},
      {"a keyword stays a keyword", "SIZE", 0, "ACU", "SIZE[SIZE]@7-10"},
      {"a macro name wins over a constant", "MAXC", 0, "ACU", "MACRO_lex[MAXC]@7-10"},
      {"property of a COM class, context closed", "VALUE-FORMAT", 0, "ACU", "identifier_lex[VALUE-FORMAT]@7-18"},
      {"property of a COM class, context open", "value_format", 1, "ACU", "control_property_lex[value-format]@7-18"},
      {"property of the settings list", "ITEM-TO-ADD", 2, "ACU", "control_property_lex[ITEM-TO-ADD]@7-17"},
      {"a constant before a property", "MAX-LEN", 1, "ACU", "const_78_lex[MAX-LEN]@7-13"},
      {"COM class under ACU", "MY-GRID", 0, "ACU", "user_control_type_lex[MY-GRID]@7-13"},
      {"COM class under another dialect", "MY-GRID", 0, "OSVS", "identifier_lex[MY-GRID]@7-13"},
      {"any other word", "SOMEWORD", 1, "ACU", "identifier_lex[SOMEWORD]@7-14"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    state.PropertyWordDepth = row.depth;
    NodeModelCfg.DialectName = row.dialect;
    EXPECT_EQ(Scan(row.line, &state), row.tokens);
    EXPECT_EQ(Codes(), kNone);
  }
  // A keyword that a keyword set disables goes on through the word classes.
  NodeModelCfg.DialectName = "ACU";
  EXPECT_EQ(Scan("SIZE", &state, {sym::SIZE}), "const_78_lex[SIZE]@7-10");
  EXPECT_EQ(Scan("BOX", &state, {sym::BOX}), "identifier_lex[BOX]@7-9");
}

class ProbeLexer : public acu::AcuLexer {
 public:
  using acu::AcuLexer::AcuLexer;
  void Run(int action) { RunScanAction(action); }
};

// Each action number past the shared ones does to the token what the scan did: the same entry,
// the same token, the text with its underscores read as hyphens. 17 (the placeholder patterns)
// does nothing; a number past the table's is the kit's lexical error.
TEST_F(AcuScanner, ScannerActionsByNumber) {
  const struct {
    const char* text;
    int action;
    int token;
    const char* installed;
  } rows[] = {
      {"@MY_NAME", 16, sym::at_identifier_lex, "@MY-NAME"}, {"B#101", 18, sym::bin_lex, "B#101"},
      {"1`5E3", 19, sym::floating_lex, "1.5E3"},             {"X#1F", 20, sym::hex_lex, "X#1F"},
      {"MY_FIELD", 21, sym::identifier_lex, "MY-FIELD"},     {"O#17", 22, sym::oct_lex, "O#17"},
      {"MY_FIELD", 17, sym::identifier_lex, "MY-FIELD"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    kit::SymbolTable symbols(true);
    kit::StringInput in(std::string("{connection:0,1,7}\n") + row.text);
    ProbeLexer lx(&in, &symbols, 0, acu::grammar);
    ASSERT_EQ(lx.NextToken(), row.token);
    const std::intptr_t entry = lx.GetTokenValue()->value;
    lx.Run(row.action);
    EXPECT_EQ(lx.GetTokenValue()->token, row.token);
    EXPECT_EQ(lx.GetTokenValue()->value, entry);
    EXPECT_EQ(std::string(lx.TokenText(), lx.TokenLength()), row.installed);
    EXPECT_NE(symbols.Lookup(row.installed, static_cast<int>(std::string(row.installed).size())), nullptr);
  }
  ErrorTable->Clear();
  kit::SymbolTable symbols(true);
  kit::StringInput in("{connection:0,1,7}\nA");
  ProbeLexer lx(&in, &symbols, 0, acu::grammar);
  EXPECT_EQ(lx.NextToken(), sym::identifier_lex);
  lx.Run(24);
  EXPECT_EQ(Codes(), kLexical);
}

// Tokens of a file FileTable holds, where the line of plain tokens takes its short way: while
// positions are bound ("fix_bind:"), no token moves them, not even on that line, where the
// binding holds them (its directive takes the line end before it); unbound they move on from
// there.
TEST_F(AcuScanner, BoundPositionsStayOnAFileTheTableHolds) {
  const struct {
    const char* text;
    const char* tokens;  // text@line.column-line.column
  } rows[] = {
      {"A BC\n  D", "A@2.7-2.7 BC@2.9-2.10 D@3.9-3.9"},
      {"A BC\n{fix_bind:true}\nD EF\nG\n{fix_bind:false}\nH I",
       "A@2.7-2.7 BC@2.9-2.10 D@2.11-2.11 EF@2.11-2.11 G@2.11-2.11 H@4.7-4.7 I@4.9-4.9"},
  };
  for (const auto& row : rows) {
    Clean();
    FileTable.Add(String("P.cbl"));
    kit::SymbolTable symbols(true);
    kit::StringInput in(std::string("{connection:0,1,7}\n") + row.text);
    acu::AcuLexer lx(&in, &symbols, 0, acu::grammar);
    std::string out;
    for (int guard = 0; guard < 100; ++guard) {
      if (lx.NextToken() == sym::yy_eof) break;
      const TokenValue* v = lx.GetTokenValue();
      if (!out.empty()) out += ' ';
      out += std::string(lx.TokenText(), lx.TokenLength()) + "@" + std::to_string(v->start.line) + "." +
             std::to_string(v->start.column) + "-" + std::to_string(v->end.line) + "." + std::to_string(v->end.column);
    }
    EXPECT_EQ(out, row.tokens) << row.text;
    EXPECT_FALSE(FixBindActive) << row.text;
  }
}

// The scanner actions past the shared ones, by the grammar's constants.
TEST_F(AcuScanner, ScannerActionNumbers) {
  EXPECT_EQ(acu::constants::scanner_actions, 24);
  EXPECT_EQ(acu::constants::scan_at_word, 16);
  EXPECT_EQ(acu::constants::scan_binary, 18);
  EXPECT_EQ(acu::constants::scan_floating, 19);
  EXPECT_EQ(acu::constants::scan_hex, 20);
  EXPECT_EQ(acu::constants::scan_word, 21);
  EXPECT_EQ(acu::constants::scan_octal, 22);
  EXPECT_EQ(acu::constants::scan_end_of_input, 23);
  EXPECT_EQ(acu::grammar.highestTerminal, 741);
}

}  // namespace

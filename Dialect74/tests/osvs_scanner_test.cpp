// The OSVS lexical classes and scanner actions through the OSVS tables: one row per source text,
// with each token the scanner hands on (name, text, start line and column) and the codes
// posted. The text is scanned after a connection line, so that it starts on line 2 at column 7
// (the first column of area A, counted from 0). A backquote in the text stands for a period
// that is not a separator, as the preprocessor writes it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "Dialect74/OsvsScanner.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/ScannerState.h"
#include "frame/lexer/tests/CleanScannerGlobals.h"
#include "kit/scan/Input.h"
#include "kit/scan/SymbolTable.h"
#include "nodemodel/NodeModelCfg.h"
#include "osvs_grammar.h"
#include "osvs_symbols.h"

namespace {

class OsvsScanner : public ::testing::Test {
 protected:
  void SetUp() override { CleanScannerGlobals(); }
  void TearDown() override { CleanScannerGlobals(); }
};

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else out += c;
  }
  return out;
}

// NAME[text]@line.column for each token of the text; "error" for the error token.
std::string Scan(const std::string& text) {
  kit::SymbolTable symbols(true);
  kit::StringInput in("{connection:0,1,7}\n" + text);
  osvs::OsvsLexer lx(&in, &symbols, 0, osvs::grammar);
  std::string out;
  for (int guard = 0; guard < 100; ++guard) {
    const int t = lx.NextToken();
    if (t == osvs::sym::yy_eof) break;
    const TokenValue* v = lx.GetTokenValue();
    if (!out.empty()) out += ' ';
    out += t == kit::ScannerEngine::kErrorToken ? std::string("error") : std::string(osvs::grammar.SymbolName(t));
    out += "[" + Escaped(std::string(lx.TokenText(), lx.TokenLength())) + "]@" + std::to_string(v->start.line) + "." +
           std::to_string(v->start.column);
  }
  return out;
}

std::vector<int> Codes() {
  std::vector<int> codes;
  for (const ErrorEntry& e : ErrorTable->Entries()) codes.push_back(e.code);
  return codes;
}

struct Row {
  const char* text;
  const char* tokens;
  std::vector<int> codes;
};

void Check(const Row& row) {
  CleanScannerGlobals();
  EXPECT_EQ(Scan(row.text), row.tokens) << row.text;
  EXPECT_EQ(Codes(), row.codes) << row.text;
}

TEST_F(OsvsScanner, WordsKeywordsAndSynonyms) {
  const Row rows[] = {
      {"MOVE A TO B.", "MOVE[MOVE]@2.7 identifier_lex[A]@2.12 TO[TO]@2.14 identifier_lex[B]@2.17 dot_separator_lex[.]@2.18", {}},
      {"comp Computational-3 zeroes", "COMP[comp]@2.7 COMP_3[Computational-3]@2.12 ZERO[zeroes]@2.28", {}},
      // SUPPRESS is no keyword; the seven letters of the reserved word are.
      {"SUPPRESS SUPPRES", "identifier_lex[SUPPRESS]@2.7 SUPPRES[SUPPRES]@2.16", {}},
      {"ID IDENTIFICATION EXEC GOBACK", "ID[ID]@2.7 IDENTIFICATION[IDENTIFICATION]@2.10 EXEC[EXEC]@2.25 GOBACK[GOBACK]@2.30", {}},
      {"100-200 100-MAIN 100", "proc_name_lex[100-200]@2.7 identifier_lex[100-MAIN]@2.15 integer_lex[100]@2.24", {}},
      {"A$B 12$X", "prog_id_dollar_lex[A$B]@2.7 prog_id_dollar_lex[12$X]@2.11", {}},
      // Words of an odd and an even number of bytes up to the end of the text or a word end.
      {"X AB", "identifier_lex[X]@2.7 identifier_lex[AB]@2.9", {}},
      {"X ABC", "identifier_lex[X]@2.7 identifier_lex[ABC]@2.9", {}},
      {"A-1(X2)", "identifier_lex[A-1]@2.7 LP[(]@2.10 identifier_lex[X2]@2.11 RP[)]@2.13", {}},
      // Thirty characters are allowed; the thirty-first gets the warning, a keyword or not.
      {"ABCDEFGHIJ-ABCDEFGHIJ-ABCDEFGH", "identifier_lex[ABCDEFGHIJ-ABCDEFGHIJ-ABCDEFGH]@2.7", {}},
      {"ABCDEFGHIJ-ABCDEFGHIJ-ABCDEFGHI", "identifier_lex[ABCDEFGHIJ-ABCDEFGHIJ-ABCDEFGHI]@2.7", {8241}},
  };
  for (const Row& row : rows) Check(row);
}

TEST_F(OsvsScanner, NumbersAndSigns) {
  const Row rows[] = {
      {"12 12`5 `5", "integer_lex[12]@2.7 non_integer_lex[12.5]@2.10 non_integer_lex[.5]@2.15", {}},
      {"+12 -3 12`5E3 12`5e-2", "signed_integer_lex[+12]@2.7 signed_integer_lex[-3]@2.11 floating_lex[12.5E3]@2.14 floating_lex[12.5e-2]@2.21", {}},
      // A sign glued to digits makes a signed integer: X -1 is not X minus 1.
      {"X -1 X - 1", "identifier_lex[X]@2.7 signed_integer_lex[-1]@2.9 identifier_lex[X]@2.12 minus_lex[-]@2.14 integer_lex[1]@2.16", {}},
      {"A(I -1)", "identifier_lex[A]@2.7 LP[(]@2.8 identifier_lex[I]@2.9 signed_integer_lex[-1]@2.11 RP[)]@2.13", {}},
      // Outside decimal-comma mode the comma splits the number and is a separator.
      {"12,5", "integer_lex[12]@2.7 SEMICOLON_LEX[,]@2.9 integer_lex[5]@2.10", {}},
      {"A, B; C", "identifier_lex[A]@2.7 SEMICOLON_LEX[,]@2.8 identifier_lex[B]@2.10 SEMICOLON_LEX[;]@2.11 identifier_lex[C]@2.13", {}},
      {"` .", "dot_lex[`]@2.7 dot_separator_lex[.]@2.9", {}},
  };
  for (const Row& row : rows) Check(row);
}

TEST_F(OsvsScanner, NumbersInDecimalCommaMode) {
  const Row rows[] = {
      {"12,5", "non_integer_lex[12,5]@2.7", {}},
      {"12`5", "integer_lex[12]@2.7 dot_lex[.]@2.9 integer_lex[5]@2.10", {}},
      {"1,5E2", "floating_lex[1,5E2]@2.7", {}},
  };
  for (const Row& row : rows) {
    CleanScannerGlobals();
    CalledMethod = 2;
    DialectCoreScannerCalls.ProgramDecimalPointIsComma = [] { return true; };
    EXPECT_EQ(Scan(row.text), row.tokens) << row.text;
    EXPECT_EQ(Codes(), row.codes) << row.text;
  }
}

TEST_F(OsvsScanner, PicturesLiteralsAndOperators) {
  const Row rows[] = {
      {"PIC X(10).", "picture_lex[PIC X(10)]@2.7 dot_separator_lex[.]@2.16", {}},
      {"picture is S9(5)V99 COMP-3.", "picture_lex[picture is S9(5)V99]@2.7 COMP_3[COMP-3]@2.27 dot_separator_lex[.]@2.33", {}},
      // The decimal point of an edited picture arrives as a backquote and leaves as a period.
      {"PIC ZZ9`99.", "picture_lex[PIC ZZ9.99]@2.7 dot_separator_lex[.]@2.17", {}},
      // PIC without a blank after it is the keyword.
      {"PIC.", "PIC[PIC]@2.7 dot_separator_lex[.]@2.10", {}},
      // A directive line between PIC and its string belongs to the picture.
      {"PIC\n{comment:X}\n X(3).", "picture_lex[PIC\\n{comment:X}\\n X(3)]@2.7 dot_separator_lex[.]@4.12", {}},
      // PIC with nothing after it but the period is no picture and no keyword.
      {"PIC .", "error[PIC .]@2.7", {8039}},
      {"\"AB\"\"C\" 'X'", "string_lex[\"AB\"\"C\"]@2.7 string_lex['X']@2.15", {}},
      {"'IT''S' X", "string_lex['IT''S']@2.7 identifier_lex[X]@2.15", {}},
      {"+ - * ** / ( ) < > = [ ]",
       "plus_lex[+]@2.7 minus_lex[-]@2.9 mul_lex[*]@2.11 exp_lex[**]@2.13 div_lex[/]@2.16 LP[(]@2.18 RP[)]@2.20 "
       "less_lex[<]@2.22 greater_lex[>]@2.24 equal_lex[=]@2.26 BRACKET_LEFT[[]@2.28 BRACKET_RIGHT[]]@2.30", {}},
      // No two-character relational operators.
      {">=", "greater_lex[>]@2.7 equal_lex[=]@2.8", {}},
  };
  for (const Row& row : rows) Check(row);
}

// Runs of blanks and line ends move the position without a token of their own; a NUL byte among
// them makes the run a token, which counts it as a column. Literals and pictures that hold a line
// end are marked byte by byte, one-line ones as plain tokens.
TEST_F(OsvsScanner, PositionsAcrossBlankRunsAndTokensOverLineEnds) {
  const Row rows[] = {
      {"A \n \n   B", "identifier_lex[A]@2.7 identifier_lex[B]@4.10", {}},
      {"A\nB C\n\nD", "identifier_lex[A]@2.7 identifier_lex[B]@3.7 identifier_lex[C]@3.9 identifier_lex[D]@5.7", {}},
      {"A\n\n", "identifier_lex[A]@2.7", {}},
      // One blank between tokens, before an operator and before a line end.
      {"A B *C \nD", "identifier_lex[A]@2.7 identifier_lex[B]@2.9 mul_lex[*]@2.11 identifier_lex[C]@2.12 "
                    "identifier_lex[D]@3.7", {}},
      {"'OPEN\n  B", "string_lex['OPEN\\n]@2.7 identifier_lex[B]@3.9", {8060}},
      {"'SHUT' PIC X(2).  B", "string_lex['SHUT']@2.7 picture_lex[PIC X(2)]@2.14 dot_separator_lex[.]@2.22 "
                            "identifier_lex[B]@2.25", {}},
  };
  for (const Row& row : rows) Check(row);
  CleanScannerGlobals();
  EXPECT_EQ(Scan(std::string("A \0 B", 5)), "identifier_lex[A]@2.7 identifier_lex[B]@2.11");
  // Runs that end within the sixteen bytes after their first, at that edge and past it, and runs
  // that hold a second line end, a NUL byte or a comment line, within those bytes or past them.
  const auto blanks = [](std::size_t n) { return std::string(n, ' '); };
  const struct {
    std::string text;
    const char* tokens;
  } runs[] = {
      {"A\n" + blanks(15) + "B", "identifier_lex[A]@2.7 identifier_lex[B]@3.22"},
      {"A\n" + blanks(16) + "B", "identifier_lex[A]@2.7 identifier_lex[B]@3.23"},
      {"A" + blanks(16) + "B", "identifier_lex[A]@2.7 identifier_lex[B]@2.24"},
      {"A" + blanks(17) + "B", "identifier_lex[A]@2.7 identifier_lex[B]@2.25"},
      {"A\n" + blanks(3) + "\n" + blanks(14) + "B", "identifier_lex[A]@2.7 identifier_lex[B]@4.21"},
      {"A\nB" + blanks(20), "identifier_lex[A]@2.7 identifier_lex[B]@3.7"},
      {std::string("A  \0 B", 6) + blanks(20), "identifier_lex[A]@2.7 identifier_lex[B]@2.12"},
      {"A\n  {comment:X}\n   B" + blanks(20), "identifier_lex[A]@2.7 identifier_lex[B]@4.10"},
      {"A" + blanks(18) + std::string("\0 B", 3) + blanks(20), "identifier_lex[A]@2.7 identifier_lex[B]@2.28"},
      {"A" + blanks(17) + "\n  B" + blanks(20), "identifier_lex[A]@2.7 identifier_lex[B]@3.9"},
  };
  for (const auto& run : runs) {
    CleanScannerGlobals();
    EXPECT_EQ(Scan(run.text), run.tokens) << run.text;
    EXPECT_TRUE(Codes().empty()) << run.text;
  }
}

// Long runs are read sixteen bytes at a time: line ends on either side of a sixteen-byte step,
// a run that ends inside one, and a NUL byte past the first sixteen bytes each leave the next
// token where a byte-by-byte count would.
TEST_F(OsvsScanner, LongBlankRunsCountLinesAndColumnsAcrossSixteenByteSteps) {
  const std::string n15(15, ' '), n16(16, ' '), n17(17, ' '), n20(20, ' '), n30(30, ' ');
  const auto text = [](std::initializer_list<std::string_view> parts) {
    std::string t;
    for (std::string_view p : parts) t += p;
    return t;
  };
  const struct {
    std::string text;
    const char* tokens;
  } rows[] = {
      {text({"A", n20, "B"}), "identifier_lex[A]@2.7 identifier_lex[B]@2.28"},
      {text({"A", n15, "\n", n17, "B"}), "identifier_lex[A]@2.7 identifier_lex[B]@3.24"},
      {text({"A", n16, "\n", n15, "B"}), "identifier_lex[A]@2.7 identifier_lex[B]@3.22"},
      {text({"A\n\n\n", n30, "\n  B"}), "identifier_lex[A]@2.7 identifier_lex[B]@6.9"},
      {text({"A", n17, std::string_view("\0", 1), " B"}), "identifier_lex[A]@2.7 identifier_lex[B]@2.27"},
  };
  for (const auto& row : rows) {
    CleanScannerGlobals();
    EXPECT_EQ(Scan(row.text), row.tokens) << Escaped(row.text);
    EXPECT_EQ(Codes(), std::vector<int>{}) << Escaped(row.text);
  }
}

TEST_F(OsvsScanner, IllegalTextIsReportedAndScanningGoesOn) {
  const Row rows[] = {
      {"A\tB", "identifier_lex[A]@2.7 error[\\t]@2.8 identifier_lex[B]@2.9", {8039}},
      {"MY_FIELD", "identifier_lex[MY]@2.7 error[_]@2.9 identifier_lex[FIELD]@2.10", {8039}},
      {"A- B", "error[A-]@2.7 identifier_lex[B]@2.10", {8039}},
      {"X:Y", "identifier_lex[X]@2.7 error[:]@2.8 identifier_lex[Y]@2.9", {8039}},
      {"+,", "error[+,]@2.7", {8039}},
      {"\xA7", "error[\xA7]@2.7", {8039}},
      // An open literal takes its line end and is reported; the next line scans on.
      {"'ABC\nX", "string_lex['ABC\\n]@2.7 identifier_lex[X]@3.7", {8060}},
  };
  for (const Row& row : rows) Check(row);
}

TEST_F(OsvsScanner, DirectiveLines) {
  const Row rows[] = {
      {"{free}\nA", "identifier_lex[A]@3.7", {8039}},
      // A directive line that the end of the input cuts (with the line end before it, which its
      // token takes).
      {"A\n{free:true", "identifier_lex[A]@2.7 error[\\n{free:true]@3.7", {8039}},
      {"{nonsense:1}\nA", "identifier_lex[A]@3.7", {8039}},
      {"{comment:NOTE THIS}\nA", "identifier_lex[A]@3.7", {}},
      // A free line takes no position of its own: the next line is counted as the free line's.
      {"{free:true}\nA", "identifier_lex[A]@2.7", {}},
      {"{connection:0,40,12}\nA", "identifier_lex[A]@41.12", {}},
      // While positions are bound, no token moves them.
      {"{fix_bind:true}\nA B", "identifier_lex[A]@2.7 identifier_lex[B]@2.7", {}},
  };
  for (const Row& row : rows) Check(row);
}

TEST_F(OsvsScanner, CommentLineIsConnectedWithoutMarkingItsLines) {
  FileTable.Add(String("P.cbl"));
  Scan("{comment:NOTE THIS}\nA");
  ASSERT_EQ(Comments.Count(), 1);
  const CComment* comment = Comments.All()[0];
  EXPECT_EQ(comment->GetText(), "NOTE THIS");
  EXPECT_EQ(comment->Start.Line(), 2);
  EXPECT_EQ(comment->Start.Column(), 7);
  // The end column is that of the closing brace (column 25) less ten.
  EXPECT_EQ(comment->End.Column(), 15);
  // Line 2 (bit 0) is the comment's and stays unmarked; line 3 holds A.
  EXPECT_FALSE(FileTable[0].GetLineBit(FileTable[0].LineBitBase + 0));
  EXPECT_TRUE(FileTable[0].GetLineBit(FileTable[0].LineBitBase + 1));
}

// Comment lines one after another, indented or not, each with its span (an empty one too, its
// end before its start); a NUL byte before the brace counts as text, where the comment starts.
TEST_F(OsvsScanner, CommentLinesInARowKeepTheirSpansAndTheTokenAfterThemItsPlace) {
  struct Row {
    std::string text;
    std::vector<std::string> comments;  // text@line.column-line.column
    std::string tokens;
  } rows[] = {
      {"{comment:}\n  {comment:AB}\n{comment:C}\nA", {"@2.7-2.6", "AB@3.9-3.10", "C@4.7-4.7"}, "identifier_lex[A]@5.7"},
      {"A\n\n   {comment:X Y}\n B", {"X Y@4.10-4.12"}, "identifier_lex[A]@2.7 identifier_lex[B]@5.8"},
      {std::string("A\n\0{comment:X}\nB", sizeof "A\n\0{comment:X}\nB" - 1), {"X@3.7-3.8"},
       "identifier_lex[A]@2.7 identifier_lex[B]@4.7"},
      // After long runs of blanks, and one comment line right after another.
      {"A\n" + std::string(20, ' ') + "{comment:X}\n" + std::string(18, ' ') + "B", {"X@3.27-3.27"},
       "identifier_lex[A]@2.7 identifier_lex[B]@4.25"},
      {"{comment:P}\n{comment:Q}\n" + std::string(17, ' ') + "{comment:R}\nA", {"P@2.7-2.7", "Q@3.7-3.7", "R@4.24-4.24"},
       "identifier_lex[A]@5.7"},
  };
  for (const Row& row : rows) {
    CleanScannerGlobals();
    EXPECT_EQ(Scan(row.text), row.tokens) << row.text;
    std::vector<std::string> comments;
    for (const CComment* c : Comments.All())
      comments.push_back(c->GetText().str() + "@" + std::to_string(c->Start.Line()) + "." + std::to_string(c->Start.Column()) +
                         "-" + std::to_string(c->End.Line()) + "." + std::to_string(c->End.Column()));
    EXPECT_EQ(comments, row.comments) << row.text;
  }
}

// A token marks every line it stands on, in the bits of its file (line n is bit n - 2 from the
// file's base); a token on the scanner's first line marks none.
TEST_F(OsvsScanner, TokensMarkTheLinesTheyStandOn) {
  FileTable.Add(String("P.cbl"));
  Scan("PIC\n{comment:X}\n X(3).\n\nB");
  const FileDescr& file = FileTable[0];
  for (int bit : {0, 1, 2, 4}) EXPECT_TRUE(file.GetLineBit(file.LineBitBase + bit)) << bit;
  EXPECT_FALSE(file.GetLineBit(file.LineBitBase + 3));

  CleanScannerGlobals();
  FileTable.Add(String("P.cbl"));
  kit::SymbolTable symbols(true);
  kit::StringInput in("A");
  osvs::OsvsLexer lx(&in, &symbols, 0, osvs::grammar);
  EXPECT_EQ(lx.NextToken(), osvs::sym::identifier_lex);
  EXPECT_EQ(lx.GetTokenValue()->start.line, 1);
  for (int bit = 0; bit < 4; ++bit) EXPECT_FALSE(FileTable[0].GetLineBit(FileTable[0].LineBitBase + bit)) << bit;
}

// The area-A paragraph rule: in the procedure division with the area-A check on, a word or a
// procedure name of digits that starts in area A is a paragraph name; a keyword is not; after
// {free:true} no word is, after {free:false} the rule applies again.
TEST_F(OsvsScanner, WordsInAreaAAreParagraphNamesUnlessFreeFormat) {
  const struct {
    const char* text;
    const char* tokens;
  } rows[] = {
      {"MAIN-PARA.", "para_name_lex[MAIN-PARA]@2.7 dot_separator_lex[.]@2.16"},
      {"100-200.", "para_name_lex[100-200]@2.7 dot_separator_lex[.]@2.14"},
      {"100-MAIN.", "para_name_lex[100-MAIN]@2.7 dot_separator_lex[.]@2.15"},
      {"EXIT.", "EXIT[EXIT]@2.7 dot_separator_lex[.]@2.11"},
      {"    A.", "identifier_lex[A]@2.11 dot_separator_lex[.]@2.12"},
      {"{free:true}\nMAIN-PARA.", "identifier_lex[MAIN-PARA]@2.7 dot_separator_lex[.]@2.16"},
      {"{free:true}\n{free:false}\nMAIN-PARA.", "para_name_lex[MAIN-PARA]@2.7 dot_separator_lex[.]@2.16"},
  };
  for (const auto& row : rows) {
    CleanScannerGlobals();
    NodeModelCfg.AreaACheck = true;
    InProcedureDivision = true;
    EXPECT_EQ(Scan(row.text), row.tokens) << row.text;
    EXPECT_TRUE(Codes().empty()) << row.text;
  }
}

// A disabled keyword is a word, and so a paragraph name in area A.
TEST_F(OsvsScanner, DisabledKeywordInAreaAIsAParagraphName) {
  NodeModelCfg.AreaACheck = true;
  InProcedureDivision = true;
  kit::SymbolTable symbols(true);
  kit::StringInput in("{connection:0,1,7}\nEXIT.");
  osvs::OsvsLexer lx(&in, &symbols, 0, osvs::grammar);
  if (DisabledKeywords == nullptr) DisabledKeywords = new std::set<int>();
  DisabledKeywords->insert(osvs::sym::EXIT);
  EXPECT_EQ(lx.NextToken(), osvs::sym::para_name_lex);
}

// A word that DialectCore knows as a macro name is MACRO_lex, a keyword too; the length warning
// is given for it all the same; a disabled keyword scans as a word.
TEST_F(OsvsScanner, MacroNamesAndDisabledKeywords) {
  const Row rows[] = {
      {"MYMAC(ARG)", "MACRO_lex[MYMAC]@2.7 LP[(]@2.12 identifier_lex[ARG]@2.13 RP[)]@2.16", {}},
      {"NOTE", "MACRO_lex[NOTE]@2.7", {}},
      {"ABCDEFGHIJ-ABCDEFGHIJ-ABCDEFGHIJ", "MACRO_lex[ABCDEFGHIJ-ABCDEFGHIJ-ABCDEFGHIJ]@2.7", {8241}},
  };
  for (const Row& row : rows) {
    CleanScannerGlobals();
    MacroNames = {"MYMAC", "NOTE", "ABCDEFGHIJ-ABCDEFGHIJ-ABCDEFGHIJ"};
    EXPECT_EQ(Scan(row.text), row.tokens) << row.text;
    EXPECT_EQ(Codes(), row.codes) << row.text;
  }
  CleanScannerGlobals();
  kit::SymbolTable symbols(true);
  kit::StringInput in("{connection:0,1,7}\nEXIT STOP");
  osvs::OsvsLexer lx(&in, &symbols, 0, osvs::grammar);
  if (DisabledKeywords == nullptr) DisabledKeywords = new std::set<int>();
  DisabledKeywords->insert(osvs::sym::EXIT);
  EXPECT_EQ(lx.NextToken(), osvs::sym::identifier_lex);
  EXPECT_EQ(lx.NextToken(), osvs::sym::STOP);
}

TEST_F(OsvsScanner, UnknownScanActionIsALexicalError) {
  struct Probe : osvs::OsvsLexer {
    using osvs::OsvsLexer::OsvsLexer;
    void Run(int action) { RunScanAction(action); }
  };
  kit::SymbolTable symbols(true);
  kit::StringInput in("A");
  Probe lx(&in, &symbols, 0, osvs::grammar);
  lx.Run(15);
  EXPECT_EQ(Codes(), std::vector<int>{8039});
}

}  // namespace

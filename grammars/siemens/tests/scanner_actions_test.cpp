// What the scanner actions make of a lexeme: keyword switches, area-A paragraph names, long
// names, macros, the decimal-comma mode and the end of input.
#include <gtest/gtest.h>

#include "ScanSupport.h"

namespace siemens_test {
namespace {

using ScannerActions = ScannerFixture;

std::vector<int> TokenNumbers(const std::string& line) {
  std::vector<int> out;
  for (const Tok& t : ScanLine(line)) out.push_back(t.token);
  return out;
}

TEST_F(ScannerActions, WordsInAreaAOfTheProcedureDivisionAreParagraphNames) {
  NodeModelCfg.AreaACheck = true;
  InProcedureDivision = true;
  struct Case {
    std::string text;
    std::vector<int> tokens;
  } cases[] = {
      {"PARA-1.", {sym::para_name_lex, sym::dot_separator_lex}},
      {"1000-EXIT.", {sym::para_name_lex, sym::dot_separator_lex}},
      {"    PARA-1.", {sym::identifier_lex, sym::dot_separator_lex}},  // area B
      {"PROCEDURE DIVISION.", {sym::PROCEDURE, sym::DIVISION, sym::dot_separator_lex}},
      // MOVE may not stand in area A: it clears the area-A state, so the next word is a name.
      {"MOVE\nPARA-2", {sym::MOVE, sym::identifier_lex}},
  };
  for (const Case& c : cases) EXPECT_EQ(TokenNumbers(c.text), c.tokens) << c.text;

  InProcedureDivision = false;
  EXPECT_EQ(TokenNumbers("PARA-1."), (std::vector<int>{sym::identifier_lex, sym::dot_separator_lex}));
}

TEST_F(ScannerActions, DisabledKeywordsScanAsIdentifiersAndGetTheIdentifierRules) {
  NodeModelCfg.DialectName = "Siemens";
  NodeModelCfg.AreaACheck = true;
  InProcedureDivision = true;
  std::string error;
  ASSERT_TRUE(LoadSettingsText(R"({"Cobol": {"Siemens": {"DisabledKeywords": ["move"],
      "Extensions": {"X": {"Keywords": ["copy"]}}}}})", error));
  EXPECT_EQ(TokenNumbers("MOVE COPY TO"), (std::vector<int>{sym::para_name_lex, sym::identifier_lex, sym::TO}));
}

TEST_F(ScannerActions, DynamicDisablingLastsUntilTheNextSeparatorPeriod) {
  DynamicDisableKeywords = true;
  EXPECT_EQ(TokenNumbers("MOVE. MOVE"), (std::vector<int>{sym::identifier_lex, sym::dot_separator_lex, sym::MOVE}));
  EXPECT_FALSE(DynamicDisableKeywords);
}

TEST_F(ScannerActions, NamesLongerThanThirtyCharactersAreWarnedOnce) {
  const std::string thirty(30, 'A');
  ScanLine(thirty + " " + thirty + "B");
  ASSERT_EQ(Codes(), std::vector<int>{8241});
  EXPECT_EQ(ErrorTable->Entries()[0].severity, kSeverityWarning);
  EXPECT_EQ(ErrorTable->Entries()[0].position, core::FileCoordinate(0, 1, 38 + 1));
  EXPECT_EQ(ErrorTable->Entries()[0].inserts, std::vector<std::string>{thirty + "B"});
  // A macro name is no identifier: no warning.
  ErrorTable->Clear();
  MacroNames.insert(thirty + "C");
  EXPECT_EQ(TokenNumbers(thirty + "C"), std::vector<int>{sym::MACRO_lex});
  EXPECT_TRUE(Codes().empty());
}

bool DecimalComma() { return true; }

TEST_F(ScannerActions, DecimalCommaModeKeepsTheCommaAndSplitsAtTheBackquote) {
  CalledMethod = 2;
  DialectCoreScannerCalls.ProgramDecimalPointIsComma = &DecimalComma;
  EXPECT_EQ(ScanLine("1,5"), (std::vector<Tok>{{sym::non_integer_lex, "1,5", 2, 7, 2, 9}}));
  EXPECT_EQ(ScanLine("1`5"), (std::vector<Tok>{{sym::integer_lex, "1", 2, 7, 2, 7}, {sym::dot_lex, ".", 2, 8, 2, 8},
                                               {sym::integer_lex, "5", 2, 9, 2, 9}}));
  // Only a program analysis has a DECIMAL-POINT clause of its own.
  CalledMethod = 1;
  EXPECT_EQ(TokenNumbers("1,5"), (std::vector<int>{sym::integer_lex, sym::other_separator_lex, sym::integer_lex}));
}

TEST_F(ScannerActions, WordsAreLookedUpOnceAndKeepTheirEntry) {
  kit::SymbolTable symbols;
  StringText in("{connection:0,1,7}\nWS-A ws-a");
  siemens::SiemensLexer lx(&in, &symbols, 0, siemens::grammar);
  lx.NextToken();
  const auto first = lx.GetTokenValue()->As<kit::SymbolEntry>();
  EXPECT_TRUE(lx.IdentifierActionFlag);
  lx.NextToken();
  EXPECT_EQ(lx.GetTokenValue()->As<kit::SymbolEntry>(), first);
  EXPECT_STREQ(first->Text(), "WS-A");
}

// Blank runs between tokens move the counters without a token of their own, except before a
// directive line and the operators * and /, whose tokens take them; a token's end is its last
// byte that is no blank, however long the token and however many line ends it holds.
TEST_F(ScannerActions, PositionsAcrossBlankRunsLineEndsAndLongTokens) {
  FileTable.Add("MAIN");
  const std::string forty(40, 'X');
  const auto blanks = [](std::size_t n) { return std::string(n, ' '); };
  struct Case {
    std::string text;
    std::vector<Tok> tokens;
    std::vector<int> codes;
  } cases[] = {
      {"A \n \n   B", {{sym::identifier_lex, "A", 2, 7, 2, 7}, {sym::identifier_lex, "B", 4, 10, 4, 10}}, {}},
      {std::string("A \0 B", 5), {{sym::identifier_lex, "A", 2, 7, 2, 7}, {sym::identifier_lex, "B", 2, 11, 2, 11}}, {}},
      {"A  *  B", {{sym::identifier_lex, "A", 2, 7, 2, 7}, {sym::mul_lex, "  *  ", 2, 10, 2, 10},
                   {sym::identifier_lex, "B", 2, 13, 2, 13}}, {}},
      {"A \n /\nB", {{sym::identifier_lex, "A", 2, 7, 2, 7}, {sym::div_lex, " \n /\n", 3, 8, 3, 8},
                     {sym::identifier_lex, "B", 4, 7, 4, 7}}, {}},
      {"A\n  {comment:" + forty + "}\n  B", {{sym::identifier_lex, "A", 2, 7, 2, 7}, {sym::identifier_lex, "B", 4, 9, 4, 9}}, {}},
      {"\"" + forty + "  \nB", {{sym::string_lex, "\"" + forty + "  \n", 2, 7, 2, 47}, {sym::identifier_lex, "B", 3, 7, 3, 7}},
       {8060}},
      {"\"" + forty + "\"  ", {{sym::string_lex, "\"" + forty + "\"", 2, 7, 2, 48}}, {}},
      {"PIC X(\n{comment:Y}\n3).", {{sym::picture_lex, "PIC X(\n{comment:Y}\n3)", 2, 7, 4, 8},
                                    {sym::dot_separator_lex, ".", 4, 9, 4, 9}}, {}},
      // Runs that end within the sixteen bytes after their first, at that edge and past it, and
      // runs of the same length that hold a second line end or end at an operator.
      {"A\n" + blanks(15) + "B", {{sym::identifier_lex, "A", 2, 7, 2, 7}, {sym::identifier_lex, "B", 3, 22, 3, 22}}, {}},
      {"A\n" + blanks(16) + "B", {{sym::identifier_lex, "A", 2, 7, 2, 7}, {sym::identifier_lex, "B", 3, 23, 3, 23}}, {}},
      {"A" + blanks(16) + "B", {{sym::identifier_lex, "A", 2, 7, 2, 7}, {sym::identifier_lex, "B", 2, 24, 2, 24}}, {}},
      {"A" + blanks(17) + "B", {{sym::identifier_lex, "A", 2, 7, 2, 7}, {sym::identifier_lex, "B", 2, 25, 2, 25}}, {}},
      {"A\n" + blanks(3) + "\n" + blanks(14) + "B",
       {{sym::identifier_lex, "A", 2, 7, 2, 7}, {sym::identifier_lex, "B", 4, 21, 4, 21}}, {}},
      {"A\n    *  B" + blanks(20), {{sym::identifier_lex, "A", 2, 7, 2, 7}, {sym::mul_lex, "\n    *  ", 3, 11, 3, 11},
                                  {sym::identifier_lex, "B", 3, 14, 3, 14}}, {}},
  };
  for (const Case& c : cases) {
    ErrorTable->Clear();
    EXPECT_EQ(ScanLine(c.text), c.tokens) << c.text;
    EXPECT_EQ(Codes(), c.codes) << c.text;
  }
}

struct Span {
  std::string text;
  int startLine, startColumn, endLine, endColumn;  // 0 0 0 0: no span (an empty comment)
  friend bool operator==(const Span&, const Span&) = default;
};
std::ostream& operator<<(std::ostream& os, const Span& s) {
  return os << "{'" << s.text << "' " << s.startLine << ":" << s.startColumn << "-" << s.endLine << ":" << s.endColumn << "}";
}

// Comment lines are passed over with the blanks around them, one after another, or scanned as
// directive tokens where other bytes stand around them: either way a comment spans its text's
// columns from the brace on, and the token after it stands where the counting puts it.
TEST_F(ScannerActions, CommentLinesGetTheirSpanAndMoveTheTokensAfterThem) {
  struct Case {
    std::string text;
    std::vector<Span> comments;
    Tok last;
  } cases[] = {
      {"A\n  {comment:HELLO}\nB", {{"HELLO", 3, 9, 3, 13}}, {sym::identifier_lex, "B", 4, 7, 4, 7}},
      {"A\n\n{comment:X}\n{comment:YZ}\n  B", {{"X", 4, 7, 4, 7}, {"YZ", 5, 7, 5, 8}},
       {sym::identifier_lex, "B", 6, 9, 6, 9}},
      {"{comment:Q}\n   {comment:R S}\nB", {{"Q", 2, 7, 2, 7}, {"R S", 3, 10, 3, 12}},
       {sym::identifier_lex, "B", 4, 7, 4, 7}},
      {"A {comment:X}\nB", {{"X", 2, 9, 2, 9}}, {sym::identifier_lex, "B", 3, 7, 3, 7}},
      {"A\n{comment:}\n B", {{"", 0, 0, 0, 0}}, {sym::identifier_lex, "B", 4, 8, 4, 8}},
      // Bytes after the closing brace end the span at the last of them.
      {"A\n  {comment:AB} C\nB", {{"AB", 3, 9, 3, 12}}, {sym::identifier_lex, "B", 4, 7, 4, 7}},
      // A NUL byte before the brace counts as text: the comment starts there.
      {std::string("A\n\0{comment:X}\nB", sizeof "A\n\0{comment:X}\nB" - 1), {{"X", 3, 7, 3, 8}}, {sym::identifier_lex, "B", 4, 7, 4, 7}},
  };
  for (const Case& c : cases) {
    CleanScannerGlobals();
    const std::vector<Tok> tokens = ScanLine(c.text);
    std::vector<Span> comments;
    for (const CComment* comment : Comments.All()) {
      if (comment->Start.IsDefault()) comments.push_back({comment->GetText().str(), 0, 0, 0, 0});
      else comments.push_back({comment->GetText().str(), comment->Start.Line(), comment->Start.Column(),
                               comment->End.Line(), comment->End.Column()});
    }
    EXPECT_EQ(comments, c.comments) << c.text;
    ASSERT_FALSE(tokens.empty()) << c.text;
    EXPECT_EQ(tokens.back(), c.last) << c.text;
    EXPECT_TRUE(ErrorTable->Entries().empty()) << c.text;
  }
}

// The file's last position follows every token, also past blank runs on a joined line, where a
// long-line correction moves both the blanks' end and the token, and on the lines after it.
TEST_F(ScannerActions, TheLastPositionIsTheEndOfTheLatestTokenAcrossBlankRuns) {
  FileTable.Add("MAIN");
  StringText in("{connection:0,1,7}\n{long line:0,5,20,6,12}\n{connection:0,5,7}\nA" + std::string(12, ' ') +
                "BCD  E\n   F  G\n");
  kit::SymbolTable symbols;
  siemens::SiemensLexer lx(&in, &symbols, 0, siemens::grammar);
  std::vector<std::string> seen;
  for (int guard = 0; guard < 100; ++guard) {
    const int t = lx.NextToken();
    const TokenValue* v = lx.GetTokenValue();
    const core::FileCoordinate last = FileTable[0].LastPosition;
    seen.push_back(std::to_string(last.Line()) + ":" + std::to_string(last.Column()));
    if (t == sym::yy_eof) break;
    EXPECT_EQ(last, v->end.ToFileCoordinate()) << std::string(lx.TokenText(), lx.TokenLength());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"6:7", "7:14", "7:17", "7:10", "7:13", "8:7"}));
}

// Every line that holds a token is marked meaningful in its file, also when the tokens of one
// line number alternate between files.
TEST_F(ScannerActions, LinesWithTokensAreMarkedInTheirFile) {
  FileTable.Add("MAIN");
  FileTable.Add("COPYA");
  ScanLine("A B\n{connection:1,1,7}\nC\n{connection:0,3,7}\nD\n\nE");
  std::vector<int> main, copy;
  for (int bit = 0; bit < 8; ++bit) {
    if (FileTable[0].GetLineBit(bit)) main.push_back(bit);
    if (FileTable[1].GetLineBit(bit)) copy.push_back(bit);
  }
  EXPECT_EQ(main, (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(copy, (std::vector<int>{0}));
}

// The end of input starts just after the last text of the source: its last token or comment
// line, whatever blank lines follow; the lines of a text without any start it at column 0 of the
// line before the end.
TEST_F(ScannerActions, EndOfInputStartsJustAfterTheLastText) {
  for (const char* name : {"MAIN", "COPYA", "COPYB"}) FileTable.Add(name);
  const struct {
    const char* text;
    TokenLocation start;
  } cases[] = {
      {"{connection:0,1,7}\nA\nBC", {0, 9, 3}},
      {"{connection:0,1,7}\nA\n    BC  \n\n\n", {0, 13, 3}},
      {"{connection:0,1,7}\nA\n   {comment:XYZ}\n", {0, 13, 3}},
      {"{connection:0,1,7}\n{connection:2,5,7}\nA.\n", {2, 9, 6}},
      {"{connection:0,1,7}\n", {0, 0, 1}},
  };
  for (const auto& c : cases) {
    kit::SymbolTable symbols;
    StringText in(c.text);
    siemens::SiemensLexer lx(&in, &symbols, 0, siemens::grammar);
    while (lx.NextToken() != sym::yy_eof) {}
    EXPECT_EQ(lx.GetTokenValue()->start, c.start) << c.text;
  }
}

TEST_F(ScannerActions, EndOfANestedInputClosesItAndTheEnclosingInputGoesOn) {
  kit::SymbolTable symbols;
  StringText in("{connection:0,1,7}\nMAIN");
  siemens::SiemensLexer lx(&in, &symbols, 0, siemens::grammar);
  lx.OpenHostIdentifier("WS-VAR OF REC");
  std::vector<int> tokens;
  for (int t = lx.NextToken(); t != sym::yy_eof; t = lx.NextToken()) tokens.push_back(t);
  EXPECT_EQ(tokens, (std::vector<int>{sym::identifier_lex, sym::OF, sym::identifier_lex}));
  EXPECT_FALSE(lx.InNestedInput());
}

TEST_F(ScannerActions, ConnectionDirectivesMoveTheTokensThatFollow) {
  FileTable.Add("MAIN");
  FileTable.Add("COPYA");
  EXPECT_EQ(ScanLine("A\n{connection:1,30,11}\nB"),
            (std::vector<Tok>{{sym::identifier_lex, "A", 2, 7, 2, 7}, {sym::identifier_lex, "B", 31, 11, 31, 11}}));
}

}  // namespace
}  // namespace siemens_test

namespace siemens_test {
namespace {

class ProbeLexer : public siemens::SiemensLexer {
 public:
  using siemens::SiemensLexer::SiemensLexer;
  void Run(int action) { RunScanAction(action); }
};

TEST_F(ScannerActions, UnknownActionIsReportedAndResetsTheScanner) {
  kit::SymbolTable symbols;
  StringText in("{connection:0,1,7}\nA B");
  ProbeLexer lx(&in, &symbols, 0, siemens::grammar);
  EXPECT_EQ(lx.NextToken(), sym::identifier_lex);
  lx.Run(18);
  EXPECT_EQ(Codes(), std::vector<int>{8039});
  // The input was rewound: scanning starts again at its first byte.
  EXPECT_EQ(lx.NextToken(), sym::identifier_lex);
  EXPECT_EQ(std::string(lx.TokenText(), lx.TokenLength()), "A");
}

TEST_F(ScannerActions, JunkAndHugeLinesEndInDiagnosticsNotInACrashOrAHang) {
  std::string junk = "{connection:0,1,7}\n";
  for (int round = 0; round < 64; ++round)
    for (int b = 0; b < 256; ++b) junk += static_cast<char>((b * 37 + round) & 0xFF);
  junk += std::string(200000, '\xE8');              // one endless double-byte word
  junk += "\n" + std::string(300000, 'A') + "\n";   // a huge line
  junk += "\"unclosed\n{connection:0,\n PIC X( 1";   // unbalanced text at the end
  for (int mode = 0; mode < 3; ++mode) {
    ErrorTable->Clear();
    cfg.EncodingMode = mode;
    kit::SymbolTable symbols;
    const auto tokens = ScanText(junk, symbols);
    EXPECT_GT(tokens.size(), 100u);
    EXPECT_FALSE(Codes().empty());
  }
}

}  // namespace
}  // namespace siemens_test

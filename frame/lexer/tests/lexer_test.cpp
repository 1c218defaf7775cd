#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "TestLexer.h"

namespace lexer_test {
namespace {

struct Scanned {
  int token;
  std::string text;
  int startLine, startColumn, endLine, endColumn;
  friend bool operator==(const Scanned&, const Scanned&) = default;
};
std::ostream& operator<<(std::ostream& os, const Scanned& s) {
  return os << "{" << s.token << " '" << s.text << "' " << s.startLine << ":" << s.startColumn << "-"
            << s.endLine << ":" << s.endColumn << "}";
}

std::vector<Scanned> ScanAll(TestLexer& lx) {
  std::vector<Scanned> out;
  for (int guard = 0; guard < 1000; ++guard) {
    const int t = lx.NextToken();
    const TokenValue* v = lx.GetTokenValue();
    if (t == kEof) break;
    out.push_back({t, std::string(lx.TokenText(), lx.TokenLength()), v->start.line, v->start.column, v->end.line, v->end.column});
  }
  return out;
}

using Positions = LexerFixture;

TEST_F(Positions, TokensAfterBlankLinesAndBlanks) {
  struct Case {
    const char* text;
    std::vector<Scanned> tokens;
  } cases[] = {
      // A token after two blank lines: the line rises by 2, the column restarts at area A.
      {"{connection:0,1,7}\n\n\nABC", {{1, "ABC", 4, 7, 4, 9}}},
      // Three letters then two blanks: the end is the third letter; the next token after the blanks.
      {"{connection:0,1,7}\nABC  D", {{1, "ABC", 2, 7, 2, 9}, {1, "D", 2, 12, 2, 12}}},
      {"{connection:0,5,11}\nMOVE X.", {{kMove, "MOVE", 6, 11, 6, 14}, {1, "X", 6, 16, 6, 16}, {kDot, ".", 6, 17, 6, 17}}},
  };
  for (const Case& c : cases) {
    StringText in(c.text);
    kit::SymbolTable symbols;
    TestLexer lx(&in, &symbols);
    EXPECT_EQ(ScanAll(lx), c.tokens) << c.text;
  }
}

TEST_F(Positions, FixBindFreezesLineAndColumnUntilSwitchedOff) {
  StringText in("{connection:0,1,7}\n{fix_bind:true}\nAB\n  CD\n{fix_bind:false}\nEF");
  kit::SymbolTable symbols;
  TestLexer lx(&in, &symbols);
  // fix_bind:true already applies to its own line end: AB stays on line 2. fix_bind:false counts
  // the line end before it (its directive token starts there) and its own.
  EXPECT_EQ(ScanAll(lx), (std::vector<Scanned>{{1, "AB", 2, 7, 2, 7}, {1, "CD", 2, 7, 2, 7}, {1, "EF", 4, 7, 4, 8}}));
  EXPECT_FALSE(FixBindActive);
}

TEST_F(Positions, ProgressDisplayPrintsEachNewLineNumber) {
  cfg.ProgressDisplay = true;
  FileTable.Add("MAIN.cob");
  StringText in("{connection:0,1,7}\nA\nB");
  kit::SymbolTable symbols;
  TestLexer lx(&in, &symbols);
  ::testing::internal::CaptureStdout();
  ScanAll(lx);
  const std::string out = ::testing::internal::GetCapturedStdout();
  const std::string bs(8, '\b');
  EXPECT_NE(out.find("File: MAIN.cob"), std::string::npos);
  // The connection line prints the line before it applies (1), the line end after A prints 3.
  EXPECT_NE(out.find("2       " + bs), std::string::npos) << out;
  EXPECT_NE(out.find("3       " + bs), std::string::npos) << out;
}

TEST_F(Positions, SyncPositionsFollowPeriodsAndTheEndOnlyWhileOneIsUnset) {
  StringText in("{connection:0,1,7}\nA. B.");
  kit::SymbolTable symbols;
  TestLexer lx(&in, &symbols);
  ScanAll(lx);
  EXPECT_EQ(LastSyncToken, core::FileCoordinate(0, 2, 11));
  EXPECT_EQ(PrevSyncToken, core::FileCoordinate(0, 2, 8));
  // Both are set now: the end of input leaves them.
  EXPECT_EQ(lx.GetTokenValue()->token, kEof);
  EXPECT_EQ(LastSyncToken, core::FileCoordinate(0, 2, 11));

  ResetScannerState();
  StringText in2("{connection:0,1,7}\nA.");
  TestLexer lx2(&in2, &symbols);
  ScanAll(lx2);
  EXPECT_EQ(PrevSyncToken, core::FileCoordinate(0, 2, 8));
  EXPECT_EQ(LastSyncToken.Line(), 2);  // the end of input took the free place
}

TEST_F(Positions, TokensMarkTheirLinesAndTheFilesLastPosition) {
  FileTable.Add("MAIN.cob");
  StringText in("{connection:0,1,7}\nA\n\nB");
  kit::SymbolTable symbols;
  TestLexer lx(&in, &symbols);
  ScanAll(lx);
  // A stands on source line 1 and B on line 3; line L is bit L - 1 (base 0), the bit that the
  // copybook marking sets for the same line.
  EXPECT_TRUE(FileTable[0].GetLineBit(0));
  EXPECT_FALSE(FileTable[0].GetLineBit(1));
  EXPECT_TRUE(FileTable[0].GetLineBit(2));
  EXPECT_FALSE(FileTable[0].GetLineBit(3));
  // The end of input is the last token: it stands after B.
  EXPECT_EQ(FileTable[0].LastPosition, core::FileCoordinate(0, 4, 8));
}

// A lexer's own line marking is called where the frame's would be: once per line of tokens.
struct MarkerLog {
  static inline std::vector<std::pair<int, int>> lines;
  static void Record(core::FileCoordinate start, core::FileCoordinate end) { lines.emplace_back(start.Line(), end.Line()); }
};

class MarkingLexer : public TestLexer {
 public:
  MarkingLexer(kit::Input* in, kit::SymbolTable* symbols, LineMarker marker) : TestLexer(in, symbols) {
    SetLineMarker(marker);
  }
};

TEST_F(Positions, ALexerChoosesHowTheLinesOfItsTokensAreMarked) {
  FileTable.Add("MAIN.cob");
  MarkerLog::lines.clear();
  StringText in("{connection:0,1,7}\nA B\n\nC.");
  kit::SymbolTable symbols;
  MarkingLexer lx(&in, &symbols, &MarkerLog::Record);
  ScanAll(lx);
  EXPECT_EQ(MarkerLog::lines, (std::vector<std::pair<int, int>>{{2, 2}, {4, 4}}));
  // The frame's own marking is not run besides it.
  EXPECT_FALSE(FileTable[0].GetLineBit(0));
}

TEST_F(Positions, TokenLineMarkingCoversEveryLineInTheStartFile) {
  FileTable.Add("MAIN.cob");
  FileTable.Add("COPY.cob");
  struct Case {
    core::FileCoordinate from, to;
    std::vector<int> bits;  // of MAIN.cob, among 0 to 5
  };
  const Case cases[] = {
      {{0, 3, 7}, {0, 5, 9}, {1, 2, 3}},
      {{0, 2, 7}, {0, 2, 7}, {0}},
      {{0, 1, 7}, {0, 3, 7}, {}},        // before the second line: nothing
      {{0, 4, 7}, {1, 5, 7}, {2, 3}},    // the end's file is not looked at
      {{0, 4, 7}, {0, 3, 7}, {}},        // lines backwards
  };
  for (const Case& c : cases) {
    FileTable[0].LineBits.clear();
    MarkTokenLines(c.from, c.to);
    std::vector<int> bits;
    for (int b = 0; b < 6; ++b)
      if (FileTable[0].GetLineBit(b)) bits.push_back(b);
    EXPECT_EQ(bits, c.bits) << c.from.Line() << " to " << c.to.Line();
  }
  // A file FileTable does not hold marks nothing and does not fail.
  MarkTokenLines({7, 3, 7}, {7, 4, 7});
}

// ---- directive lines -------------------------------------------------------------------------

using Directives = LexerFixture;

struct EnterFileLog {
  static inline std::vector<std::pair<int, int>> calls;
  static void Record(int file, int line) { calls.emplace_back(file, line); }
};

TEST_F(Directives, ConnectionFieldsSetWhatIsValid) {
  struct Case {
    const char* line;
    int file, lineNo, column;
    std::pair<int, int> entered;
  } cases[] = {
      {"{connection:2,40,7}", 2, 41, 7, {2, 40}},
      // Column 7 (area A) is where the directive's own line end left it.
      {"{connection:,40,}", 1, 41, 7, {1, 40}},        // only the line changes
      {"{connection:-1,5,3}", 1, 6, 3, {1, 5}},        // a negative file is no file
      {"{connection:3,5,3}", 1, 6, 3, {1, 5}},         // a file FileTable does not hold is refused
      {"{connection:2,99999999999999999999,3}", 2, 10, 3, {2, 2147483647}},  // no overflow
      {"{connection:2,5,9000}", 2, 6, 7, {2, 5}},      // a column that does not fit a coordinate
      {"{connection:2}", 2, 10, 7, {2, 0}},            // missing commas: what is there applies
  };
  for (const Case& c : cases) {
    FileTable.Clear();
    for (int i = 0; i < 3; ++i) FileTable.Add(std::string("F").append(std::to_string(i)).c_str());
    EnterFileLog::calls.clear();
    DialectCoreScannerCalls.EnterFile = &EnterFileLog::Record;
    StringText in(std::string("{connection:1,8,9}\n") + c.line + "\n");
    kit::SymbolTable symbols;
    TestLexer lx(&in, &symbols);
    ScanAll(lx);
    EXPECT_EQ(lx.FileIndex, c.file) << c.line;
    EXPECT_EQ(lx.Line, c.lineNo) << c.line;
    EXPECT_EQ(lx.Column, c.column) << c.line;
    ASSERT_EQ(EnterFileLog::calls.size(), 2u) << c.line;
    EXPECT_EQ(EnterFileLog::calls[1], c.entered) << c.line;
    EXPECT_TRUE(ErrorTable->Entries().empty()) << c.line;
  }
}

TEST_F(Directives, LongLineStartsTheListWithTheOrigin) {
  StringText in("{connection:0,1,7}\n{long line:12,30}\n{long line:12,31}\n");
  kit::SymbolTable symbols;
  TestLexer lx(&in, &symbols);
  ScanAll(lx);
  EXPECT_EQ(lx.ConnectionList, (std::list<String>{String("0,0"), String("12,30"), String("12,31")}));
  EXPECT_EQ(lx.Line, 4);
}

TEST_F(Directives, LongLineEntriesMapThePositionsOfAJoinedWord) {
  // The characters from column 20 of source line 5 come from line 6, column 12 on.
  StringText in("{connection:0,1,7}\n{long line:0,5,20,6,12}\n{connection:0,5,7}\nA" + std::string(12, ' ') + "BCD E");
  kit::SymbolTable symbols;
  TestLexer lx(&in, &symbols);
  EXPECT_EQ(ScanAll(lx), (std::vector<Scanned>{{1, "A", 6, 7, 6, 7}, {1, "BCD", 7, 12, 7, 14}, {1, "E", 7, 16, 7, 16}}));
}

TEST_F(Directives, LongLineEntriesLeaveTheOtherLinesAlone) {
  // Line 5 is joined; line 6 after it, and line 5 of another file at the same columns, are not.
  FileTable.Clear();
  FileTable.Add("MAIN");
  FileTable.Add("COPYA");
  StringText in("{connection:0,1,7}\n{long line:0,5,20,6,12}\n{connection:0,5,7}\nA" + std::string(12, ' ') +
                "BCD\n" + std::string(13, ' ') + "F\n{connection:1,5,7}\n" + std::string(13, ' ') + "G");
  kit::SymbolTable symbols;
  TestLexer lx(&in, &symbols);
  EXPECT_EQ(ScanAll(lx), (std::vector<Scanned>{{1, "A", 6, 7, 6, 7}, {1, "BCD", 7, 12, 7, 14},
                                               {1, "F", 7, 20, 7, 20}, {1, "G", 6, 20, 6, 20}}));
  FileTable.Clear();
}

TEST_F(Directives, ProcedureFieldsGoToTheCurrentFileAndOnlyToAFileThatExists) {
  FileTable.Add("MAIN");
  FileTable.Add("COPYA");
  StringText in("{connection:1,1,7}\n{proc:MYPROC,3}\n{proc_end:x:17}\n{connection:0,1,7}\n");
  kit::SymbolTable symbols;
  TestLexer lx(&in, &symbols);
  ScanAll(lx);
  EXPECT_EQ(FileTable[1].ProcedureName, "MYPROC");
  EXPECT_EQ(FileTable[1].ProcedureNumber, 3);
  EXPECT_EQ(FileTable[1].ProcedureEnd, 17);
  EXPECT_EQ(FileTable[0].ProcedureNumber, 0);

  // With an empty FileTable the fields have nowhere to go, and nothing is touched.
  FileTable.Clear();
  StringText in2("{proc:P,4}\n{proc_end:5}\n");
  TestLexer lx2(&in2, &symbols);
  ScanAll(lx2);
  EXPECT_TRUE(ErrorTable->Entries().empty());
}

TEST_F(Directives, CommentsAreHandedOverWithTheirSpan) {
  StringText in("{connection:0,1,7}\n  {comment:HELLO}\n{comment:}\n");
  kit::SymbolTable symbols;
  TestLexer lx(&in, &symbols);
  ScanAll(lx);
  ASSERT_EQ(Comments.Count(), 2);
  const CComment* hello = Comments.All()[0];
  EXPECT_EQ(hello->GetText(), "HELLO");
  EXPECT_EQ(hello->Start, core::FileCoordinate(0, 2, 9));
  // The end column less the 10 around the text: the text's last column if the text began at the brace.
  EXPECT_EQ(hello->End, core::FileCoordinate(0, 2, 13));
  // An empty comment's lowered end falls before its start: no coordinates.
  EXPECT_EQ(Comments.All()[1]->GetText(), "");
  EXPECT_TRUE(Comments.All()[1]->Start.IsDefault());
}

TEST_F(Directives, UnknownOrUnclosedDirectiveIsError8039WithItsText) {
  struct Case {
    const char* family;
    const char* line;
    std::vector<int> codes;
  } cases[] = {
      {"", "{abc:1}", {8039}},
      {"", "{connection:0,1,7", {8039}},
      {"", "{free format}", {8039}},
      {"UnisysMCP", "{free format}", {}},
  };
  for (const Case& c : cases) {
    ErrorTable->Clear();
    NodeModelCfg.Family = c.family;
    StringText in(std::string("{connection:0,1,7}\n") + c.line + "\nA");
    kit::SymbolTable symbols;
    TestLexer lx(&in, &symbols);
    const auto tokens = ScanAll(lx);
    EXPECT_EQ(Codes(), c.codes) << c.line;
    if (!c.codes.empty()) {
      EXPECT_EQ(ErrorTable->Entries()[0].inserts, std::vector<std::string>{c.line}) << c.line;
    }
    // The line after it keeps its number, also after an accepted "free" line.
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].startLine, 3) << c.line;
  }
}

// ---- keyword configuration -------------------------------------------------------------------

using KeywordSets = LexerFixture;

void LoadSettings(const char* json) {
  std::string error;
  ASSERT_TRUE(LoadSettingsText(json, error)) << error;
}

TEST_F(KeywordSets, DisabledKeywordsTakeOnlyKeywords) {
  NodeModelCfg.DialectName = "Siemens";
  LoadSettings(R"({"Cobol": {"Siemens": {"DisabledKeywords": ["copy", "NOSUCHWORD", "MOVE-IT"]}}})");
  StringText in("");
  kit::SymbolTable symbols;
  TestLexer lx(&in, &symbols);
  ASSERT_NE(DisabledKeywords, nullptr);
  EXPECT_EQ(*DisabledKeywords, (std::set<int>{kCopy, kMove}));
  EXPECT_FALSE(DynamicDisabledKeywordsOn);
  EXPECT_EQ(AllowAsIdentifierKeywords, nullptr);
}

TEST_F(KeywordSets, SwitchedOffExtensionsContributeTheirKeywords) {
  NodeModelCfg.DialectName = "Siemens";
  NodeModelCfg.Extensions = "+ONE";
  LoadSettings(R"({"Cobol": {"Siemens": {"Extensions": {
      "ONE": {"Keywords": ["copy"]},
      "TWO": {"Keywords": ["MOVE"]},
      "THREE": {"Other": ["division"]}}}}})");
  StringText in("");
  kit::SymbolTable symbols;
  TestLexer lx(&in, &symbols);
  EXPECT_TRUE(DynamicDisabledKeywordsOn);
  EXPECT_EQ(*DynamicDisabledKeywords, (std::set<int>{kMove}));

  NodeModelCfg.Extensions = "+ONE+TWO";
  TestLexer lx2(&in, &symbols);
  EXPECT_FALSE(DynamicDisabledKeywordsOn);
  EXPECT_TRUE(DynamicDisabledKeywords->empty());
}

TEST_F(KeywordSets, SqlKeywordsOnlyForUnisysWithoutEmbeddedSql) {
  NodeModelCfg.DialectName = "Siemens";
  LoadSettings(R"({"SQL": {"RDMS": {"Keywords": ["procedure"]}}, "Cobol": {"Siemens": {"AllowAsIdentifier": ["Division"]}}})");
  StringText in("");
  kit::SymbolTable symbols;
  {
    TestLexer lx(&in, &symbols);
    EXPECT_TRUE(DisabledKeywords->empty());
    ASSERT_NE(AllowAsIdentifierKeywords, nullptr);
    EXPECT_EQ(*AllowAsIdentifierKeywords, (std::set<int>{kDivision}));
  }
  // The destructor freed the sets.
  EXPECT_EQ(DisabledKeywords, nullptr);
  EXPECT_EQ(AllowAsIdentifierKeywords, nullptr);
  NodeModelCfg.Family = "Unisys";
  TestLexer lx(&in, &symbols);
  EXPECT_EQ(*DisabledKeywords, (std::set<int>{kProcedure}));
}

// Each run's table starts with the grammar's keywords whatever the runs before it installed: the
// first run of a grammar and encoding mode installs them into its own table, later runs share one
// table of them. Within a run, a second scanner over the run's table leaves it as it is.
TEST_F(KeywordSets, EveryRunStartsWithTheGrammarsKeywords) {
  // A keyword list of this test only, so that its first run is the first of the process.
  static const char texts[] = "copy\0move\0division";
  static const kit::KeywordEntry keywords[] = {{kCopy, 4, 0}, {kMove, 4, 5}, {kDivision, 8, 10}};
  static const kit::GrammarData grammar = [] {
    kit::GrammarData g = MakeGrammar();
    g.keywords = keywords;
    g.keywordCount = 3;
    g.keywordTexts = texts;
    return g;
  }();
  const int modes[] = {0, 0, 0, 1, 1, 0};
  for (std::size_t run = 0; run < std::size(modes); ++run) {
    cfg.EncodingMode = modes[run];
    StringText in("Copy MOVE x division.");
    kit::SymbolTable symbols;
    TestLexer lx(&in, &symbols, grammar);
    EXPECT_EQ(symbols.Size(), 3u) << run;
    EXPECT_EQ(symbols.Lookup("x", 1), nullptr) << run;
    const std::vector<Scanned> tokens = ScanAll(lx);
    std::vector<int> types;
    for (const Scanned& t : tokens) types.push_back(t.token);
    EXPECT_EQ(types, (std::vector<int>{kCopy, kMove, kIdentifier, kDivision, kDot})) << run;
    // What a run installs stays in its table.
    symbols.Install("COPY", 4, kIdentifier);
    symbols.Install("division", 8, kParaName);
    TestLexer host(&in, &symbols, grammar);
    EXPECT_EQ(symbols.Size(), 4u) << run;
    EXPECT_EQ(symbols.Lookup("copy", 4)->Type(), kIdentifier) << run;
    EXPECT_EQ(symbols.Lookup("DIVISION", 8)->Type(), kParaName) << run;
    EXPECT_EQ(symbols.Lookup("Move", 4)->Type(), kMove) << run;
  }
}

// ---- area A, double-byte checks --------------------------------------------------------------

using Checks = LexerFixture;

TEST_F(Checks, OnlyTheListedKeywordsMayStandInAreaA) {
  NodeModelCfg.AreaACheck = true;
  InProcedureDivision = true;
  struct Case {
    const char* line;
    bool state;
  } cases[] = {{"PROCEDURE", true}, {"MOVE", false}, {"NAME", true}, {"    MOVE", true}};
  for (const Case& c : cases) {
    StringText in(std::string("{connection:0,1,7}\n") + c.line);
    kit::SymbolTable symbols;
    TestLexer lx(&in, &symbols);
    ScanAll(lx);
    EXPECT_EQ(lx.AreaAState, c.state) << c.line;
  }
}

class ActionProbe : public TestLexer {
 public:
  using TestLexer::TestLexer;
  // Makes the first `length` bytes of text (all of them by default) the current token, with that
  // number; the rest of the text follows it in the buffer.
  void SetToken(const std::string& text, int token, std::size_t length = std::string::npos) {
    PushInput(std::make_unique<StringText>(text));
    NextToken();
    SetTokenEnd(length == std::string::npos ? BufferEnd() : BufferBegin() + length);
    *GetTokenType() = token;
    MarkTokenPosition(false);
  }
};

TEST_F(Checks, DoubleByteLengthAndShiftCodes) {
  struct Case {
    int mode;
    std::string text;
    int token;
    std::vector<int> codes;
    std::size_t length = std::string::npos;  // of the token, when the text goes on after it
  } cases[] = {
      {1, "\x82\xA0\x82\xA2", 1, {}},              // two double-byte characters
      {1, "\x82\xA0X", 1, {8144}},                 // one double-byte and one single-byte
      {2, "\x0E\x41\x42\x0F", 1, {}},              // 2 x 3 - 2 bytes
      {2, "\x0E\x41\x42", 1, {8139, 8144}},        // no shift-in
      {0, "AB\x82\xA0", 1, {8142}},                // lead byte in a word, single-byte mode
      {0, "AB\x82\xA0", 6, {}},                    // not a word: no check
      {0, "ABCDE\x82\xA0" "FGHIJK", 1, {8142}},    // found among the first eight bytes
      {0, "ABCDEFGHIJ\x82\xA0", 1, {8142}},        // and past them
      {0, "ABCDEFGHIJKLMNOPQ", 1, {}},              // a long plain word
      // What follows the token in the buffer is not the token's.
      {0, "ABC\x82\xA0", 1, {}, 3},
      {0, "ABC\x0E" "DEFGHIJKLMNOPQRSTUVWXYZ", 6, {}, 3},
      {0, "ABCDEFGHIJKLMNOPQ\x82\xA0", 1, {}, 17},
      {0, "ABCDEFGHIJKLMNOP\x0E", 6, {}, 16},
      // and a token's last byte is.
      {0, "ABCDEFGHIJKLMNOPQ\x82\xA0", 1, {8142}, 18},
      {2, "ABCDEFGHIJKLMNO\x0E" "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 6, {8139}, 16},
      {2, "AB\x0E" "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 6, {8139}, 3},
  };
  for (const Case& c : cases) {
    ErrorTable->Clear();
    cfg.EncodingMode = c.mode;
    StringText in("");
    kit::SymbolTable symbols;
    ActionProbe lx(&in, &symbols);
    lx.SetToken(c.text, c.token, c.length);
    lx.CheckShiftCodes();
    lx.CheckDbcsLength();
    EXPECT_EQ(Codes(), c.codes) << "mode " << c.mode << ", length " << c.length;
  }
}

// ---- extension statements --------------------------------------------------------------------

using Extensions = LexerFixture;

struct PendingStatements {
  static inline std::vector<CNode*> nodes;
  static CNode* Find(core::FileCoordinate start) {
    for (CNode* n : nodes)
      if (n->Start.File() == start.File() && n->Start.Line() == start.Line() - 2 && n->Start.Column() == start.Column()) return n;
    return nullptr;
  }
};

// A statement node from (line, column) to (line, column) in scanner lines.
CNode* Statement(int l1, int c1, int l2, int c2) {
  auto* n = new CNode();
  n->Start = core::FileCoordinate(0, l1 - 2, c1);
  n->End = core::FileCoordinate(0, l2 - 2, c2);
  PendingStatements::nodes.push_back(n);
  return n;
}

std::vector<int> Tokens(TestLexer& lx) {
  std::vector<int> out;
  for (int guard = 0; guard < 100; ++guard) {
    const int t = lx.NextToken();
    out.push_back(t);
    if (t == kEof) break;
  }
  return out;
}

TEST_F(Extensions, StatementTokensAreFoldedIntoStartAndEnd) {
  PendingStatements::nodes.clear();
  DialectCoreScannerCalls.GetExtensionStatement = &PendingStatements::Find;
  CNode* one = Statement(2, 7, 2, 9);     // ABC
  CNode* three = Statement(2, 11, 2, 15); // D E F
  StringText in("{connection:0,1,7}\nABC D E F.");
  kit::SymbolTable symbols;
  TestLexer lx(&in, &symbols);
  EXPECT_EQ(lx.NextToken(), kExtension);
  EXPECT_EQ(lx.GetTokenValue()->Node(), one);
  EXPECT_EQ(lx.NextToken(), kExtensionStart);
  EXPECT_EQ(lx.GetTokenValue()->Node(), three);
  EXPECT_EQ(lx.NextToken(), kExtensionEnd);  // E was skipped
  EXPECT_EQ(lx.NextToken(), kDot);
  EXPECT_EQ(lx.NextToken(), kEof);
  NodeHeap::ReleaseAll();
}

TEST_F(Extensions, StatementWhoseEndNoTokenReachesClosesAtTheFirstTokenPastIt) {
  PendingStatements::nodes.clear();
  DialectCoreScannerCalls.GetExtensionStatement = &PendingStatements::Find;
  Statement(2, 7, 2, 10);  // ends inside "ABCDE"'s successor gap: no token ends at column 10
  StringText in("{connection:0,1,7}\nAB CDE F G.");
  kit::SymbolTable symbols;
  TestLexer lx(&in, &symbols);
  EXPECT_EQ(Tokens(lx), (std::vector<int>{kExtensionStart, kIdentifier, kIdentifier, kDot, kEof}));

  // Never past the end of input, whatever is open.
  PendingStatements::nodes.clear();
  Statement(2, 7, 9, 9);
  StringText in2("{connection:0,1,7}\nAB CD");
  TestLexer lx2(&in2, &symbols);
  EXPECT_EQ(Tokens(lx2), (std::vector<int>{kExtensionStart, kEof}));
  EXPECT_EQ(lx2.CurrentExtensionStatement, nullptr);
  NodeHeap::ReleaseAll();
}

// The count of pending statements is read as it stands at each token, not when the scanner is
// made: statements found after that still open, and none opens while the count is zero.
TEST_F(Extensions, PendingCountIsReadAtEachToken) {
  struct Case {
    bool lookup;
    bool counted;
    int countAtStart;
    int countAtScan;
    std::vector<int> tokens;
  };
  const std::vector<int> opened{kExtension, kIdentifier, kDot, kEof};
  const std::vector<int> plain{kIdentifier, kIdentifier, kDot, kEof};
  const Case cases[] = {
      {true, true, 0, 1, opened}, {true, true, 1, 0, plain}, {true, true, 1, 1, opened},
      {true, false, 0, 0, opened}, {false, true, 1, 1, plain},
  };
  const auto saved = DialectCoreScannerCalls;
  for (const Case& c : cases) {
    PendingStatements::nodes.clear();
    Statement(2, 7, 2, 9);  // ABC
    int count = c.countAtStart;
    DialectCoreScannerCalls.GetExtensionStatement = c.lookup ? &PendingStatements::Find : nullptr;
    DialectCoreScannerCalls.PendingExtensionCount = c.counted ? &count : nullptr;
    StringText in("{connection:0,1,7}\nABC D.");
    kit::SymbolTable symbols;
    TestLexer lx(&in, &symbols);
    count = c.countAtScan;
    EXPECT_EQ(Tokens(lx), c.tokens) << c.lookup << c.counted << c.countAtStart << c.countAtScan;
    lx.CurrentExtensionStatement = nullptr;
  }
  DialectCoreScannerCalls = saved;
  NodeHeap::ReleaseAll();
}

// ---- scanner operations of the parser glue ---------------------------------------------------

using Operations = LexerFixture;

TEST_F(Operations, SkipToCoordinateResumesAfterTheTargetCharacter) {
  StringText in("{connection:0,1,7}\nEXEC SQL X\n END-EXEC. NEXT");
  kit::SymbolTable symbols;
  TestLexer lx(&in, &symbols);
  EXPECT_EQ(lx.NextToken(), kIdentifier);  // EXEC
  // The C of END-EXEC, in node form (line 3 - 2, column 15).
  lx.SkipToCoordinate(core::FileCoordinate(0, 1, 15));
  EXPECT_EQ(lx.Column, 16);
  EXPECT_EQ(lx.NextToken(), kDot);
  EXPECT_EQ(lx.NextToken(), kIdentifier);
  EXPECT_EQ(std::string(lx.TokenText(), lx.TokenLength()), "NEXT");
  EXPECT_TRUE(ErrorTable->Entries().empty());

  lx.SkipToCoordinate(core::FileCoordinate(0, 40, 1));
  EXPECT_EQ(Codes(), std::vector<int>{8084});
  EXPECT_EQ(lx.NextToken(), kEof);
}

TEST_F(Operations, HostIdentifierTextIsScannedTwoLinesOn) {
  StringText in("{connection:0,1,7}\nMAIN");
  kit::SymbolTable symbols;
  TestLexer lx(&in, &symbols);
  lx.Line = 10;
  lx.Column = 20;
  lx.OpenHostIdentifier("WS-VAR");
  EXPECT_EQ(lx.NextToken(), kIdentifier);
  EXPECT_EQ(lx.GetTokenValue()->start, (TokenLocation{0, 20, 12}));
  EXPECT_EQ(lx.NextToken(), kEof);
}

TEST_F(Operations, AddedCopybookThatPreprocessesToNothingStartsNothing) {
  StringText in("{connection:0,1,7}\nMAIN");
  kit::SymbolTable symbols;
  TestLexer lx(&in, &symbols);
  cfg.LinesToParse = 77;
  DialectCoreScannerCalls.RunCopybookPrep = [](const String&) {
    cfg.LinesToParse = 3;
    return String();
  };
  EXPECT_FALSE(lx.OpenAddedCopybook("EMPTY"));
  EXPECT_EQ(cfg.LinesToParse, 77);
  EXPECT_FALSE(lx.InNestedInput());
  // A name whose preprocessed file cannot be read is reported, and nothing is started either.
  DialectCoreScannerCalls.RunCopybookPrep = [](const String&) { return String("/no/such/file.prep"); };
  ClearAssertLog();
  EXPECT_FALSE(lx.OpenAddedCopybook("GONE"));
  EXPECT_EQ(AssertLog().size(), 1u);
  ClearAssertLog();
}

TEST_F(Operations, LexicalErrorIsPostedAs8039AtTheRejectedCharacter) {
  StringText in("{connection:0,3,7}\nA # B");
  kit::SymbolTable symbols;
  TestLexer lx(&in, &symbols);
  EXPECT_EQ(Tokens(lx), (std::vector<int>{kIdentifier, -2, kIdentifier, kEof}));
  ASSERT_EQ(Codes(), std::vector<int>{8039});
  // "#" stands in column 9 (from 0): the message names column 10 (from 1).
  EXPECT_EQ(ErrorTable->Entries()[0].position, core::FileCoordinate(0, 3, 10));
  EXPECT_EQ(ErrorTable->Entries()[0].inserts, std::vector<std::string>{"#"});
}

}  // namespace
}  // namespace lexer_test

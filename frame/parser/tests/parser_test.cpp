// CCobolParser over the frame test grammar: coordinate stamping, syntax-error reports, keyword
// retry, phrase errors, token position and text, and the value factory.
#include <gtest/gtest.h>

#include <set>

#include "FrameTestParser.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/ScannerState.h"
#include "frame/lexer/tests/TestLexer.h"
#include "frame/parser/ReduceStep.h"
#include "nodemodel/NodeModelCfg.h"

namespace sym = frame_test::sym;

namespace {

// The error table, the assert log, the coordinate mode and the keyword settings are globals shared
// by all tests, so each test starts by putting them into a known state.
class ParserTest : public testing::Test {
 protected:
  void SetUp() override {
    ErrorTable->Clear();
    ClearAssertLog();
    CoordinateMode = 0;
    NodeModelCfg.KeywordsAsIdentifiers = false;
    AllowAsIdentifierKeywords = nullptr;
  }
  void TearDown() override {
    // The retry test points this at a set on its own stack, which is gone by now; a later parse
    // must not look into it.
    AllowAsIdentifierKeywords = nullptr;
    NodeModelCfg.KeywordsAsIdentifiers = false;
    // One test switches stamping off. Code that stamps without first building a CCobolParser,
    // whose constructor sets the flag, would otherwise find it still off.
    LocationStampingFlag = 1;
  }
  int Count(int code) const {
    int n = 0;
    for (const ErrorEntry& e : ErrorTable->Entries()) n += e.code == code;
    return n;
  }

  FakeScanner scanner;
};

using C = core::FileCoordinate;

// Tokens carry the scanner's lines, while start and end are in node form, two lines lower.
struct StampCase {
  const char* name;
  std::vector<TokenValue> tokens;
  int node;  // index into the nodes built, in the order the actions made them
  C start;
  C end;
};

TEST_F(ParserTest, ReduceStepStampsBySpanAndMode) {
  const StampCase cases[] = {
      {"one token: its span, lines lowered by 2", {FTok(sym::identifier_lex, 5, 7, 3)}, 0, C(1, 3, 7), C(1, 3, 9)},
      {"three symbols: first start to third end",
       {FTok(sym::GROUP, 5, 1, 5), FTok(sym::identifier_lex, 5, 8), FTok(sym::identifier_lex, 5, 10),
        FTok(sym::identifier_lex, 6, 2, 4)},
       3, C(1, 3, 1), C(1, 4, 5)},
      {"mode 1 keeps the node's span", {FTok(sym::KEEP, 9, 7, 4), FTok(sym::identifier_lex, 9, 12)}, 0, C(2, 50, 4),
       C(2, 51, 9)},
      {"enclosing production stamps the span taken over in mode 1",
       {FTok(sym::WRAP, 9, 2, 4), FTok(sym::KEEP, 9, 7, 4), FTok(sym::identifier_lex, 9, 12)}, 1, C(1, 7, 2),
       C(2, 51, 9)},
      {"mode 2 leaves the node alone", {FTok(sym::FIX, 4, 1, 3), FTok(sym::identifier_lex, 4, 5)}, 0, C(2, 50, 4),
       C(2, 51, 9)},
      {"mode is reset after mode 2",
       {FTok(sym::FIX, 4, 1, 3), FTok(sym::identifier_lex, 4, 5), FTok(sym::identifier_lex, 8, 3, 2)}, 1,
       C(1, 6, 3), C(1, 6, 4)},
      {"empty production: nothing stamped", {FTok(sym::EMPTY, 7, 3, 5), FTok(sym::identifier_lex, 8, 1)}, 0, C(),
       C()},
      {"production ending in an empty one", {FTok(sym::EMPTY, 7, 3, 5), FTok(sym::identifier_lex, 8, 1)}, 1,
       C(1, 5, 3), C(1, 5, 7)},
  };
  // A new parser for each case keeps the nodes of one case out of the indexes of the next.
  for (const StampCase& c : cases) {
    FrameTestParser p(&scanner);
    p.FeedAll(c.tokens);
    // Guards the indexing below: a case that reduced too little stops the test here instead of
    // reading past the vector.
    ASSERT_GT(p.built.size(), static_cast<size_t>(c.node)) << c.name;
    EXPECT_EQ(p.built[c.node]->Start, c.start) << c.name;
    EXPECT_EQ(p.built[c.node]->End, c.end) << c.name;
    // A mode left over would be applied to the next node stamped, in whatever production that is.
    EXPECT_EQ(CoordinateMode, 0) << c.name;
    EXPECT_FALSE(p.HasSyntaxError()) << c.name;
  }
}

TEST_F(ParserTest, ModeOneValueTakesNodeSpanWithLinesRaised) {
  FrameTestParser p(&scanner);
  p.FeedAll({FTok(sym::KEEP, 9, 7, 4), FTok(sym::identifier_lex, 9, 12), FTok(sym::identifier_lex, 10, 1)});
  ASSERT_EQ(p.kept.size(), 2u);
  EXPECT_EQ(p.kept[0].start, (TokenLocation{2, 4, 52}));
  EXPECT_EQ(p.kept[0].end, (TokenLocation{2, 9, 53}));
  EXPECT_EQ(p.kept[0].token, sym::item);
}

TEST_F(ParserTest, ModeTwoValueKeepsTheRightHandSpan) {
  FrameTestParser p(&scanner);
  p.FeedAll({FTok(sym::FIX, 4, 1, 3), FTok(sym::identifier_lex, 4, 5), FTok(sym::identifier_lex, 10, 1)});
  ASSERT_EQ(p.kept.size(), 2u);
  EXPECT_EQ(p.kept[0].start, (TokenLocation{1, 1, 4}));
  EXPECT_EQ(p.kept[0].end, (TokenLocation{1, 5, 4}));
}

TEST_F(ParserTest, ConstructorTurnsStampingOnAndNothingStampsWhileOff) {
  // Off before construction, so that the 1 seen afterwards can only come from the constructor. It
  // has to be switched off again for the second half of the test.
  LocationStampingFlag = 0;
  FrameTestParser p(&scanner);
  EXPECT_EQ(LocationStampingFlag, 1);
  LocationStampingFlag = 0;
  p.FeedAll({FTok(sym::identifier_lex, 5, 7, 3)});
  ASSERT_EQ(p.built.size(), 1u);
  EXPECT_TRUE(p.built[0]->Start.IsDefault());
}

// The message stands where the rules' "at $last" puts the end of input (start line - 1, start
// column + 1): the node is connected in node form, not in the scanner's lines.
TEST_F(ParserTest, SyntaxErrorAtEndOfInputPosts8084OnANode) {
  FrameTestParser p(&scanner);
  p.FeedAll({FTok(sym::MOVE, 3, 8, 4), FTok(sym::yy_eof, 4, 1)});
  EXPECT_EQ(Count(8084), 1);
  // End of input takes its own path in ReportSyntaxError and never reaches PostSyntaxError, where
  // the posted list is filled.
  EXPECT_TRUE(p.posted.empty());
  EXPECT_TRUE(p.HasSyntaxError());
  for (const ErrorEntry& e : ErrorTable->Entries()) {
    if (e.code != 8084) continue;
    EXPECT_EQ(e.position.Line(), 3);
    EXPECT_EQ(e.position.Column(), 2);
  }
}

TEST_F(ParserTest, SyntaxErrorOnPeriodResetsTheSyncTokenAndPassesTheExpectedToken) {
  // Two different coordinates, so that the copy from PrevSyncToken to LastSyncToken shows.
  PrevSyncToken = C(1, 8, 9);
  LastSyncToken = C(1, 20, 1);
  FrameTestParser p(&scanner);
  // Feed sets the scanner's line, column and flag but not its text, which the report reads from
  // the scanner.
  scanner.text = ".";
  p.Feed(FTok(sym::MOVE, 3, 8, 4));
  p.Feed(FTok(sym::dot_separator_lex, 6, 13));
  EXPECT_EQ(LastSyncToken, C(1, 8, 9));
  ASSERT_EQ(p.posted.size(), 1u);
  EXPECT_EQ(p.posted[0].expected, sym::identifier_lex);
  EXPECT_EQ(p.posted[0].text, ".");
  // The line is the scanner's, set by Feed from the token: 6 - 1 = 5. The column is the
  // lookahead's: 13 + 1 = 14.
  EXPECT_EQ(p.posted[0].position, C(scanner.file, 6 - 1, 13 + 1));
}

TEST_F(ParserTest, SyntaxErrorReportsGoThroughDialectCore) {
  FrameTestParser p(&scanner);
  // The override still records the error, then also passes it on to the base class, which hands it
  // to DialectCore.
  p.observeOnly = false;
  scanner.text = "TO";
  p.FeedAll({FTok(sym::TO, 4, 12, 2)});
  EXPECT_EQ(p.posted.size(), 1u);
  EXPECT_FALSE(ErrorTable->Entries().empty());
}

// useAllowed tells a missing set (null pointer) from a set that does not list the keyword; the
// parser refuses in both cases, but by different tests.
struct RetryCase {
  const char* name;
  bool fromIdentifierAction;
  bool keywordsAsIdentifiers;
  std::set<int> allowed;
  bool useAllowed;
  bool retried;
};

// Each round parses MOVE KEEP TO identifier and a period, with the keyword KEEP where an
// identifier is expected. A retry turns KEEP into that identifier and the sentence parses without
// error; a refusal posts a syntax error.
TEST_F(ParserTest, KeywordRetryFollowsTheSettings) {
  const RetryCase cases[] = {
      {"no setting: refused", true, false, {}, false, false},
      {"listed keyword: retried", true, false, {sym::KEEP}, true, true},
      {"other keyword listed: refused", true, false, {sym::FIX}, true, false},
      {"keywords as identifiers: retried", true, true, {}, false, true},
      {"not from the identifier action: refused", false, true, {sym::KEEP}, true, false},
  };
  for (const RetryCase& c : cases) {
    ErrorTable->Clear();
    std::set<int> allowed = c.allowed;
    // The pointer is good for this round only, since the set dies with it; the next round sets it
    // anew and TearDown drops the last one.
    AllowAsIdentifierKeywords = c.useAllowed ? &allowed : nullptr;
    NodeModelCfg.KeywordsAsIdentifiers = c.keywordsAsIdentifiers;
    scanner.restored = 0;
    FrameTestParser p(&scanner);
    p.Feed(FTok(sym::MOVE, 3, 8, 4));
    // Only this token claims to come from the identifier action; the other Feed calls set the flag
    // to false by their default argument.
    p.Feed(FTok(sym::KEEP, 3, 13, 4), c.fromIdentifierAction);
    p.Feed(FTok(sym::TO, 3, 18, 2));
    p.Feed(FTok(sym::identifier_lex, 3, 21));
    p.Feed(FTok(sym::dot_separator_lex, 3, 22));
    EXPECT_EQ(p.posted.empty(), c.retried) << c.name;
    EXPECT_EQ(scanner.restored, c.retried ? 1 : 0) << c.name;
    EXPECT_EQ(p.HasSyntaxError(), !c.retried) << c.name;
    EXPECT_FALSE(scanner.identifierAction) << c.name;
  }
}

// FakeScanner is no CCobolLexer, so the cast in TokenDone fails and the flag is cleared through
// the scanner's interface.
TEST_F(ParserTest, ParseTokenClearsTheIdentifierActionFlag) {
  FrameTestParser p(&scanner);
  p.Feed(FTok(sym::identifier_lex), true);
  EXPECT_FALSE(scanner.identifierAction);
}

// The frame's own lexer: the parser finds its flag at the first token and clears it there after
// every token, also once a token has left it cleared.
TEST_F(ParserTest, ParseTokenClearsTheFlagOfTheFrameLexer) {
  lexer_test::StringText in("");
  kit::SymbolTable symbols;
  lexer_test::TestLexer lexer(&in, &symbols);
  FrameTestParser p(&lexer);
  for (const bool set : {true, true, false, true}) {
    // The lookahead is filled in by hand because Feed casts the scanner to FakeScanner, which this
    // lexer is not.
    lexer.IdentifierActionFlag = set;
    *p.LookaheadValue() = FTok(sym::identifier_lex);
    p.ParseToken();
    EXPECT_FALSE(lexer.IdentifierActionFlag);
  }
  EXPECT_FALSE(p.HasSyntaxError());
}

// The text is cut at the newline before it is trimmed: "  ABC  \nDEF" becomes "  ABC  " and then
// "ABC".
TEST_F(ParserTest, TokenTextIsTheFirstLineTrimmed) {
  FrameTestParser p(&scanner);
  scanner.text = "  ABC  \nDEF";
  EXPECT_EQ(p.GetTokenText().str(), "ABC");
  scanner.text = "plain";
  EXPECT_EQ(p.GetTokenText().str(), "plain");
  scanner.text = "";
  EXPECT_EQ(p.GetTokenText().str(), "");
}

TEST_F(ParserTest, TokenPositionIsInMessageForm) {
  FrameTestParser p(&scanner);
  p.Feed(FTok(sym::MOVE, 12, 20, 4));
  // Line and file are asked of the scanner at the time of the call, so they can be set after the
  // token was fed. The column comes from the lookahead, 20 + 1 = 21.
  scanner.line = 12;
  scanner.file = 4;
  EXPECT_EQ(p.GetTokenLine(), 11);
  EXPECT_EQ(p.GetTokenColumn(), 21);
  EXPECT_EQ(p.GetTokenFile(), 4);
}

// The Phrase action reports twice: n = 2 posts the message, while n = 3 exceeds the two values of
// the frame and leaves only an assertion.
TEST_F(ParserTest, PhraseErrorAtNAndNOutsideTheFrameIsChecked) {
  FrameTestParser p(&scanner);
  p.FeedAll({FTok(sym::PHRASE, 6, 4, 6), FTok(sym::identifier_lex, 6, 11, 2)});
  ASSERT_EQ(Count(8056), 1);
  const ErrorEntry* entry = nullptr;
  for (const ErrorEntry& e : ErrorTable->Entries())
    if (e.code == 8056) entry = &e;
  EXPECT_EQ(entry->position, C(1, 5, 12));
  EXPECT_EQ(entry->inserts, std::vector<std::string>{"PHRASE"});
  ASSERT_EQ(AssertLog().size(), 1u);
  // KitAssertHook drops the expression it is given, so the log shows this fixed text and not the
  // one from ReportPhraseError.
  EXPECT_EQ(AssertLog()[0].expression, "parser core");
  EXPECT_FALSE(p.IsFinished());
}

// TO raises the error and the integer behind it posts no second one. Parsing picks up again at the
// period and is accepted, with two values kept.
TEST_F(ParserTest, ErrorProductionSyncsOnThePeriod) {
  FrameTestParser p(&scanner);
  p.FeedAll({FTok(sym::TO), FTok(sym::integer_lex), FTok(sym::dot_separator_lex, 3, 30), FTok(sym::identifier_lex),
             FTok(sym::yy_eof)});
  EXPECT_TRUE(p.IsAccepted());
  EXPECT_EQ(p.posted.size(), 1u);
  EXPECT_EQ(p.kept.size(), 2u);
}

// StampCoordinates is called directly, since a parse cannot bring the error symbol to the reduce
// step as a left-hand side.
TEST_F(ParserTest, StampingSkipsTheErrorSymbolAndANullValue) {
  TokenValue first = FTok(sym::identifier_lex, 5, 2, 3);
  TokenValue last = FTok(sym::identifier_lex, 6, 8, 2);
  CNode* node = new CNode();
  TokenValue result(0, 0);
  result.SetNode(node);
  // With -2 the result still takes the span of the right-hand side, but the node is passed over
  // and keeps its default coordinates.
  StampCoordinates(result, &first, &last, 2, -2);
  EXPECT_EQ(result.start, first.start);
  EXPECT_EQ(result.end, last.end);
  EXPECT_TRUE(node->Start.IsDefault());
  // An action that asked for mode 1 and got no node: nothing stamped, the mode is reset.
  TokenValue empty(0, 0);
  CoordinateMode = 1;
  StampCoordinates(empty, &first, &last, 2, sym::item);
  EXPECT_EQ(empty.start, first.start);
  EXPECT_EQ(CoordinateMode, 0);
  // A value that is not empty but holds no right-hand side: nothing at all, mode still reset.
  CoordinateMode = 2;
  // With n = 0 the first and last pointers are not read, so null is allowed.
  StampCoordinates(result, nullptr, nullptr, 0, sym::item);
  EXPECT_TRUE(node->Start.IsDefault());
  EXPECT_EQ(CoordinateMode, 0);
}

TEST_F(ParserTest, KitAssertHookReportsParserCore) {
  EXPECT_EQ(KitAssertHook("stack overflow", "engine.cpp", 77), 0);
  ASSERT_EQ(AssertLog().size(), 1u);
  EXPECT_EQ(AssertLog()[0].file, "engine.cpp");
  EXPECT_EQ(AssertLog()[0].line, 77);
  EXPECT_EQ(AssertLog()[0].expression, "parser core");
}

// Takes over the fixture for its cleared assert log and its scanner; the tests below parse
// nothing.
class ValueFactoryTest : public ParserTest {};

// The destination keeps its token 7 but takes the value 99 and the span. A source with a real
// token, 12, replaces the token as well.
TEST_F(ValueFactoryTest, CopyFromAnEmptyTokenKeepsTheDestinationToken) {
  FrameTestParser p(&scanner);
  TokenValue to(7, 1);
  TokenValue from(TokenValue::kNoToken, 99);
  from.start = {3, 4, 5};
  from.end = {3, 6, 5};
  p.CopyValue(&to, &from);
  EXPECT_EQ(to.token, 7);
  EXPECT_EQ(to.value, 99);
  EXPECT_EQ(to.start, from.start);
  EXPECT_EQ(to.end, from.end);
  TokenValue other(12, 5);
  p.CopyValue(&to, &other);
  EXPECT_EQ(to.token, 12);
  // Copying a record onto itself returns at once and changes nothing.
  p.CopyValue(&to, &to);
  EXPECT_EQ(to.value, 5);
}

TEST_F(ValueFactoryTest, GrowKeepsHeadAndTail) {
  FrameTestParser p(&scanner);
  TokenValue* old = p.NewValueArray(4);
  for (int i = 0; i < 4; ++i) old[i] = TokenValue(10 + i, 100 + i);
  // Head 2 and tail 1 put old[0] and old[1] at the front and old[3] at index 7; the records
  // between, 2 to 6, stay as default construction left them.
  TokenValue* grown = p.GrowValueArray(8, old, 4, 2, 1);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown[0].token, 10);
  EXPECT_EQ(grown[1].value, 101);
  EXPECT_EQ(grown[7].token, 13);
  for (int i = 2; i < 7; ++i) {
    EXPECT_EQ(grown[i].token, TokenValue::kNoToken);
    EXPECT_EQ(grown[i].value, 0);
  }
  // Counts beyond either array are bounded, never read or written past an end.
  TokenValue* small = p.GrowValueArray(2, old, 4, 9, 9);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small[0].token, 12);
  EXPECT_EQ(small[1].token, 13);
  p.DeleteValueArray(small);
  p.DeleteValueArray(grown);
  p.DeleteValueArray(old);
}

TEST_F(ValueFactoryTest, NewValuesAndFailedAllocation) {
  FrameTestParser p(&scanner);
  TokenValue* v = p.NewValue(5, 6);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->token, 5);
  EXPECT_EQ(v->value, 6);
  p.DeleteValue(v);
  // Deleting null is allowed, as with plain delete.
  p.DeleteValue(nullptr);
  TokenValue* array = p.NewValueArray(3);
  EXPECT_EQ(array[2].token, TokenValue::kNoToken);
  EXPECT_EQ(*p.SemanticValueAt(array, 2), 0);
  EXPECT_EQ(p.ValueAt(array, 1), array + 1);
  p.DeleteValueArray(array);
  testing::internal::CaptureStdout();
  // A negative size takes the out-of-memory path without having to exhaust memory: one kit error
  // on stdout and one assertion.
  EXPECT_EQ(p.NewValueArray(-1), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "kit error 406: space unavailable from new\n");
  ASSERT_EQ(AssertLog().size(), 1u);
  EXPECT_EQ(AssertLog()[0].expression, "parser core");
}

// A value holds its node without owning it, so discarding the value must leave both the value word
// and the node untouched.
TEST_F(ValueFactoryTest, DiscardedValueIsNeverDestroyed) {
  FrameTestParser p(&scanner);
  CNode* node = new CNode();
  node->Start = C(1, 2, 3);
  TokenValue v(1, 0);
  v.SetNode(node);
  p.DeleteValueNode(&v);
  EXPECT_EQ(v.Node(), node);
  EXPECT_EQ(node->Start, C(1, 2, 3));
}

TEST_F(ValueFactoryTest, StoreLoadAndSizeCheck) {
  FrameTestParser p(&scanner);
  TokenValue array[2];
  TokenValue a(3, 4);
  // The returned pointer is only compared here; a single record has nothing behind it to read.
  EXPECT_EQ(p.StoreValue(&a, array, 1), &a + 1);
  EXPECT_EQ(array[1].token, 3);
  TokenValue b;
  EXPECT_EQ(p.LoadValue(&b, array, 1), &b + 1);
  EXPECT_EQ(b.value, 4);
  EXPECT_EQ(p.GetValueSize(), static_cast<int>(sizeof(TokenValue)));
  testing::internal::CaptureStdout();
  EXPECT_EQ(p.CheckValueSize(p.GetValueSize(), "TokenValue", 0), p.GetValueSize());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  testing::internal::CaptureStdout();
  // The size 32 only has to differ from sizeof(TokenValue); the real size comes back despite the
  // error.
  EXPECT_EQ(p.CheckValueSize(32, "yy_value", 40), p.GetValueSize());
  std::string out = testing::internal::GetCapturedStdout();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // file and line that follow depend on the build and the source, so only the beginning and the
  // end of the message are checked.
  EXPECT_EQ(out.rfind("kit error 408: ", 0), 0u) << out;
  EXPECT_NE(out.find(", yy_value, 40\n"), std::string::npos) << out;
}

}  // namespace

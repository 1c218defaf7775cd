#include <vector>

#include "StatementParse.h"
#include "dialectcore/ExceptionHandlers.h"
#include "frame/nodes/NodeCasts.h"

namespace d85stmt {
namespace {

// The placement DialectCore is given by the owner of the statement classes, replaced by one that
// records what the statement rules hand it.
struct Placed {
  const CNode* statement;
  CcobArithmetic* carrier;
  int kind;
};
std::vector<Placed> placed;

bool RecordPlacement(CNode* statement, CcobArithmetic* carrier, int kind) {
  placed.push_back({statement, carrier, kind});
  return true;
}

class ExceptionHandlerPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    placed.clear();
    ExceptionHandlersInfo.Reset();
    CExceptionHandlersInfo::SetPlacement(RecordPlacement);
  }
  void TearDown() override { CExceptionHandlersInfo::SetPlacement(CExceptionHandlersInfo::DefaultPlacement()); }
};

struct HandlerCase {
  const char* source;
  const char* statementClass;
  int kind;
  const char* positive;  // the statements of the positive phrase, "[ ]" when there is none
  const char* negative;
};
std::ostream& operator<<(std::ostream& os, const HandlerCase& c) { return os << c.source; }

class HandlerOnStatement : public ExceptionHandlerPlacement, public ::testing::WithParamInterface<HandlerCase> {};

// The phrase pair's carrier reaches the statement it follows, with the kind of its pair, once.
TEST_P(HandlerOnStatement, CarrierOfThePhrasesIsPlacedOnItsStatement) {
  const HandlerCase& c = GetParam();
  ParseResult r = ParseStatements(c.source);
  EXPECT_FALSE(r.syntaxError);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(std::string(placed[0].statement->Name()), c.statementClass);
  EXPECT_EQ(placed[0].kind, c.kind);
  ASSERT_NE(placed[0].carrier, nullptr);
  EXPECT_EQ(Compact(placed[0].carrier->GetOnSizeError()), c.positive);
  EXPECT_EQ(Compact(placed[0].carrier->GetOnNotSizeError()), c.negative);
  EXPECT_TRUE(ExceptionHandlersInfo.Pending().empty());
}

INSTANTIATE_TEST_SUITE_P(Statements, HandlerOnStatement, ::testing::Values(
    HandlerCase{"ADD 1 TO X ON SIZE ERROR CONTINUE NOT ON SIZE ERROR EXIT END-ADD.", "CcobAdd", 5,
                "[(CcobContinue) ]", "[(CcobExit) ]"},
    HandlerCase{"COMPUTE X = 1 NOT SIZE ERROR CONTINUE.", "CcobCompute", 5, "[ ]", "[(CcobContinue) ]"},
    HandlerCase{"READ F AT END CONTINUE NOT AT END EXIT END-READ.", "CcobRead", 0, "[(CcobContinue) ]", "[(CcobExit) ]"},
    HandlerCase{"DELETE F INVALID KEY CONTINUE.", "CcobDelete", 2, "[(CcobContinue) ]", "[ ]"},
    HandlerCase{"CALL 'P' ON OVERFLOW CONTINUE END-CALL.", "CcobCall", 4, "[(CcobContinue) ]", "[ ]"},
    HandlerCase{"STRING A DELIMITED SIZE INTO B ON OVERFLOW CONTINUE.", "CcobString", 4, "[(CcobContinue) ]", "[ ]"},
    HandlerCase{"WRITE R AFTER 1 AT EOP CONTINUE.", "CcobWrite", 1, "[(CcobContinue) ]", "[ ]"}));

// A handler of a nested statement goes to that statement, not to the one around it.
TEST_F(ExceptionHandlerPlacement, NestedStatementTakesItsOwnPhrases) {
  ParseResult r = ParseStatements("READ F AT END ADD 1 TO X ON SIZE ERROR CONTINUE END-ADD END-READ.");
  EXPECT_FALSE(r.syntaxError);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(std::string(placed[0].statement->Name()), "CcobAdd");
  EXPECT_EQ(placed[0].kind, 5);
  EXPECT_EQ(std::string(placed[1].statement->Name()), "CcobRead");
  EXPECT_EQ(placed[1].kind, 0);
}

// The WRITE with ADVANCING and handlers ends where its ADVANCING phrase ends.
TEST_F(ExceptionHandlerPlacement, WriteWithHandlersEndsAtItsAdvancingPhrase) {
  ParseResult r = ParseStatements("WRITE R AFTER ADVANCING 2 LINES AT EOP CONTINUE.");
  EXPECT_FALSE(r.syntaxError);
  ASSERT_EQ(placed.size(), 1u);
  const auto* write = static_cast<const CcobWrite*>(placed[0].statement);
  ASSERT_NE(write->GetAdvancing(), nullptr);
  EXPECT_EQ(write->End.Column(), write->GetAdvancing()->End.Column());
}

// Spans the statement rules give narrower than their productions.
TEST(StatementSpans, PatternsAndKeysSpanFromTheirLeadingWord) {
  // Columns are counted from the statement's first word.
  ParseResult r = ParseStatements("INSPECT X TALLYING N FOR CHARACTERS BEFORE INITIAL 'Z'.");
  ASSERT_FALSE(r.syntaxError);
  auto* inspect = ToCcobInspect(ToCSequence(captured)->At(0));
  auto* counter = ToCcobITallying(inspect->GetTallying()->At(0));
  auto* pattern = ToCcobPattern(counter->GetPatterns()->At(0));
  EXPECT_EQ(pattern->Start.Column(), inspect->Start.Column() + 25);
  EXPECT_EQ(pattern->End.Column(), pattern->GetBefore()->End.Column());

  r = ParseStatements("INSPECT X REPLACING ALL 'A' BY 'B'.");
  ASSERT_FALSE(r.syntaxError);
  inspect = ToCcobInspect(ToCSequence(captured)->At(0));
  auto* replacing = ToCcobIReplacing(inspect->GetReplacing()->At(0));
  EXPECT_EQ(replacing->Start.Column(), replacing->GetPattern()->Start.Column());
  EXPECT_EQ(replacing->End.Column(), replacing->GetReplacement()->End.Column());

  r = ParseStatements("CALL 'P' USING BY CONTENT X Y.");
  ASSERT_FALSE(r.syntaxError);
  auto* call = ToCcobCall(ToCSequence(captured)->At(0));
  auto* group = ToCSequence(call->GetUsing()->At(0));
  // The first argument of the group spans from BY.
  EXPECT_EQ(group->At(0)->Start.Column(), call->Start.Column() + 15);
  EXPECT_EQ(group->At(0)->End.Column(), ToCcobUsingVar(group->At(0))->GetItem()->End.Column());
}

// The count of PERFORM ... TIMES keeps its own span on the node.
TEST(StatementSpans, PerformTimesCountKeepsItsOwnSpan) {
  ParseResult r = ParseStatements("PERFORM P1 12 TIMES.");
  ASSERT_FALSE(r.syntaxError);
  auto* perform = ToCcobPerform(ToCSequence(captured)->At(0));
  EXPECT_EQ(perform->GetTimes()->Start.Column(), perform->Start.Column() + 11);
  EXPECT_LT(perform->GetTimes()->End.Column(), perform->End.Column());
}

}  // namespace
}  // namespace d85stmt

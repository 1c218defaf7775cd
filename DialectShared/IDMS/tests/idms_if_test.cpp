// IF built as an IDMS IF or a COBOL IF by its condition, and the IDMS conditions MEMBER and
// IS [NOT] EMPTY beside the class condition they share a production with.
#include <gtest/gtest.h>

#include <string>

#include "IdmsParse.h"
#include "frame/nodes/NodeCasts.h"

namespace idms_test {
namespace {

struct IfCase {
  const char* source;
  const char* tree;
};
std::ostream& operator<<(std::ostream& os, const IfCase& c) { return os << c.source; }

class IfStatement : public ::testing::TestWithParam<IfCase> {};

TEST_P(IfStatement, BuildsTheClassItsConditionChooses) {
  ProgramParse r = ParseProgram({GetParam().source});
  EXPECT_FALSE(r.syntaxError);
  EXPECT_TRUE(r.codes.empty());
  EXPECT_EQ(r.statements, GetParam().tree);
}

#define MOVE_1 "(CcobMoveTo From=(CcobConst Text=\"1\" Type=1) To=[ (CcobVar DeclRef->CcobDeclare Text=\"A\") ])"
#define MOVE_2 "(CcobMoveTo From=(CcobConst Text=\"2\" Type=1) To=[ (CcobVar DeclRef->CcobDeclare Text=\"A\") ])"
#define A_IS_1 "(CcobBinaryOp Left=(CcobVar DeclRef->CcobDeclare Text=\"A\") Right=(CcobConst Text=\"1\" Type=1) Op=12 Text=\"=\")"
#define SET_A_MEMBER "(CidmsIfExpression What=(CcobVar DeclRef->CcobDeclare Text=\"SET-A\") Options=1)"
#define X_IS_EMPTY "(CidmsIfExpression What=(CcobVar DeclRef->CcobDeclare Text=\"X\") Options=0)"
#define NOT(c) "(CcobUnaryOp Arg=" c " Op=2 Arg2=-)"
#define NEXT_SENTENCE "(CcobNextSentence SentenceRef->CcobSentence)"

INSTANTIATE_TEST_SUITE_P(
    Conditions, IfStatement,
    ::testing::Values(
        IfCase{"IF SET-A MEMBER MOVE 1 TO A END-IF.",
               "(CidmsIf ExplicitEnd=1 Condition=" SET_A_MEMBER " Then=[ " MOVE_1 " ] Else=[ ])"},
        IfCase{"IF NOT SET-A MEMBER CONTINUE END-IF.",
               "(CidmsIf ExplicitEnd=1 Condition=" NOT(SET_A_MEMBER) " Then=[ (CcobContinue) ] Else=[ ])"},
        IfCase{"IF X IS EMPTY CONTINUE END-IF.",
               "(CidmsIf ExplicitEnd=1 Condition=" X_IS_EMPTY " Then=[ (CcobContinue) ] Else=[ ])"},
        IfCase{"IF X IS NOT EMPTY CONTINUE END-IF.",
               "(CidmsIf ExplicitEnd=1 Condition=" NOT(X_IS_EMPTY) " Then=[ (CcobContinue) ] Else=[ ])"},
        IfCase{"IF X NOT EMPTY CONTINUE END-IF.",
               "(CidmsIf ExplicitEnd=1 Condition=" NOT(X_IS_EMPTY) " Then=[ (CcobContinue) ] Else=[ ])"},
        IfCase{"IF (X IS EMPTY) CONTINUE END-IF.",
               "(CidmsIf ExplicitEnd=1 Condition=" X_IS_EMPTY " Then=[ (CcobContinue) ] Else=[ ])"},
        // NUMERIC is the class word of code 9, ALPHABETIC-LOWER of code 12; a class name is code 16
        // with the name as second argument.
        IfCase{"IF X IS NOT NUMERIC CONTINUE END-IF.",
               "(CcobIf ExplicitEnd=1 Condition=" NOT("(CcobUnaryOp Arg=(CcobVar DeclRef->CcobDeclare Text=\"X\") Op=9 Arg2=-)")
               " Then=[ (CcobContinue) ] Else=[ ])"},
        IfCase{"IF X ALPHABETIC-LOWER CONTINUE END-IF.",
               "(CcobIf ExplicitEnd=1 Condition=(CcobUnaryOp Arg=(CcobVar DeclRef->CcobDeclare Text=\"X\") Op=12 Arg2=-)"
               " Then=[ (CcobContinue) ] Else=[ ])"},
        IfCase{"IF X IS MY-CLASS CONTINUE END-IF.",
               "(CcobIf ExplicitEnd=1 Condition=(CcobUnaryOp Arg=(CcobVar DeclRef->CcobDeclare Text=\"X\") Op=16 "
               "Arg2=(CcobVar DeclRef->CcobDeclare Text=\"MY-CLASS\")) Then=[ (CcobContinue) ] Else=[ ])"},
        // Only the whole condition, or one NOT around it, makes the IF an IDMS IF.
        IfCase{"IF X IS EMPTY AND A = 1 CONTINUE END-IF.",
               "(CcobIf ExplicitEnd=1 Condition=(CcobBinaryOp Left=" X_IS_EMPTY " Right=" A_IS_1
               " Op=5) Then=[ (CcobContinue) ] Else=[ ])"}));

INSTANTIATE_TEST_SUITE_P(
    Branches, IfStatement,
    ::testing::Values(
        IfCase{"IF A = 1 MOVE 1 TO A ELSE MOVE 2 TO A.",
               "(CcobIf Condition=" A_IS_1 " Then=[ " MOVE_1 " ] Else=[ " MOVE_2 " ])"},
        IfCase{"IF A = 1 CONTINUE ELSE NEXT SENTENCE.",
               "(CcobIf Condition=" A_IS_1 " Then=[ (CcobContinue) ] Else=[ " NEXT_SENTENCE " ])"},
        IfCase{"IF SET-A MEMBER CONTINUE ELSE MOVE 2 TO A.",
               "(CidmsIf Condition=" SET_A_MEMBER " Then=[ (CcobContinue) ] Else=[ " MOVE_2 " ])"},
        IfCase{"IF SET-A MEMBER CONTINUE ELSE NEXT SENTENCE.",
               "(CidmsIf Condition=" SET_A_MEMBER " Then=[ (CcobContinue) ] Else=[ " NEXT_SENTENCE " ])"},
        IfCase{"IF SET-A MEMBER NEXT SENTENCE END-IF.",
               "(CidmsIf ExplicitEnd=1 Condition=" SET_A_MEMBER " Then=[ " NEXT_SENTENCE " ] Else=[ ])"},
        // Each IF of a nest is built as its own condition chooses; the ELSE goes to the inner one.
        IfCase{"IF A = 1 IF SET-A MEMBER CONTINUE ELSE MOVE 2 TO A.",
               "(CcobIf Condition=" A_IS_1 " Then=[ (CidmsIf Condition=" SET_A_MEMBER
               " Then=[ (CcobContinue) ] Else=[ " MOVE_2 " ]) ] Else=[ ])"},
        IfCase{"IF SET-A MEMBER IF A = 1 CONTINUE END-IF ELSE MOVE 2 TO A END-IF.",
               "(CidmsIf ExplicitEnd=1 Condition=" SET_A_MEMBER " Then=[ (CcobIf ExplicitEnd=1 Condition=" A_IS_1
               " Then=[ (CcobContinue) ] Else=[ ]) ] Else=[ " MOVE_2 " ])"}));

// The node that NOT wraps spans the condition without the NOT: from the identifier for MEMBER,
// from the tested operand for EMPTY and a class (where NOT stands inside).
struct NotCase {
  const char* source;
  int innerStartsAfter;  // columns from the NOT's start to the wrapped condition's start
};
std::ostream& operator<<(std::ostream& os, const NotCase& c) { return os << c.source; }

class NegatedCondition : public ::testing::TestWithParam<NotCase> {};

TEST_P(NegatedCondition, WrappedConditionSpansWithoutTheNot) {
  ProgramParse r = ParseProgram({GetParam().source});
  ASSERT_EQ(r.nodes.size(), 1u);
  auto* statement = ToCcobIf(r.nodes[0]);
  ASSERT_NE(statement, nullptr);
  auto* negation = ToCcobUnaryOp(statement->GetCondition());
  ASSERT_NE(negation, nullptr);
  ASSERT_EQ(negation->Op, 2);
  const CNode* inner = negation->GetArg();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->Start.Line(), negation->Start.Line());
  EXPECT_EQ(inner->Start.Column(), negation->Start.Column() + GetParam().innerStartsAfter);
  EXPECT_EQ(inner->End.Line(), negation->End.Line());
  EXPECT_EQ(inner->End.Column(), negation->End.Column());
  EXPECT_GT(inner->End.Column(), inner->Start.Column());
}

INSTANTIATE_TEST_SUITE_P(Forms, NegatedCondition,
                         ::testing::Values(NotCase{"IF NOT SET-A MEMBER CONTINUE END-IF.", 4},
                                           NotCase{"IF X IS NOT EMPTY CONTINUE END-IF.", 0},
                                           NotCase{"IF X IS NOT MY-CLASS CONTINUE END-IF.", 0}));

}  // namespace
}  // namespace idms_test

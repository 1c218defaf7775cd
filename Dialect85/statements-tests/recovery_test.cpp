#include "golden.h"

namespace d85stmt {
namespace {

// A syntax error inside a statement abandons that statement; the tokens up to the next statement
// keyword are discarded and that statement is the next one of the same sequence. Inside IF and
// the exception phrases ELSE and NOT also end the discarding.
class StatementRecovery : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(StatementRecovery, ResumesAtTheNextStatementKeyword) {
  ParseResult r = ParseStatements(GetParam().source);
  EXPECT_TRUE(r.syntaxError);
  ASSERT_FALSE(r.codes.empty());
  EXPECT_EQ(r.dump, GetParam().tree);
}

INSTANTIATE_TEST_SUITE_P(Statements, StatementRecovery, ::testing::Values(
    GoldenCase{"MOVE A B MOVE C TO D.", "[(CcobMoveTo From=(CcobVar Text=\"C\") To=[(CcobVar Text=\"D\") ]) ]"},
    GoldenCase{"MOVE A TO B ADD ) 1 TO C DISPLAY X.",
               "[(CcobMoveTo From=(CcobVar Text=\"A\") To=[(CcobVar Text=\"B\") ]) (CcobDisplay What=[(CcobVar "
               "Text=\"X\") ] NoAdvancing=0 UponMnemonicName=- Handlers=-) ]"},
    GoldenCase{"IF A = 1 MOVE ) X ELSE MOVE 2 TO Y END-IF.",
               "[(CcobIf ExplicitEnd=1 Condition=(CcobBinaryOp Left=(CcobVar Text=\"A\") Right=(CcobConst Text=\"1\" Type=1) "
               "Op=12 Text=\"=\") Then=[ ] Else=[(CcobMoveTo From=(CcobConst Text=\"2\" Type=1) To=[(CcobVar Text=\"Y\") ]) ]) ]"},
    GoldenCase{"READ F AT END MOVE ) NOT AT END CONTINUE END-READ.",
               "[(CcobRead ExplicitEnd=1 File=(CcobVar Text=\"F\") Into=- Key=- Handlers=(CcobArithmetic Operands=[ ] "
               "Targets=[ ] OnSizeError=[ ] OnNotSizeError=[(CcobContinue) ] Data=-) ReadMode=0 NoLock=0) ]"}));

}  // namespace
}  // namespace d85stmt

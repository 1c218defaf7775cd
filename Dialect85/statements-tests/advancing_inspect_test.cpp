/*
 * Checks EVALUATE, GO TO, IF, INITIALIZE and INSPECT against golden trees, and EXIT in a test of
 * its own. The golden cases are run by the StatementTree body in accept_divide_test.cpp, which
 * also demands that no diagnostic comes out. In the EVALUATE case a single value or condition
 * fills Condition, 3 THRU 5 fills From and Till, and ANY fills none of the three. An IF without
 * ELSE has an empty Else list, not a null child. INSPECT CONVERTING keeps BEFORE and AFTER in
 * their own fields: written as AFTER 'Q' BEFORE 'R', the tree still shows Before first.
 */
#include "golden.h"

namespace d85stmt {
namespace {

// Each selection object knows whether WHEN or ALSO stood before it (AfterWhen); a case keeps its
// statement sequence as one list inside its statement list (326 to 333, 478 to 483).
INSTANTIATE_TEST_SUITE_P(Evaluate, StatementTree, ::testing::Values(
    GoldenCase{"EVALUATE TRUE ALSO X WHEN A > 1 ALSO 2 MOVE 1 TO B WHEN ANY ALSO 3 THRU 5 CONTINUE WHEN OTHER CONTINUE END-EVALUATE.",
               "[(CcobEvaluate ExplicitEnd=1 Subjects=[(CcobConst Text=\"T\" Type=2) (CcobVar Text=\"X\") ] "
               "When=[(CcobCase When=[(CcobWhen From=- Till=- Condition=(CcobBinaryOp Left=(CcobVar Text=\"A\") "
               "Right=(CcobConst Text=\"1\" Type=1) Op=8 Text=\">\") Not=0 Type=3 AfterWhen=1 Negated=0) (CcobWhen "
               "From=- Till=- Condition=(CcobConst Text=\"2\" Type=1) Not=0 Type=3 AfterWhen=0 Negated=0) ] "
               "Statement=[[(CcobMoveTo From=(CcobConst Text=\"1\" Type=1) To=[(CcobVar Text=\"B\") ]) ] ]) (CcobCase "
               "When=[(CcobWhen From=- Till=- Condition=- Not=0 Type=0 AfterWhen=1 Negated=0) (CcobWhen "
               "From=(CcobConst Text=\"3\" Type=1) Till=(CcobConst Text=\"5\" Type=1) Condition=- Not=0 Type=3 "
               "AfterWhen=0 Negated=0) ] Statement=[[(CcobContinue) ] ]) ] WhenOther=[(CcobContinue) ]) ]"}));

// One target is a GO TO (of several without DEPENDING, the first), DEPENDING ON a conditional
// GO TO, none a GO TO that ALTER sets (336, 337).
INSTANTIATE_TEST_SUITE_P(GoTo, StatementTree, ::testing::Values(
    GoldenCase{"GO TO P1.",
               "[(CcobGoTo Target=(CcobProcedure ProcName=(CcobProcName Name=\"P1\"))) ]"},
    GoldenCase{"GO TO P1 P2.",
               "[(CcobGoTo Target=(CcobProcedure ProcName=(CcobProcName Name=\"P1\"))) ]"},
    GoldenCase{"GO TO P1 P2 DEPENDING ON X.",
               "[(CcobGotoConditional DependingOn=(CcobVar Text=\"X\") Targets=[(CcobProcedure ProcName=(CcobProcName "
               "Name=\"P1\")) (CcobProcedure ProcName=(CcobProcName Name=\"P2\")) ]) ]"},
    GoldenCase{"GO TO.",
               "[(CcobGotoAltered Target=-) ]"},
    GoldenCase{"GO.",
               "[(CcobGotoAltered Target=-) ]"}));

// The dangling ELSE belongs to the innermost IF; END-IF closes the innermost open IF.
INSTANTIATE_TEST_SUITE_P(NestedIf, StatementTree, ::testing::Values(
    GoldenCase{"IF A = 1 IF B = 2 MOVE 1 TO C ELSE MOVE 2 TO C.",
               "[(CcobIf Condition=(CcobBinaryOp Left=(CcobVar Text=\"A\") Right=(CcobConst Text=\"1\" Type=1) Op=12 "
               "Text=\"=\") Then=[(CcobIf Condition=(CcobBinaryOp Left=(CcobVar Text=\"B\") Right=(CcobConst Text=\"2\" "
               "Type=1) Op=12 Text=\"=\") Then=[(CcobMoveTo From=(CcobConst Text=\"1\" Type=1) To=[(CcobVar Text=\"C\") ]) "
               "] Else=[(CcobMoveTo From=(CcobConst Text=\"2\" Type=1) To=[(CcobVar Text=\"C\") ]) ]) ] Else=[ ]) ]"},
    GoldenCase{"IF A = 1 IF B = 2 MOVE 1 TO C END-IF ELSE MOVE 2 TO C END-IF.",
               "[(CcobIf ExplicitEnd=1 Condition=(CcobBinaryOp Left=(CcobVar Text=\"A\") Right=(CcobConst Text=\"1\" "
               "Type=1) Op=12 Text=\"=\") Then=[(CcobIf ExplicitEnd=1 Condition=(CcobBinaryOp Left=(CcobVar Text=\"B\") "
               "Right=(CcobConst Text=\"2\" Type=1) Op=12 Text=\"=\") Then=[(CcobMoveTo From=(CcobConst Text=\"1\" Type=1) "
               "To=[(CcobVar Text=\"C\") ]) ] Else=[ ]) ] Else=[(CcobMoveTo From=(CcobConst Text=\"2\" Type=1) "
               "To=[(CcobVar Text=\"C\") ]) ]) ]"}));

// Data categories: ALPHABETIC 0, NUMERIC 2 (342 to 351).
INSTANTIATE_TEST_SUITE_P(Initialize, StatementTree, ::testing::Values(
    GoldenCase{"INITIALIZE X Y REPLACING NUMERIC DATA BY 0 ALPHABETIC BY 'A'.",
               "[(CcobInitialize Operands=[(CcobInitializeOperand Item=(CcobVar Text=\"X\")) (CcobInitializeOperand "
               "Item=(CcobVar Text=\"Y\")) ] Replacing=[(CcobReplacing DataType=2 By=(CcobConst Text=\"0\" Type=1)) "
               "(CcobReplacing DataType=0 By=(CcobConst Text=\"A\" Type=0)) ]) ]"}));

// Positions: CHARACTERS 0, ALL 1, LEADING 2, FIRST 4; an operand without its own word takes the
// word of the operand before it (352 to 377).
INSTANTIATE_TEST_SUITE_P(Inspect, StatementTree, ::testing::Values(
    GoldenCase{"INSPECT X TALLYING N FOR ALL 'A' 'B' LEADING 'P' 'Q'.",
               "[(CcobInspect What=(CcobVar Text=\"X\") Tallying=[(CcobITallying Counter=(CcobVar Text=\"N\") "
               "Patterns=[(CcobPattern Position=1 Pattern=(CcobConst Text=\"A\" Type=0) Before=- After=-) (CcobPattern "
               "Position=1 Pattern=(CcobConst Text=\"B\" Type=0) Before=- After=-) (CcobPattern Position=2 "
               "Pattern=(CcobConst Text=\"P\" Type=0) Before=- After=-) (CcobPattern Position=2 Pattern=(CcobConst "
               "Text=\"Q\" Type=0) Before=- After=-) ]) ] Replacing=[ ]) ]"},
    GoldenCase{"INSPECT X TALLYING N FOR CHARACTERS BEFORE INITIAL 'Z' M FOR ALL 'A'.",
               "[(CcobInspect What=(CcobVar Text=\"X\") Tallying=[(CcobITallying Counter=(CcobVar Text=\"N\") "
               "Patterns=[(CcobPattern Position=0 Pattern=- Before=(CcobConst Text=\"Z\" Type=0) After=-) ]) "
               "(CcobITallying Counter=(CcobVar Text=\"M\") Patterns=[(CcobPattern Position=1 Pattern=(CcobConst "
               "Text=\"A\" Type=0) Before=- After=-) ]) ] Replacing=[ ]) ]"},
    GoldenCase{"INSPECT X REPLACING ALL 'A' BY 'B' 'P' BY 'Q' FIRST 'E' BY 'R' CHARACTERS BY 'S' AFTER 'T'.",
               "[(CcobInspect What=(CcobVar Text=\"X\") Tallying=[ ] Replacing=[(CcobIReplacing Position=1 "
               "Pattern=(CcobConst Text=\"A\" Type=0) Before=- After=- Replacement=(CcobConst Text=\"B\" Type=0)) "
               "(CcobIReplacing Position=1 Pattern=(CcobConst Text=\"P\" Type=0) Before=- After=- "
               "Replacement=(CcobConst Text=\"Q\" Type=0)) (CcobIReplacing Position=4 Pattern=(CcobConst Text=\"E\" "
               "Type=0) Before=- After=- Replacement=(CcobConst Text=\"R\" Type=0)) (CcobIReplacing Position=0 "
               "Pattern=- Before=- After=(CcobConst Text=\"T\" Type=0) Replacement=(CcobConst Text=\"S\" Type=0)) ]) ]"},
    GoldenCase{"INSPECT X TALLYING N FOR ALL 'A' REPLACING LEADING 'B' BY 'C'.",
               "[(CcobInspect What=(CcobVar Text=\"X\") Tallying=[(CcobITallying Counter=(CcobVar Text=\"N\") "
               "Patterns=[(CcobPattern Position=1 Pattern=(CcobConst Text=\"A\" Type=0) Before=- After=-) ]) ] "
               "Replacing=[(CcobIReplacing Position=2 Pattern=(CcobConst Text=\"B\" Type=0) Before=- After=- "
               "Replacement=(CcobConst Text=\"C\" Type=0)) ]) ]"},
    GoldenCase{"INSPECT X CONVERTING 'AB' TO 'CD' AFTER 'Q' BEFORE 'R'.",
               "[(CcobInspectConvert Converting=(CcobConst Text=\"AB\" Type=0) To=(CcobConst Text=\"CD\" Type=0) "
               "Before=(CcobConst Text=\"R\" Type=0) After=(CcobConst Text=\"Q\" Type=0) What=(CcobVar Text=\"X\")) ]"}));

// EXIT PROGRAM cannot be a golden case, because the shared StatementTree body rejects any code and
// this statement reports 8104. It still yields a node, of class CcobGoBack and not CcobExit. Tree
// and code are both compared, so a change that drops the diagnostic breaks this test just as one
// that stops building the node does. Plain EXIT stands beside it to show that the word PROGRAM
// makes the difference.
TEST(ExitStatement, ExitProgramIsAGobackWithError8104) {
  // The single-string overload wraps the text in a one-line vector; the period belongs to the text
  // because the statement goal ends on one.
  ParseResult r = ParseStatements("EXIT PROGRAM.");
  // Returning is a null child, as the statement names no value to return; the dump prints it as a
  // dash and does not leave it out.
  EXPECT_EQ(r.dump, "[(CcobGoBack Returning=-) ]");
  // The whole vector is compared, so a second code, or 8104 reported twice, fails. The braces
  // matter: std::vector<int>{8104} holds the one value 8104, while parentheses would make 8104
  // zeros. With two codes the comma inside the braces would split the macro's arguments, so the
  // vector would then need parentheses around it.
  EXPECT_EQ(r.codes, std::vector<int>{8104});
  // This second parse replaces the node in the global captured, so the checks on the first result
  // come before it. CcobExit prints without fields, which shows that nothing of the EXIT PROGRAM
  // form, neither its node class nor Returning, carries over.
  EXPECT_EQ(ParseStatements("EXIT.").dump, "[(CcobExit) ]");
}

}  // namespace
}  // namespace d85stmt

/*
 * Checks arithmetic, control and file statements, and CALL, against trees written out as text.
 * Each golden case goes through ParseStatements, and its dump must equal the expected string. The
 * arithmetic trees keep one reading of the operands whatever the wording: DIVIDE X BY Y puts Y in
 * Operand and X in Into, just as DIVIDE Y INTO X would. ADD X1 X2 Y GIVING Z likewise moves the
 * last operand to To. An absent GIVING is a null child in ADD but an empty list in DIVIDE.
 */
#include "golden.h"

namespace d85stmt {
namespace {

// The suites in advancing_inspect_test.cpp and merge_rewrite_test.cpp instantiate StatementTree
// but define no TEST_P, so this one body runs their cases too once all are linked into one
// program. Without it those cases would not run.
TEST_P(StatementTree, BuildsTheStatementFromItsPhrases) {
  ParseResult r = ParseStatements(GetParam().source);
  EXPECT_FALSE(r.syntaxError);
  // A statement that is accepted with a diagnostic fails here, so EXIT PROGRAM (8104) and MERGE
  // with COLLATING (8056) need tests of their own.
  EXPECT_TRUE(r.codes.empty());
  // The match covers blanks as well: a list closes with a blank before its bracket, as in
  // [(CcobContinue) ]. A new field that prints on a node breaks the golden trees holding that
  // node.
  EXPECT_EQ(r.dump, GetParam().tree);
}

// CcobAdd(operands, receivers or the operand before GIVING, GIVING list, ...): the addends act on
// the others (281 to 290).
INSTANTIATE_TEST_SUITE_P(Arithmetic, StatementTree, ::testing::Values(
    GoldenCase{"ADD X1 X2 TO Y.",
               "[(CcobAdd Operands=[(CcobVar Text=\"X1\") (CcobVar Text=\"X2\") ] To=[(CcobVar Text=\"Y\") ] "
               "Giving=- OnSizeError=- OnNotSizeError=-) ]"},
    GoldenCase{"ADD X1 X2 TO Y GIVING Z.",
               "[(CcobAdd Operands=[(CcobVar Text=\"X1\") (CcobVar Text=\"X2\") ] To=[(CcobVar Text=\"Y\") ] "
               "Giving=[(CcobVar Text=\"Z\") ] OnSizeError=- OnNotSizeError=-) ]"},
    GoldenCase{"ADD X1 X2 Y GIVING Z ROUNDED END-ADD.",
               "[(CcobAdd ExplicitEnd=1 Operands=[(CcobVar Text=\"X1\") (CcobVar Text=\"X2\") ] To=[(CcobVar Text=\"Y\") ] "
               "Giving=[(CcobVar Rounded=1 Text=\"Z\") ] OnSizeError=- OnNotSizeError=-) ]"},
    GoldenCase{"ADD CORRESPONDING A TO B.",
               "[(CcobAddCorresponding From=(CcobVar Text=\"A\") To=(CcobVar Text=\"B\") OnSizeError=- OnNotSizeError=-) ]"},
    GoldenCase{"COMPUTE A B ROUNDED = C + 1.",
               "[(CcobCompute To=[(CcobVar Text=\"A\") (CcobVar Rounded=1 Text=\"B\") ] Compute=(CcobBinaryOp "
               "Left=(CcobVar Text=\"C\") Right=(CcobConst Text=\"1\" Type=1) Op=0) Handlers=-) ]"},
    GoldenCase{"DIVIDE X INTO Y1 Y2.",
               "[(CcobDivide Operand=(CcobVar Text=\"X\") Into=[(CcobVar Text=\"Y1\") (CcobVar Text=\"Y2\") ] Giving=[ ] "
               "Remainder=- OnSizeError=- OnNotSizeError=-) ]"},
    GoldenCase{"DIVIDE X INTO Y GIVING Z.",
               "[(CcobDivide Operand=(CcobVar Text=\"X\") Into=[(CcobVar Text=\"Y\") ] Giving=[(CcobVar Text=\"Z\") ] "
               "Remainder=- OnSizeError=- OnNotSizeError=-) ]"},
    GoldenCase{"DIVIDE X INTO Y GIVING Z REMAINDER R.",
               "[(CcobDivide Operand=(CcobVar Text=\"X\") Into=[(CcobVar Text=\"Y\") ] Giving=[(CcobVar Text=\"Z\") ] "
               "Remainder=(CcobVar Text=\"R\") OnSizeError=- OnNotSizeError=-) ]"},
    GoldenCase{"DIVIDE X BY Y GIVING Z REMAINDER R END-DIVIDE.",
               "[(CcobDivide ExplicitEnd=1 Operand=(CcobVar Text=\"Y\") Into=[(CcobVar Text=\"X\") ] Giving=[(CcobVar Text=\"Z\") ] "
               "Remainder=(CcobVar Text=\"R\") OnSizeError=- OnNotSizeError=-) ]"},
    GoldenCase{"DIVIDE 2 BY Y GIVING Z.",
               "[(CcobDivide Operand=(CcobVar Text=\"Y\") Into=[(CcobConst Text=\"2\" Type=1) ] Giving=[(CcobVar Text=\"Z\") ] "
               "Remainder=- OnSizeError=- OnNotSizeError=-) ]"}));

// Constants drop their quotes and show their kind in Type, so 'PGM' becomes Text PGM with Type 0.
// Proceed records whether the word was written: P1 TO PROCEED TO P2 gives 1, P3 TO P4 gives 0. The
// CLOSE phrases leave Options an empty list, and UPON PRINTER-1 leaves UponMnemonicName null.
INSTANTIATE_TEST_SUITE_P(ControlAndFiles, StatementTree, ::testing::Values(
    GoldenCase{"ACCEPT X.", "[(CcobAccept Data=(CcobVar Text=\"X\") Source=4 FromMnemonicName=- Handlers=-) ]"},
    // Sources: DATE 0, DAY 1, TIME 3, none 4.
    GoldenCase{"ACCEPT X FROM DATE.", "[(CcobAccept Data=(CcobVar Text=\"X\") Source=0 FromMnemonicName=- Handlers=-) ]"},
    GoldenCase{"ACCEPT X FROM DAY.", "[(CcobAccept Data=(CcobVar Text=\"X\") Source=1 FromMnemonicName=- Handlers=-) ]"},
    GoldenCase{"ACCEPT X FROM TIME END-ACCEPT.",
               "[(CcobAccept ExplicitEnd=1 Data=(CcobVar Text=\"X\") Source=3 FromMnemonicName=- Handlers=-) ]"},
    GoldenCase{"DISPLAY X WITH NO ADVANCING.",
               "[(CcobDisplay What=[(CcobVar Text=\"X\") ] NoAdvancing=1 UponMnemonicName=- Handlers=-) ]"},
    GoldenCase{"ALTER P1 TO PROCEED TO P2 P3 TO P4.",
               "[(CcobAlter Targets=[(CcobProcTo From=(CcobProcedure ProcName=(CcobProcName Name=\"P1\")) To=(CcobProcedure ProcName=(CcobProcName Name=\"P2\")) Proceed=1) "
               "(CcobProcTo From=(CcobProcedure ProcName=(CcobProcName Name=\"P3\")) To=(CcobProcedure ProcName=(CcobProcName Name=\"P4\")) Proceed=0) ]) ]"},
    GoldenCase{"CANCEL 'PGM' X.",
               "[(CcobCancel Programs=[(CcobConst Text=\"PGM\" Type=0) (CcobVar Text=\"X\") ]) ]"},
    GoldenCase{"CLOSE F1 REEL FOR REMOVAL F2 WITH LOCK.",
               "[(CcobClose Files=[(CcobVar Text=\"F1\") (CcobVar Text=\"F2\") ] Options=[ ]) ]"},
    GoldenCase{"CONTINUE.", "[(CcobContinue) ]"},
    GoldenCase{"DELETE F RECORD END-DELETE.", "[(CcobDelete ExplicitEnd=1 File=(CcobVar Text=\"F\") Handlers=-) ]"},
    GoldenCase{"DISPLAY 'A' X UPON PRINTER-1.",
               "[(CcobDisplay What=[(CcobConst Text=\"A\" Type=0) (CcobVar Text=\"X\") ] NoAdvancing=0 "
               "UponMnemonicName=- Handlers=-) ]"}));

// The USING list holds the leading by-reference arguments and one list per BY group, in source
// order (294 to 302).
TEST(CallStatement, UsingListHoldsLeadingArgumentsAndOneListPerGroup) {
  ParseResult r = ParseStatements("CALL 'PGM' USING X1 X2 BY CONTENT Y 'L' BY REFERENCE Z END-CALL.");
  EXPECT_FALSE(r.syntaxError);
  // Using has four elements here: X1 and X2 themselves, a list for BY CONTENT with Y and 'L' (Type
  // 1), and a list for BY REFERENCE with Z (Type 0). Code that walks Using must therefore accept
  // both arguments and nested lists.
  EXPECT_EQ(r.dump,
            "[(CcobCall ExplicitEnd=1 Program=(CcobConst Text=\"PGM\" Type=0) Using=[(CcobUsingVar Item=(CcobVar Text=\"X1\") Type=0 "
            "Omitted=0 MemorySizes=-) (CcobUsingVar Item=(CcobVar Text=\"X2\") Type=0 Omitted=0 MemorySizes=-) "
            "[(CcobUsingVar Item=(CcobVar Text=\"Y\") Type=1 Omitted=0 MemorySizes=-) "
            "(CcobUsingVar Item=(CcobConst Text=\"L\" Type=0) Type=1 Omitted=0 MemorySizes=-) ] "
            "[(CcobUsingVar Item=(CcobVar Text=\"Z\") Type=0 Omitted=0 MemorySizes=-) ] ] "
            "Giving=- OnOverflow=- OnException=- Handle=- Returning=- HasHandlers=0 Intrinsic=0 CallMode=0) ]");
}

}  // namespace
}  // namespace d85stmt

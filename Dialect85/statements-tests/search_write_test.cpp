/*
 * Gives COBOL statements from SEARCH to WRITE, and the selection objects of EVALUATE, to the
 * parser and states the node tree expected of each as one line of text. The GoldenCase pairs feed
 * the parameterised suite StatementTree, so a new case is one more source and tree pair in the
 * instantiation of its statement. In the tree text a dash marks a child that is not there and "[
 * ]" a list that is there but empty, and the two are not interchangeable. ExplicitEnd=1 shows up
 * just where the source writes the END- word. The closing test calls ParseStatements itself,
 * because it also checks the reported codes.
 */
#include "golden.h"

namespace d85stmt {
namespace {

// The serial form collects its WHEN phrases, the binary form its key conditions (a parenthesised
// one passes its inner condition on) and the statements of its one WHEN (418 to 429).
INSTANTIATE_TEST_SUITE_P(Search, StatementTree, ::testing::Values(
    GoldenCase{"SEARCH T VARYING I AT END MOVE 1 TO E WHEN A = 1 MOVE 2 TO E WHEN B = 2 NEXT SENTENCE END-SEARCH.",
               "[(CcobSearchSerial ExplicitEnd=1 What=(CcobVar Text=\"T\") Varying=(CcobVar Text=\"I\") "
               "When=[(CcobSSWhen Condition=(CcobBinaryOp Left=(CcobVar Text=\"A\") Right=(CcobConst Text=\"1\" Type=1) "
               "Op=12 Text=\"=\") Statements=[(CcobMoveTo From=(CcobConst Text=\"2\" Type=1) To=[(CcobVar Text=\"E\") ]) "
               "]) (CcobSSWhen Condition=(CcobBinaryOp Left=(CcobVar Text=\"B\") Right=(CcobConst Text=\"2\" Type=1) "
               "Op=12 Text=\"=\") Statements=[[(CcobNextSentence SentenceRef->CcobSentence) ] ]) ] AtEnd=[(CcobMoveTo "
               "From=(CcobConst Text=\"1\" Type=1) To=[(CcobVar Text=\"E\") ]) ]) ]"},
    GoldenCase{"SEARCH ALL T AT END CONTINUE WHEN K1 = 1 AND (K2 IS EQUAL TO X) MOVE 1 TO E END-SEARCH.",
               "[(CcobSearchBinary ExplicitEnd=1 What=(CcobVar Text=\"T\") AtEnd=[(CcobContinue) ] When=[(CcobSBWhen "
               "Key=(CcobVar Text=\"K1\") Value=(CcobConst Text=\"1\" Type=1)) (CcobSBWhen Key=(CcobVar Text=\"K2\") "
               "Value=(CcobVar Text=\"X\")) ] Then=[(CcobMoveTo From=(CcobConst Text=\"1\" Type=1) To=[(CcobVar "
               "Text=\"E\") ]) ]) ]"},
    // A condition name stands alone as a key condition (NC235A): a key without a value.
    GoldenCase{"SEARCH ALL T WHEN C1 AND K2 = X MOVE 1 TO E.",
               "[(CcobSearchBinary What=(CcobVar Text=\"T\") AtEnd=- When=[(CcobSBWhen Key=(CcobVar Text=\"C1\") "
               "Value=-) (CcobSBWhen Key=(CcobVar Text=\"K2\") Value=(CcobVar Text=\"X\")) ] Then=[(CcobMoveTo "
               "From=(CcobConst Text=\"1\" Type=1) To=[(CcobVar Text=\"E\") ]) ]) ]"}));

// Each ON or OFF makes one element of the operands before its TO (430 to 434).
INSTANTIATE_TEST_SUITE_P(Set, StatementTree, ::testing::Values(
    GoldenCase{"SET I J TO 5.",
               "[(CcobSetBasic Targets=[(CcobVar Text=\"I\") (CcobVar Text=\"J\") ] Value=(CcobConst Text=\"5\" Type=1)) ]"},
    GoldenCase{"SET I UP BY 2.",
               "[(CcobSetAdjust Targets=[(CcobVar Text=\"I\") ] Value=(CcobConst Text=\"2\" Type=1) Up=1) ]"},
    GoldenCase{"SET C1 TO TRUE.",
               "[(CcobSetCondName What=[(CcobVar Text=\"C1\") ] ToFalse=0) ]"},
    GoldenCase{"SET S1 TO ON S2 S3 TO OFF.",
               "[(CcobSetExternalSwitches Switches=[(CcobSetElem Target=[(CcobVar Text=\"S1\") ] On=1 CondName=0) "
               "(CcobSetElem Target=[(CcobVar Text=\"S2\") (CcobVar Text=\"S3\") ] On=0 CondName=0) ]) ]"}));

// The HP SORT keeps each USING list as one element of its using list (435 to 441).
INSTANTIATE_TEST_SUITE_P(Sort, StatementTree, ::testing::Values(
    GoldenCase{"SORT F ASCENDING K1 INPUT PROCEDURE P1 OUTPUT PROCEDURE P2 THRU P3.",
               "[(CcobSort File=(CcobVar Text=\"F\") Keys=[[(CcobOccursKey Ascending=1 Key=(CcobVar Text=\"K1\") "
               "KeyInfo=-) ] ] Using=[ ] Giving=[ ] Collating=- InputProcedure=(CcobProcThrough From=(CcobProcedure "
               "ProcName=(CcobProcName Name=\"P1\")) To=-) OutputProcedure=(CcobProcThrough From=(CcobProcedure "
               "ProcName=(CcobProcName Name=\"P2\")) To=(CcobProcedure ProcName=(CcobProcName Name=\"P3\")))) ]"}));

// Key relations: GREATER 1, EQUAL 2, NOT LESS 3 (444 to 449).
INSTANTIATE_TEST_SUITE_P(Start, StatementTree, ::testing::Values(
    GoldenCase{"START F KEY IS NOT LESS THAN K INVALID KEY CONTINUE END-START.",
               "[(CcobStart ExplicitEnd=1 File=(CcobVar Text=\"F\") Keys=[(CcobVar Text=\"K\") ] "
               "Handlers=(CcobArithmetic Operands=[ ] Targets=[ ] OnSizeError=[(CcobContinue) ] OnNotSizeError=[ ] "
               "Data=-) KeyRelation=3 NoLock=0) ]"},
    GoldenCase{"START F KEY GREATER K.",
               "[(CcobStart File=(CcobVar Text=\"F\") Keys=[(CcobVar Text=\"K\") ] Handlers=- KeyRelation=1 "
               "NoLock=0) ]"},
    GoldenCase{"START F KEY = K.",
               "[(CcobStart File=(CcobVar Text=\"F\") Keys=[(CcobVar Text=\"K\") ] Handlers=- KeyRelation=2 "
               "NoLock=0) ]"},
    GoldenCase{"START F.",
               "[(CcobStart File=(CcobVar Text=\"F\") Keys=- Handlers=- KeyRelation=0 NoLock=0) ]"}));

// The argument list alone tells the two STOP forms apart: RUN leaves it out, while a literal
// becomes its one element, with Type=0 for quoted text where numbers have Type=1. In STRING, items
// gather until their DELIMITED phrase: A and B share one CcobSDelimited with BySize=1 and no
// delimiter node, then C opens a second one with BySize=0 and the comma as its delimiter. The ON
// OVERFLOW statements arrive in OnSizeError of a CcobArithmetic whose operands and targets stay
// empty, so that field name does not mean that a size error was written.
INSTANTIATE_TEST_SUITE_P(StopAndString, StatementTree, ::testing::Values(
    GoldenCase{"STOP RUN.",
               "[(CcobStop Arguments=-) ]"},
    GoldenCase{"STOP 'END'.",
               "[(CcobStop Arguments=[(CcobConst Text=\"END\" Type=0) ]) ]"},
    GoldenCase{"STRING A B DELIMITED BY SIZE C DELIMITED ',' INTO D WITH POINTER P ON OVERFLOW CONTINUE END-STRING.",
               "[(CcobString ExplicitEnd=1 Delimited=[(CcobSDelimited Items=[(CcobVar Text=\"A\") (CcobVar "
               "Text=\"B\") ] DelimitedBy=- BySize=1) (CcobSDelimited Items=[(CcobVar Text=\"C\") ] "
               "DelimitedBy=(CcobConst Text=\",\" Type=0) BySize=0) ] Into=(CcobVar Text=\"D\") Pointer=(CcobVar "
               "Text=\"P\") Handlers=(CcobArithmetic Operands=[ ] Targets=[ ] OnSizeError=[(CcobContinue) ] "
               "OnNotSizeError=[ ] Data=-)) ]"}));

// Without GIVING the FROM item is also the receiver, so ROUNDED lands on the CcobVar of C inside
// From. With GIVING, From holds B, the item subtracted from, and C moves to its own list. The CORR
// form builds another class in which From has the opposite sense: SUBTRACT CORR A FROM B gives
// From=A and To=B, single nodes and not lists. Code that handles both classes must not treat their
// From fields alike. Both size error branches sit directly on these nodes and are dashes when no
// phrase is written.
INSTANTIATE_TEST_SUITE_P(Subtract, StatementTree, ::testing::Values(
    GoldenCase{"SUBTRACT A B FROM C ROUNDED.",
               "[(CcobSubtract Operands=[(CcobVar Text=\"A\") (CcobVar Text=\"B\") ] From=[(CcobVar Rounded=1 Text=\"C\") "
               "] Giving=- OnSizeError=- OnNotSizeError=-) ]"},
    GoldenCase{"SUBTRACT A FROM B GIVING C.",
               "[(CcobSubtract Operands=[(CcobVar Text=\"A\") ] From=[(CcobVar Text=\"B\") ] Giving=[(CcobVar Text=\"C\") "
               "] OnSizeError=- OnNotSizeError=-) ]"},
    GoldenCase{"SUBTRACT CORR A FROM B.",
               "[(CcobSubtractCorresponding From=(CcobVar Text=\"A\") To=(CcobVar Text=\"B\") OnSizeError=- "
               "OnNotSizeError=-) ]"}));

// DELIMITER IN and COUNT IN go to the receiving item they follow; ALL marks its delimiter
// (465 to 473).
INSTANTIATE_TEST_SUITE_P(Unstring, StatementTree, ::testing::Values(
    GoldenCase{"UNSTRING A DELIMITED BY ALL SPACE OR ',' INTO B DELIMITER IN D1 COUNT IN C1 C WITH POINTER P TALLYING IN T END-UNSTRING.",
               "[(CcobUnstring ExplicitEnd=1 What=(CcobVar Text=\"A\") Delimited=[(CcobUSDelimited All=1 "
               "Delimiter=(CcobFigurativeConstant Value=1 Literal=-)) (CcobUSDelimited All=0 Delimiter=(CcobConst "
               "Text=\",\" Type=0)) ] Into=[(CcobUSInto Item=(CcobVar Text=\"B\") Delimiter=(CcobVar Text=\"D1\") "
               "Count=(CcobVar Text=\"C1\")) (CcobUSInto Item=(CcobVar Text=\"C\") Delimiter=- Count=-) ] "
               "Pointer=(CcobVar Text=\"P\") Tallying=(CcobVar Text=\"T\") OnOverflow=- OnNotOverflow=-) ]"}));

// BEFORE 0, AFTER 1 (322 to 324, 486 to 490).
INSTANTIATE_TEST_SUITE_P(Write, StatementTree, ::testing::Values(
    GoldenCase{"WRITE R FROM X AFTER ADVANCING 2 LINES.",
               "[(CcobWrite Record=(CcobVar Text=\"R\") From=(CcobVar Text=\"X\") Advancing=(CcobAdvancing Before=1 "
               "What=(CcobConst Text=\"2\" Type=1) Page=0) Handlers=-) ]"},
    GoldenCase{"WRITE R INVALID KEY CONTINUE.",
               "[(CcobWrite Record=(CcobVar Text=\"R\") From=- Advancing=- Handlers=(CcobArithmetic Operands=[ ] "
               "Targets=[ ] OnSizeError=[(CcobContinue) ] OnNotSizeError=[ ] Data=-)) ]"}));

// Selection objects: an expression with or without NOT, TRUE 1, FALSE 2, each of type 3 when it
// is a value (478 to 482); without NOT there is no word before the expression to test.
INSTANTIATE_TEST_SUITE_P(SelectionObjects, StatementTree, ::testing::Values(
    GoldenCase{"EVALUATE X WHEN Y + 1 CONTINUE WHEN NOT Y + 1 CONTINUE WHEN TRUE CONTINUE WHEN FALSE CONTINUE END-EVALUATE.",
               "[(CcobEvaluate ExplicitEnd=1 Subjects=[(CcobVar Text=\"X\") ] When=[(CcobCase When=[(CcobWhen "
               "From=(CcobBinaryOp Left=(CcobVar Text=\"Y\") Right=(CcobConst Text=\"1\" Type=1) Op=0) Till=- "
               "Condition=- Not=0 Type=3 AfterWhen=1 Negated=0) ] Statement=[[(CcobContinue) ] ]) (CcobCase "
               "When=[(CcobWhen From=(CcobBinaryOp Left=(CcobVar Text=\"Y\") Right=(CcobConst Text=\"1\" Type=1) Op=0) "
               "Till=- Condition=- Not=1 Type=3 AfterWhen=1 Negated=0) ] Statement=[[(CcobContinue) ] ]) (CcobCase "
               "When=[(CcobWhen From=- Till=- Condition=- Not=0 Type=1 AfterWhen=1 Negated=0) ] "
               "Statement=[[(CcobContinue) ] ]) (CcobCase When=[(CcobWhen From=- Till=- Condition=- Not=0 Type=2 "
               "AfterWhen=1 Negated=0) ] Statement=[[(CcobContinue) ] ]) ] WhenOther=-) ]"}));

// A reported phrase does not abandon its statement, as a syntax error would. Both sources
// therefore go on after that phrase, with AT END-OF-PAGE in the WRITE and with USING and GIVING in
// the SORT, and the trees must show these later parts too.
TEST(PhraseErrors, AdvancingPageAndSortCollatingSequenceAreReportedAndParsed) {
  ParseResult page = ParseStatements("WRITE R BEFORE PAGE AT END-OF-PAGE CONTINUE END-WRITE.");
  // The flag and the codes are separate results: a statement that fails to parse gives both, while
  // here a code comes with the flag still false. Checking the codes alone would not tell the two
  // apart.
  EXPECT_FALSE(page.syntaxError);
  // Comparing the whole vector also fixes the count, so a second report of the same code for this
  // one statement fails the test.
  EXPECT_EQ(page.codes, std::vector<int>{8056});
  // PAGE sets Page=1 and leaves What absent, where ADVANCING 2 LINES gives Page=0 and the constant
  // 2 in What. The END-OF-PAGE statements land in OnSizeError, just as those of INVALID KEY do for
  // a WRITE, so this text cannot show which of the two phrases was written; the kind handed to the
  // placement function carries that.
  EXPECT_EQ(page.dump, "[(CcobWrite ExplicitEnd=1 Record=(CcobVar Text=\"R\") From=- Advancing=(CcobAdvancing Before=0 "
                       "What=- Page=1) Handlers=(CcobArithmetic Operands=[ ] Targets=[ ] OnSizeError=[(CcobContinue) ] "
                       "OnNotSizeError=[ ] Data=-)) ]");
  // This source adds the optional words ON, KEY and IS together with the DUPLICATES phrase, to
  // show that they parse without a syntax error.
  ParseResult sort = ParseStatements("SORT F ON DESCENDING KEY K1 WITH DUPLICATES IN ORDER COLLATING SEQUENCE IS ALPHA USING F1 F2 GIVING F3.");
  EXPECT_FALSE(sort.syntaxError);
  // One code is expected for the whole statement, although it holds both a DUPLICATES phrase and a
  // COLLATING SEQUENCE phrase.
  EXPECT_EQ(sort.codes, std::vector<int>{8056});
  // Neither DUPLICATES nor ALPHA leaves a trace in the tree: Collating stays a dash, so the code
  // is the one sign that something was written there. DESCENDING shows as Ascending=0. F1 and F2
  // form one inner list of Using, but F3 stands directly in Giving, so the two lists need
  // different walks. The procedures are dashes here, whereas a SORT with procedures has empty
  // Using and Giving lists.
  EXPECT_EQ(sort.dump, "[(CcobSort File=(CcobVar Text=\"F\") Keys=[[(CcobOccursKey Ascending=0 Key=(CcobVar Text=\"K1\") "
            "KeyInfo=-) ] ] Using=[[(CcobVar Text=\"F1\") (CcobVar Text=\"F2\") ] ] Giving=[(CcobVar Text=\"F3\") ] "
            "Collating=- InputProcedure=- OutputProcedure=-) ]");
}

}  // namespace
}  // namespace d85stmt

/*
 * Checks MERGE, MOVE, OPEN, PERFORM and the record statements against golden trees, which the
 * StatementTree body in accept_divide_test.cpp runs, and adds two tests for what that body cannot
 * check. One walks the tree to compare list objects by address; the other expects a diagnostic,
 * which the shared body would reject. In READ, RETURN and REWRITE the handlers sit in a
 * CcobArithmetic node: AT END and INVALID KEY fill OnSizeError, NOT AT END fills OnNotSizeError,
 * and a missing second branch leaves an empty list. OPEN and MERGE keep one inner list per mode or
 * key phrase.
 */
#include <functional>
#include <vector>

#include "golden.h"
#include "nodemodel/Nodes.h"

namespace d85stmt {
namespace {

// The key phrases are lists of keys inside the key list; USING and GIVING are file lists
// (378 to 383, 442, 443).
INSTANTIATE_TEST_SUITE_P(Merge, StatementTree, ::testing::Values(
    GoldenCase{"MERGE F ASCENDING K1 USING F1 F2 OUTPUT PROCEDURE IS P1 THRU P2.",
               "[(CcobMerge File=(CcobVar Text=\"F\") Keys=[[(CcobOccursKey Ascending=1 Key=(CcobVar Text=\"K1\") "
               "KeyInfo=-) ] ] Using=[(CcobVar Text=\"F1\") (CcobVar Text=\"F2\") ] Giving=[ ] Collating=- "
               "OutputProcedure=(CcobProcThrough From=(CcobProcedure ProcName=(CcobProcName Name=\"P1\")) "
               "To=(CcobProcedure ProcName=(CcobProcName Name=\"P2\")))) ]"}));

// MULTIPLY keeps its operands in source order, X in Operand and Y in By, and By is a list with or
// without GIVING. A missing GIVING is a null child here, not an empty list. ROUNDED marks the
// receiver it follows, so it prints inside the Y node. MOVE CORRESPONDING wraps its single
// receiver in a list, whereas ADD CORRESPONDING holds it as a plain child.
INSTANTIATE_TEST_SUITE_P(MoveAndMultiply, StatementTree, ::testing::Values(
    GoldenCase{"MOVE A TO B C.",
               "[(CcobMoveTo From=(CcobVar Text=\"A\") To=[(CcobVar Text=\"B\") (CcobVar Text=\"C\") ]) ]"},
    GoldenCase{"MOVE CORRESPONDING A TO B.",
               "[(CcobMoveCorresponding From=(CcobVar Text=\"A\") To=[(CcobVar Text=\"B\") ]) ]"},
    GoldenCase{"MULTIPLY X BY Y GIVING Z.",
               "[(CcobMultiply Operand=(CcobVar Text=\"X\") By=[(CcobVar Text=\"Y\") ] Giving=[(CcobVar Text=\"Z\") ] "
               "OnSizeError=- OnNotSizeError=-) ]"},
    GoldenCase{"MULTIPLY X BY Y ROUNDED END-MULTIPLY.",
               "[(CcobMultiply ExplicitEnd=1 Operand=(CcobVar Text=\"X\") By=[(CcobVar Rounded=1 Text=\"Y\") ] Giving=- "
               "OnSizeError=- OnNotSizeError=-) ]"}));

// Access types: INPUT 0, OUTPUT 1, I-O 2, EXTEND 3; an OUTPUT file WITH NO REWIND becomes a file
// option 3 around its open file, in the place of that file (393 to 399).
INSTANTIATE_TEST_SUITE_P(Open, StatementTree, ::testing::Values(
    GoldenCase{"OPEN INPUT F1 F2 OUTPUT F3 WITH NO REWIND F4 I-O F5 EXTEND F6.",
               "[(CcobOpen Groups=[[(CcobOpenFile File=(CcobVar Text=\"F1\") Access=0) (CcobOpenFile File=(CcobVar "
               "Text=\"F2\") Access=0) ] [(CcobFileOption File=(CcobOpenFile File=(CcobVar Text=\"F3\") Access=1) "
               "Option=3) (CcobOpenFile File=(CcobVar Text=\"F4\") Access=1) ] [(CcobOpenFile File=(CcobVar Text=\"F5\") "
               "Access=2) ] [(CcobOpenFile File=(CcobVar Text=\"F6\") Access=3) ] ]) ]"}));

// Each phrase goes to the member of its kind; AFTER phrases follow the VARYING one (400 to 402,
// 474 to 477, 484, 485).
INSTANTIATE_TEST_SUITE_P(Perform, StatementTree, ::testing::Values(
    GoldenCase{"PERFORM P1 THRU P2 5 TIMES.",
               "[(CcobPerform From=(CcobProcedure ProcName=(CcobProcName Name=\"P1\")) To=(CcobProcedure "
               "ProcName=(CcobProcName Name=\"P2\")) Statements=[ ] Times=(CcobConst Text=\"5\" Type=1) Until=- Test=0 "
               "Varying=- EmptyUntil=0) ]"},
    GoldenCase{"PERFORM P1.",
               "[(CcobPerform From=(CcobProcedure ProcName=(CcobProcName Name=\"P1\")) To=- Statements=[ ] Times=- "
               "Until=- Test=0 Varying=- EmptyUntil=0) ]"},
    GoldenCase{"PERFORM WITH TEST AFTER UNTIL X > 1 MOVE 1 TO Y ADD 1 TO Z END-PERFORM.",
               "[(CcobPerform ExplicitEnd=1 From=- To=- Statements=[(CcobMoveTo From=(CcobConst Text=\"1\" Type=1) "
               "To=[(CcobVar Text=\"Y\") ]) (CcobAdd Operands=[(CcobConst Text=\"1\" Type=1) ] To=[(CcobVar Text=\"Z\") ] "
               "Giving=- OnSizeError=- OnNotSizeError=-) ] Times=- Until=(CcobBinaryOp Left=(CcobVar Text=\"X\") "
               "Right=(CcobConst Text=\"1\" Type=1) Op=8 Text=\">\") Test=1 Varying=- EmptyUntil=0) ]"},
    GoldenCase{"PERFORM VARYING I FROM 1 BY 1 UNTIL I > 9 AFTER J FROM 1 BY 1 UNTIL J > 9 CONTINUE END-PERFORM.",
               "[(CcobPerform ExplicitEnd=1 From=- To=- Statements=[(CcobContinue) ] Times=- Until=- Test=0 "
               "Varying=[(CcobVarying What=(CcobVar Text=\"I\") From=(CcobConst Text=\"1\" Type=1) By=(CcobConst "
               "Text=\"1\" Type=1) Until=(CcobBinaryOp Left=(CcobVar Text=\"I\") Right=(CcobConst Text=\"9\" Type=1) Op=8 "
               "Text=\">\")) (CcobVarying What=(CcobVar Text=\"J\") From=(CcobConst Text=\"1\" Type=1) By=(CcobConst "
               "Text=\"1\" Type=1) Until=(CcobBinaryOp Left=(CcobVar Text=\"J\") Right=(CcobConst Text=\"9\" Type=1) Op=8 "
               "Text=\">\")) ] EmptyUntil=0) ]"},
    GoldenCase{"PERFORM P1 VARYING I FROM 1 BY 1 UNTIL I > 9.",
               "[(CcobPerform From=(CcobProcedure ProcName=(CcobProcName Name=\"P1\")) To=- Statements=[ ] Times=- "
               "Until=- Test=0 Varying=[(CcobVarying What=(CcobVar Text=\"I\") From=(CcobConst Text=\"1\" Type=1) "
               "By=(CcobConst Text=\"1\" Type=1) Until=(CcobBinaryOp Left=(CcobVar Text=\"I\") Right=(CcobConst Text=\"9\" "
               "Type=1) Op=8 Text=\">\")) ] EmptyUntil=0) ]"}));

// The conditional forms are closed by their terminators; the handlers themselves are placed by
// DialectCore (403 to 417).
INSTANTIATE_TEST_SUITE_P(FileStatements, StatementTree, ::testing::Values(
    GoldenCase{"READ F NEXT RECORD INTO X AT END MOVE 1 TO E NOT AT END MOVE 2 TO E END-READ.",
               "[(CcobRead ExplicitEnd=1 File=(CcobVar Text=\"F\") Into=(CcobVar Text=\"X\") Key=- Handlers=(CcobArithmetic "
               "Operands=[ ] Targets=[ ] OnSizeError=[(CcobMoveTo From=(CcobConst Text=\"1\" Type=1) To=[(CcobVar "
               "Text=\"E\") ]) ] OnNotSizeError=[(CcobMoveTo From=(CcobConst Text=\"2\" Type=1) To=[(CcobVar "
               "Text=\"E\") ]) ] Data=-) ReadMode=0 NoLock=0) ]"},
    GoldenCase{"READ F KEY IS K INVALID KEY CONTINUE.",
               "[(CcobRead File=(CcobVar Text=\"F\") Into=- Key=(CcobVar Text=\"K\") Handlers=(CcobArithmetic "
               "Operands=[ ] Targets=[ ] OnSizeError=[(CcobContinue) ] OnNotSizeError=[ ] Data=-) ReadMode=0 NoLock=0) ]"},
    GoldenCase{"RELEASE R FROM X.",
               "[(CcobRelease Record=(CcobVar Text=\"R\") From=(CcobVar Text=\"X\")) ]"},
    GoldenCase{"RETURN F RECORD INTO X AT END CONTINUE END-RETURN.",
               "[(CcobReturn ExplicitEnd=1 File=(CcobVar Text=\"F\") Into=(CcobVar Text=\"X\") "
               "Handlers=(CcobArithmetic Operands=[ ] Targets=[ ] OnSizeError=[(CcobContinue) ] OnNotSizeError=[ ] "
               "Data=-)) ]"},
    // RECORD without INTO, as COBOL-85 writes it (ST101A).
    GoldenCase{"RETURN F RECORD AT END CONTINUE.",
               "[(CcobReturn File=(CcobVar Text=\"F\") Into=- Handlers=(CcobArithmetic Operands=[ ] Targets=[ ] "
               "OnSizeError=[(CcobContinue) ] OnNotSizeError=[ ] Data=-)) ]"},
    GoldenCase{"REWRITE R FROM X INVALID KEY CONTINUE.",
               "[(CcobRewrite Record=(CcobVar Text=\"R\") From=(CcobVar Text=\"X\") Handlers=(CcobArithmetic "
               "Operands=[ ] Targets=[ ] OnSizeError=[(CcobContinue) ] OnNotSizeError=[ ] Data=-)) ]"}));

// NEXT SENTENCE refers to the sentence being read (392).
INSTANTIATE_TEST_SUITE_P(NextSentence, StatementTree, ::testing::Values(
    GoldenCase{"IF A = 1 NEXT SENTENCE ELSE CONTINUE.",
               "[(CcobIf Condition=(CcobBinaryOp Left=(CcobVar Text=\"A\") Right=(CcobConst Text=\"1\" Type=1) Op=12 "
               "Text=\"=\") Then=[(CcobNextSentence SentenceRef->CcobSentence) ] Else=[(CcobContinue) ]) ]"}));

// The out-of-line PERFORMs of an analysis share one empty statement list; a PERFORM with
// statements in line has a list of its own, and its statements show in no other PERFORM.
TEST(PerformStatement, OnlyInLineStatementsMakeAListOfTheirOwn) {
  // All three PERFORMs must come from one parse, since the sharing is within one analysis. The
  // in-line one stands between the other two, so statements that leaked from it would show in the
  // earlier or the later one.
  ParseResult r = ParseStatements({"PERFORM P1", "PERFORM UNTIL X > 1 MOVE 1 TO Y END-PERFORM", "PERFORM P2 3 TIMES."});
  // The test stops here on a syntax error, because the walk below needs a usable tree.
  ASSERT_FALSE(r.syntaxError) << r.dump;
  std::vector<CcobPerform*> performs;
  // A std::function is needed because the lambda passes itself on by reference; a variable
  // declared auto could not be named in its own initializer.
  std::function<void(CNode*)> collect = [&](CNode* node) {
    // The kind check must come before the static_cast, which checks nothing itself.
    if (node->IsKindOf(McobPerform())) performs.push_back(static_cast<CcobPerform*>(node));
    // A node is recorded before its children are visited. The indexes below rely on the walk
    // meeting the statements in source order: 0 is P1, 1 the in-line loop, 2 is P2.
    node->ForEachSubNode(collect);
  };
  collect(r.tree);
  // An ASSERT, as a shorter vector would make the indexing below run past its end.
  ASSERT_EQ(performs.size(), 3u);
  // This compares addresses, not contents: both nodes must point to the same list object, which
  // two equal empty lists would not satisfy.
  EXPECT_EQ(performs[0]->GetStatements(), performs[2]->GetStatements());
  // Had the in-line MOVE been added to the shared list, the count would be 1 here.
  EXPECT_EQ(performs[0]->GetStatements()->GetCount(), 0);
  EXPECT_NE(performs[1]->GetStatements(), performs[0]->GetStatements());
  // The one statement is MOVE 1 TO Y.
  EXPECT_EQ(performs[1]->GetStatements()->GetCount(), 1);
  // The text is checked as well as the pointers: P2, read after the in-line loop, must still print
  // an empty Statements list next to its own count of 3. Only this part of the dump is searched
  // for, so the other two nodes can change their form without breaking the check.
  EXPECT_NE(r.dump.find("(CcobPerform From=(CcobProcedure ProcName=(CcobProcName Name=\"P2\")) To=- Statements=[ ] "
                        "Times=(CcobConst Text=\"3\" Type=1)"),
            std::string::npos)
      << r.dump;
}

// The phrase is reported as 8056 but does not stop the parse: USING and GIVING after it are still
// read, and the MERGE node is built with Collating null.
TEST(MergeStatement, CollatingSequenceIsAPhraseErrorAndNotRecorded) {
  ParseResult r = ParseStatements("MERGE F ON ASCENDING KEY K1 K2 DESCENDING K3 COLLATING SEQUENCE IS ALPHA USING F1 F2 GIVING F3.");
  EXPECT_FALSE(r.syntaxError);
  EXPECT_EQ(r.codes, std::vector<int>{8056});
  // Keys holds one inner list per phrase: ASCENDING covers K1 and K2, both with Ascending=1, and
  // DESCENDING starts a second list with K3 at 0. With GIVING written, OutputProcedure is null; in
  // the golden MERGE case, which has an output procedure, Giving is an empty list.
  EXPECT_EQ(r.dump, "[(CcobMerge File=(CcobVar Text=\"F\") Keys=[[(CcobOccursKey Ascending=1 Key=(CcobVar Text=\"K1\") "
            "KeyInfo=-) (CcobOccursKey Ascending=1 Key=(CcobVar Text=\"K2\") KeyInfo=-) ] [(CcobOccursKey "
            "Ascending=0 Key=(CcobVar Text=\"K3\") KeyInfo=-) ] ] Using=[(CcobVar Text=\"F1\") (CcobVar Text=\"F2\") ] "
            "Giving=[(CcobVar Text=\"F3\") ] Collating=- OutputProcedure=-) ]");
}

}  // namespace
}  // namespace d85stmt

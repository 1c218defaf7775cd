// The Siemens statement rules, each statement the one sentence of a small program whose
// SPECIAL-NAMES declare CONS (CONSOLE) and PRINTER (SYSOPT).
#include <algorithm>
#include <string>
#include <vector>

#include "RulesParse.h"
#include "dialectcore/ExceptionHandlers.h"
#include "dialectcore/RunState.h"
#include "frame/nodes/NodeCasts.h"
#include "nodemodel/NodeModelCfg.h"

namespace srules {
namespace {

// Expected dump of a name that resolves to no declaration. Most operands in the tables below are
// undeclared, so they take this form.
std::string Var(const char* name) { return std::string("(CcobVar Text=\"") + name + "\")"; }
// Expected dump of a name that resolves to its SPECIAL-NAMES declaration. The DeclRef part is the
// whole difference from Var, so using the wrong helper for CONS or PRINTER fails the comparison.
std::string Mnemonic(const char* name) { return std::string("(CcobVar DeclRef->CcobDeclare Text=\"") + name + "\")"; }

// The tree is written without the brackets of the sentence, which the test adds, and codes lists
// the expected error codes in the order they are reported. An empty list means that nothing may be
// reported.
struct StatementCase {
  const char* name;
  std::vector<std::string> lines;
  std::string tree;
  std::vector<int> codes;
};
// The case's name stands for it in test names and failure reports.
void PrintTo(const StatementCase& c, std::ostream* os) { *os << c.name; }

// One test body serves the five tables below. Each table is instantiated under its own prefix, so
// a new case needs just a new row.
class SiemensStatement : public ::testing::TestWithParam<StatementCase> {};

// A reported code and a syntax error are separate things: the SORT case with COLLATING SEQUENCE
// expects 8056 and still has to parse with syntaxError false.
TEST_P(SiemensStatement, BuildsItsTree) {
  const StatementCase& c = GetParam();
  Parsed p = ParseStatements(c.lines);
  EXPECT_FALSE(p.syntaxError);
  // The dump covers the whole sentence, so a statement that was wrongly split in two fails here
  // even if its first part is right.
  EXPECT_EQ(Compact(FirstSentence(p)), "[ " + c.tree + " ]");
  EXPECT_EQ(p.codes, c.codes);
}

// The source shows up as a number: DAY is 1, DAY-OF-WEEK 2, TIME 3 and a name 4, while the dump
// for DATE has no Source at all. ACCEPT without FROM also gives 4, but with an empty
// FromMnemonicName, so the two have to be read together. An undeclared name is kept as a plain
// variable and reports nothing at this stage.
const StatementCase kAcceptCases[] = {
    {"FromDate", {"ACCEPT X FROM DATE"}, "(CcobAccept Data=" + Var("X") + " FromMnemonicName=- Handlers=-)", {}},
    {"FromDay", {"ACCEPT X FROM DAY"}, "(CcobAccept Data=" + Var("X") + " Source=1 FromMnemonicName=- Handlers=-)", {}},
    {"FromDayOfWeek", {"ACCEPT X FROM DAY-OF-WEEK"}, "(CcobAccept Data=" + Var("X") + " Source=2 FromMnemonicName=- Handlers=-)", {}},
    {"FromTime", {"ACCEPT X FROM TIME"}, "(CcobAccept Data=" + Var("X") + " Source=3 FromMnemonicName=- Handlers=-)", {}},
    {"FromMnemonicName",
     {"ACCEPT X FROM CONS"},
     "(CcobAccept Data=" + Var("X") + " Source=4 FromMnemonicName=" + Mnemonic("CONS") + " Handlers=-)",
     {}},
    {"FromUndeclaredName",
     {"ACCEPT X FROM NOWHERE"},
     "(CcobAccept Data=" + Var("X") + " Source=4 FromMnemonicName=" + Var("NOWHERE") + " Handlers=-)",
     {}},
    // With exception phrases the statement is the extended form; its source stays.
    {"WithExceptionIsTheExtendedForm",
     {"ACCEPT X FROM TIME ON EXCEPTION STOP RUN END-ACCEPT"},
     "(CcobAcceptAt ExplicitEnd=1 Data=" + Var("X") + " Source=3 FromMnemonicName=- Handlers=(CcobArithmetic "
     "Operands=[ ] Targets=[ ] OnSizeError=[ (CcobStop Arguments=-) ] OnNotSizeError=[ ] Data=-))",
     {}},
    {"EndAcceptClosesIt", {"ACCEPT X END-ACCEPT"}, "(CcobAccept ExplicitEnd=1 Data=" + Var("X") + " Source=4 FromMnemonicName=- Handlers=-)", {}},
};
// The lambda turns the case name into the test name. GoogleTest accepts just letters, digits and
// underscores there, and the names must be unique within one instantiation.
INSTANTIATE_TEST_SUITE_P(Accept, SiemensStatement, ::testing::ValuesIn(kAcceptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In CALL UPON SYSTEM the first operand goes to Using and an optional second one to SystemOutput,
// so CMD followed directly by STATUS leaves SystemOutput empty. BY VALUE is written once but holds
// for the arguments after it: A and B both get Type=2 and share one inner list.
const StatementCase kCallCases[] = {
    {"UponSystemWithOutputAndStatus",
     {"CALL UPON SYSTEM USING \"LS\" X STATUS Y"},
     "(CcobCallUponSystem Using=[ (CcobUsingVar Item=(CcobConst Text=\"LS\") Type=1 MemorySizes=-) ] SystemOutput=" + Var("X") +
         " Status=" + Var("Y") + ")",
     {}},
    {"UponSystemWithStatusOnly",
     {"CALL UPON SYSTEM USING CMD STATUS Y"},
     "(CcobCallUponSystem Using=[ (CcobUsingVar Item=" + Var("CMD") + " Type=1 MemorySizes=-) ] SystemOutput=- Status=" + Var("Y") + ")",
     {}},
    {"ByValueArguments",
     {"CALL \"P\" USING BY VALUE A B"},
     "(CcobCall Program=(CcobConst Text=\"P\") Using=[ [ (CcobUsingVar Item=" + Var("A") +
         " Type=2 MemorySizes=-) (CcobUsingVar Item=" + Var("B") + " Type=2 MemorySizes=-) ] ] Giving=- OnOverflow=- OnException=- Handle=- Returning=-)",
     {}},
};
INSTANTIATE_TEST_SUITE_P(Call, SiemensStatement, ::testing::ValuesIn(kCallCases),
                         [](const auto& info) { return std::string(info.param.name); });

// WITH may be left out before NO ADVANCING; the second and third cases build the same CcobWith
// node. ExplicitEnd=1 appears on the sequence, not on an item, when END-DISPLAY is written.
const StatementCase kDisplayCases[] = {
    {"EachItemIsItsOwnNode",
     {"DISPLAY X \"A\""},
     "(CcobDisplaySeq What=[ (CcobDisplayAt Item=" + Var("X") +
         " UponMnemonicName=- With=-) (CcobDisplayAt Item=(CcobConst Text=\"A\") UponMnemonicName=- With=-) ])",
     {}},
    // UPON belongs to the item before it, NO ADVANCING to the last item.
    {"UponAndNoAdvancingBelongToTheirItems",
     {"DISPLAY X UPON CONS Y WITH NO ADVANCING"},
     "(CcobDisplaySeq What=[ (CcobDisplayAt Item=" + Var("X") + " UponMnemonicName=" + Mnemonic("CONS") +
         " With=-) (CcobDisplayAt Item=" + Var("Y") + " UponMnemonicName=- With=(CcobWith Phrase=- NoAdvancing=1)) ])",
     {}},
    {"LastUponThenNoAdvancing",
     {"DISPLAY X UPON PRINTER NO ADVANCING END-DISPLAY"},
     "(CcobDisplaySeq ExplicitEnd=1 What=[ (CcobDisplayAt Item=" + Var("X") + " UponMnemonicName=" + Mnemonic("PRINTER") +
         " With=(CcobWith Phrase=- NoAdvancing=1)) ])",
     {}},
};
INSTANTIATE_TEST_SUITE_P(Display, SiemensStatement, ::testing::ValuesIn(kDisplayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Different wordings of one meaning must give one tree: <=, LESS THAN OR EQUAL TO and NOT GREATER
// all end as KeyRelation=4, and both EXIT TEST forms as TestForm=1 ExitKind=1. Plain LESS has no
// KeyRelation in the dump, while > has 1. For SORT, the collating phrase is parsed and reported
// with 8056, but S does not reach the tree and Collating stays empty.
const StatementCase kOtherCases[] = {
    {"EntryWithUsing",
     {"ENTRY \"E1\" USING A B"},
     "(CcobEntry Name=\"E1\" Using=[ " + Var("A") + " " + Var("B") + " ])",
     {}},
    {"ExitPerform", {"EXIT PERFORM"}, "(CcobExitPerform)", {}},
    {"ExitToTestOfPerform", {"EXIT TO TEST OF PERFORM"}, "(CcobExitPerform TestForm=1 ExitKind=1)", {}},
    {"ExitTestPerform", {"EXIT TEST PERFORM"}, "(CcobExitPerform TestForm=1 ExitKind=1)", {}},
    {"Goback", {"GOBACK"}, "(CcobGoBack Returning=-)", {}},
    {"GoToMoreLabels", {"GO TO MORE-LABELS"}, "(CcobGotoMoreLabels)", {}},
    {"MoveCorrespondingToSeveralItems",
     {"MOVE CORRESPONDING A TO B C"},
     "(CcobMoveCorresponding From=" + Var("A") + " To=[ " + Var("B") + " " + Var("C") + " ])",
     {}},
    {"ReadWithNoLock",
     {"READ F NEXT RECORD WITH NO LOCK INTO X"},
     "(CcobRead File=" + Var("F") + " Into=" + Var("X") + " Key=- Handlers=- NoLock=1)",
     {}},
    {"SortCollatingSequenceIsReported",
     {"SORT F ON ASCENDING KEY K COLLATING SEQUENCE IS S USING G GIVING H"},
     "(CcobSort File=" + Var("F") + " Keys=[ [ (CcobOccursKey Ascending=1 Key=" + Var("K") +
         " KeyInfo=-) ] ] Using=[ [ " + Var("G") + " ] ] Giving=[ " + Var("H") +
         " ] Collating=- InputProcedure=- OutputProcedure=-)",
     {8056}},
    {"SortWithoutUsingAndGiving",
     {"SORT F ON DESCENDING KEY K"},
     "(CcobSort File=" + Var("F") + " Keys=[ [ (CcobOccursKey Key=" + Var("K") +
         " KeyInfo=-) ] ] Using=[ ] Giving=[ ] Collating=- InputProcedure=- OutputProcedure=-)",
     {}},
    {"StartNoLockLess",
     {"START F WITH NO LOCK KEY IS LESS THAN K"},
     "(CcobStart File=" + Var("F") + " Keys=[ " + Var("K") + " ] Handlers=- NoLock=1)",
     {}},
    {"StartLessOrEqualSign", {"START F KEY <= K"}, "(CcobStart File=" + Var("F") + " Keys=[ " + Var("K") + " ] Handlers=- KeyRelation=4)", {}},
    {"StartLessOrEqualWords",
     {"START F KEY IS LESS THAN OR EQUAL TO K"},
     "(CcobStart File=" + Var("F") + " Keys=[ " + Var("K") + " ] Handlers=- KeyRelation=4)",
     {}},
    {"StartNotGreater", {"START F KEY NOT GREATER K"}, "(CcobStart File=" + Var("F") + " Keys=[ " + Var("K") + " ] Handlers=- KeyRelation=4)", {}},
    {"StartGreaterIsShared", {"START F KEY > K"}, "(CcobStart File=" + Var("F") + " Keys=[ " + Var("K") + " ] Handlers=- KeyRelation=1)", {}},
    {"StringItemsWithoutDelimiterAreBySize",
     {"STRING A B INTO C"},
     "(CcobString Delimited=[ (CcobSDelimited Items=[ " + Var("A") + " " + Var("B") +
         " ] DelimitedBy=- BySize=1) ] Into=" + Var("C") + " Pointer=- Handlers=-)",
     {}},
    {"StringItemsWithDelimiter",
     {"STRING A DELIMITED BY \",\" INTO C"},
     "(CcobString Delimited=[ (CcobSDelimited Items=[ " + Var("A") +
         " ] DelimitedBy=(CcobConst Text=\",\")) ] Into=" + Var("C") + " Pointer=- Handlers=-)",
     {}},
};
INSTANTIATE_TEST_SUITE_P(Statements, SiemensStatement, ::testing::ValuesIn(kOtherCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One pair is a CcobSetCondName; several pairs are one element per pair, each with all of its
// targets.
const StatementCase kSetCases[] = {
    {"OnePairTrueIsShared", {"SET A B TO TRUE"}, "(CcobSetCondName What=[ " + Var("A") + " " + Var("B") + " ])", {}},
    {"OnePairFalse", {"SET A TO FALSE"}, "(CcobSetCondName What=[ " + Var("A") + " ] ToFalse=1)", {}},
    {"SeveralPairs",
     {"SET A B TO TRUE D TO FALSE E TO TRUE"},
     "(CcobSetExternalSwitches Switches=[ (CcobSetElem Target=[ " + Var("A") + " " + Var("B") +
         " ] On=1 CondName=1) (CcobSetElem Target=[ " + Var("D") + " ] CondName=1) (CcobSetElem Target=[ " + Var("E") +
         " ] On=1 CondName=1) ])",
     {}},
    {"SeveralPairsFirstFalse",
     {"SET A TO FALSE D TO TRUE"},
     "(CcobSetExternalSwitches Switches=[ (CcobSetElem Target=[ " + Var("A") + " ] CondName=1) (CcobSetElem Target=[ " +
         Var("D") + " ] On=1 CondName=1) ])",
     {}},
};
// The two forms mark the truth value in opposite ways. CcobSetCondName carries ToFalse=1 for
// FALSE, whereas a CcobSetElem carries On=1 for TRUE, so the element for D TO FALSE is recognised
// by the absence of On.
INSTANTIATE_TEST_SUITE_P(Set, SiemensStatement, ::testing::ValuesIn(kSetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EntryStatement, IsListedAmongTheProgramsEntries) {
  // The mark is global and another test may have left it set. Clearing it first makes the last
  // expectation prove that this parse set it.
  NodeModelCfg.EntrySeen = 0;
  Parsed p = ParseStatements({"ENTRY \"E1\"", "ENTRY \"E2\""});
  EXPECT_FALSE(p.syntaxError);
  const NodeRefPList& entries = ToCcobProgram(p.program)->Entries;
  ASSERT_EQ(entries.GetCount(), 2);
  // The list holds references, so GetNode leads to the ENTRY statement itself. Its Name is stored
  // without the quotes of the literal.
  EXPECT_EQ(ToCcobEntry(entries.Items()[0]->GetNode())->Name.str(), "E1");
  EXPECT_EQ(ToCcobEntry(entries.Items()[1]->GetNode())->Name.str(), "E2");
  // Two ENTRY statements still give 1: this is a mark, not a count.
  EXPECT_EQ(NodeModelCfg.EntrySeen, 1);
}

// Like the collating phrase of SORT, a subscript ALL parses but is reported with 8056. Since the
// code is shared, the position and the inserted word are what tie the message to this rule.
TEST(Subscripts, AllIsReportedAtTheWord) {
  Parsed p = ParseStatements({"MOVE A (ALL) TO B"});
  EXPECT_FALSE(p.syntaxError);
  const ErrorEntry* e = FirstError(p, 8056);
  ASSERT_NE(e, nullptr);
  // Area B starts at column 12; ALL stands 8 characters into the line.
  EXPECT_EQ(e->position.Column(), 12 + 8);
  EXPECT_EQ(e->inserts, std::vector<std::string>{"ALL"});
}

// The handler's carrier holds the error name in Data and the handler's statements in OnSizeError.
// The ON EXCEPTION case of ACCEPT uses the same two fields, but there Data is empty.
TEST(IdmsHandler, RegistersItsCarrierWithTheErrorName) {
  Parsed p = ParseStatements({"READ F ON IDMS-ERR DISPLAY X END-READ"});
  EXPECT_FALSE(p.syntaxError);
  // No placement is installed here, so the registration stays pending.
  const auto& pending = ExceptionHandlersInfo.Pending();
  // This has to be an assertion that stops the test, because the lines below index the first
  // element.
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].kind, 8);
  EXPECT_EQ(Compact(pending[0].carrier->GetData()), Var("IDMS-ERR"));
  EXPECT_EQ(Compact(pending[0].carrier->GetOnSizeError()),
            "[ (CcobDisplaySeq What=[ (CcobDisplayAt Item=" + Var("X") + " UponMnemonicName=- With=-) ]) ]");
}

}  // namespace
}  // namespace srules

namespace srules {
namespace {

TEST(UseLabel, NamesItsFilesInTheDeclaratives) {
  // Declaratives stand ahead of the ordinary sections, so the test needs a whole program text
  // instead of a list of statements. F and G have no file description here, and that must not be
  // reported by the parse.
  Parsed p = ParseProgram(
      "IDENTIFICATION DIVISION.\nPROGRAM-ID. T.\nPROCEDURE DIVISION.\nDECLARATIVES.\nD1 SECTION.\n"
      "    USE AFTER STANDARD BEGINNING FILE LABEL PROCEDURE ON F G.\nP0.\n    CONTINUE.\nEND DECLARATIVES.\n"
      "MAIN SECTION.\nP1.\n    STOP RUN.\n");
  EXPECT_FALSE(p.syntaxError);
  EXPECT_TRUE(p.codes.empty());
  auto* declaratives = ToCcobProgram(p.program)->GetProcedureDivision()->GetDeclaratives();
  ASSERT_NE(declaratives, nullptr);
  auto* section = ToCcobSection(ToCSequence(declaratives)->First()->GetNode());
  // The USE sentence hangs on the section D1 itself and is not a statement of paragraph P0.
  EXPECT_EQ(Compact(section->GetUseStmt()), "(CcobUse Files=[ " + Var("F") + " " + Var("G") + " ] OpenMode=4)");
}

// Only the conditional statement that begins in area A is reported, on its own position.
TEST(AreaACheck, ReportsAConditionalStatementInAreaA) {
  // Both READ statements are the same text; just the indentation differs. Without blanks the first
  // starts in column 8, which is area A, and with four blanks the second starts in column 12,
  // which is area B.
  Parsed p = ParseProgram(
      "IDENTIFICATION DIVISION.\nPROGRAM-ID. T.\nPROCEDURE DIVISION.\nP1.\n"
      "READ F AT END STOP RUN.\n    READ F AT END STOP RUN.\n",
      true);
  // Comparing the full list also proves that the second READ stays silent, and it guards the
  // access to the first error below.
  ASSERT_EQ(p.codes, std::vector<int>{8138});
  EXPECT_EQ(p.errors[0].position.Column(), 8);
}

}  // namespace
}  // namespace srules

namespace srules {
namespace {

// The mark that a program has ENTRY statements is the run's: the next analysis starts without it.
TEST(EntryStatement, MarkIsClearedForTheNextRun) {
  ParseStatements({"ENTRY \"E1\""});
  // Without this check the test would pass even if the parse had not set the mark at all.
  ASSERT_EQ(NodeModelCfg.EntrySeen, 1);
  ResetRunState();
  EXPECT_EQ(NodeModelCfg.EntrySeen, 0);
}

}  // namespace
}  // namespace srules

namespace srules {
namespace {

// The name used in a statement is a node of its own: the declaration keeps the position where
// SPECIAL-NAMES declared it.
TEST(MnemonicName, LeavesTheDeclarationWhereItWasDeclared) {
  Parsed p = ParseStatements({"ACCEPT X FROM CONS", "DISPLAY X UPON CONS"});
  EXPECT_FALSE(p.syntaxError);
  CNode* declaration = Declaration("CONS");
  ASSERT_NE(declaration, nullptr);
  // SPECIAL-NAMES names CONS on the sixth line (node lines from 0).
  EXPECT_EQ(declaration->Start.Line(), 5);
  // Both lines belong to one sentence, so its first element is the ACCEPT and the DISPLAY follows
  // it. The DISPLAY uses CONS as well, which gives a second chance for the declaration to be
  // moved.
  auto* accept = ToCcobAccept(ToCSequence(FirstSentence(p))->First()->GetNode());
  CNode* used = accept->GetFromMnemonicName();
  // The nodes are compared by address: a reference that reused the declaration node would fail
  // here.
  ASSERT_NE(used, declaration);
  EXPECT_EQ(used->Start.Line(), 9);
  // Node columns count from 0, unlike the error positions above, which count from 1. Area B is
  // therefore 11 here, and "ACCEPT X FROM " adds 14 characters, which puts CONS at 25.
  EXPECT_EQ(used->Start.Column(), 11 + 14);
}

// More nesting than the parser's stacks hold is a user's mistake: one 7080 at the keyword of the
// first statement that the recovery drops, never an internal error, and the tree keeps both
// paragraphs with the statement that went too deep.
TEST(NestingTooDeep, IsReportedAtAStatementAndTheParagraphsAreKept) {
  constexpr int kLevels = 1100;
  constexpr int kFirstLine = 8;
  const struct {
    const char* open;
    const char* close;
    int kind;
  } cases[] = {
      {"IF X = 1", "END-IF", McobIf()},
      {"EVALUATE X WHEN 1", "END-EVALUATE", McobEvaluate()},
  };
  for (const auto& c : cases) {
    std::string text =
        "IDENTIFICATION DIVISION.\nPROGRAM-ID. T.\nDATA DIVISION.\nWORKING-STORAGE SECTION.\n01 X PIC 9.\n"
        "PROCEDURE DIVISION.\nP1.\n";
    for (int i = 0; i < kLevels; ++i) text += std::string("    ") + c.open + "\n";
    text += "    DISPLAY X\n";
    for (int i = 0; i < kLevels; ++i) text += std::string("    ") + c.close + "\n";
    text += "    .\nP2.\n    STOP RUN.\n";
    Parsed p = ParseProgram(text);
    EXPECT_FALSE(HasCode(p, 7900)) << c.open;
    // Dropping over a thousand statements must not set off a chain of further 7080 messages.
    EXPECT_EQ(std::count(p.codes.begin(), p.codes.end(), 7080), 1) << c.open;
    const ErrorEntry* e = FirstError(p, 7080);
    ASSERT_NE(e, nullptr) << c.open;
    EXPECT_GE(e->position.Line(), kFirstLine + 900) << c.open;
    EXPECT_LT(e->position.Line(), kFirstLine + kLevels) << c.open;
    // Four blanks before the keyword put it in column 12, so the message points at IF or EVALUATE
    // and not at its condition.
    EXPECT_EQ(e->position.Column(), 12) << c.open;

    CcobProgram* program = ToCcobProgram(p.program);
    ASSERT_NE(program, nullptr);
    ASSERT_NE(program->GetProcedureDivision(), nullptr) << c.open;
    // The program text names no section, yet the paragraphs are reached through one, which is the
    // first in the list.
    auto* section = ToCcobSection(program->GetProcedureDivision()->GetSections()->At(0));
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->GetParagraphs()->GetCount(), 2) << c.open;
    EXPECT_EQ(ToCcobParagraph(section->GetParagraphs()->At(0))->Name, "P1");
    EXPECT_EQ(ToCcobParagraph(section->GetParagraphs()->At(1))->Name, "P2");
    CSequence* statements = ToCSequence(FirstSentence(p));
    ASSERT_NE(statements, nullptr);
    // The nested statements hang inside the outermost one, so the sentence holds a single
    // statement, and its kind shows that it is still the IF or EVALUATE that was written.
    ASSERT_EQ(statements->GetCount(), 1) << c.open;
    EXPECT_EQ(statements->At(0)->Mark(), c.kind) << c.open;
  }
}

}  // namespace
}  // namespace srules

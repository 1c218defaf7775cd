/*
 * Parses small DATA DIVISION sources with ParseLines and compares the result with what the rules
 * should build. Each table row runs through one parameterised body that checks the syntax flag,
 * the text dump of the tree and the reported codes. The second test looks at nodes instead,
 * because a dump shows an empty key list as [ ] whether or not two tables share it. It gathers the
 * OCCURS nodes by walking the tree and then compares list pointers.
 */
#include <functional>
#include <vector>

#include "DataParse.h"

namespace d85data {
namespace {

// One case: source lines in, the dump and the codes out. The dump is written as adjacent string
// literals that the compiler joins, so a piece has to end with the blank that separates it from
// the next; a lost blank fails the row.
struct Golden {
  const char* name;
  std::vector<std::string> lines;
  const char* tree;
  // Compared element by element, so order and repeats matter: two FDs without a SELECT entry need
  // 8049 twice. An empty list requires that nothing was reported.
  std::vector<int> codes;
};
// GoogleTest prints a parameter through this operator; without it a failure would show the bytes
// of the struct. It is found by argument-dependent lookup, so it has to stay in the namespace of
// Golden.
std::ostream& operator<<(std::ostream& os, const Golden& c) { return os << c.name; }

class DataDivisionTree : public ::testing::TestWithParam<Golden> {};

TEST_P(DataDivisionTree, BuildsTheDeclarationsAsWritten) {
  ParseResult r = ParseLines(sym::test_data_division, GetParam().lines);
  // A non-fatal check, so the dump and the codes are still compared after a syntax error and one
  // run shows all the differences.
  EXPECT_FALSE(r.syntaxError);
  // Fields absent from the expected text are checked too, since a value set by mistake would add
  // text. In the second row X and Y show Ascending=1 and the descending Z shows no such field; in
  // the third, BLOCK CONTAINS 5 RECORDS lacks the InCharacters=1 that 2 TO 10 without a unit gets.
  EXPECT_EQ(r.dump, GetParam().tree);
  EXPECT_EQ(r.codes, GetParam().codes);
}

// Each row checked against the rule tables: 61/64 for the OCCURS counts (an implicit "1" by
// creator 2 without TO), 67 for the keys in order, 66 for index names, 70/9/10 for REDEFINES and
// RENAMES, 65/69/71-76 where the first clause stays in force, 23-49 for the FD clauses, 45 for
// LINAGE-COUNTER, 60 for the linkage items without values. 8140: the 66 entry stands in area A;
// 8056 once for EXTERNAL on the FD; 8049 for each FD without a SELECT entry.
INSTANTIATE_TEST_SUITE_P(Entries, DataDivisionTree, ::testing::Values(
    Golden{"GroupsLevelsOccursConditionsRedefinesRenames", {
      "DATA DIVISION.",
      "WORKING-STORAGE SECTION.",
      "01 REC.",
      "    05 A PIC X(3) VALUE \"ABC\".",
      "    05 B PIC 9 OCCURS 3 TIMES INDEXED BY I J.",
      "        88 B-ON VALUE 1 THRU 3 7.",
      "01 C REDEFINES REC PIC X(10).",
      "66 D RENAMES A THRU B.",
      "77 E PIC S9 USAGE COMP SIGN TRAILING SEPARATE SIGN LEADING SYNC RIGHT SYNC BLANK ZERO PIC 9."},
      "[ (CcobWorkingStorage DataDescription=[ (CcobDeclare TypeNode=(CcobDataItem Level=1 "
      "SignPosition=2) StrName=\"REC\" LegacyName=\"REC\" SubDeclarations=[ (CcobDeclare "
      "TypeNode=(CcobDataItem Level=5 Picture=\"X(3)\" Values=[ (CcobRange From=(CcobConst "
      "Text=\"ABC\")) ] SignPosition=2) StrName=\"A\" LegacyName=\"A\") (CcobDeclare "
      "TypeNode=(CcobDataItem Level=5 Picture=\"9\" Occurs=(CcobOccurs Minimum=(CcobConst Text=\"3\" "
      "Type=1) Keys=[ ] IndexedBy=[ (CcobDeclare TypeNode=(CcobIndex Name=\"I\") StrName=\"I\" "
      "LegacyName=\"I\") (CcobDeclare TypeNode=(CcobIndex Name=\"J\") StrName=\"J\" LegacyName=\"J\") "
      "]) SignPosition=2) StrName=\"B\" LegacyName=\"B\" CondNames=[ (CcobDeclare "
      "TypeNode=(CcobConditionalName Ranges=[ (CcobRange From=(CcobConst Text=\"1\" Type=1) "
      "Till=(CcobConst Text=\"3\" Type=1)) (CcobRange From=(CcobConst Text=\"7\" Type=1)) ]) "
      "StrName=\"B-ON\" LegacyName=\"B-ON\" OwnerRef->CcobDeclare) ]) ]) (CcobDeclare "
      "TypeNode=(CcobDataItem Level=1 Picture=\"X(10)\" Redefines=(CcobVar DeclRef->CcobDeclare "
      "Text=\"REC\") SignPosition=2) StrName=\"C\" LegacyName=\"C\") (CcobDeclare TypeNode=(CcobRenames "
      "RenamesFrom=(CcobVar DeclRef->CcobDeclare Text=\"A\") RenamesTill=(CcobVar DeclRef->CcobDeclare "
      "Text=\"B\")) StrName=\"D\" LegacyName=\"D\") (CcobDeclare TypeNode=(CcobDataItem Level=77 "
      "Picture=\"S9\" Usage=\"comp\" SignPosition=1 SignSeparate=1 BlankWhenZero=1 SyncRight=1) "
      "StrName=\"E\" LegacyName=\"E\") ]) ]",
      {8140}},
    Golden{"OccursDependingKeysAndLinkage", {
      "DATA DIVISION.",
      "WORKING-STORAGE SECTION.",
      "01 T.",
      "    05 N PIC 99.",
      "    05 R1 OCCURS 1 TO 10 DEPENDING ON M ASCENDING KEY X Y DESCENDING Z.",
      "      10 X PIC 9.",
      "    05 R2 OCCURS 10 DEPENDING ON M OF T.",
      "LINKAGE SECTION.",
      "01 L PIC X VALUE \"A\".",
      "    88 L-ON VALUE \"Y\"."},
      "[ (CcobWorkingStorage DataDescription=[ (CcobDeclare TypeNode=(CcobDataItem Level=1 "
      "SignPosition=2) StrName=\"T\" LegacyName=\"T\" SubDeclarations=[ (CcobDeclare "
      "TypeNode=(CcobDataItem Level=5 Picture=\"99\" SignPosition=2) StrName=\"N\" LegacyName=\"N\") "
      "(CcobDeclare TypeNode=(CcobDataItem Level=5 Occurs=(CcobOccurs Minimum=(CcobConst Text=\"1\" "
      "Type=1) Maximum=(CcobConst Text=\"10\" Type=1) Keys=[ (CcobOccursKey Ascending=1 "
      "KeyInfo=(CcobIdentifierInfo Names=\"X\" Type=3)) (CcobOccursKey Ascending=1 "
      "KeyInfo=(CcobIdentifierInfo Names=\"Y\" Type=3)) (CcobOccursKey KeyInfo=(CcobIdentifierInfo "
      "Names=\"Z\" Type=3)) ] DependingOn=(CcobVar Text=\"M\")) SignPosition=2) StrName=\"R1\" "
      "LegacyName=\"R1\" SubDeclarations=[ (CcobDeclare TypeNode=(CcobDataItem Level=10 Picture=\"9\" "
      "SignPosition=2) StrName=\"X\" LegacyName=\"X\") ]) (CcobDeclare TypeNode=(CcobDataItem Level=5 "
      "Occurs=(CcobOccurs Minimum=(CcobConst createdBy=2 Text=\"1\" Type=1) Maximum=(CcobConst "
      "Text=\"10\" Type=1) Keys=[ ] DependingOn=(CcobVar Qualified=1 Text=\"M OF T\")) SignPosition=2) "
      "StrName=\"R2\" LegacyName=\"R2\") ]) ]) (CcobLinkageSection DataDescription=[ (CcobDeclare "
      "TypeNode=(CcobDataItem Level=1 Picture=\"X\" SignPosition=2 Linkage=1) StrName=\"L\" "
      "LegacyName=\"L\" CondNames=[ (CcobDeclare TypeNode=(CcobConditionalName Ranges=[ (CcobRange "
      "From=(CcobConst Text=\"Y\")) ]) StrName=\"L-ON\" LegacyName=\"L-ON\" OwnerRef->CcobDeclare) ]) "
      "]) ]",
      {}},
    Golden{"FileAndSortDescriptions", {
      "DATA DIVISION.",
      "FILE SECTION.",
      "FD F1 EXTERNAL GLOBAL BLOCK CONTAINS 2 TO 10 RECORD VARYING FROM 10 TO 80 DEPENDING ON N",
      "    LABEL RECORDS ARE STANDARD DATA RECORDS ARE R1 R2 LINAGE IS 60 FOOTING 50.",
      "01 R1 PIC X(80).",
      "SD S1 BLOCK CONTAINS 5 RECORDS RECORD CONTAINS 80 VALUE OF ID IS \"X\".",
      "01 S1-R PIC X."},
      "[ (CcobFileSection FileDescription=[ (CcobDeclare TypeNode=(CcobFileDescriptionEntry "
      "DataDescription=[ [ (CcobDeclare createdBy=2 TypeNode=(CcobDataItem createdBy=2 Level=1 "
      "Picture=\"999999\" SignPosition=2) StrName=\"LINAGE-COUNTER\" LegacyName=\"LINAGE-COUNTER\" "
      "ImplicitFlag=1 OwnerRef->CcobDeclare) (CcobDeclare TypeNode=(CcobDataItem Level=1 "
      "Picture=\"X(80)\" SignPosition=2) StrName=\"R1\" LegacyName=\"R1\" OwnerRef->CcobDeclare) ] ] "
      "FileName=\"F1\" Block=(CcobFDBlock Minimum=2 Maximum=10 InCharacters=1) Record=(CcobFDRecord "
      "DependingOn=(CcobVar Text=\"N\") Minimum=10 Maximum=80) Labels=(CcobFDLabel) DataRecords=[ "
      "(CcobStrng Text=\"R1\") (CcobStrng Text=\"R2\") ] Linage=(CcobFDLinage Is=(CcobConst Text=\"60\" "
      "Type=1) Footing=(CcobConst Text=\"50\" Type=1)) IsFD=1 Scope=12 FileControlRef->CcobFileControl) "
      "StrName=\"F1\" LegacyName=\"F1\" EntryKind=2) (CcobDeclare TypeNode=(CcobFileDescriptionEntry "
      "DataDescription=[ [ (CcobDeclare TypeNode=(CcobDataItem Level=1 Picture=\"X\" SignPosition=2) "
      "StrName=\"S1-R\" LegacyName=\"S1-R\" OwnerRef->CcobDeclare) ] ] FileName=\"S1\" "
      "Block=(CcobFDBlock Minimum=5 Maximum=5) Record=(CcobFDRecord Minimum=80 Maximum=80) Value=[ "
      "(CcobFDValue ValueOf=(CcobStrng Text=\"id\") Is=(CcobConst Text=\"X\")) ] "
      "FileControlRef->CcobFileControl) StrName=\"S1\" LegacyName=\"S1\" EntryKind=2) ]) ]",
      {8056, 8049, 8049}}));

// Tables without a KEY phrase share the analysis's one empty key list; the keys of a table that
// has them are its own and show in no other table.
TEST(OccursClause, OnlyATableWithKeysHasAKeyListOfItsOwn) {
  // A has a fixed count and C a range with DEPENDING ON, so two forms of the clause are compared.
  // B stands between them with a key, which would turn up in the list of A and C if it were added
  // to the shared one.
  ParseResult r = ParseLines(sym::test_data_division, {
      "DATA DIVISION.",
      "WORKING-STORAGE SECTION.",
      "01 T.",
      "    05 A OCCURS 3.",
      "    05 B OCCURS 4 ASCENDING KEY K.",
      "      10 K PIC 9.",
      "    05 C OCCURS 1 TO 5 DEPENDING ON N."});
  ASSERT_FALSE(r.syntaxError) << r.dump;
  std::vector<CcobOccurs*> tables;
  // A std::function because the lambda calls itself by name and is also handed to ForEachSubNode.
  // A parent is visited before its sub-nodes, and the descent goes on below a match, so nested
  // tables would be found as well.
  std::function<void(CNode*)> collect = [&](CNode* node) {
    if (node->IsKindOf(McobOccurs())) tables.push_back(static_cast<CcobOccurs*>(node));
    node->ForEachSubNode(collect);
  };
  collect(r.tree);
  // Has to stop the test on a wrong count, since the indices below could run past the end. They
  // rely on source order: 0 is A, 1 is B and 2 is C.
  ASSERT_EQ(tables.size(), 3u);
  // A pointer comparison: the same list object is required, not merely two empty ones.
  EXPECT_EQ(tables[0]->GetKeys(), tables[2]->GetKeys());
  // Read after the whole parse, so it also shows that the key of B did not end up in the shared
  // list.
  EXPECT_EQ(tables[0]->GetKeys()->GetCount(), 0);
  EXPECT_NE(tables[1]->GetKeys(), tables[0]->GetKeys());
  EXPECT_EQ(tables[1]->GetKeys()->GetCount(), 1);
}

}  // namespace
}  // namespace d85data

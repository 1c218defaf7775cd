/*
 * Feeds the parser sources with mistakes and checks what survives: the syntax flag, the codes, and
 * the entries read before and after the mistake. Other tests cover sources that parse but draw
 * diagnostics, repeated clauses, links between nodes and the source spans of nodes. Where leftover
 * empty lists or neighbouring entries matter, the whole dump is compared; where names and single
 * fields are enough, SectionEntries picks the declarations out of the tree. Node pointers are
 * reached through unchecked casts, so those tests depend on the exact shape of their source.
 */
#include "DataParse.h"

#include "frame/nodes/NodeCasts.h"

namespace d85data {
namespace {

// Reported in the same list as the 8xxx diagnostics. A test that expects it exactly once therefore
// also shows that recovery caused no follow-up errors.
constexpr int kSyntaxError = 7050;

// The declarations of the first section of a data division, in order.
std::vector<CcobDeclare*> SectionEntries(const ParseResult& r) {
  // Stays empty for a null tree, for a division without sections and for a first section that is
  // not WORKING-STORAGE, so the size checks of the callers catch these cases.
  std::vector<CcobDeclare*> out;
  auto* division = static_cast<CSequence*>(r.tree);
  if (division == nullptr || division->First() == nullptr) return out;
  CSequence* list = nullptr;
  CNode* section = division->First()->GetNode();
  if (section->IsKindOf(McobWorkingStorage())) list = static_cast<CcobWorkingStorage*>(section)->GetDataDescription();
  if (list == nullptr) return out;
  // Takes top-level entries, not the items nested below them. The cast is unchecked: use this only
  // where each entry is a declaration, because an EXEC block puts a CSequence in the list instead.
  for (NodeRef* e = list->First(); e; e = e->Next()) out.push_back(static_cast<CcobDeclare*>(e->GetNode()));
  return out;
}

TEST(DataEntryRecovery, MisspelledClauseMarksTheEntryAndTheNextEntryIsRead) {
  // The error comes after PIC X has been read, so A is declared with its picture, while the
  // misspelled word and its literal leave nothing but the mark on the entry.
  ParseResult r = ParseLines(sym::test_data_division, {
      "DATA DIVISION.", "WORKING-STORAGE SECTION.", "01 A PIC X VALUR \"Q\".", "01 B PIC 9."});
  EXPECT_TRUE(r.syntaxError);
  EXPECT_EQ(r.codes, (std::vector<int>{kSyntaxError}));
  std::vector<CcobDeclare*> entries = SectionEntries(r);
  // Fatal, because the lines below index both entries.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]->GetStrName().str(), "A");
  EXPECT_TRUE(GetAttribute19(entries[0]));
  EXPECT_EQ(static_cast<CcobDataItem*>(entries[0]->GetVarType())->Picture.str(), "X");
  EXPECT_EQ(entries[1]->GetStrName().str(), "B");
  // The mark belongs to the entry with the error and must not carry over to the next one.
  EXPECT_FALSE(GetAttribute19(entries[1]));
}

// An entry that fails before its level number has no clauses of its own: the previous entry's
// record must not be declared a second time.
TEST(DataEntryRecovery, EntryWithoutLevelNumberDeclaresNothing) {
  ParseResult r = ParseLines(sym::test_data_division, {
      "DATA DIVISION.", "WORKING-STORAGE SECTION.", "01 A PIC X.", "PIC X.", "01 B PIC 9."});
  EXPECT_TRUE(r.syntaxError);
  std::vector<CcobDeclare*> entries = SectionEntries(r);
  // Three entries here would mean that A had been declared again when the entry without a level
  // number was reduced.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]->GetStrName().str(), "A");
  EXPECT_EQ(entries[1]->GetStrName().str(), "B");
}

TEST(FileDescriptionRecovery, ErrorRightAfterFdLeavesAnEmptyListAndTheNextFdIsRead) {
  ParseResult r = ParseLines(sym::test_data_division, {
      "DATA DIVISION.", "FILE SECTION.", "FD .", "01 R PIC X.", "FD F2.", "01 R2 PIC X."});
  EXPECT_TRUE(r.syntaxError);
  // The failed FD leaves the empty list in front of F2. Its record R appears nowhere, neither on
  // its own nor among the records of F2.
  EXPECT_EQ(r.dump,
            "[ (CcobFileSection FileDescription=[ [ ] (CcobDeclare TypeNode=(CcobFileDescriptionEntry "
            "DataDescription=[ [ (CcobDeclare TypeNode=(CcobDataItem Level=1 Picture=\"X\" SignPosition=2) "
            "StrName=\"R2\" LegacyName=\"R2\" OwnerRef->CcobDeclare) ] ] FileName=\"F2\" IsFD=1 "
            "FileControlRef->CcobFileControl) StrName=\"F2\" LegacyName=\"F2\" EntryKind=2) ]) ]");
  // One syntax error for the first FD; the 8049 is for F2, which has no SELECT entry.
  EXPECT_EQ(r.codes, (std::vector<int>{kSyntaxError, 8049}));
}

// The entry read up to the error stays; the rest of the clause up to its period is the empty list
// of the whole-clause error form (21).
TEST(SelectRecovery, MisspelledClauseKeepsTheSelectEntryReadSoFar) {
  ParseResult r = ParseLines(sym::test_environment_division, {
      "ENVIRONMENT DIVISION.", "INPUT-OUTPUT SECTION.", "FILE-CONTROL.",
      "    SELECT F1 ASSIGN TO DISK STATUS ARE S.", "    SELECT F2 ASSIGN TO DISK."});
  EXPECT_TRUE(r.syntaxError);
  // F1 keeps the DISK it was assigned before the error and shows no FileStatus. The [ ] between
  // the two entries is what the rest of the clause became.
  EXPECT_EQ(r.dump,
            "(CcobEnvironmentDivision IOSection=(CcobIOSection Paragraphs=[ ] FileControl=[ (CcobFileControl "
            "File=(CcobVar Text=\"F1\") Clauses=[ ] SystemNames=[ (CcobSystemName Name=\"DISK\") ] FileName=\"F1\") "
            "[ ] (CcobFileControl File=(CcobVar Text=\"F2\") Clauses=[ ] SystemNames=[ (CcobSystemName Name=\"DISK\") ] "
            "FileName=\"F2\") ]))");
}

TEST(ConfigurationRecovery, ErrorInAParagraphLeavesTheFollowingParagraphsRead) {
  ParseResult r = ParseLines(sym::test_environment_division, {
      "ENVIRONMENT DIVISION.", "CONFIGURATION SECTION.", "SOURCE-COMPUTER. X1 WITH DEBUGING MODE.",
      "SPECIAL-NAMES. CONSOLE IS CRT.", "INPUT-OUTPUT SECTION.", "FILE-CONTROL.", "    SELECT F2 ASSIGN TO DISK."});
  EXPECT_TRUE(r.syntaxError);
  // The computer name stands before the misspelled word and is kept, but DebuggingMode=1 is
  // missing. SPECIAL-NAMES and the SELECT entry come out as they would without the error.
  EXPECT_EQ(r.dump,
            "(CcobEnvironmentDivision ConfigurationSection=(CcobConfigurationSection Paragraphs=[ "
            "(CcobSourceComputerParagraph Name=(CcobConst Text=\"X1\")) (CcobSpecialNamesParagraph MnemonicNames=[ "
            "(CcobDeclare TypeNode=(CcobSpecialName Name=\"CONSOLE\") StrName=\"CRT\" LegacyName=\"CRT\") ]) ]) "
            "IOSection=(CcobIOSection Paragraphs=[ ] FileControl=[ (CcobFileControl File=(CcobVar Text=\"F2\") "
            "Clauses=[ ] SystemNames=[ (CcobSystemName Name=\"DISK\") ] FileName=\"F2\") ]))");
  EXPECT_EQ(r.codes, (std::vector<int>{kSyntaxError}));
}

// One case: the entries to place in WORKING-STORAGE and the codes they must give. The entries of a
// row have to make exactly one top-level declaration, because the test body expects that number.
struct Diagnosed {
  const char* name;
  std::vector<std::string> entries;
  std::vector<int> codes;
};
std::ostream& operator<<(std::ostream& os, const Diagnosed& c) { return os << c.name; }

class DataEntryDiagnostics : public ::testing::TestWithParam<Diagnosed> {};

TEST_P(DataEntryDiagnostics, ReportsAndStillDeclares) {
  // The headings are added here so that a row holds nothing but its entry.
  std::vector<std::string> lines = {"DATA DIVISION.", "WORKING-STORAGE SECTION."};
  lines.insert(lines.end(), GetParam().entries.begin(), GetParam().entries.end());
  ParseResult r = ParseLines(sym::test_data_division, lines);
  // These diagnostics leave the syntax flag alone: a second USAGE gives 8048 and the flag is still
  // false.
  EXPECT_FALSE(r.syntaxError);
  EXPECT_EQ(r.codes, GetParam().codes);
  // A diagnostic does not drop the entry. Even X1 in place of a level number, reported with 8169,
  // leads to a declaration.
  EXPECT_EQ(SectionEntries(r).size(), 1u);
}

// Lines start in area A; four spaces put the level number in area B.
INSTANTIATE_TEST_SUITE_P(Clauses, DataEntryDiagnostics, ::testing::Values(
    Diagnosed{"UsageTwice", {"01 A PIC X USAGE COMP USAGE DISPLAY."}, {8048}},
    Diagnosed{"BlankWhenZeroTwice", {"01 A PIC 9 BLANK ZERO BLANK WHEN ZEROS."}, {8048}},
    Diagnosed{"ExternalAndJustifiedArePhrases", {"01 A PIC X EXTERNAL JUST RIGHT."}, {8056, 8056}},
    Diagnosed{"PictureTwiceIsSilent", {"01 A PIC X PIC 9."}, {}},
    Diagnosed{"Level77InAreaB", {"    77 A PIC 9."}, {8141}},
    Diagnosed{"Level05InAreaA", {"05 A PIC 9."}, {8140}},
    Diagnosed{"Level78InAreaA", {"78 A."}, {}},
    Diagnosed{"Level78InAreaB", {"    78 A."}, {}},
    Diagnosed{"LevelNumberWordThatIsNoLevel", {"    X1 PIC X."}, {8169}}));

TEST(DataEntryClauses, FirstClauseStaysInForce) {
  // USAGE, SIGN, SYNC and PIC each occur twice with different contents, so a later clause that
  // replaced the first would change one of the fields below.
  ParseResult r = ParseLines(sym::test_data_division, {
      "DATA DIVISION.", "WORKING-STORAGE SECTION.",
      "01 A PIC X PIC 9 USAGE COMP USAGE DISPLAY SIGN TRAILING SEPARATE SIGN LEADING SYNC RIGHT SYNC."});
  std::vector<CcobDeclare*> entries = SectionEntries(r);
  ASSERT_EQ(entries.size(), 1u);
  auto* item = static_cast<CcobDataItem*>(entries[0]->GetVarType());
  EXPECT_EQ(item->Picture.str(), "X");
  // Compared in upper case because the item holds the word in lower case, as the dumps show with
  // Usage="comp".
  EXPECT_EQ(item->Usage.Upper().str(), "COMP");
  // 1 is the value for TRAILING; items without a SIGN clause show 2 in the dumps.
  EXPECT_EQ(item->SignPosition, 1);
  EXPECT_EQ(item->SignSeparate, 1);
  EXPECT_EQ(item->SyncRight, 1);
  // Remains 0 although a plain SYNC follows, since SYNC RIGHT came first.
  EXPECT_EQ(item->Synchronized, 0);
}

TEST(DeclarationNesting, ConstantsOfLevel78StandAtTheTop) {
  ParseResult r = ParseLines(sym::test_data_division, {
      "DATA DIVISION.", "WORKING-STORAGE SECTION.", "01 G.", "    05 D PIC 9.", "78 E.", "01 H PIC X."});
  std::vector<CcobDeclare*> entries = SectionEntries(r);
  // G, E and H. If E were nested in G, behind D, there would be two entries and the indices below
  // would be wrong.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1]->GetStrName().str(), "E");
  // H follows E and must not become its child either.
  EXPECT_EQ(entries[1]->SubDeclarations, nullptr);
}

// FD F1 finds its SELECT entry; the numbers after DECIMAL-POINT IS COMMA are read with the comma
// as their decimal point.
TEST(EnvironmentAndData, FdRefersToItsSelectEntryAndDecimalPointCommaReachesTheScanner) {
  // Made here rather than left out of the call, because the test reads the DECIMAL-POINT setting
  // from it after the parse.
  auto* program = new CcobProgram(new CSequence(), nullptr, nullptr);
  ParseResult r = ParseLines(sym::test_environment_and_data, {
      "ENVIRONMENT DIVISION.", "CONFIGURATION SECTION.", "SPECIAL-NAMES. DECIMAL-POINT IS COMMA.",
      "INPUT-OUTPUT SECTION.", "FILE-CONTROL.", "    SELECT F1 ASSIGN TO DISK.",
      "DATA DIVISION.", "FILE SECTION.", "FD F1.", "01 R PIC 9V9 VALUE 1,5."}, program);
  EXPECT_FALSE(r.syntaxError);
  // F1 has a SELECT entry, so the 8049 of the tests without one is not expected.
  EXPECT_TRUE(r.codes.empty());
  EXPECT_EQ(r.dump,
            "[ (CcobFileSection FileDescription=[ (CcobDeclare TypeNode=(CcobFileDescriptionEntry DataDescription=[ [ "
            "(CcobDeclare TypeNode=(CcobDataItem Level=1 Picture=\"9V9\" Values=[ (CcobRange From=(CcobConst "
            "Text=\"1,5\" Type=1)) ] SignPosition=2) StrName=\"R\" LegacyName=\"R\" OwnerRef->CcobDeclare) ] ] "
            "FileName=\"F1\" IsFD=1 FileControlRef->CcobFileControl) StrName=\"F1\" LegacyName=\"F1\" EntryKind=2) ]) ]");
  EXPECT_EQ(program->DecimalPointIsComma, 1);
  // Set by the parse and dereferenced below, so a null has to end the test here.
  ASSERT_NE(ioSection, nullptr);
  // Goes from the first section to its first FD, then from the declaration to the entry it holds.
  auto* fd = static_cast<CcobFileDescriptionEntry*>(
      static_cast<CcobDeclare*>(static_cast<CcobFileSection*>(static_cast<CSequence*>(r.tree)->First()->GetNode())
                                    ->GetFileDescription()->First()->GetNode())->GetVarType());
  auto* controls = static_cast<CSequence*>(ioSection->GetFileControl());
  // Compares node identity. The dump prints the same FileControlRef->CcobFileControl for an FD
  // without a SELECT entry, so it cannot show that the link leads to this one.
  EXPECT_EQ(fd->FileControlRef->GetNode(), controls->First()->GetNode());
}

// An EXEC block stands among the records as it is; with its period its last statement spans up to
// the period (12).
TEST(ExecInDataDivision, BlockJoinsTheDeclarationsAndTakesItsPeriod) {
  ParseResult r = ParseLines(sym::test_data_division, {
      "DATA DIVISION.", "WORKING-STORAGE SECTION.", "EXEC SQL INCLUDE SQLCA END-EXEC.", "01 A PIC X.",
      "EXEC SQL BEGIN DECLARE SECTION END-EXEC", "01 B PIC X."});
  EXPECT_FALSE(r.syntaxError);
  EXPECT_TRUE(r.codes.empty());
  // Each block sits in a list of its own between the declarations, and its period leaves no trace
  // in the dump; the spans checked below tell the two forms apart.
  EXPECT_EQ(r.dump,
            "[ (CcobWorkingStorage DataDescription=[ [ (CcobExec ExplicitEnd=1 Body=(EmbeddedStatement "
            "language=\"SQL\" text=\"INCLUDE SQLCA\" hostVariables=[ ]) Word=\"SQL\" EmbedmentType=\"SQL\" "
            "SourceWord=\"SQL\") ] (CcobDeclare TypeNode=(CcobDataItem Level=1 Picture=\"X\" SignPosition=2) "
            "StrName=\"A\" LegacyName=\"A\") [ (CcobExec ExplicitEnd=1 Body=(EmbeddedStatement language=\"SQL\" "
            "text=\"BEGIN DECLARE SECTION\" hostVariables=[ ]) Word=\"SQL\" EmbedmentType=\"SQL\" "
            "SourceWord=\"SQL\") ] (CcobDeclare TypeNode=(CcobDataItem Level=1 Picture=\"X\" SignPosition=2) "
            "StrName=\"B\" LegacyName=\"B\") ]) ]");
  auto* section = static_cast<CcobWorkingStorage*>(static_cast<CSequence*>(r.tree)->First()->GetNode());
  NodeRef* first = section->GetDataDescription()->First();
  CNode* withPeriod = static_cast<CSequence*>(first->GetNode())->First()->GetNode();
  // The section holds block, A, block, B, so two steps from the first entry lead to the second
  // block.
  CNode* withoutPeriod = static_cast<CSequence*>(first->Next()->Next()->GetNode())->First()->GetNode();
  // Node lines count from 0: the blocks stand on the third and fifth lines, from column 7.
  EXPECT_EQ(withPeriod->Start, core::FileCoordinate(0, 2, 7));
  // End columns are inclusive. The statement has 31 characters and its period is the 32nd: 7 + 31
  // = 38.
  EXPECT_EQ(withPeriod->End, core::FileCoordinate(0, 2, 38));
  // Without a period the span ends on the last letter of END-EXEC: 39 characters from column 7
  // reach column 45.
  EXPECT_EQ(withoutPeriod->End, core::FileCoordinate(0, 4, 45));
}

// VALUE on an item: its one range and literal span the clause (80); on a condition name each
// range keeps its own span (78, 79).
TEST(ValueClauseSpans, ItemValueSpansTheClauseConditionValuesKeepTheirOwn) {
  ParseResult r = ParseLines(sym::test_data_division, {
      "DATA DIVISION.", "WORKING-STORAGE SECTION.", "01 A PIC 9 VALUE 5.", "    88 A-ON VALUE 1 THRU 3 7."});
  EXPECT_FALSE(r.syntaxError);
  auto* section = static_cast<CcobWorkingStorage*>(static_cast<CSequence*>(r.tree)->First()->GetNode());
  auto* a = static_cast<CcobDeclare*>(section->GetDataDescription()->First()->GetNode());
  auto* range = static_cast<CcobRange*>(static_cast<CcobDataItem*>(a->GetVarType())->GetValues()->First()->GetNode());
  // "VALUE 5" runs from column 18 to 24 of the third line (node line 2).
  EXPECT_EQ(range->Start, core::FileCoordinate(0, 2, 18));
  EXPECT_EQ(range->End, core::FileCoordinate(0, 2, 24));
  // The literal 5 itself stands at column 24; starting at 18 shows that it was given the span of
  // the clause.
  EXPECT_EQ(range->GetFrom()->Start, range->Start);
  EXPECT_EQ(range->GetFrom()->End, range->End);
  auto* on = static_cast<CcobDeclare*>(a->GetCondNames()->First()->GetNode());
  CSequence* ranges = static_cast<CSequence*>(static_cast<CcobConditionalName*>(on->GetVarType())->GetRanges());
  // 1 THRU 3 is a single range, so the list holds two ranges for three literals.
  CNode* thru = ranges->First()->GetNode();
  CNode* seven = ranges->First()->Next()->GetNode();
  // "1 THRU 3" from column 25 to 32, "7" at 34 on the fourth line.
  EXPECT_EQ(thru->Start, core::FileCoordinate(0, 3, 25));
  EXPECT_EQ(thru->End, core::FileCoordinate(0, 3, 32));
  EXPECT_EQ(seven->Start, core::FileCoordinate(0, 3, 34));
  // A literal of one character starts and ends on the same column.
  EXPECT_EQ(seven->End, core::FileCoordinate(0, 3, 34));
}

// An error right after the file name of a SELECT entry: the entry keeps its file (129), and no
// empty list of the whole-clause error form joins the paragraph.
TEST(SelectRecovery, ErrorRightAfterTheFileNameKeepsTheEntry) {
  ParseResult r = ParseLines(sym::test_environment_division, {
      "ENVIRONMENT DIVISION.", "INPUT-OUTPUT SECTION.", "FILE-CONTROL.",
      "    SELECT F1 IS DISK.", "    SELECT F2 ASSIGN TO DISK."});
  EXPECT_TRUE(r.syntaxError);
  // F1 has no SystemNames because the error came before ASSIGN. Unlike the misspelled STATUS
  // clause above, nothing stands between the two entries.
  EXPECT_EQ(r.dump,
            "(CcobEnvironmentDivision IOSection=(CcobIOSection Paragraphs=[ ] FileControl=[ (CcobFileControl "
            "File=(CcobVar Text=\"F1\") Clauses=[ ] FileName=\"F1\") (CcobFileControl File=(CcobVar Text=\"F2\") "
            "Clauses=[ ] SystemNames=[ (CcobSystemName Name=\"DISK\") ] FileName=\"F2\") ]))");
  EXPECT_EQ(r.codes, (std::vector<int>{7050}));
}

// An error in place of the clauses of an FD: the entry still takes its records (32).
TEST(FileDescriptionRecovery, ErrorInPlaceOfTheClausesKeepsTheRecords) {
  ParseResult r = ParseLines(sym::test_data_division, {"DATA DIVISION.", "FILE SECTION.", "FD F2 IS 5.", "01 R2 PIC X."});
  EXPECT_TRUE(r.syntaxError);
  EXPECT_EQ(r.dump,
            "[ (CcobFileSection FileDescription=[ (CcobDeclare TypeNode=(CcobFileDescriptionEntry DataDescription=[ [ "
            "(CcobDeclare TypeNode=(CcobDataItem Level=1 Picture=\"X\" SignPosition=2) StrName=\"R2\" "
            "LegacyName=\"R2\" OwnerRef->CcobDeclare) ] ] FileName=\"F2\" IsFD=1 FileControlRef->CcobFileControl) "
            "StrName=\"F2\" LegacyName=\"F2\" EntryKind=2) ]) ]");
  // front and back are undefined on an empty vector. Just the first and last codes are fixed: the
  // syntax error, then the missing SELECT entry.
  ASSERT_FALSE(r.codes.empty());
  EXPECT_EQ(r.codes.front(), 7050);
  EXPECT_EQ(r.codes.back(), 8049);
}

// A size beyond 32 bits is held at the largest one, not wrapped.
TEST(FileDescriptionClauses, HugeSizeIsHeldAtItsBound) {
  ParseResult r = ParseLines(sym::test_data_division, {
      "DATA DIVISION.", "FILE SECTION.", "FD F1 BLOCK CONTAINS 99999999999999999999 CHARACTERS.", "01 R PIC X."});
  EXPECT_FALSE(r.syntaxError);
  // 2147483647 is the largest signed 32-bit value. A single size fills both bounds, so the limit
  // has to show in Minimum and Maximum alike.
  EXPECT_NE(r.dump.find("(CcobFDBlock Minimum=2147483647 Maximum=2147483647 InCharacters=1)"), std::string::npos)
      << r.dump;
}

}  // namespace
}  // namespace d85data

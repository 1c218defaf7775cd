#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialectcore/Declarations.h"
#include "dialectcore/NameResolution.h"
#include "dialectcore/DeclarationState.h"
#include "dialectcore/RunState.h"
#include "nodemodel/Nodes.h"

namespace {

class Declarations : public ::testing::Test {
 protected:
  void SetUp() override { ResetRunState(); }
  void TearDown() override { ResetRunState(); }

  // One entry as the data division rules read it: level, name, picture.
  CcobDeclare* Entry(const char* level, const char* name, const char* picture = "") {
    InitDDClauses(String(level));
    ddInfo->Name = String(name);
    ddInfo->Picture = String(picture);
    return ProcessDDClauses();
  }
};

TEST_F(Declarations, LevelNumbersAreCheckedAndTheRecordIsReset) {
  struct Case {
    const char* text;
    bool valid;
    int level;
  };
  for (const Case& c : {Case{"01", true, 1}, Case{"1", true, 1}, Case{"49", true, 49}, Case{"66", true, 66},
                        Case{"77", true, 77}, Case{"78", true, 78}, Case{"88", true, 88}, Case{"50", false, 0},
                        Case{"00", false, 0}, Case{"", false, 0}, Case{"1A", false, 0}, Case{"100", false, 0}}) {
    ddInfo->Name = String("OLD");
    ddInfo->Usage = String("COMP");
    ddInfo->Picture = String("X(MAX-LEN)");
    ddInfo->ExternalForm = 1;
    ddInfo->HandleNamed = 1;
    EXPECT_EQ(InitDDClauses(String(c.text)), c.valid) << c.text;
    EXPECT_EQ(ddInfo->Picture.str(), "") << c.text;
    EXPECT_EQ(ddInfo->ExternalForm + ddInfo->HandleNamed, 0) << c.text;
    EXPECT_EQ(ddInfo->Level, c.level) << c.text;
    EXPECT_EQ(ddInfo->Name.str(), "") << c.text;
    EXPECT_EQ(ddInfo->Usage.str(), "") << c.text;
    // No SIGN clause read yet.
    EXPECT_EQ(ddInfo->SignPosition, 2) << c.text;
  }
}

TEST_F(Declarations, FullWidthDigitsOfALevelNumberBecomeAscii) {
  EXPECT_EQ(DBCSWhole(String("\xEF\xBC\x90\xEF\xBC\x95")).str(), "05");
  EXPECT_EQ(DBCSWhole(String("\xA3\xB0\xA3\xB1")).str(), "01");
  EXPECT_EQ(DBCSWhole(String("FILLER")).str(), "FILLER");
}

TEST_F(Declarations, PictureStringLeavesTheKeywordOut) {
  const struct {
    const char* clause;
    const char* picture;
  } cases[] = {
      {"PIC X(3)", "X(3)"},
      {"PICTURE X(3)", "X(3)"},
      {"pic is X(3)", "X(3)"},
      {"PICTURE  IS  X(3)", "X(3)"},
      {"PIC\tIS\tX(3)", "X(3)"},
      {"Picture iS 9(2)", "9(2)"},
      // The keyword is a word of its own too: more letters make the text a string.
      {"PICTURES", "PICTURES"},
      {"PICX", "PICX"},
      {"P1C X", "P1C X"},
      // The letters in any mix of cases; a shorter text, a word cut short, or a letter with the
      // high bit set is no keyword.
      {"pIcTuRe X", "X"},
      {"PI", "PI"},
      {"PICTUR X", "PICTUR X"},
      {"P\xC9" "C X", "P\xC9" "C X"},
      // IS only as a word of its own: a string that begins with the letters stays whole.
      {"PIC ISX", "ISX"},
      {"PIC IS", ""},
      {"PIC I", "I"},
      {"PICTURE ISX", "ISX"},
      {"PICTURE I", "I"},
      {"PICTURE  ISX", "ISX"},
      {"pic iS X", "X"},
      // Blanks before and after the keyword, spaces or tabs, are left out too.
      {"PIC  X(3)", "X(3)"},
      {"pic\tX", "X"},
      {"PICTURE\tX", "X"},
      {" PIC X", "X"},
      {"PIC", ""},
      // A text without the keyword is the string itself.
      {"X(3)", "X(3)"},
  };
  for (const auto& c : cases) {
    CcobDeclare* d = Entry("01", "A", c.clause);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(static_cast<CcobDataItem*>(d->GetVarType())->Picture.str(), c.picture) << c.clause;
  }
}

// The entry's texts go to its item (they leave the clause record, which the next entry resets),
// and the next entry starts from empty ones.
TEST_F(Declarations, EntryTextsGoToTheItemAndTheNextEntryStartsEmpty) {
  InitDDClauses(String("05"));
  ddInfo->Name = String("A-LONGER-NAME-THAN-INLINE");
  ddInfo->Picture = String("PIC S9(7)V99");
  ddInfo->Usage = String("COMPUTATIONAL-3");
  CcobDeclare* d = ProcessDDClauses();
  ASSERT_NE(d, nullptr);
  auto* item = static_cast<CcobDataItem*>(d->GetVarType());
  EXPECT_EQ(d->GetStrName().str(), "A-LONGER-NAME-THAN-INLINE");
  EXPECT_EQ(d->GetLegacyName().str(), "A-LONGER-NAME-THAN-INLINE");
  EXPECT_EQ(item->Picture.str(), "S9(7)V99");
  EXPECT_EQ(item->Usage.str(), "COMPUTATIONAL-3");
  CcobDeclare* next = Entry("05", "B", "X(40) THAT IS NO PIC WORD AT ALL");
  ASSERT_NE(next, nullptr);
  auto* nextItem = static_cast<CcobDataItem*>(next->GetVarType());
  EXPECT_EQ(nextItem->Picture.str(), "X(40) THAT IS NO PIC WORD AT ALL");
  EXPECT_EQ(nextItem->Usage.str(), "");
  EXPECT_EQ(item->Usage.str(), "COMPUTATIONAL-3");
}

// The rules declare an entry once: a second ProcessDDClauses on the same record (an error entry
// that never reached its level number) makes nothing.
TEST_F(Declarations, ARecordIsDeclaredOnce) {
  ASSERT_NE(Entry("01", "A"), nullptr);
  EXPECT_EQ(ProcessDDClauses(), nullptr);
  EXPECT_EQ(DeclStack->Entries().size(), 1u);
}

TEST_F(Declarations, NameTableIsCaseBlindKeepsTheLatestAndSkipsFiller) {
  CcobDeclare* first = Entry("01", "Rec-A");
  CcobDeclare* second = Entry("01", "REC-A");
  Entry("01", "FILLER");
  EXPECT_EQ(FindDeclaration(String("rec-a")), second);
  EXPECT_NE(first, second);
  EXPECT_EQ(FindDeclaration(String("FILLER")), nullptr);
  ResetRunState();
  EXPECT_EQ(FindDeclaration(String("REC-A")), nullptr);
  // FILLER in any case names nothing; a name that only begins or ends like it is a name, and so
  // is one of its six letters with one byte other than FILLER's at the first, middle or last.
  const struct {
    const char* name;
    bool entered;
  } fillers[] = {{"filler", false}, {"Filler", false}, {"fIlLeR", false}, {"FILLERS", true}, {"FILLE", true},
                 {"X-FILLER", true}, {"XILLER", true}, {"FIL-ER", true}, {"FILLEX", true}, {"FILLE\x12", true}};
  for (const auto& f : fillers) {
    CcobDeclare* d = Entry("01", f.name);
    EXPECT_EQ(FindDeclaration(String(f.name)), f.entered ? d : nullptr) << f.name;
    EXPECT_EQ(FindDeclaration(String("FILLER")), nullptr) << f.name;
  }
}

// Names are read a word of eight bytes at a time, the last word overlapping the one before: a
// lower-case letter is found wherever it stands, at every length, and names that differ in one
// byte anywhere stay apart.
// Every name resolved to a declaration leads there through the one link the declaration keeps
// (a link per name would be one more allocation per name written); the link is no part of the
// tree: the dump leaves it out and a copy of the declaration starts without it.
TEST_F(Declarations, NamesOfOneDeclarationShareItsLinkAndCopiesDoNot) {
  CcobDeclare* a = Entry("01", "A");
  CcobDeclare* b = Entry("01", "B");
  NodeRef* link = SharedLinkTo(a);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->GetNode(), a);
  EXPECT_EQ(SharedLinkTo(a), link);
  EXPECT_NE(SharedLinkTo(b), link);
  EXPECT_EQ(SharedLinkTo(b)->GetNode(), b);
  NodeRef* none = SharedLinkTo(nullptr);
  EXPECT_EQ(none->GetNode(), nullptr);
  EXPECT_NE(SharedLinkTo(nullptr), none);  // a name without a declaration keeps its own link
  auto* copy = static_cast<CcobDeclare*>(NodeCopier::Copy(a, 1, nullptr, nullptr));
  EXPECT_EQ(copy->GetSharedLink(), nullptr);
  EXPECT_EQ(SharedLinkTo(copy)->GetNode(), copy);
}

TEST_F(Declarations, NameTableFoldsLettersAtEveryPlaceAndLength) {
  for (std::size_t length = 1; length <= 20; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      ResetRunState();
      std::string upper(length, 'N');
      upper[at] = 'Q';
      std::string mixed = upper;
      mixed[at] = 'q';
      std::string other = upper;
      other[at] = 'R';
      CcobDeclare* declared = Entry("01", mixed.c_str());
      EXPECT_EQ(FindDeclaration(String(upper)), declared) << mixed;
      EXPECT_EQ(FindDeclaration(String(mixed)), declared) << mixed;
      EXPECT_EQ(FindDeclaration(String(other)), nullptr) << mixed;
      // A double-byte character holds no letter to fold: its bytes compare as they are.
      std::string wide = upper;
      wide[at] = '\xC1';
      CcobDeclare* declaredWide = Entry("01", wide.c_str());
      EXPECT_EQ(FindDeclaration(String(wide)), declaredWide) << length << " " << at;
      EXPECT_EQ(FindDeclaration(String(mixed)), declared) << length << " " << at;
    }
  }
}

// Only ASCII letters fold: the bytes next to them in the code table ('@' '[' '`' '{'), which
// differ from a letter's other case in the same bit, stay as they are, in every word of a name.
// A name with a shift-out or a byte from 0x80 on is folded as String::Upper folds it: in the
// double-byte modes the second byte of a pair (encoding mode 1) and the bytes between shift-out
// and shift-in (mode 2) do not fold.
TEST_F(Declarations, NameTableFoldsOnlyLettersInEveryWord) {
  struct Case {
    int encodingMode;
    const char* declared;
    const char* found;     // the same declaration
    const char* notFound;  // another name
  };
  const Case cases[] = {
      {0, "az-AZ-09", "AZ-AZ-09", "AZ-AZ-0\x19"},
      {0, "a@b[c`d{e", "A@B[C`D{E", "A`B[C`D{E"},
      {0, "item-of-@-record", "ITEM-OF-@-RECORD", "ITEM-OF-`-RECORD"},
      {0, "long-name-with-letters-z", "LONG-NAME-WITH-LETTERS-Z", "LONG-NAME-WITH-LETTERS-{"},
      {0, "eight-ab", "EIGHT-AB", "EIGHT-A\x02"},
      {0, "a{z@", "A{Z@", "A[Z@"},
      {0, "ab`de-f", "AB`DE-F", "AB@DE-F"},
      {0, "sixteen-bytes-\xC1x", "SIXTEEN-BYTES-\xC1X", "SIXTEEN-BYTES-\xC1Y"},
      {1, "sixteen-bytes-\xC1x", "SIXTEEN-BYTES-\xC1x", "SIXTEEN-BYTES-\xC1X"},
      {2, "name\x0E" "ab\x0F" "more-letters", "NAME\x0E" "ab\x0F" "MORE-LETTERS", "NAME\x0E" "AB\x0F" "MORE-LETTERS"},
  };
  for (const Case& c : cases) {
    ResetRunState();
    cfg.EncodingMode = c.encodingMode;
    CcobDeclare* declared = Entry("01", c.declared);
    EXPECT_EQ(FindDeclaration(String(c.declared)), declared) << c.declared;
    EXPECT_EQ(FindDeclaration(String(c.found)), declared) << c.declared;
    EXPECT_EQ(FindDeclaration(String(c.declared).Upper()), declared) << c.declared;
    EXPECT_EQ(FindDeclaration(String(c.notFound)), nullptr) << c.declared;
    cfg.EncodingMode = 0;
  }
}

// The SPECIAL-NAMES declarations (a COM class, a switch) are found by name past a data item of
// the same name declared later; data items are none of them.
// Keys outgrow the first slots and the first block of key bytes, a key may be longer than a
// block, and a run after the reset reuses the room: every name is still found, under its latest
// declaration, and none of the last run is.
TEST_F(Declarations, NameTableFindsEveryNameAfterGrowingAndAcrossRuns) {
  const std::string longName(20000, 'L');
  for (int run = 0; run < 2; ++run) {
    ResetRunState();
    std::vector<std::string> names;
    std::vector<CcobDeclare*> declared;
    for (int i = 0; i < 3000; ++i) {
      names.push_back("N" + std::to_string(run) + "-" + std::string(static_cast<std::size_t>(i % 37), 'X') + std::to_string(i));
      declared.push_back(Entry("01", names.back().c_str()));
    }
    CcobDeclare* longDeclared = Entry("01", longName.c_str());
    CcobDeclare* again = Entry("01", names[5].c_str());
    for (int i = 0; i < 3000; ++i)
      EXPECT_EQ(FindDeclaration(String(names[static_cast<std::size_t>(i)])), i == 5 ? again : declared[static_cast<std::size_t>(i)]) << names[static_cast<std::size_t>(i)];
    EXPECT_EQ(FindDeclaration(String(longName)), longDeclared);
    EXPECT_EQ(FindDeclaration(String(longName.substr(1))), nullptr);
    EXPECT_EQ(FindDeclaration(String(run == 0 ? "N1-0" : "N0-0")), nullptr);
  }
}

TEST_F(Declarations, SpecialDeclarationsAreFoundPastDataItemsOfTheirName) {
  auto* cls = new CcobDeclare(new CcobACUComObjectClass());
  cls->SetStrName(String("My-Grid"));
  AddInDeclarationTable(cls);
  EXPECT_EQ(FindSpecialDeclare(String("MY-GRID")), cls);
  CcobDeclare* item = Entry("01", "MY-GRID");
  EXPECT_EQ(FindDeclaration(String("my-grid")), item);
  EXPECT_EQ(FindSpecialDeclare(String("my-grid")), cls);
  Entry("01", "ONLY-DATA");
  EXPECT_EQ(FindSpecialDeclare(String("ONLY-DATA")), nullptr);
  EXPECT_EQ(FindSpecialDeclare(String("NONE")), nullptr);
  ResetRunState();
  EXPECT_EQ(FindSpecialDeclare(String("MY-GRID")), nullptr);
}

// The special declarations are looked up for every word the scanner reads, most of them passed
// over by their length and first letter: a name that shares either with a declared one, or a
// long name that shares the length class of all long ones, still needs its own declaration.
TEST_F(Declarations, SpecialDeclarationsAreFoundOnlyUnderTheirOwnName) {
  const std::string longName = "L" + std::string(69, 'X');
  const auto declare = [](const std::string& name) {
    auto* d = new CcobDeclare(new CcobACUComObjectClass());
    d->SetStrName(String(name));
    AddInDeclarationTable(d);
    return d;
  };
  CcobDeclare* grid = declare("My-Grid");
  CcobDeclare* wide = declare(longName);
  const struct {
    std::string name;
    CcobDeclare* found;
  } cases[] = {
      {"my-grid", grid},          {"MY-GRID", grid},
      {"MY-GRIE", nullptr},       {"NY-GRID", nullptr},  // same length, and another first letter
      {"MY-GRID-X", nullptr},     {"M", nullptr},        // same first letter, other lengths
      {"l" + std::string(69, 'x'), wide},
      {"L" + std::string(62, 'X'), nullptr},  // of the length class of the long names
      {"", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(FindSpecialDeclare(String(c.name)), c.found) << c.name;
  ResetRunState();
  EXPECT_EQ(FindSpecialDeclare(String("MY-GRID")), nullptr);
  CcobDeclare* after = declare("SW-1");
  EXPECT_EQ(FindSpecialDeclare(String("sw-1")), after);
  EXPECT_EQ(FindSpecialDeclare(String("MY-GRID")), nullptr);
}

TEST_F(Declarations, RedefinedAndRenamedNamesPointAtTheirDeclarations) {
  CcobDeclare* rec = Entry("01", "REC");
  StringList names;
  names.Add(String("REC"));
  names.Add(String("OUTER"));  // "REC OF OUTER": the qualifier is added last
  CcobVar* v = GetRedefined(names, core::FileCoordinate(0, 3, 8));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->DeclRef->GetNode(), rec);
  EXPECT_EQ(v->Text.str(), "REC OF OUTER");
  EXPECT_TRUE(v->Qualified);
  StringList unknown;
  unknown.Add(String("NONE"));
  CcobVar* u = GetRenames(unknown, core::FileCoordinate());
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->DeclRef->GetNode(), nullptr);
}

TEST_F(Declarations, EntriesNestByLevelWithConditionsUnderTheirItem) {
  CcobDeclare* rec = Entry("01", "REC");
  CcobDeclare* a = Entry("05", "A", "PIC 9");
  InitDDClauses(String("88"));
  ddInfo->Name = String("A-ON");
  ddInfo->Values = new CSequence(new CcobRange(new CcobConst(String("1"), 1)));
  CcobDeclare* on = ProcessDDClauses();
  CcobDeclare* b = Entry("05", "B");
  CcobDeclare* c = Entry("77", "C");
  CSequence* top = DeclStack->Result();
  ASSERT_EQ(top->GetCount(), 2);
  EXPECT_EQ(top->First()->GetNode(), rec);
  EXPECT_EQ(top->First()->Next()->GetNode(), c);
  ASSERT_NE(rec->SubDeclarations, nullptr);
  EXPECT_EQ(rec->SubDeclarations->GetCount(), 2);
  EXPECT_EQ(rec->SubDeclarations->First()->GetNode(), a);
  EXPECT_EQ(rec->SubDeclarations->First()->Next()->GetNode(), b);
  ASSERT_NE(a->GetCondNames(), nullptr);
  EXPECT_EQ(a->GetCondNames()->First()->GetNode(), on);
  EXPECT_EQ(on->OwnerRef->GetNode(), a);
  EXPECT_TRUE(on->GetVarType()->IsKindOf(McobConditionalName()));
}

// Entries that other rules push (screen entries, a file's record block) carry no mark of their
// own: their classes decide, whatever their level. A declaration typed by a condition joins the
// conditions of its parent at any level; a parent that is no declaration takes no subordinates,
// not even an entry of the data description rules.
TEST_F(Declarations, EntriesPushedByOtherRulesNestByTheirClasses) {
  auto* screen = new CcobDeclare(new CcobDataItem(1));
  auto* condition = new CcobDeclare(new CcobConditionalName(nullptr));
  auto* field = new CcobDeclare(new CcobDataItem(5));
  auto* block = new CSequence();
  InitDeclStack();
  DeclStack->Push(screen, 1);
  DeclStack->Push(condition, 10);
  DeclStack->Push(field, 88);
  DeclStack->Push(block, 1);
  CcobDeclare* below = Entry("05", "BELOW-BLOCK");
  CSequence* top = DeclStack->Result();
  ASSERT_EQ(top->GetCount(), 2);
  EXPECT_EQ(top->First()->GetNode(), screen);
  EXPECT_EQ(top->First()->Next()->GetNode(), block);
  ASSERT_NE(screen->GetCondNames(), nullptr);
  EXPECT_EQ(screen->GetCondNames()->GetCount(), 1);
  EXPECT_EQ(screen->GetCondNames()->First()->GetNode(), condition);
  EXPECT_EQ(condition->OwnerRef->GetNode(), screen);
  // Level 88 names a condition only for the entries of the data description rules.
  ASSERT_NE(condition->SubDeclarations, nullptr);
  EXPECT_EQ(condition->SubDeclarations->First()->GetNode(), field);
  EXPECT_EQ(field->OwnerRef, nullptr);
  EXPECT_EQ(block->GetCount(), 0);
  EXPECT_EQ(below->OwnerRef, nullptr);
}

TEST_F(Declarations, LinkageItemsAreMarkedAndLoseTheirValuesAtEveryDepth) {
  InitDDClauses(String("01"));
  ddInfo->Name = String("L");
  ddInfo->Values = new CSequence(new CcobRange(new CcobConst(String("A"), 0)));
  CcobDeclare* l = ProcessDDClauses();
  InitDDClauses(String("05"));
  ddInfo->Name = String("M");
  ddInfo->Values = new CSequence(new CcobRange(new CcobConst(String("B"), 0)));
  CcobDeclare* m = ProcessDDClauses();
  CSequence* list = DeclStack->Result();
  SetLinkageAttrAndClearValuesRecursively(list);
  for (CcobDeclare* d : {l, m}) {
    auto* item = static_cast<CcobDataItem*>(d->GetVarType());
    EXPECT_EQ(item->Linkage, 1);
    EXPECT_EQ(item->GetValues(), nullptr);
  }
}

TEST_F(Declarations, SelectEntryIsFoundByFileNameInTheInputOutputSection) {
  EXPECT_EQ(GetFileDescr(String("F1")), nullptr);
  auto* io = new CcobIOSection(new CSequence());
  auto* f1 = new CcobFileControl(nullptr, new CSequence());
  f1->FileName = String("F1");
  io->SetFileControl(new CSequence(f1));
  ioSection = io;
  EXPECT_EQ(GetFileDescr(String("f1")), f1);
  EXPECT_EQ(GetFileDescr(String("F2")), nullptr);
  CcobFileControl* empty = EmptyFileDescr(String("F2"));
  EXPECT_EQ(empty->FileName.str(), "F2");
}

}  // namespace

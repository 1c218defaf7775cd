#include <gtest/gtest.h>

#include "dialectcore/Statements.h"

namespace {

// A file statement's reference points at the declaration its name was resolved to, and stays
// empty for a name without one (or for no name at all).
TEST(StatementReferences, FollowTheDeclarationOfAResolvedName) {
  auto* declaration = new CcobInt(1);
  auto* resolved = new CcobVar(new NodeRef(declaration));
  auto* unresolved = new CcobVar(new NodeRef(nullptr));
  NodeRef record, file, aux;
  SetRecordName(record, resolved);
  SetFileName(file, resolved);
  SetAuxRecord(aux, unresolved);
  EXPECT_EQ(record.GetNode(), declaration);
  EXPECT_EQ(file.GetNode(), declaration);
  EXPECT_EQ(aux.GetNode(), nullptr);
  SetRecordName(record, nullptr);
  EXPECT_EQ(record.GetNode(), nullptr);
  SetFileName(file, declaration);  // not a name: nothing to follow
  EXPECT_EQ(file.GetNode(), nullptr);
}

// REWRITE, WRITE and RELEASE name a record; their file reference is the file the record belongs
// to (its owner since the end of the FILE SECTION), the record itself when it belongs to none.
TEST(StatementReferences, FileOfARecordIsItsOwner) {
  auto* fileDeclaration = new CcobDeclare(new CcobFileDescriptionEntry(new CSequence(), String("F")));
  auto* record = new CcobDeclare(new CcobDataItem(1));
  record->OwnerRef = new NodeRef(fileDeclaration);
  auto* loose = new CcobDeclare(new CcobDataItem(1));
  // On the node heap with the rest, which the end of the test releases.
  NodeRef& file = *new NodeRef();
  NodeRef& aux = *new NodeRef();
  SetFileName(file, new CcobVar(new NodeRef(record)));
  EXPECT_EQ(file.GetNode(), fileDeclaration);
  SetAuxRecord(aux, new CcobVar(new NodeRef(record)));
  EXPECT_EQ(aux.GetNode(), record);
  SetFileName(file, new CcobVar(new NodeRef(loose)));
  EXPECT_EQ(file.GetNode(), loose);
  NodeHeap::ReleaseAll();
}

TEST(StatementReferences, OpenFileCarriesItsAccessType) {
  auto* name = new CcobVar(new NodeRef(nullptr));
  CcobOpenFile* open = NewCcobOpenFile(name, 2);
  EXPECT_EQ(open->GetFile(), name);
  EXPECT_EQ(open->Access, 2);
}

TEST(StatementReferences, EmptyIsNullOrAListWithoutElements) {
  EXPECT_TRUE(IsEmptyNode(nullptr));
  auto* list = new CSequence();
  EXPECT_TRUE(IsEmptyNode(list));
  list->AddNext(nullptr);
  EXPECT_FALSE(IsEmptyNode(list));
  EXPECT_FALSE(IsEmptyNode(new CcobInt(0)));
}

}  // namespace

#include "dialectcore/NameResolution.h"

namespace {

// A data name keeps what was written after it: subscripts make a slice, a reference modifier a
// reference modification that keeps the subscripts too; qualifiers read innermost first.
TEST(DataNames, SubscriptsAndReferenceModifiersStayWithTheName) {
  auto* info = new CcobIdentifierInfo();
  // As the rules add them: the name, then its qualifier (the list puts the last one first).
  info->Names.Add(String("A"));
  info->Names.Add(String("G"));
  CNode* plainNode = GetDeclare(info);
  auto* plain = dynamic_cast<CcobVar*>(plainNode);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(dynamic_cast<CcobSlice*>(plainNode), nullptr);
  EXPECT_EQ(plain->Text.str(), "A OF G");
  EXPECT_TRUE(plain->Qualified);

  auto* index = new CSequence();
  info->SetIndex(index);
  auto* slice = dynamic_cast<CcobSlice*>(GetDeclare(info));
  ASSERT_NE(slice, nullptr);
  EXPECT_EQ(slice->GetIndex(), index);
  EXPECT_EQ(slice->Text.str(), "A OF G");

  auto* start = new CNode();
  info->SetLeftmost(start);
  auto* modified = dynamic_cast<CcobReferenceModification*>(GetDeclare(info));
  ASSERT_NE(modified, nullptr);
  EXPECT_EQ(modified->GetLeftmost(), start);
  EXPECT_EQ(modified->GetLength(), nullptr);
  EXPECT_EQ(modified->GetIndex(), index);
  NodeHeap::ReleaseAll();
}

}  // namespace

#include "dialectcore/Constants.h"

namespace {

// A literal loses its delimiters; a delimiter doubled inside stands for one, the other quote
// stays as it is.
TEST(Literals, CorrectConstUndoublesTheDelimiterOnly) {
  const struct {
    const char* written;
    const char* value;
  } cases[] = {
      {"\"ABC\"", "ABC"},   {"'A''B'", "A'B"},  {"\"A'B\"", "A'B"},   {"'A\"\"B'", "A\"\"B"},
      {"\"\"", ""},         {"\"A\"\"\"", "A\""}, {"ABC", "ABC"},       {"\"ABC'", "\"ABC'"},
      {"'", "'"},           {"\"A TEXT LONGER THAN A SHORT ONE\"", "A TEXT LONGER THAN A SHORT ONE"},
      {"'A LONGER TEXT WITH '' INSIDE'", "A LONGER TEXT WITH ' INSIDE"},
  };
  for (const auto& c : cases) {
    auto* constant = new CcobConst(String(c.written));
    CorrectConst(constant);
    EXPECT_EQ(constant->Text.str(), c.value) << c.written;
    EXPECT_EQ(LiteralContents(c.written).str(), c.value) << c.written;
  }
  NodeHeap::ReleaseAll();
}

}  // namespace

#include "dialectcore/Declarations.h"

namespace {

CcobVar* Named(const char* text) {
  auto* var = new CcobVar(new NodeRef(nullptr));
  var->Text = String(text);
  return var;
}

// Each OPEN adds its mode to the file's set, whatever case the name is written in; a run starts
// with none.
TEST(OpenFileAttrs, CollectTheModesAFileIsOpenedIn) {
  ClearOpenFileAttrs();
  SetOpenFileAttrs(Named("F1"), 0);
  SetOpenFileAttrs(Named("f1"), 3);
  SetOpenFileAttrs(Named("F2"), 2);
  SetOpenFileAttrs(nullptr, 1);
  SetOpenFileAttrs(new CcobInt(1), 1);  // not a name
  EXPECT_EQ(OpenFileAttrs(String("F1")), (1u << 0) | (1u << 3));
  EXPECT_EQ(OpenFileAttrs(String("F2")), 1u << 2);
  EXPECT_EQ(OpenFileAttrs(String("F3")), 0u);
  ClearOpenFileAttrs();
  EXPECT_EQ(OpenFileAttrs(String("F1")), 0u);
}

CcobDeclare* Declared(const char* name, CType* type = nullptr) {
  auto* d = new CcobDeclare(type != nullptr ? type : new CcobSpecialName(String(name)));
  d->SetStrNameAndLegacyName(String(name));
  AddInDeclarationTable(d);
  return d;
}

CcobIdentifierInfo* Info(std::initializer_list<const char*> innermostFirst) {
  auto* info = new CcobIdentifierInfo();
  for (const char* n : innermostFirst) info->Names.Add(String(n));
  return info;
}

// A qualified name is found when each qualifier holds the one inside it: by level number, as a
// record of its file, or as the owner the declaration names.
TEST(FindDeclare, QualifiersMustHoldTheName) {
  ClearDeclarationTable();
  CcobDeclare* group = Declared("G");
  CcobDeclare* field = Declared("A");
  group->SubDeclarations = new CSequence(field);
  auto* records = new CSequence(group);
  auto* fd = new CcobFileDescriptionEntry(new CSequence(records), String("F"));
  CcobDeclare* file = Declared("F", fd);
  CcobDeclare* key = Declared("K");
  key->OwnerRef = new NodeRef(records);
  CcobDeclare* loose = Declared("L");
  struct Case {
    CcobIdentifierInfo* name;
    CcobDeclare* found;
  };
  const Case cases[] = {
      {Info({"A"}), field},          {Info({"A", "G"}), field},  {Info({"A", "G", "F"}), field},
      {Info({"A", "F"}), field},     {Info({"K", "F"}), key},    {Info({"G", "A"}), nullptr},
      {Info({"L", "F"}), nullptr},   {Info({"X"}), nullptr},     {Info({"A", "X"}), nullptr},
      {Info({"F"}), file},
  };
  for (const Case& c : cases) {
    NodeRef* ref = FindDeclare(c.name, nullptr);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->GetNode(), c.found) << static_cast<CcobVar*>(GetDeclare(c.name))->Text.str();
  }
  (void)loose;
  ClearDeclarationTable();
}

// The same field name in two records: the name alone is the latest declaration, a qualified one
// the declaration its qualifiers hold, also when a later one of that name stands elsewhere.
// GetDeclare's variable designates what FindDeclare finds, and nothing for an undeclared name.
TEST(FindDeclare, QualifiersChooseAmongDeclarationsOfOneName) {
  ClearDeclarationTable();
  CcobDeclare* first = Declared("R1");
  CcobDeclare* inFirst = Declared("A");
  first->SubDeclarations = new CSequence(inFirst);
  CcobDeclare* second = Declared("R2");
  CcobDeclare* group = Declared("G");
  CcobDeclare* inSecond = Declared("A");
  second->SubDeclarations = new CSequence(group);
  group->SubDeclarations = new CSequence(inSecond);
  struct Case {
    CcobIdentifierInfo* name;
    CcobDeclare* found;
  };
  const Case cases[] = {
      {Info({"A"}), inSecond},       {Info({"A", "R1"}), inFirst},       {Info({"A", "R2"}), inSecond},
      {Info({"A", "G", "R2"}), inSecond}, {Info({"A", "G", "R1"}), nullptr}, {Info({"G", "R1"}), nullptr},
      {Info({"B", "R1"}), nullptr},
  };
  for (const Case& c : cases) {
    const std::string written = static_cast<CcobVar*>(GetDeclare(c.name))->Text.str();
    EXPECT_EQ(FindDeclare(c.name, nullptr)->GetNode(), c.found) << written;
    auto* var = static_cast<CcobVar*>(GetDeclare(c.name));
    ASSERT_NE(var->DeclRef, nullptr);
    EXPECT_EQ(var->DeclRef->GetNode(), c.found) << written;
  }
  ClearDeclarationTable();
  NodeHeap::ReleaseAll();
}

// A name under more qualifiers than a name usually has: every qualifier is still followed, from
// the outermost down, and the text keeps them all in the order written. The latest A stands
// elsewhere, so the qualifiers, not the name table, choose the declaration.
TEST(FindDeclare, LongQualifierChainsAreFollowedWhole) {
  ClearDeclarationTable();
  constexpr int kGroups = 11;
  const char* const groupNames[kGroups] = {"G1", "G2", "G3", "G4", "G5", "G6", "G7", "G8", "G9", "G10", "G11"};
  CcobDeclare* outer = nullptr;
  CcobDeclare* inner = nullptr;
  for (const char* name : groupNames) {
    CcobDeclare* group = Declared(name);
    if (inner != nullptr) inner->SubDeclarations = new CSequence(group);
    if (outer == nullptr) outer = group;
    inner = group;
  }
  CcobDeclare* chained = Declared("A");
  inner->SubDeclarations = new CSequence(chained);
  Declared("R")->SubDeclarations = new CSequence(Declared("A"));
  (void)outer;
  struct Case {
    std::initializer_list<const char*> innermostFirst;
    CcobDeclare* found;
    const char* written;
  };
  const Case cases[] = {
      {{"A", "G11", "G10", "G9", "G8", "G7", "G6", "G5", "G4", "G3", "G2", "G1"}, chained,
       "A OF G11 OF G10 OF G9 OF G8 OF G7 OF G6 OF G5 OF G4 OF G3 OF G2 OF G1"},
      {{"A", "G11", "G10", "G9", "G8", "G7", "G6", "G5", "G4", "G3", "G2", "X"}, nullptr,
       "A OF G11 OF G10 OF G9 OF G8 OF G7 OF G6 OF G5 OF G4 OF G3 OF G2 OF X"},
      {{"A", "G9", "G8", "G7", "G6", "G5", "G4", "G3", "G1"}, chained, "A OF G9 OF G8 OF G7 OF G6 OF G5 OF G4 OF G3 OF G1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindDeclare(Info(c.innermostFirst), nullptr)->GetNode(), c.found) << c.written;
    auto* var = static_cast<CcobVar*>(GetDeclareConsumingInfo(Info(c.innermostFirst)));
    EXPECT_EQ(var->Text.str(), c.written);
    EXPECT_TRUE(var->Qualified);
    EXPECT_EQ(var->DeclRef->GetNode(), c.found) << c.written;
  }
  ClearDeclarationTable();
  NodeHeap::ReleaseAll();
}

// The info a resolved name gives back serves the next name parsed, as empty as a new one: no
// names, subscripts, reference modifier or positions of the name before, the new name's type.
// One holding attributes is not kept, and none outlives the run whose node heap held it.
TEST(IdentifierInfo, AReturnedInfoComesBackAsANewOne) {
  ClearDeclarationTable();
  Declared("A");
  for (bool withAttribute : {false, true}) {
    CcobIdentifierInfo* info = NewIdentifierInfo(3);
    info->Names.Add(String("A-NAME-LONGER-THAN-INLINE"));
    info->Names.Add(String("Q"));
    info->SetIndex(new CSequence());
    info->SetLeftmost(new CcobInt(1));
    info->SetLength(new CcobInt(2));
    info->Start = core::FileCoordinate(1, 2, 3);
    info->End = core::FileCoordinate(1, 2, 9);
    if (withAttribute) info->SetAttribute(5);
    EXPECT_NE(GetDeclareConsumingInfo(info), nullptr);
    CcobIdentifierInfo* next = NewIdentifierInfo(0);
    if (!withAttribute) {
      EXPECT_EQ(next, info);
    }
    EXPECT_EQ(next->Type, 0);
    EXPECT_EQ(next->Names.Head(), nullptr);
    EXPECT_EQ(next->GetIndex(), nullptr);
    EXPECT_EQ(next->GetLeftmost(), nullptr);
    EXPECT_EQ(next->GetLength(), nullptr);
    EXPECT_EQ(next->GetAttributes(), 0u);
    EXPECT_EQ(next->Start, core::FileCoordinate());
    EXPECT_EQ(next->End, core::FileCoordinate());
    next->Names.Add(String("A"));
    auto* var = static_cast<CcobVar*>(GetDeclareConsumingInfo(next));
    EXPECT_EQ(var->Text.str(), "A");
  }
  // A second info given back while one is kept is deleted, not kept in its place.
  CcobIdentifierInfo* kept = NewIdentifierInfo(3);
  CcobIdentifierInfo* other = NewIdentifierInfo(3);
  ReturnIdentifierInfo(kept);
  ReturnIdentifierInfo(other);
  EXPECT_EQ(NewIdentifierInfo(3), kept);
  ReturnIdentifierInfo(kept);
  ClearDeclarationTable();
  NodeHeap::ReleaseAll();
  // After the run's nodes have gone, the next info is a node of the next run.
  const std::size_t before = NodeHeap::LiveCount();
  CcobIdentifierInfo* fresh = NewIdentifierInfo(3);
  EXPECT_EQ(NodeHeap::LiveCount(), before + 1);
  fresh->Names.Add(String("B"));
  ReturnIdentifierInfo(fresh);
  ClearDeclarationTable();
  NodeHeap::ReleaseAll();
}

}  // namespace

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "corelib/Dump.h"
#include "nodemodel/NodeModelCfg.h"
#include "nodemodel/Nodes.h"

namespace {

class NodeModelTest : public ::testing::Test {
 protected:
  void TearDown() override { NodeHeap::ReleaseAll(); }

  static std::map<std::string, const NodeClassInfo*> Classes() {
    std::map<std::string, const NodeClassInfo*> byName;
    int count = 0;
    const NodeClassInfo* table = NodeClassTable(count);
    for (int i = 0; i < count; ++i) byName[table[i].name] = &table[i];
    return byName;
  }
};

std::vector<CNode*> SubNodes(CNode* node) {
  std::vector<CNode*> seen;
  node->ForEachSubNode([&](CNode* n) { seen.push_back(n); });
  return seen;
}

TEST_F(NodeModelTest, EveryClassAnswersExactlyItsOwnKindAndItsBasesKinds) {
  const auto classes = Classes();
  for (const auto& [name, info] : classes) {
    SCOPED_TRACE(name);
    CNode* node = info->make();
    EXPECT_STREQ(node->Name(), info->name);
    EXPECT_EQ(node->Family(), CcobNode::iFamily);
    EXPECT_EQ(node->LocalMark(), info->kind);
    EXPECT_EQ(node->Mark(), CcobNode::iFamily + info->kind);
    std::map<int, bool> expected;
    for (const NodeClassInfo* c = info; c; ) {
      expected[c->kind] = true;
      auto base = classes.find(c->base);
      c = base == classes.end() ? nullptr : base->second;
    }
    for (const auto& [other, otherInfo] : classes)
      EXPECT_EQ(node->IsKindOf(CcobNode::iFamily + otherInfo->kind), expected.count(otherInfo->kind) > 0)
          << "kind of " << other;
    EXPECT_TRUE(node->IsKindOf(McobNode()));
    EXPECT_TRUE(node->IsKindOf(CNode::iFamily));
    EXPECT_FALSE(node->IsKindOf(MSequence()));
  }
}

TEST_F(NodeModelTest, TypeClassesAndOnlyThemAreKindsOfCType) {
  const auto classes = Classes();
  for (const auto& [name, info] : classes) {
    CNode* node = info->make();
    EXPECT_EQ(node->IsKindOf(MType()), node->IsKindOf(McobType())) << name;
  }
  EXPECT_TRUE(CcobIndex("I1").IsKindOf(MType()));
  EXPECT_FALSE(CcobVar(nullptr).IsKindOf(MType()));
}

TEST_F(NodeModelTest, EveryClassCopiesToItsOwnClassAndDumpsAsValidJson) {
  for (const auto& [name, info] : Classes()) {
    CNode* node = info->make();
    CNode* copy = NodeCopier::Copy(node, 1, nullptr, nullptr);
    ASSERT_NE(copy, node) << name;
    EXPECT_STREQ(copy->Name(), name.c_str());
    const auto json = nlohmann::json::parse(DumpJson(node));
    EXPECT_EQ(json["class"], name);
  }
}

TEST_F(NodeModelTest, StatementClassesSayTheyAreStatements) {
  EXPECT_TRUE(CcobMoveTo(nullptr, new CSequence()).IsStatement());
  EXPECT_TRUE(CidmsIf(nullptr, nullptr, nullptr).IsStatement());
  EXPECT_FALSE(CcobInt(1).IsStatement());
  EXPECT_FALSE(CcobParagraph("P", nullptr).IsStatement());
}

// IF WS-A = 1 MOVE ZERO TO WS-B END-IF, with WS-A a reference to its declaration.
CcobIf* SmallIf() {
  auto* declA = new CcobDeclare(new CcobPicture(0, "9"));
  declA->SetStrName("WS-A");
  auto* a = new CcobVar(new NodeRef(declA));
  a->Text = "WS-A";
  auto* cond = new CcobBinaryOp(a, new CcobConst("1", 1), 3, "=");
  auto* move = new CcobMoveTo(new CcobFigurativeConstant(CcobFigurativeConstant::Zero), new CSequence());
  auto* b = new CcobVar(nullptr);
  b->Text = "WS-B";
  move->GetTo()->AddNext(b);
  auto* node = new CcobIf(cond, new CSequence(move), new CSequence());
  node->ExplicitEnd = 1;
  return node;
}

TEST_F(NodeModelTest, TextDumpOfASmallTree) {
  // Field order: CcobNode's marks when set, then each class's members from the base down, in
  // the order of their table rows; references print the target's name.
  const char* expected =
      "CcobIf\n"
      "  ExplicitEnd = 1\n"
      "  Condition: CcobBinaryOp\n"
      "    Rounded = 0\n"
      "    Left: CcobVar\n"
      "      Rounded = 0\n"
      "      DeclRef -> CcobDeclare WS-A\n"
      "      Qualified = 0\n"
      "      Text = \"WS-A\"\n"
      "    Right: CcobConst\n"
      "      Rounded = 0\n"
      "      Text = \"1\"\n"
      "      Type = 1\n"
      "    Op = 3\n"
      "    Text = \"=\"\n"
      "  Then: CSequence\n"
      "    CcobMoveTo\n"
      "      From: CcobFigurativeConstant\n"
      "        Rounded = 0\n"
      "        Value = 0\n"
      "        Literal: null\n"
      "      To: CSequence\n"
      "        CcobVar\n"
      "          Rounded = 0\n"
      "          DeclRef -> null\n"
      "          Qualified = 0\n"
      "          Text = \"WS-B\"\n"
      "  Else: CSequence\n";
  EXPECT_EQ(DumpText(SmallIf(), false), expected);
}

TEST_F(NodeModelTest, JsonDumpOfASmallTree) {
  auto* section = new CcobSection("S1", new CSequence());
  auto* paragraph = new CcobParagraph("P1", new CSequence(new CcobContinue()));
  paragraph->SectionRef = new NodeRef(section);
  paragraph->Start = core::FileCoordinate(0, 4, 7);
  paragraph->End = core::FileCoordinate(0, 5, 20);
  section->GetParagraphs()->AddNext(paragraph);
  section->SetAttribute(19);
  EXPECT_EQ(DumpJson(section),
            "{\"class\":\"CcobSection\",\"start\":null,\"end\":null,\"attributes\":524288,"
            "\"Name\":\"S1\",\"Paragraphs\":{\"class\":\"CSequence\",\"start\":null,\"end\":null,"
            "\"children\":[{\"class\":\"CcobParagraph\",\"start\":[0,5,8],\"end\":[0,6,21],"
            "\"Name\":\"P1\",\"Body\":{\"class\":\"CSequence\",\"start\":null,\"end\":null,"
            "\"children\":[{\"class\":\"CcobContinue\",\"start\":null,\"end\":null}]},"
            "\"SectionRef\":\"CcobSection S1\",\"Declarative\":0}]},"
            "\"UseStmt\":null,\"Declarative\":0}");
}

TEST_F(NodeModelTest, DumpOfACycleWritesAMarkerAndEnds) {
  auto* sentence = new CcobSentence();
  sentence->SetBody(new CSequence(sentence));
  const std::string text = DumpText(sentence, false);
  EXPECT_EQ(text, "CcobSentence\n  Body: CSequence\n    CcobSentence\n      cycle = 1\n  ParsedFlag = 0\n");
}

TEST_F(NodeModelTest, DumpOfAVeryDeepTreeIsCutAtTheDepthLimit) {
  CNode* node = new CcobInt(0);
  for (int i = 0; i < CcobNode::kMaxDumpDepth + 50; ++i) node = new CcobUnaryOp(node, 2);
  const std::string text = DumpText(node, false);
  EXPECT_NE(text.find("truncated = 1"), std::string::npos);
  EXPECT_EQ(text.find("CcobInt"), std::string::npos);
}

TEST_F(NodeModelTest, DeepCopyCopiesChildrenAndRedirectsReferencesInsideTheCopy) {
  auto* outside = new CcobDeclare(nullptr);
  auto* section = new CcobSection("S1", new CSequence());
  auto* paragraph = new CcobParagraph("P1", new CSequence(new CcobVar(new NodeRef(outside))));
  paragraph->SectionRef = new NodeRef(section);
  section->GetParagraphs()->AddNext(paragraph);

  auto* copy = static_cast<CcobSection*>(NodeCopier::Copy(section, 1, nullptr, nullptr));
  ASSERT_NE(copy, section);
  EXPECT_EQ(copy->Name, "S1");
  ASSERT_NE(copy->GetParagraphs(), section->GetParagraphs());
  auto* p2 = static_cast<CcobParagraph*>(copy->GetParagraphs()->At(0));
  ASSERT_NE(p2, paragraph);
  EXPECT_EQ(p2->Name, "P1");
  // The reference back to the section now points at the copied section, through a new link.
  ASSERT_NE(p2->SectionRef, paragraph->SectionRef);
  EXPECT_EQ(p2->SectionRef->GetNode(), copy);
  // A reference out of the copied tree keeps its target.
  auto* v2 = static_cast<CcobVar*>(p2->GetBody()->At(0));
  ASSERT_NE(v2, paragraph->GetBody()->At(0));
  EXPECT_EQ(v2->DeclRef->GetNode(), outside);
  EXPECT_EQ(DumpText(copy), DumpText(section));
}

TEST_F(NodeModelTest, ShallowCopySharesTheChildren) {
  auto* move = new CcobMoveTo(new CcobInt(1), new CSequence());
  auto* copy = static_cast<CcobMoveTo*>(NodeCopier::Copy(move, 0, nullptr, nullptr));
  ASSERT_NE(copy, move);
  EXPECT_EQ(copy->GetFrom(), move->GetFrom());
  EXPECT_EQ(copy->GetTo(), move->GetTo());
}

TEST_F(NodeModelTest, CopyOfACycleEndsAndClosesTheCycleInTheCopy) {
  auto* sentence = new CcobSentence();
  sentence->SetBody(new CSequence(sentence));
  auto* copy = static_cast<CcobSentence*>(NodeCopier::Copy(sentence, 1, nullptr, nullptr));
  ASSERT_NE(copy, sentence);
  EXPECT_EQ(copy->GetBody()->At(0), copy);
}

TEST_F(NodeModelTest, ExtensionCopyKeysItsIdentifiersByTheCopiedVariables) {
  auto* v = new CcobVar(nullptr);
  auto* extension = new CcobExtension(new CdmsiiLock(v));
  ArrayOf<StringEntry, String> names;
  names.Add("AREA-1");
  names.Add("TRACE");
  extension->Identifiers[v] = new CcobIdentifierInfo(names);

  auto* copy = static_cast<CcobExtension*>(NodeCopier::Copy(extension, 1, nullptr, nullptr));
  auto* lock = static_cast<CdmsiiLock*>(copy->GetNode());
  ASSERT_NE(lock, extension->GetNode());
  ASSERT_EQ(copy->Identifiers.size(), 1u);
  const auto& [key, info] = *copy->Identifiers.begin();
  EXPECT_EQ(key, lock->GetWhat());
  EXPECT_NE(key, v);
  ASSERT_NE(info, extension->Identifiers[v]);
  EXPECT_EQ(info->Names[0], String("TRACE"));
  EXPECT_EQ(info->Names.GetSize(), 2);
}

// Stands for DialectCore's SetRecordName, which fills a reference member it gets as NodeRef&.
void FillReference(NodeRef& ref, CNode* target) { ref.SetNode(target); }

TEST_F(NodeModelTest, ReferenceSlotsAreFilledThroughANodeRefAndCopiedAsReferences) {
  auto* record = new CcobDeclare(nullptr);
  record->SetStrNameAndLegacyName("REC-1");
  EXPECT_EQ(record->GetStrName(), "REC-1");
  EXPECT_EQ(record->GetLegacyName(), "REC-1");
  auto* read = new CcobRead(new CcobVar(nullptr));
  EXPECT_EQ(read->RecordNameRef->GetNode(), nullptr);
  FillReference(read->RecordNameRef, record);
  EXPECT_EQ(read->RecordNameRef->GetNode(), record);
  EXPECT_NE(DumpText(read, false).find("RecordNameRef -> CcobDeclare REC-1"), std::string::npos);
  EXPECT_EQ(SubNodes(read), (std::vector<CNode*>{read->GetFile()}));

  auto* copy = static_cast<CcobRead*>(NodeCopier::Copy(read, 1, nullptr, nullptr));
  ASSERT_NE(copy->RecordNameRef.get(), read->RecordNameRef.get());
  EXPECT_EQ(copy->RecordNameRef->GetNode(), record);
  FillReference(copy->RecordNameRef, nullptr);
  EXPECT_EQ(read->RecordNameRef->GetNode(), record);
}

TEST_F(NodeModelTest, ForEachSubNodeVisitsChildMembersInOrderButNotReferences) {
  auto* cond = new CcobInt(1);
  auto* thenList = new CSequence();
  auto* node = new CcobIf(cond, thenList, nullptr);
  EXPECT_EQ(SubNodes(node), (std::vector<CNode*>{cond, thenList}));

  auto* section = new CcobSection("S1", nullptr);
  auto* body = new CSequence();
  auto* paragraph = new CcobParagraph("P1", body);
  paragraph->SectionRef = new NodeRef(section);
  EXPECT_EQ(SubNodes(paragraph), (std::vector<CNode*>{body}));

  // Members of a base class come first.
  auto* index = new CSequence();
  auto* slice = new CcobSlice(new NodeRef(section), index);
  EXPECT_EQ(SubNodes(slice), (std::vector<CNode*>{index}));
  auto* inner = new CcobInt(2);
  auto* mfWhen = new CcobMFWhen(nullptr, nullptr, cond, false, 3, inner);
  EXPECT_EQ(SubNodes(mfWhen), (std::vector<CNode*>{cond, inner}));

  auto* v = new CcobVar(nullptr);
  auto* extension = new CcobExtension(v);
  auto* info = new CcobIdentifierInfo(ArrayOf<StringEntry, String>());
  extension->Identifiers[v] = info;
  EXPECT_EQ(SubNodes(extension), (std::vector<CNode*>{v, info}));
}

// Rare members (ADD's GIVING and size-error phrases, a range's THRU) live beside the node: they
// read back as set from the constructor or a setter, are walked, dumped and deep-copied like the
// others, clear to null, and belong to their node alone.
TEST_F(NodeModelTest, RareMembersBehaveAsTheOthers) {
  auto* operands = new CSequence();
  auto* giving = new CcobInt(7);
  auto* onSize = new CSequence();
  auto* add = new CcobAdd(operands, nullptr, giving, onSize);
  auto* plain = new CcobAdd(new CSequence(), nullptr);
  EXPECT_EQ(add->GetGiving(), giving);
  EXPECT_EQ(add->GetOnSizeError(), onSize);
  EXPECT_EQ(add->GetOnNotSizeError(), nullptr);
  EXPECT_EQ(plain->GetGiving(), nullptr);
  EXPECT_EQ(SubNodes(add), (std::vector<CNode*>{operands, giving, onSize}));

  const std::string text = DumpText(add);
  EXPECT_NE(text.find("Giving: CcobInt"), std::string::npos) << text;
  EXPECT_NE(text.find("OnNotSizeError: null"), std::string::npos) << text;

  auto* deep = static_cast<CcobAdd*>(NodeCopier::Copy(add, 1, nullptr, nullptr));
  ASSERT_NE(deep->GetGiving(), nullptr);
  EXPECT_NE(deep->GetGiving(), giving);
  EXPECT_EQ(DumpText(deep), text);
  auto* shallow = static_cast<CcobAdd*>(NodeCopier::Copy(add, 0, nullptr, nullptr));
  EXPECT_EQ(shallow->GetGiving(), giving);

  add->SetGiving(nullptr);
  add->SetOnSizeError(onSize);  // set again: one entry, not two
  add->SetOnSizeError(nullptr);
  EXPECT_EQ(add->GetGiving(), nullptr);
  EXPECT_EQ(add->GetOnSizeError(), nullptr);
  EXPECT_EQ(SubNodes(add), (std::vector<CNode*>{operands}));
  EXPECT_NE(deep->GetOnSizeError(), nullptr);  // the copies keep their own
  EXPECT_EQ(shallow->GetGiving(), giving);

  // A rare member beside a creator code: clearing one leaves the other.
  auto* range = new CcobRange(new CcobInt(1), new CcobInt(2));
  range->SetCreatedBy(2);
  range->SetTill(nullptr);
  EXPECT_EQ(range->GetCreatedBy(), 2);
  EXPECT_EQ(range->GetTill(), nullptr);
  range->SetWhenFalse(giving);
  range->SetCreatedBy(0);
  EXPECT_EQ(range->GetWhenFalse(), giving);

  // A node deleted on its own takes its rare members with it: the next node in its room has none.
  delete plain;
  plain = new CcobAdd(new CSequence(), nullptr);
  delete add;
  auto* next = new CcobAdd(new CSequence(), nullptr);
  EXPECT_EQ(next->GetOnSizeError(), nullptr);
  EXPECT_EQ(next->GetGiving(), nullptr);
  if constexpr (sizeof(void*) == 8) static_assert(sizeof(CcobAdd) == 48);
}

// A rare text (a type's name) lives beside the node as the rare children do: it reads empty until
// set, is dumped and copied with the node, drops out when set empty, and goes with its node.
TEST_F(NodeModelTest, RareTextsBehaveAsTheOtherTexts) {
  auto* type = new CcobIndex("IX-1");
  auto* plain = new CcobIndex("IX-2");
  EXPECT_EQ(type->GetTypeName(), "");
  type->SetTypeName("EVENT");
  type->SetCreatedBy(2);
  EXPECT_EQ(type->GetTypeName(), "EVENT");
  EXPECT_EQ(plain->GetTypeName(), "");
  const std::string text = DumpText(type);
  EXPECT_NE(text.find("TypeName = \"EVENT\""), std::string::npos) << text;
  EXPECT_NE(DumpText(plain).find("TypeName = \"\""), std::string::npos) << DumpText(plain);

  auto* deep = static_cast<CcobIndex*>(NodeCopier::Copy(type, 1, nullptr, nullptr));
  EXPECT_EQ(DumpText(deep), text);
  type->SetTypeName("A TYPE NAME LONGER THAN A WORD");  // a text on the heap, freed with its entry
  type->SetTypeName("LOCK");
  EXPECT_EQ(type->GetTypeName(), "LOCK");
  EXPECT_EQ(deep->GetTypeName(), "EVENT");  // the copy keeps its own
  type->SetTypeName("");
  EXPECT_EQ(type->GetTypeName(), "");
  EXPECT_EQ(type->GetCreatedBy(), 2);  // clearing the text leaves the creator code

  // The next node in the room of a deleted one has no text.
  deep->SetTypeName("A TYPE NAME LONGER THAN A WORD");
  delete deep;
  auto* next = new CcobIndex("IX-3");
  EXPECT_EQ(next->GetTypeName(), "");
  // The text takes no room in the node and leaves nothing for a destructor to free.
  static_assert(CcobType::kPlainMembers);
  if constexpr (sizeof(void*) == 8) static_assert(sizeof(CcobType) == 32);
}

// A declaration's legacy name reads as its name until either is set on its own, and the two set
// together read alike again; the dump and a copy show what the getters read.
TEST_F(NodeModelTest, AFollowingTextReadsAsItsLeaderUntilSetApart) {
  static const char* const kLong = "A-DECLARATION-NAME-LONGER-THAN-A-WORD";
  struct Case {
    const char* name;
    void (*set)(CcobDeclare&);
    const char* strName;
    const char* legacyName;
  };
  const Case cases[] = {
      {"both set", [](CcobDeclare& d) { d.SetStrNameAndLegacyName("REC-1"); }, "REC-1", "REC-1"},
      {"the name alone", [](CcobDeclare& d) { d.SetStrName("REC-1"); }, "REC-1", ""},
      {"the name changed after both",
       [](CcobDeclare& d) {
         d.SetStrNameAndLegacyName("REC-1");
         d.SetStrName("FILLER");
       },
       "FILLER", "REC-1"},
      {"the name changed twice",
       [](CcobDeclare& d) {
         d.SetStrNameAndLegacyName("A");
         d.SetStrName("B");
         d.SetStrName("C");
       },
       "C", "A"},
      {"the legacy name alone",
       [](CcobDeclare& d) {
         d.SetStrNameAndLegacyName("REC-1");
         d.SetLegacyName("OLD");
       },
       "REC-1", "OLD"},
      {"both set again after",
       [](CcobDeclare& d) {
         d.SetStrName("A");
         d.SetLegacyName("L");
         d.SetStrNameAndLegacyName(String("B"));
       },
       "B", "B"},
      {"a long name kept apart",
       [](CcobDeclare& d) {
         d.SetStrNameAndLegacyName(String(kLong));
         d.SetStrName("S");
       },
       "S", kLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* d = new CcobDeclare(nullptr);
    c.set(*d);
    EXPECT_EQ(d->GetStrName(), c.strName);
    EXPECT_EQ(d->GetLegacyName(), c.legacyName);
    const std::string text = DumpText(d);
    EXPECT_NE(text.find("LegacyName = \"" + std::string(c.legacyName) + "\""), std::string::npos) << text;
    auto* copy = static_cast<CcobDeclare*>(NodeCopier::Copy(d, 1, nullptr, nullptr));
    EXPECT_EQ(copy->GetStrName(), c.strName);
    EXPECT_EQ(copy->GetLegacyName(), c.legacyName);
    EXPECT_EQ(DumpText(copy), text);
  }
  // The following text takes no room in the node.
  if constexpr (sizeof(void*) == 8) static_assert(sizeof(CcobDeclare) == 96);
}

TEST_F(NodeModelTest, ReleaseAllFreesEveryNodeOfAnAnalysis) {
  NodeHeap::ReleaseAll();
  SmallIf();
  auto* program = new CcobProgram(new CSequence(), new CcobProcedureDivision(new CSequence()),
                                  new CcobIdentificationDivision("PROG1"));
  program->Entries.AddToTail(new NodeRef(new CcobEntry("E1", new CSequence())));
  program->Entries.AddToTail(new NodeRef(new CcobEntry("E2", new CSequence())));
  const auto json = nlohmann::json::parse(DumpJson(program));
  EXPECT_EQ(json["Entries"], "CcobEntry E1, CcobEntry E2");
  EXPECT_GT(NodeHeap::LiveCount(), 10u);
  NodeHeap::ReleaseAll();
  EXPECT_EQ(NodeHeap::LiveCount(), 0u);
}

// An IF is made with empty placeholder branches that its rules mostly replace. The setter that
// replaces one frees it, and the next node of its size takes its room; a placeholder that got an
// element, and any list not made as a placeholder, stays where it is.
TEST_F(NodeModelTest, ReplacedPlaceholderListsGiveTheirRoomToTheNextNode) {
  NodeHeap::ReleaseAll();
  CSequence* thenPlaceholder = CSequence::Placeholder();
  CSequence* elsePlaceholder = CSequence::Placeholder();
  auto* statement = new CcobIf(new CcobInt(1), thenPlaceholder, elsePlaceholder);
  auto* branch = new CSequence(new CcobInt(2));
  const std::size_t live = NodeHeap::LiveCount();
  statement->SetThen(branch);
  EXPECT_EQ(statement->GetThen(), branch);
  EXPECT_EQ(NodeHeap::LiveCount(), live - 1);
  statement->SetElse(elsePlaceholder);  // put back in its own place: kept
  EXPECT_EQ(NodeHeap::LiveCount(), live - 1);
  auto* reused = new CSequence();
#if !defined(__SANITIZE_ADDRESS__)  // there every node is an allocation of its own
  EXPECT_EQ(static_cast<void*>(reused), static_cast<void*>(thenPlaceholder));
#endif

  elsePlaceholder->AddNext(new CcobInt(3));
  statement->SetElse(reused);
  EXPECT_EQ(elsePlaceholder->GetCount(), 1);  // filled, so no longer a placeholder: still alive
  statement->SetThen(new CSequence());
  EXPECT_EQ(branch->GetCount(), 1);  // an ordinary list is never freed by a setter
}

// The shared empty list is one list per analysis: the same for every caller until the release,
// a new one after it. Unshared gives a list of its own in its place and leaves other lists be; a
// setter never frees the shared list.
TEST_F(NodeModelTest, TheSharedEmptyListIsOnePerAnalysisAndNeverAnotherNodesOwn) {
  NodeHeap::ReleaseAll();
  CSequence* shared = CSequence::SharedEmpty();
  EXPECT_EQ(CSequence::SharedEmpty(), shared);
  EXPECT_TRUE(shared->IsEmpty());
  auto* first = new CcobPerform(nullptr, nullptr, shared, nullptr, nullptr, 0, nullptr, 0);
  auto* second = new CcobPerform(nullptr, nullptr, shared, nullptr, nullptr, 0, nullptr, 0);
  CSequence* own = CSequence::Unshared(second->GetStatements());
  EXPECT_NE(own, shared);
  EXPECT_TRUE(own->IsEmpty());
  const std::size_t live = NodeHeap::LiveCount();
  second->SetStatements(own);
  EXPECT_EQ(NodeHeap::LiveCount(), live);  // the shared list stays for the others
  own->AddNext(new CcobInt(1));
  EXPECT_EQ(CSequence::Unshared(own), own);
  EXPECT_EQ(CSequence::Unshared(nullptr), nullptr);
  EXPECT_EQ(first->GetStatements(), shared);
  EXPECT_TRUE(shared->IsEmpty());
  EXPECT_EQ(DumpText(first, false), DumpText(new CcobPerform(nullptr, nullptr, new CSequence(), nullptr, nullptr, 0,
                                                              nullptr, 0), false));
  NodeHeap::ReleaseAll();
  EXPECT_EQ(NodeHeap::LiveCount(), 0u);
  CSequence* next = CSequence::SharedEmpty();
  EXPECT_EQ(NodeHeap::LiveCount(), 1u);  // made again for the new analysis
  EXPECT_TRUE(next->IsEmpty());
}

// ReleaseAll frees the texts of a node whose texts are all it has to free without its
// destructor, reading where they are from the node's size entry; other nodes run their destructor.
// Either way every text on the heap goes back exactly once: the rooms of texts of one size are
// handed out last freed first, so texts made after the release take exactly the rooms of the
// released ones, unless one was left behind (a text would take an older or a new room), and the
// next text takes none of them, unless one was freed twice. The node deleted before the release
// freed its own.
TEST_F(NodeModelTest, ReleaseAllGivesBackEveryTextOnTheHeapOnce) {
#if !defined(__SANITIZE_ADDRESS__)  // there texts come from malloc, and a leak shows as one
  const auto longText = [](char c) { return String(std::string(100, c)); };
  struct Case {
    const char* name;
    // Makes the nodes of an analysis; returns the texts on the heap that they hold.
    std::vector<const char*> (*make)(String (*)(char));
  };
  const Case cases[] = {
      {"one text", [](String (*t)(char)) {
         auto* v = new CcobVar(nullptr);
         v->Text = t('a');
         return std::vector<const char*>{v->Text.data()};
       }},
      {"two texts", [](String (*t)(char)) {
         auto* item = new CcobDataItem(5);
         item->Picture = t('a');
         item->Usage = t('b');
         return std::vector<const char*>{item->Picture.data(), item->Usage.data()};
       }},
      {"the second of two texts alone on the heap", [](String (*t)(char)) {
         auto* item = new CcobDataItem(5);
         item->Picture = "SHORT";
         item->Usage = t('b');
         return std::vector<const char*>{item->Usage.data()};
       }},
      {"a text and the text that follows it, set apart", [](String (*t)(char)) {
         auto* d = new CcobDeclare(nullptr);
         d->SetStrNameAndLegacyName(t('a'));
         d->SetStrName(t('b'));
         return std::vector<const char*>{d->GetStrName().data(), d->GetLegacyName().data()};
       }},
      {"a text and a rare text", [](String (*t)(char)) {
         auto* n = new CcobProcName(t('a'));
         n->SetQualifier(t('b'));
         return std::vector<const char*>{n->Name.data(), n->GetQualifier().data()};
       }},
      {"texts of a class below the one that holds them", [](String (*t)(char)) {
         auto* item = new CcobDataItem(5);
         item->Picture = t('p');
         item->Usage = t('u');
         auto* slice = new CcobSlice(nullptr, nullptr);
         slice->Text = t('s');
         return std::vector<const char*>{item->Picture.data(), item->Usage.data(), slice->Text.data()};
       }},
      {"three texts: the destructor", [](String (*t)(char)) {
         auto* e = new CcobExec(nullptr, t('w'));
         e->EmbedmentType = t('e');
         e->SourceWord = t('s');
         return std::vector<const char*>{e->Word.data(), e->EmbedmentType.data(), e->SourceWord.data()};
       }},
      {"a comment", [](String (*t)(char)) {
         auto* c = new CComment(t('c'), false);
         return std::vector<const char*>{c->GetText().data()};
       }},
      {"texts and a list of names, and a node deleted before", [](String (*t)(char)) {
         auto* info = new CcobIdentifierInfo();
         StringEntry* name = info->Names.Add(t('n'));
         auto* gone = new CcobDataItem(5);
         gone->Picture = t('g');
         gone->Usage = t('h');
         auto* kept = new CcobProcName(t('k'));
         std::vector<const char*> texts{name->Text().data(), gone->Picture.data(), gone->Usage.data(),
                                        kept->Name.data()};
         delete gone;
         return texts;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NodeHeap::ReleaseAll();
    std::vector<const char*> released = c.make(longText);
    NodeHeap::ReleaseAll();
    std::vector<String> after;
    after.reserve(released.size() + 1);
    std::vector<const char*> taken;
    for (std::size_t i = 0; i < released.size(); ++i) {
      after.push_back(longText('z'));
      taken.push_back(after.back().data());
    }
    after.push_back(longText('z'));
    std::sort(released.begin(), released.end());
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, released);
    EXPECT_EQ(std::find(released.begin(), released.end(), after.back().data()), released.end());
  }
#endif
}

// A tree holds several nodes per source line: the base keeps room in its last word for the first
// byte of a class below it (CcobExpression's Rounded), so such a class costs no word more.
TEST_F(NodeModelTest, AByteMemberBelowTheBaseTakesNoWordOfItsOwn) {
  if constexpr (sizeof(void*) == 8) {
    static_assert(sizeof(CcobNode) == 32);
    static_assert(sizeof(CcobExpression) == 32);
  }
  auto* e = new CcobExpression();
  e->Rounded = 1;
  e->ExplicitEnd = 1;
  e->SetCreatedBy(2);
  EXPECT_EQ(e->Rounded, 1);
  EXPECT_EQ(e->ExplicitEnd, 1);
  EXPECT_EQ(e->GetCreatedBy(), 2);
  NodeHeap::ReleaseAll();
}

// ReleaseAll skips the destructor of a node only when no member of its class or of a class above
// it has anything to free; a wrong answer leaks the texts and lists of every such node.
TEST_F(NodeModelTest, OnlyClassesWithNothingToFreeAreReleasedWithoutDestructor) {
  static_assert(CcobSentence::kPlainMembers);
  static_assert(CcobMoveTo::kPlainMembers);
  static_assert(!CcobConst::kPlainMembers);             // String
  static_assert(!CcobIdentifierInfo::kPlainMembers);    // list of names
  static_assert(!CcobProgram::kPlainMembers);           // reference list
  static_assert(!CcobSlice::kPlainMembers);             // String of the base CcobVar
  static_assert(!CcobReferenceModification::kPlainMembers);
}

TEST_F(NodeModelTest, ProgramKeepsItsDivisionsAndTheSettingsTheRulesWrite) {
  auto* id = new CcobIdentificationDivision();
  auto* procedure = new CcobProcedureDivision(new CSequence());
  CcobProgram program(new CSequence(), procedure, id);
  EXPECT_EQ(program.GetIdDiv(), id);
  EXPECT_EQ(program.GetProcedureDivision(), procedure);
  EXPECT_EQ(program.GetEnvDiv(), nullptr);
  EXPECT_EQ(program.DecimalPointIsComma, 0);
  EXPECT_TRUE(program.CollatingSequence.empty());
  auto* decl = new CcobDeclare(new CcobPicture(1, "X"));
  EXPECT_EQ(decl->GetVarType(), decl->TypeNode);
  EXPECT_EQ(decl->EntryKind, 0);
  EXPECT_EQ(decl->ImplicitFlag, 0);
  EXPECT_EQ(CcobAccept(nullptr).Source, 4);
}

TEST_F(NodeModelTest, ConstructorsTakeTheArgumentFormsTheRulesUse) {
  auto* info = new CcobIdentifierInfo(3);
  EXPECT_EQ(info->Names.GetSize(), 0);
  EXPECT_EQ(info->Type, 3);
  EXPECT_EQ(CcobUse().Global, false);
  EXPECT_EQ(CcobUse(true).Global, true);
  EXPECT_TRUE(CcobProcName().Name.empty());
  CcobProcName qualified("P1");
  EXPECT_TRUE(qualified.GetQualifier().empty());
  qualified.SetQualifier("S1");
  EXPECT_EQ(qualified.Name, "P1");
  EXPECT_EQ(qualified.GetQualifier(), "S1");
  auto* replacement = new CcobInt(1);
  CcobIReplacing replacing(0, nullptr, replacement, nullptr, nullptr);
  EXPECT_EQ(replacing.GetReplacement(), replacement);
  EXPECT_TRUE(replacing.IsKindOf(McobPattern()));
  auto* statements = new CSequence();
  CcobPerform perform(nullptr, nullptr, statements, nullptr, nullptr, 0, nullptr, false);
  EXPECT_EQ(perform.GetStatements(), statements);
  CcobMFWhen partial(nullptr, nullptr, nullptr, true, 3, replacement);
  EXPECT_TRUE(partial.Not);
  EXPECT_EQ(partial.Type, 3);
  EXPECT_EQ(partial.GetPart(), replacement);
}

struct FamilyCase {
  const char* family;
  bool unisys, ascii, mcp;
};

TEST(NodeModelCfgTest, DialectFamilyTests) {
  const FamilyCase cases[] = {
      {"", false, false, false},
      {"Unisys", true, false, false},
      {"UnisysASCII", true, true, false},
      {"UnisysMCP", true, false, true},
      {"IBM", false, false, false},
  };
  const String saved = NodeModelCfg.Family;
  for (const auto& c : cases) {
    NodeModelCfg.Family = c.family;
    EXPECT_EQ(IsUnisys(), c.unisys) << c.family;
    EXPECT_EQ(IsUnisysASCII(), c.ascii) << c.family;
    EXPECT_EQ(IsUnisysMCP(), c.mcp) << c.family;
  }
  NodeModelCfg.Family = saved;
}

}  // namespace

#include "nodemodel/UsagesProcessor.h"

namespace {

TEST(UsagesProcessorTest, ProgramSignSettingsBecomeTheNumericDefaultsAndOtherNodesAreLeftAlone) {
  auto* program = new CcobProgram(new CSequence(), nullptr, nullptr);
  program->SignTrailing = 1;
  program->SignSeparate = 1;
  CUsagesProcessor::SetProgramSignInfo(program);
  EXPECT_EQ(program->NumericSignTrailing, 1);
  EXPECT_EQ(program->NumericSignSeparate, 1);
  program->SignTrailing = 0;
  CUsagesProcessor::SetProgramSignInfo(program);
  EXPECT_EQ(program->NumericSignTrailing, 0);
  CUsagesProcessor::SetProgramSignInfo(nullptr);
  CUsagesProcessor::SetProgramSignInfo(new CcobInt(1));
  NodeHeap::ReleaseAll();
}

TEST(CreatorScopeTest, NodesMadeInsideTheScopeTakeItsCreatorAndOthersNone) {
  auto* before = new CcobInt(1);
  SetCreator(2);
  auto* inside = new CcobInt(2);
  auto* list = new CSequence(inside);
  UnsetCreator();
  auto* after = new CcobInt(3);
  EXPECT_EQ(before->GetCreatedBy(), 0);
  EXPECT_EQ(inside->GetCreatedBy(), 2);
  EXPECT_EQ(list->GetCreatedBy(), 2);
  EXPECT_EQ(after->GetCreatedBy(), 0);
  NodeHeap::ReleaseAll();
}

}  // namespace

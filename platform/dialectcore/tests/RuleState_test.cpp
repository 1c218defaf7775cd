/*
 * Tests the state that the parsing rules share: the declaration stack, the queue of added
 * copybooks, the copy context, the run's globals, collected comments and pending exception
 * handlers. Except for the comment collector, which is a local object, this state is global to the
 * process, so a test first clears it or fills it with known values. Two hooks let a test watch
 * results without real statements: one receives each parent and child pair from the declaration
 * stack, the other each attempt to place a handler. A test that replaces a hook or the
 * configuration puts it back at its end, because later tests run in the same process.
 */
#include <gtest/gtest.h>

#include <map>

#include "corelib/FileTable.h"
#include "dialectcore/AddedCopybooks.h"
#include "dialectcore/CopyContext.h"
#include "dialectcore/DeclarationState.h"
#include "dialectcore/DialectCoreCfg.h"
#include "dialectcore/ExceptionHandlers.h"
#include "dialectcore/RunState.h"
#include "dialectcore/ScannerState.h"
#include "nodemodel/Nodes.h"

namespace {

// Maps a parent to its children in the order they were attached. Lookups use operator[], which
// inserts an empty list for an unknown key, so asking for a node without children is valid.
std::map<CNode*, std::vector<CNode*>> Children;
// Takes the place of the attach hook and only records the pair. The nodes stay untouched, which is
// why plain CNode objects are enough for the test.
void Attach(const StackOfDeclarations::Entry& parent, const StackOfDeclarations::Entry& child) {
  Children[parent.declaration].push_back(child.declaration);
}

TEST(DeclarationStack, ResultNestsEntriesByLevel) {
  SetAttachSubordinate(Attach);
  Children.clear();
  InitDeclStack();
  CNode* a = new CNode();   // 01
  CNode* b = new CNode();   //   05
  CNode* c = new CNode();   //     10
  CNode* d = new CNode();   //   05
  CNode* e = new CNode();   // 77
  CNode* f = new CNode();   // 01
  CNode* g = new CNode();   //   88
  // Level 5 of d closes c (10) and b (5), so d becomes the second child of a (1). Level 77 stands
  // alone at the top although a is still open, and 88 goes below the entry just before it, f.
  const std::pair<CNode*, int> entries[] = {{a, 1}, {b, 5}, {c, 10}, {d, 5}, {e, 77}, {f, 1}, {g, 88}};
  for (const auto& [n, level] : entries) DeclStack->Push(n, level);
  CSequence* top = DeclStack->Result();
  ASSERT_EQ(top->GetCount(), 3);
  EXPECT_EQ(top->At(0), a);
  EXPECT_EQ(top->At(1), e);
  EXPECT_EQ(top->At(2), f);
  EXPECT_EQ(Children[a], (std::vector<CNode*>{b, d}));
  EXPECT_EQ(Children[b], (std::vector<CNode*>{c}));
  EXPECT_EQ(Children[f], (std::vector<CNode*>{g}));
  EXPECT_TRUE(Children[e].empty());
  // The hook is global, so Attach must not stay registered, or nesting in a later test would still
  // write into Children.
  SetAttachSubordinate(nullptr);
}

// An empty name is the queue's end mark, so empty entries must be dropped on the way in. Here the
// configured "A", "", "B" and the added "C", "" come out as A, B, C; a stored empty entry would
// stop the loop after A.
TEST(AddedCopybookQueue, ConfiguredFirstThenAddedInOrderThenEmpty) {
  DialectCoreCfg.AddedCopybooks = {"A", "", "B"};
  WereAddedCopybooks = 0;
  InitAddedCopybooks();
  AddCopybookToParse("C");
  AddCopybookToParse("");
  std::vector<std::string> got;
  for (String n = GetAddedCopybookName(); !n.empty(); n = GetAddedCopybookName()) got.push_back(n.str());
  EXPECT_EQ(got, (std::vector<std::string>{"A", "B", "C"}));
  // Five names went in, two of them empty, and the count is 3: empty names are not counted.
  EXPECT_EQ(WereAddedCopybooks, 3);
  EXPECT_TRUE(GetAddedCopybookName().empty());
  DialectCoreCfg = DialectCoreConfiguration();
}

TEST(CopyContexts, NamespaceOfAFileIsItsInclusionOrZero) {
  FileTable.Clear();
  FileTable.Add("MAIN");
  FileTable.Add("BOOK");
  // File 1 is the one entry given inclusion coordinates, so it alone gets its own index as
  // namespace. Files 0 and 2 are in the table without them and share namespace 0.
  FileTable[1].InclusionStart = core::FileCoordinate(0, 4, 11);
  FileTable[1].InclusionEnd = core::FileCoordinate(0, 4, 20);
  FileTable.Add("NOT-INCLUDED");
  EXPECT_EQ(GetContextByFile(0), 0u);
  EXPECT_EQ(GetContextByFile(1), 1u);
  EXPECT_EQ(GetContextByFile(2), 0u);
  EXPECT_EQ(GetContextByFile(99), 0u);        // an index from a directive the table does not hold
  // The largest 32-bit index, which is also what -1 becomes when converted to unsigned, must be
  // caught by the range check too.
  EXPECT_EQ(GetContextByFile(0xFFFFFFFFu), 0u);

  // While the context is active its namespace is 1, the value GetContextByFile gives for file 1.
  // Inactivate brings it back to 0, the namespace of text that was not included.
  ProgramCopyContext->Process(1, 3);
  EXPECT_TRUE(ProgramCopyContext->IsActive());
  EXPECT_EQ(ProgramCopyContext->Namespace(), 1u);
  ProgramCopyContext->Inactivate();
  EXPECT_FALSE(ProgramCopyContext->IsActive());
  EXPECT_EQ(ProgramCopyContext->Namespace(), 0u);
  FileTable.Clear();
}

TEST(RunStateReset, EveryRunStartsFromEmptyRuleState) {
  // The globals get values other than their empty ones first; otherwise the checks after the reset
  // would pass even if it did nothing.
  psrResult = new CNode();
  N = new CNode();
  bsgn = 1;
  HostVariable = new CNode();
  HostVarInfo info;
  NodeRef link;
  // The list is handed the addresses of two locals, so it has to be emptied before this test
  // returns. ResetRunState does that, as the count of 0 shows.
  HostVarsToProcess.Insert(&link, &info);
  ResetRunState();
  EXPECT_EQ(Program, nullptr);
  EXPECT_EQ(psrResult, nullptr);
  EXPECT_EQ(N, nullptr);
  EXPECT_EQ(bsgn, 0);
  EXPECT_EQ(HostVariable, nullptr);
  EXPECT_EQ(HostVarsToProcess.Count(), 0);
  // Unlike the node pointers above, ddInfo, DeclStack and strs must exist after a reset, but
  // empty. ASSERT stops the test on null, since the next line dereferences the pointer.
  ASSERT_NE(ddInfo, nullptr);
  EXPECT_EQ(ddInfo->Level, 0);
  ASSERT_NE(DeclStack, nullptr);
  EXPECT_TRUE(DeclStack->IsEmpty());
  ASSERT_NE(strs, nullptr);
  EXPECT_EQ(strs->GetSize(), 0);
}

}  // namespace


namespace {

// The arguments of one call to the placement hook.
struct Placed {
  CNode* statement;
  CcobArithmetic* carrier;
  int kind;
};
std::vector<Placed> PlacedHandlers;
// Records the call before deciding, so PlacedHandlers lists attempts, including refused ones. The
// result tells the caller whether the statement took the carrier.
bool RecordPlacement(CNode* statement, CcobArithmetic* carrier, int kind) {
  PlacedHandlers.push_back({statement, carrier, kind});
  return kind != CExceptionHandlersInfo::CHandlerInfo::OnOverflow;  // a statement that refuses one kind
}

// By default each kind goes where its statement keeps it: ON SIZE ERROR into the two lists of
// ADD, AT END as the handlers of READ; a kind the statement has no place for is refused and kept.
// The scanner's comments come in through AddNew; every other Add keeps the list free of a
// comment held twice, whichever way it came in.
TEST(CommentCollection, EachCommentIsHeldOnceInTheOrderItCame) {
  CommentCollector comments;
  CComment a(String("A"), false), b(String("B"), false), c(String("C"), false);
  comments.AddNew(&a);
  comments.Add(&a);
  comments.Add(&b);
  comments.AddNew(&c);
  comments.Add(&b);
  comments.Add(&c);
  comments.Add(nullptr);
  comments.AddNew(nullptr);
  EXPECT_EQ(comments.All(), (std::vector<CComment*>{&a, &b, &c}));
  comments.Clear();
  EXPECT_EQ(comments.Count(), 0);
  // Clear also forgets what was seen: c was held before it and is accepted again, once.
  comments.Add(&c);
  comments.Add(&c);
  EXPECT_EQ(comments.All(), (std::vector<CComment*>{&c}));
}

TEST(ExceptionHandlerPlacement, DefaultPutsEachKindWhereItsStatementKeepsIt) {
  ExceptionHandlersInfo.Reset();
  auto* sizeError = new CcobArithmetic(new CSequence(), new CSequence());
  auto* atEnd = new CcobArithmetic(new CSequence(), new CSequence());
  auto* add = new CcobAdd(nullptr, nullptr);
  auto* read = new CcobRead(nullptr);
  auto* move = new CcobMoveTo(nullptr, nullptr);
  ExceptionHandlersInfo.SetHandlersInfo(sizeError, CExceptionHandlersInfo::CHandlerInfo::OnSizeError);
  ExceptionHandlersInfo.SetCurrentHandler(sizeError);
  EXPECT_TRUE(ExceptionHandlersInfo.TryToPlaceHandler(add));
  // ADD takes over the carrier's two lists themselves, compared here by address, whereas READ
  // below keeps the carrier as a whole.
  EXPECT_EQ(add->GetOnSizeError(), sizeError->GetOnSizeError());
  EXPECT_EQ(add->GetOnNotSizeError(), sizeError->GetOnNotSizeError());
  ExceptionHandlersInfo.SetHandlersInfo(atEnd, CExceptionHandlersInfo::CHandlerInfo::AtEnd);
  ExceptionHandlersInfo.SetCurrentHandler(atEnd);
  // A refusal leaves the carrier both pending and current, so the READ below can take it without
  // another SetCurrentHandler.
  EXPECT_FALSE(ExceptionHandlersInfo.TryToPlaceHandler(move));
  EXPECT_EQ(ExceptionHandlersInfo.Pending().size(), 1u);
  EXPECT_TRUE(ExceptionHandlersInfo.TryToPlaceHandler(read));
  EXPECT_EQ(read->GetHandlers(), atEnd);
  EXPECT_TRUE(ExceptionHandlersInfo.Pending().empty());
  ExceptionHandlersInfo.Reset();
  NodeHeap::ReleaseAll();
}

// MOVE WITH CONVERSION of ACU keeps its ON EXCEPTION phrases whole; it has no place for the
// phrases of other statements, which stay pending for the statement they belong to.
TEST(ExceptionHandlerPlacement, TheAcuMoveKeepsOnlyItsExceptionPhrases) {
  ExceptionHandlersInfo.Reset();
  auto* exception = new CcobArithmetic(new CSequence(), new CSequence());
  auto* atEnd = new CcobArithmetic(new CSequence(), new CSequence());
  auto* move = new CcobACUMoveTo(nullptr, new CSequence());
  ExceptionHandlersInfo.SetHandlersInfo(atEnd, CExceptionHandlersInfo::CHandlerInfo::AtEnd);
  ExceptionHandlersInfo.SetCurrentHandler(atEnd);
  EXPECT_FALSE(ExceptionHandlersInfo.TryToPlaceHandler(move));
  EXPECT_EQ(move->GetHandlers(), nullptr);
  ExceptionHandlersInfo.SetHandlersInfo(exception, CExceptionHandlersInfo::CHandlerInfo::OnException);
  ExceptionHandlersInfo.SetCurrentHandler(exception);
  EXPECT_TRUE(ExceptionHandlersInfo.TryToPlaceHandler(move));
  EXPECT_EQ(move->GetHandlers(), exception);
  // Two carriers were registered and the ON EXCEPTION one was placed, so the one left is AT END.
  EXPECT_EQ(ExceptionHandlersInfo.Pending().size(), 1u);
  // Reset comes before ReleaseAll because the AT END carrier is still pending, and its pointer
  // must not outlive the node.
  ExceptionHandlersInfo.Reset();
  NodeHeap::ReleaseAll();
}

// A statement of a class below one that keeps a kind of phrase keeps it too (the ACU WRITE is a
// WRITE); a statement of any other class refuses it.
TEST(ExceptionHandlerPlacement, AClassBelowTakesThePhrasesOfItsBase) {
  using Kind = CExceptionHandlersInfo::CHandlerInfo::HType;
  // One statement class paired with one kind of phrase. The node is built by a function, so each
  // row creates its statement only when its turn comes.
  struct Case {
    const char* name;
    CNode* (*make)();
    int kind;
    bool placed;
  };
  const Case cases[] = {
      {"ACU WRITE, INVALID KEY", [] () -> CNode* { return new CcobACUWrite(); }, Kind::InvalidKey, true},
      {"ACU WRITE, END-OF-PAGE", [] () -> CNode* { return new CcobACUWrite(); }, Kind::AtEndOfPage, true},
      {"WRITE, INVALID KEY", [] () -> CNode* { return new CcobWrite(); }, Kind::InvalidKey, true},
      {"ACU WRITE, AT END", [] () -> CNode* { return new CcobACUWrite(); }, Kind::AtEnd, false},
      {"MOVE, INVALID KEY", [] () -> CNode* { return new CcobMoveTo(nullptr, nullptr); }, Kind::InvalidKey, false},
      {"DELETE, AT END", [] () -> CNode* { return new CcobDelete(); }, Kind::AtEnd, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Refused carriers stay pending, so without a reset for each row the counts would add up: the
    // second refusing row would see 2 instead of 1.
    ExceptionHandlersInfo.Reset();
    auto* carrier = new CcobArithmetic(new CSequence(), new CSequence());
    CNode* statement = c.make();
    ExceptionHandlersInfo.SetHandlersInfo(carrier, c.kind);
    ExceptionHandlersInfo.SetCurrentHandler(carrier);
    EXPECT_EQ(ExceptionHandlersInfo.TryToPlaceHandler(statement), c.placed);
    // The cast also succeeds for the ACU WRITE, a class below CcobWrite. MOVE and DELETE give null
    // here and are judged by the result and the pending count alone.
    if (auto* write = dynamic_cast<CcobWrite*>(statement)) {
      EXPECT_EQ(write->GetHandlers(), c.placed ? carrier : nullptr);
    }
    EXPECT_EQ(ExceptionHandlersInfo.Pending().size(), c.placed ? 0u : 1u);
  }
  ExceptionHandlersInfo.Reset();
  NodeHeap::ReleaseAll();
}

TEST(ExceptionHandlerPlacement, TheCurrentCarrierGoesOnTheStatementWithItsKind) {
  CExceptionHandlersInfo::SetPlacement(RecordPlacement);
  PlacedHandlers.clear();
  ExceptionHandlersInfo.Reset();
  auto* atEnd = new CcobArithmetic(new CSequence(), new CSequence());
  auto* overflow = new CcobArithmetic(new CSequence(), new CSequence());
  CNode read, string;
  ExceptionHandlersInfo.SetHandlersInfo(atEnd, CExceptionHandlersInfo::CHandlerInfo::AtEnd);
  ExceptionHandlersInfo.SetHandlersInfo(overflow, CExceptionHandlersInfo::CHandlerInfo::OnOverflow);
  EXPECT_FALSE(ExceptionHandlersInfo.TryToPlaceHandler(&read));  // no current carrier named yet
  ExceptionHandlersInfo.SetCurrentHandler(atEnd);
  EXPECT_TRUE(ExceptionHandlersInfo.TryToPlaceHandler(&read));
  // A size of 1 after two tries shows that the first one, made without a current carrier, never
  // reached the placement hook.
  ASSERT_EQ(PlacedHandlers.size(), 1u);
  EXPECT_EQ(PlacedHandlers[0].statement, &read);
  EXPECT_EQ(PlacedHandlers[0].carrier, atEnd);
  EXPECT_EQ(PlacedHandlers[0].kind, 0);
  ExceptionHandlersInfo.SetCurrentHandler(overflow);
  EXPECT_FALSE(ExceptionHandlersInfo.TryToPlaceHandler(&string));
  // Of the two registered carriers AT END was placed, which leaves the overflow one.
  EXPECT_EQ(ExceptionHandlersInfo.Pending().size(), 1u);  // refused: kept, not lost
  // The placement function is static to the class, so the recorder would otherwise serve every
  // later test that expects the default rules.
  CExceptionHandlersInfo::SetPlacement(CExceptionHandlersInfo::DefaultPlacement());
  ExceptionHandlersInfo.Reset();
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "corelib/CNode.h"
#include "corelib/Config.h"
#include "corelib/Containers.h"
#include "corelib/Dump.h"
#include "corelib/ErrorTable.h"
#include "corelib/FileTable.h"

namespace {

struct EncodingGuard {
  explicit EncodingGuard(int mode) : saved(cfg.EncodingMode) { cfg.EncodingMode = mode; }
  ~EncodingGuard() { cfg.EncodingMode = saved; }
  int saved;
};

struct LenCase {
  const char* name;
  int mode;
  std::string text;
  int len;
};

TEST(StringTest, LengthCountsCharactersUnderEachEncodingMode) {
  const std::string so(1, String::kShiftOut), si(1, String::kShiftIn);
  const LenCase cases[] = {
      {"single-byte counts bytes", 0, "AB\x82\xA0" "C", 5},
      {"leading byte pairs count once", 1, "AB\x82\xA0" "C", 4},
      {"a lead byte at the very end counts alone", 1, "A\x82", 2},
      {"shifted pairs count once, shift codes once each", 2, "A" + so + "\x42\x42\x43\x43" + si + "B", 6},
      {"shift codes are plain bytes outside mode 2", 0, so + "\x42\x42" + si, 4},
  };
  for (const auto& c : cases) {
    EncodingGuard g(c.mode);
    String s(c.text.data(), static_cast<int>(c.text.size()));
    EXPECT_EQ(s.len(), c.len) << c.name;
    EXPECT_EQ(s.size(), static_cast<int>(c.text.size())) << c.name;
  }
}

TEST(StringTest, UpperFoldsAsciiOnlyAndNeverTheSecondByteOfAPair) {
  EncodingGuard g(1);
  // 0x81 0x61: a double-byte character whose trail byte is 'a'.
  String s("ab\x81" "ac");
  EXPECT_EQ(s.Upper(), String("AB\x81" "aC"));
  EXPECT_TRUE(String("Trace").isSame("TRACE"));
  EXPECT_FALSE(String("TRACES").isSame("TRACE"));
}

TEST(StringTest, UpperAndLowerKeepDoubleByteCharactersUnderEachMode) {
  const std::string so(1, String::kShiftOut), si(1, String::kShiftIn);
  const struct {
    int mode;
    std::string text, upper, lower;
  } cases[] = {
      {0, "ab\x81" "ac", "AB\x81" "AC", "ab\x81" "ac"},
      {1, "xY\x81" "aB", "XY\x81" "aB", "xy\x81" "ab"},
      {1, "mixed Case", "MIXED CASE", "mixed case"},
      {2, "a" + so + "aA" + si + "b", "A" + so + "aA" + si + "B", "a" + so + "aA" + si + "b"},
      {2, "no Shift\x81" "a", "NO SHIFT\x81" "A", "no shift\x81" "a"},
  };
  for (const auto& c : cases) {
    EncodingGuard g(c.mode);
    const String s(c.text);
    EXPECT_EQ(s.Upper().str(), c.upper) << c.mode << " " << c.text;
    EXPECT_EQ(s.Lower().str(), c.lower) << c.mode << " " << c.text;
  }
}

TEST(StringTest, SubstrTruncAndToInt) {
  EXPECT_EQ(String("HELLO").Substr(1, 3), String("ELL"));
  EXPECT_EQ(String("HELLO").Substr(3, 99), String("LO"));
  EXPECT_EQ(String("HELLO").Substr(9, 1), String(""));
  EXPECT_EQ(String("  A B  ").Trunc(), String("A B"));
  int v = 7;
  EXPECT_TRUE(String("017").toInt(v, 8));
  EXPECT_EQ(v, 15);
  EXPECT_FALSE(String("12x").toInt(v, 10));
  EXPECT_FALSE(String("99999999999999999999").toInt(v, 10));
  EXPECT_EQ(v, 15);
}

// Cut keeps in place what Substr copies out, clipping the same way.
TEST(StringTest, CutKeepsWhatSubstrReturns) {
  const struct { int start, count; } cases[] = {{1, 3}, {3, 99}, {9, 1}, {-2, 2}, {0, 0}, {0, -1}, {2, -1}, {4, 1}};
  for (const auto& c : cases) {
    const String text("HELLO, A LONGER TEXT THAN THE INLINE ROOM");
    String cut = text;
    cut.Cut(c.start, c.count);
    EXPECT_EQ(cut, text.Substr(c.start, c.count)) << c.start << " " << c.count;
  }
}

// Texts of up to 15 bytes live inside the String, longer ones on the heap: each way of making,
// growing, shrinking, copying and moving a text keeps its bytes and its terminating NUL on both
// sides of that boundary.
TEST(StringTest, TextsKeepTheirBytesAcrossTheInlineBoundary) {
  const std::string sizes[] = {"", "A", std::string(14, 'b'), std::string(15, 'c'), std::string(16, 'd'),
                               std::string(40, 'e'), std::string("N\0L", 3)};
  for (const std::string& text : sizes) {
    SCOPED_TRACE(text.size());
    const String made(text);
    EXPECT_EQ(made.str(), text);
    EXPECT_EQ(made.size(), static_cast<int>(text.size()));
    EXPECT_EQ(made.c_str()[text.size()], '\0');
    String copy = made;
    EXPECT_EQ(copy.view(), text);
    String moved = std::move(copy);
    EXPECT_EQ(moved.view(), text);
    EXPECT_TRUE(copy.empty());  // NOLINT: a moved-from text is left empty
    copy = moved;
    EXPECT_EQ(copy, made);
    copy = String("X");
    copy = std::move(moved);
    EXPECT_EQ(copy.view(), text);
    for (const std::string& more : sizes) {
      String grown = made;
      grown += String(more);
      EXPECT_EQ(grown.str(), text + more);
      EXPECT_EQ(grown.c_str()[text.size() + more.size()], '\0');
      EXPECT_EQ((made + String(more)).str(), text + more);
      String assigned(more);
      assigned = made;  // a heap room kept or given up for a shorter text
      EXPECT_EQ(assigned.str(), text);
    }
  }
  // A text appended to itself, piece by piece past the boundary, and cut back inside it.
  String twice("0123456789");
  twice += twice;
  EXPECT_EQ(twice.str(), "01234567890123456789");
  twice += twice;
  EXPECT_EQ(twice.str(), "0123456789012345678901234567890123456789");
  String built;
  std::string expected;
  for (int i = 0; i < 200; ++i) {
    built += "xy";
    expected += "xy";
  }
  EXPECT_EQ(built.str(), expected);
  built.Cut(3, 5);
  EXPECT_EQ(built.str(), "yxyxy");
  EXPECT_EQ(built.c_str()[5], '\0');
  EXPECT_TRUE(String("ABC") < String("ABD"));
  EXPECT_TRUE(String("AB") < String("ABC"));
  EXPECT_TRUE(String("A") < String("\xC1"));  // bytes compare unsigned, as std::string's do
  EXPECT_EQ(String(static_cast<const char*>(nullptr)), String(""));
  EXPECT_EQ(String("ABCDEF", 3).str(), "ABC");
  EXPECT_EQ(String("ABCDEF", -1).str(), "");
}

// The rooms of texts too long to be inside are used again once freed: texts of every length
// around the sizes the rooms come in, made and freed in turns, each keep their own bytes, so
// that no two living texts share a room and a freed room is taken only by a text it holds.
TEST(StringTest, TextsOnTheHeapKeepTheirBytesWhileRoomsAreUsedAgain) {
  std::vector<String> texts;
  std::vector<std::string> expected;
  auto text = [](std::size_t size, int round) { return std::string(size, static_cast<char>('A' + (size + round) % 26)); };
  for (int round = 0; round < 3; ++round) {
    for (std::size_t size = 16; size <= 300; ++size) {
      texts.emplace_back(text(size, round));
      expected.push_back(text(size, round));
    }
    // Every other text goes, and some are given a longer or a shorter text in place.
    for (std::size_t i = round; i < texts.size(); i += 2) {
      const std::size_t size = 16 + (i * 7) % 285;
      texts[i] = String(text(size, round + 1));
      expected[i] = text(size, round + 1);
    }
    for (std::size_t i = 0; i < texts.size(); i += 3) {
      texts[i] += String(text(5, round));
      expected[i] += text(5, round);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_EQ(texts[i].str(), expected[i]);
      ASSERT_EQ(texts[i].c_str()[expected[i].size()], '\0');
    }
  }
}

// A text put on the heap is copied in pieces whose sizes depend on its length: every byte of
// texts of each length around those pieces (each byte different from its neighbours) lands in
// its own place, in a text made from bytes and in a copy of it.
TEST(StringTest, HeapTextsOfEveryLengthKeepEachByteInPlace) {
  for (std::size_t size = 16; size <= 140; ++size) {
    SCOPED_TRACE(size);
    std::string bytes(size, ' ');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(' ' + (i * 7 + size) % 90);
    const String made(bytes);
    const String copy(made);
    for (const String* text : {&made, &copy}) {
      ASSERT_EQ(text->str(), bytes);
      ASSERT_EQ(text->c_str()[size], '\0');
    }
  }
}

TEST(StringTest, ShiftCodeBalanceAndRepair) {
  const std::string so(1, String::kShiftOut), si(1, String::kShiftIn);
  EXPECT_TRUE(String(so + "AA" + si).CheckSOSIBalance());
  EXPECT_FALSE(String(so + "AA").CheckSOSIBalance());
  EXPECT_FALSE(String(si + "AA").CheckSOSIBalance());
  String open("\"" + so + "AA\"");
  open.RepairSOSIBalance(false);
  EXPECT_EQ(open.str(), "\"" + so + "AA" + si + "\"");
  EXPECT_TRUE(open.CheckSOSIBalance());
}

TEST(FileCoordinateTest, NegativeColumnSurvivesPacking) {
  core::FileCoordinate c(5, 7, -1);
  EXPECT_EQ(c.word0 & 0x3FFFFu, 5u);
  EXPECT_EQ(c.word0 >> 18, 0x3FFFu);
  EXPECT_EQ(c.File(), 5);
  EXPECT_EQ(c.Column(), -1);
  EXPECT_EQ(c.Line(), 7);
  EXPECT_FALSE(c.IsDefault());
  EXPECT_TRUE(core::FileCoordinate().IsDefault());
  EXPECT_EQ(c, core::FileCoordinate(5, 7, -1));
  EXPECT_NE(c, core::FileCoordinate(5, 7, 0));
}

TEST(FileCoordinateTest, ColumnBeyondFourteenBitsDoesNotSurvive) {
  core::FileCoordinate c(1, 1, 8192);
  EXPECT_NE(c.Column(), 8192);
}

TEST(ArrayOfTest, AddPrependsAndOutOfRangeReadIsReportedNotWalked) {
  ClearAssertLog();
  ArrayOf<StringEntry, String> a;
  a.Add("A");
  a.Add("B");
  EXPECT_EQ(a.GetSize(), 2);
  EXPECT_EQ(a[0], String("B"));
  EXPECT_EQ(a[1], String("A"));
  EXPECT_EQ(a[2], String(""));
  ASSERT_EQ(AssertLog().size(), 1u);
  EXPECT_EQ(AssertLog()[0].file, "DataStructures\\Array");
  EXPECT_EQ(AssertLog()[0].line, 38);
  EXPECT_EQ(AssertLog()[0].expression, "i<GetSize()");
  ClearAssertLog();
}

TEST(LHMapTest, ClearLeavesOneEmptyRowAndResetsItsShape) {
  LHMap<NodeRef*, int*> m;
  NodeRef a, b, c;
  int x = 1;
  m.Insert(&a, &x);
  m.Insert(&b, &x);
  m.Insert(&c, &x);
  EXPECT_EQ(m.Count(), 3);
  m.Clear();
  EXPECT_EQ(m.Count(), 0);
  EXPECT_EQ(m.RowCount(), 1);
  EXPECT_EQ(m.BucketCount(), 256);
  EXPECT_EQ(m.Mask(), 255u);
  EXPECT_EQ(m.Mask2(), 511u);
  EXPECT_EQ(m.Limit(), 1280);
  int visited = 0;
  m.ForEach([&](NodeRef*, int*) { ++visited; });
  EXPECT_EQ(visited, 0);
  EXPECT_EQ(m.Find(&a), nullptr);
}

TEST(LHMapTest, GrowsPastItsLimitAndKeepsEveryEntry) {
  LHMap<const int*, int> m;
  std::vector<int> keys(3000);
  for (int i = 0; i < 3000; ++i) m.Insert(&keys[static_cast<std::size_t>(i)], i);
  EXPECT_EQ(m.Count(), 3000);
  EXPECT_GT(m.BucketCount(), 256);
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(*m.Find(&keys[static_cast<std::size_t>(i)]), i);
  EXPECT_TRUE(m.Remove(&keys[5]));
  EXPECT_EQ(m.Find(&keys[5]), nullptr);
}

TEST(ErrorTableTest, EntryWithInsertsFormatsAsTheHostPrintsIt) {
  CErrorTable t;
  t.Error(core::FileCoordinate(2, 14, 8), 7900, "file.cpp", 12, "x > 0");
  ASSERT_EQ(t.Entries().size(), 1u);
  const ErrorEntry& e = t.Entries()[0];
  EXPECT_EQ(e.code, 7900);
  EXPECT_EQ(e.severity, kSeverityError);
  EXPECT_EQ(e.position.Line(), 14);
  EXPECT_EQ(CErrorTable::FormatMessage(e), "internal error: check failed at file.cpp line 12: x > 0");
}

TEST(ErrorTableTest, UnplacedInsertsAreAppendedAndUnknownCodesStillPrint) {
  ErrorEntry e;
  e.code = 1;
  e.inserts = {"A", "B"};
  EXPECT_EQ(CErrorTable::FormatMessage(e), "error 1: A, B");
}

TEST(ErrorTableTest, MaximumSeverityCapsLaterEntries) {
  CErrorTable t;
  t.SetMaxSeverity(kSeverityWarning);
  t.Error(7900);
  t.SetMaxSeverity(kSeverityMax);
  t.Error(7900);
  EXPECT_EQ(t.Entries()[0].severity, kSeverityWarning);
  EXPECT_EQ(t.Entries()[1].severity, kSeverityError);
}

// An assertion's text names its source without the path of the machine that built it: a name
// the caller gives relative stays as it is, an absolute one keeps its base name.
TEST(ErrorTableTest, AssertionTextsCarryNoBuildPath) {
  CErrorTable t;
  CErrorTable* saved = ErrorTable;
  ErrorTable = &t;
  ClearAssertLog();
  _CL_ASSERT("/home/build/src/platform/kit/parse/LrParser.cpp", 186, "parser core");
  _CL_ASSERT("nodes\\const", 64, "node->IsKindOf( McobConst() )");
  _CL_ASSERT(__FILE__, __LINE__, "this file");
  ErrorTable = saved;
  ASSERT_EQ(t.Entries().size(), 3u);
  EXPECT_EQ(CErrorTable::FormatMessage(t.Entries()[0]), "internal error: check failed at LrParser.cpp line 186: parser core");
  EXPECT_EQ(AssertLog()[0].file, "LrParser.cpp");
  EXPECT_EQ(AssertLog()[1].file, "nodes\\const");
  // The build names every source by its place in the tree.
  EXPECT_EQ(AssertLog()[2].file, "platform/corelib/tests/corelib_test.cpp");
  ClearAssertLog();
}

TEST(ErrorTableTest, NodePositionTurnsNodeFormIntoMessageForm) {
  auto* n = new CNode;
  n->Start = core::FileCoordinate(1, 9, 7);
  core::FileCoordinate p = CErrorTable::NodePosition(n);
  EXPECT_EQ(p.Line(), 10);
  EXPECT_EQ(p.Column(), 8);
  EXPECT_TRUE(CErrorTable::NodePosition(nullptr).IsDefault());
  delete n;
}

TEST(FileTableTest, LineBitsGrowAndRefuseNegativeBits) {
  FileDescr d;
  EXPECT_TRUE(d.SetLineBit(70));
  EXPECT_TRUE(d.GetLineBit(70));
  EXPECT_FALSE(d.GetLineBit(69));
  EXPECT_FALSE(d.SetLineBit(-1));
  EXPECT_EQ(d.LineBits.size(), 3u);
}

TEST(NodeTest, SequenceKeepsOrderAndKillItemUnlinks) {
  auto* s = new CSequence;
  auto* a = new CNode;
  auto* b = new CNode;
  auto* c = new CNode;
  s->AddNext(a);
  NodeRef* rb = s->AddNext(b);
  s->AddNext(c);
  s->KillItem(rb);
  EXPECT_EQ(s->GetCount(), 2);
  EXPECT_EQ(s->At(0), a);
  EXPECT_EQ(s->At(1), c);
  EXPECT_TRUE(s->IsKindOf(MSequence()));
  EXPECT_TRUE(s->IsKindOf(CNode::iFamily));
  EXPECT_FALSE(s->IsKindOf(MType()));
  NodeHeap::ReleaseAll();
  EXPECT_EQ(NodeHeap::LiveCount(), 0u);
}

// The elements of a list as the walkers see them, from First() along Next().
std::vector<CNode*> Elements(const CSequence& s) {
  std::vector<CNode*> out;
  for (NodeRef* r = s.First(); r; r = r->Next()) out.push_back(r->GetNode());
  return out;
}

// Lists keep their last link only: every way of adding and removing leaves the first, the last,
// the count and the end of the walk right, whichever link goes.
TEST(NodeTest, SequenceEndsStayRightWhateverIsAddedOrKilled) {
  CNode* n[4] = {new CNode, new CNode, new CNode, new CNode};
  struct Case {
    const char* name;
    std::vector<int> appended;   // AddNext in this order, then
    int prepended;               // AddFirst of this one (-1: none), then
    int killed;                  // KillItem of the link of this one (-1: none)
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"empty", {}, -1, -1, {}},
      {"one", {0}, -1, -1, {0}},
      {"prepended to an empty list", {}, 2, -1, {2}},
      {"prepended", {0, 1}, 2, -1, {2, 0, 1}},
      {"only one killed", {0}, -1, 0, {}},
      {"first killed", {0, 1, 2}, -1, 0, {1, 2}},
      {"middle killed", {0, 1, 2}, -1, 1, {0, 2}},
      {"last killed", {0, 1, 2}, -1, 2, {0, 1}},
      {"prepended one killed", {0, 1}, 3, 3, {0, 1}},
      {"prepended to one", {0}, 2, -1, {2, 0}},
      {"first of two killed", {0, 1}, -1, 0, {1}},
      {"last of two killed", {0, 1}, -1, 1, {0}},
      {"second of four killed", {0, 1, 2, 3}, -1, 1, {0, 2, 3}},
      {"first of four killed", {0, 1, 2, 3}, -1, 0, {1, 2, 3}},
      {"absent one killed", {0, 1}, -1, 3, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSequence s;
    std::vector<NodeRef*> links(4, nullptr);
    for (int i : c.appended) links[i] = s.AddNext(n[i]);
    if (c.prepended >= 0) links[c.prepended] = s.AddFirst(n[c.prepended]);
    if (c.killed >= 0) {
      NodeRef stray(n[c.killed]);
      s.KillItem(links[c.killed] ? links[c.killed] : &stray);
    }
    std::vector<CNode*> expected;
    for (int i : c.expected) expected.push_back(n[i]);
    EXPECT_EQ(Elements(s), expected);
    EXPECT_EQ(s.GetCount(), static_cast<int>(expected.size()));
    EXPECT_EQ(s.IsEmpty(), expected.empty());
    EXPECT_EQ(s.First() ? s.First()->GetNode() : nullptr, expected.empty() ? nullptr : expected.front());
    EXPECT_EQ(s.Last() ? s.Last()->GetNode() : nullptr, expected.empty() ? nullptr : expected.back());
    if (s.Last()) {
      EXPECT_EQ(s.Last()->Next(), nullptr);
    }
    EXPECT_EQ(s.At(static_cast<int>(expected.size())), nullptr);
    // A list goes on growing at its end after any of these.
    s.AddNext(n[3]);
    expected.push_back(n[3]);
    EXPECT_EQ(Elements(s), expected);
    EXPECT_EQ(s.Last()->GetNode(), n[3]);
  }
  EXPECT_EQ(NodeRef(n[0]).Next(), nullptr);  // a reference outside any list leads nowhere
  NodeHeap::ReleaseAll();
}

// A list is drained by killing its first link until there is none (as one list is moved into
// another): each kill moves the next element into the first link, and the list grows again after.
TEST(NodeTest, SequenceDrainedFromItsFirstLink) {
  std::vector<CNode*> nodes;
  for (int i = 0; i < 5; ++i) nodes.push_back(new CNode);
  CSequence s;
  for (CNode* node : nodes) s.AddNext(node);
  std::vector<CNode*> drained;
  while (NodeRef* first = s.First()) {
    drained.push_back(first->GetNode());
    s.KillItem(first);
    EXPECT_EQ(Elements(s), std::vector<CNode*>(nodes.begin() + static_cast<long>(drained.size()), nodes.end()));
  }
  EXPECT_EQ(drained, nodes);
  EXPECT_EQ(s.GetCount(), 0);
  EXPECT_EQ(s.Last(), nullptr);
  s.AddNext(nodes[0]);
  s.AddNext(nodes[1]);
  EXPECT_EQ(Elements(s), std::vector<CNode*>(nodes.begin(), nodes.begin() + 2));
  NodeHeap::ReleaseAll();
}

// Links fill blocks of their own: a list longer than a block, killed links whose rooms go to new
// ones, and a second analysis on the same blocks all keep every element in its place.
TEST(NodeTest, LongListsKeepTheirElementsAcrossLinkBlocksAndAnalyses) {
  for (int analysis = 0; analysis < 2; ++analysis) {
    SCOPED_TRACE(analysis);
    auto* s = new CSequence;
    std::vector<CNode*> nodes;
    std::vector<NodeRef*> links;
    constexpr int kElements = 10000;
    for (int i = 0; i < kElements; ++i) {
      nodes.push_back(new CNode);
      links.push_back(s->AddNext(nodes.back()));
    }
    for (int i = 0; i < kElements; i += 3) s->KillItem(links[static_cast<std::size_t>(i)]);
    auto* other = new CSequence;
    for (int i = 0; i < kElements; i += 3) other->AddNext(nodes[static_cast<std::size_t>(i)]);
    std::vector<CNode*> kept, moved;
    for (int i = 0; i < kElements; ++i) (i % 3 == 0 ? moved : kept).push_back(nodes[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Elements(*s), kept);
    EXPECT_EQ(Elements(*other), moved);
    NodeHeap::ReleaseAll();
  }
}

// A node that counts its destructions, with a payload that makes it as large as asked.
template <std::size_t Payload>
class CountedNode : public CNode {
 public:
  explicit CountedNode(int* destroyed) : destroyed_(destroyed) {}
  ~CountedNode() override { ++*destroyed_; }

 private:
  int* destroyed_;
  char payload_[Payload] = {};
};

// The heap finds its nodes by walking the arena blocks: every node, whatever block it landed in
// and whatever its size, is destroyed exactly once, and one deleted before the release is not
// destroyed again.
TEST(NodeTest, ReleaseAllDestroysEachNodeOnceAcrossBlocksAndSizes) {
  NodeHeap::ReleaseAll();
  int small = 0, medium = 0, large = 0;
  std::vector<CNode*> deletedEarly;
  constexpr int kNodes = 30000;  // several arena blocks
  for (int i = 0; i < kNodes; ++i) {
    CNode* n = i % 3 == 0 ? static_cast<CNode*>(new CountedNode<8>(&small)) : new CountedNode<200>(&medium);
    if (i % 7 == 0) deletedEarly.push_back(n);
  }
  new CountedNode<NodeHeap::kLargest>(&large);  // an allocation of its own
  auto* largeDeleted = new CountedNode<NodeHeap::kLargest>(&large);
  for (CNode* n : deletedEarly) delete n;
  delete largeDeleted;
  EXPECT_EQ(NodeHeap::LiveCount(), kNodes + 2 - deletedEarly.size() - 1);
  // New nodes take the rooms of the deleted ones of their size (arena builds), and are walked
  // and destroyed like the others.
  int reused = 0;
  const std::size_t before = NodeHeap::LiveCount();
  CNode* taker = new CountedNode<200>(&reused);
  if (NodeHeap::state.next != nullptr) {
    EXPECT_NE(std::find(deletedEarly.begin(), deletedEarly.end(), taker), deletedEarly.end());
  }
  for (std::size_t i = 1; i < deletedEarly.size(); ++i) new CountedNode<200>(&reused);
  EXPECT_EQ(NodeHeap::LiveCount(), before + deletedEarly.size());
  NodeHeap::ReleaseAll();
  EXPECT_EQ(small, (kNodes + 2) / 3);
  EXPECT_EQ(medium, kNodes - (kNodes + 2) / 3);
  EXPECT_EQ(large, 2);
  EXPECT_EQ(reused, static_cast<int>(deletedEarly.size()));
  EXPECT_EQ(NodeHeap::LiveCount(), 0u);
  // The blocks are used again from their start: a second analysis releases as cleanly.
  int again = 0;
  for (int i = 0; i < 1000; ++i) new CountedNode<40>(&again);
  NodeHeap::ReleaseAll();
  EXPECT_EQ(again, 1000);
}

// An analysis of some hundred thousand lines: past the first blocks, which the allocator maps,
// the blocks come from regions of their own (offered for large pages). Nodes there are walked,
// released and their rooms used again as anywhere.
TEST(NodeTest, NodesOfALargeAnalysisLiveInBlocksFromRegionsAsInOthers) {
  NodeHeap::ReleaseAll();
  int count = 0;
  constexpr int kNodes = 120000;  // about 28 MiB: some sixty blocks
  std::vector<CountedNode<200>*> nodes;
  nodes.reserve(kNodes);
  for (int i = 0; i < kNodes; ++i) nodes.push_back(new CountedNode<200>(&count));
  for (int i = 0; i < kNodes; i += 1000) delete nodes[i];
  EXPECT_EQ(count, kNodes / 1000);
  EXPECT_EQ(NodeHeap::LiveCount(), static_cast<std::size_t>(kNodes - kNodes / 1000));
  NodeHeap::ReleaseAll();
  EXPECT_EQ(count, kNodes);
  EXPECT_EQ(NodeHeap::LiveCount(), 0u);
  // The second analysis of that size takes the same blocks again.
  int again = 0;
  for (int i = 0; i < kNodes; ++i) new CountedNode<200>(&again);
  NodeHeap::ReleaseAll();
  EXPECT_EQ(again, kNodes);
}

// A node of a class whose destructor frees nothing, allocated as the generated classes of such
// members are.
template <std::size_t Payload>
class PlainNode final : public CNode {
 public:
  PlainNode() { releasedWithoutDestructor_ = true; }
  static void* operator new(std::size_t size) { return Allocate<true>(size); }
  static void operator delete(void* p, std::size_t size) { Deallocate<true>(p, size); }

 private:
  char payload_[Payload] = {};
};
static_assert(sizeof(PlainNode<31>) == sizeof(CountedNode<16>));

// Plain nodes and nodes with a destructor to run share no room: a node that needs its destructor
// never lands where the release does not look, however the two kinds are mixed across blocks and
// whichever was deleted before.
TEST(NodeTest, PlainNodesKeepTheirRoomsApartFromNodesWithDestructors) {
  NodeHeap::ReleaseAll();
  int counted = 0;
  int made = 0;
  std::vector<CNode*> plainDeleted;
  constexpr int kNodes = 30000;  // several blocks of each kind
  for (int i = 0; i < kNodes; ++i) {
    CNode* plain = new PlainNode<31>;
    if (i % 5 == 0) plainDeleted.push_back(plain);
    if (i % 2 == 0) {
      new CountedNode<16>(&counted);
      ++made;
    }
  }
  for (CNode* n : plainDeleted) delete n;
  EXPECT_EQ(NodeHeap::LiveCount(), kNodes - plainDeleted.size() + made);
  const bool arena = NodeHeap::state.next != nullptr;
  // A node of the same size with a destructor takes none of the plain rooms...
  for (std::size_t i = 0; i < plainDeleted.size(); ++i) {
    CNode* n = new CountedNode<16>(&counted);
    ++made;
    EXPECT_EQ(std::find(plainDeleted.begin(), plainDeleted.end(), n), plainDeleted.end());
  }
  // ...which go to the next plain nodes.
  CNode* taker = new PlainNode<31>;
  if (arena) {
    EXPECT_NE(std::find(plainDeleted.begin(), plainDeleted.end(), taker), plainDeleted.end());
  }
  NodeHeap::ReleaseAll();
  EXPECT_EQ(counted, made);
  EXPECT_EQ(NodeHeap::LiveCount(), 0u);
  // The blocks of both kinds are used again from their start.
  int again = 0;
  for (int i = 0; i < 1000; ++i) {
    new PlainNode<31>;
    new CountedNode<16>(&again);
  }
  EXPECT_EQ(NodeHeap::LiveCount(), 2000u);
  NodeHeap::ReleaseAll();
  EXPECT_EQ(again, 1000);
}

// A node whose text is all it has to free: the release frees the text from where its size entry
// says, without running the destructor.
class TextNode final : public CNode {
 public:
  explicit TextNode(const String& text) : text_(text) {}
  static void* operator new(std::size_t size) { return New(size, FreesOf<TextNode>(size, Frees())); }
  static void operator delete(void* p, std::size_t size) { Delete(p, size, FreesOf<TextNode>(size, Frees())); }

 private:
  static constexpr NodeHeap::SizeEntry Frees();
  String text_;
  [[maybe_unused]] void* pad_ = nullptr;
};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"  // a class with a virtual table, as CComment
constexpr NodeHeap::SizeEntry TextNode::Frees() {
  return NodeHeap::WithText(NodeHeap::kNothingToFree, offsetof(TextNode, text_));
}
#pragma GCC diagnostic pop
static_assert(sizeof(TextNode) == sizeof(CountedNode<16>));

// What a size entry can name: two texts within the node's first sixteen words; a text further on,
// or a third, leaves the release to the destructor, as does a class that names none.
constexpr std::size_t kWord = NodeHeap::kAlign;
constexpr NodeHeap::SizeEntry kTwoTexts =
    NodeHeap::WithText(NodeHeap::WithText(NodeHeap::kNothingToFree, 2 * kWord), 15 * kWord);
static_assert(NodeHeap::FirstText(kTwoTexts) == 2 && NodeHeap::SecondText(kTwoTexts) == 15);
static_assert(NodeHeap::FirstText(NodeHeap::WithText(NodeHeap::kNothingToFree, 3 * kWord)) == 3);
static_assert(NodeHeap::SecondText(NodeHeap::WithText(NodeHeap::kNothingToFree, 3 * kWord)) == 3);
static_assert(NodeHeap::WithText(NodeHeap::kNothingToFree, 16 * kWord) == NodeHeap::kRunDestructor);
static_assert(NodeHeap::WithText(kTwoTexts, 4 * kWord) == NodeHeap::kRunDestructor);
static_assert(NodeHeap::FirstText(NodeHeap::kNothingToFree) == 0);

// A room keeps the size entry of the node deleted there, which tells the release what to do: a
// node of another kind of entry does not take it, or the release would skip its destructor (or
// run one where none is). A node of the same kind takes it, and every destructor runs once.
TEST(NodeTest, ARoomGoesOnlyToANodeThatTheReleaseTreatsTheSame) {
  struct Case {
    const char* name;
    bool textDeleted;  // the room left by a text node, else by a counted one
    bool textTaker;    // the node made next
    bool takesRoom;
  };
  const Case cases[] = {
      {"text node after a text node", true, true, true},
      {"counted node after a text node", true, false, false},
      {"text node after a counted node", false, true, false},
      {"counted node after a counted node", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NodeHeap::ReleaseAll();
    int counted = 0, made = 0;
    const auto make = [&](bool text) -> CNode* {
      if (text) return new TextNode(String(std::string(60, 'x')));
      ++made;
      return new CountedNode<16>(&counted);
    };
    CNode* deleted = make(c.textDeleted);
    make(!c.textDeleted);
    delete deleted;
    CNode* taker = make(c.textTaker);
    if (NodeHeap::state.next != nullptr) {
      EXPECT_EQ(taker == deleted, c.takesRoom);
    }
    make(true);
    make(false);
    NodeHeap::ReleaseAll();
    EXPECT_EQ(counted, made);
    EXPECT_EQ(NodeHeap::LiveCount(), 0u);
  }
}

TEST(NodeTest, CreatorIsKeptBesideTheNodeAndFollowsACopy) {
  auto* creator = new CNode;
  auto* node = new CNode;
  EXPECT_EQ(node->GetCreator(), nullptr);
  node->SetCreator(creator);
  EXPECT_EQ(node->GetCreator(), creator);
  auto* copy = static_cast<CNode*>(NodeCopier::Copy(node, 0, nullptr, nullptr));
  EXPECT_EQ(copy->GetCreator(), creator);
  node->UnsetCreator();
  EXPECT_EQ(node->GetCreator(), nullptr);
  EXPECT_EQ(copy->GetCreator(), creator);
  delete copy;  // a node that goes takes its entry with it: a later node at its address has none
  NodeHeap::ReleaseAll();
  EXPECT_EQ((new CNode)->GetCreator(), nullptr);
  NodeHeap::ReleaseAll();
}

// The attribute word and the creator code live beside the node as the creator link does: each
// must read back as set, follow a copy and an assignment, clear, and leave nothing behind for the
// next node at the same address.
TEST(NodeTest, AttributesAndCreatorCodeAreKeptBesideTheNode) {
  struct Case {
    const char* name;
    void (*set)(CNode&);
    void (*clear)(CNode&);
    bool (*isSet)(const CNode&);
  };
  const Case cases[] = {
      {"attribute 19", [](CNode& n) { n.SetAttribute(19); }, [](CNode& n) { n.ClearAttribute(19); },
       [](const CNode& n) { return n.GetAttribute(19) && n.GetAttributes() == 1u << 19; }},
      {"attribute word", [](CNode& n) { n.SetAttributes(0x80000008u); }, [](CNode& n) { n.SetAttributes(0); },
       [](const CNode& n) { return n.GetAttributes() == 0x80000008u && n.GetAttribute(31) && n.GetAttribute(3); }},
      {"creator code", [](CNode& n) { n.SetCreatedBy(2); }, [](CNode& n) { n.SetCreatedBy(0); },
       [](const CNode& n) { return n.GetCreatedBy() == 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* node = new CNode;
    EXPECT_FALSE(c.isSet(*node));
    c.set(*node);
    EXPECT_TRUE(c.isSet(*node));
    auto* copy = static_cast<CNode*>(NodeCopier::Copy(node, 0, nullptr, nullptr));
    EXPECT_TRUE(c.isSet(*copy));
    auto* assigned = new CNode;
    *assigned = *node;
    EXPECT_TRUE(c.isSet(*assigned));
    *node = CNode();  // assigning a node without any overwrites what was set
    EXPECT_FALSE(c.isSet(*node));
    EXPECT_EQ(node->GetAttributes(), 0u);
    EXPECT_EQ(node->GetCreatedBy(), 0);
    c.set(*node);
    c.clear(*node);
    EXPECT_FALSE(c.isSet(*node));
    EXPECT_TRUE(c.isSet(*copy));  // the copy keeps its own
    // The other fields stay apart: setting one sets no other.
    c.set(*node);
    node->SetCreator(copy);
    node->UnsetCreator();
    EXPECT_TRUE(c.isSet(*node));
    delete copy;
    auto* next = new CNode;  // takes the room of the deleted copy
    EXPECT_FALSE(c.isSet(*next));
    NodeHeap::ReleaseAll();
    EXPECT_FALSE(c.isSet(*new CNode));
    NodeHeap::ReleaseAll();
  }
  // Nodes made inside a creator scope take its code; the scope's end stops that.
  SetCreator(2);
  auto* scoped = new CNode;
  UnsetCreator();
  EXPECT_EQ(scoped->GetCreatedBy(), 2);
  EXPECT_EQ((new CNode)->GetCreatedBy(), 0);
  NodeHeap::ReleaseAll();
  // A node of a scope takes the room it would take outside one, whatever its kind, keeps what is
  // set on it inside the scope, and a scope opened over another ends that one first.
  {
    auto* gone = new CNode;
    auto* goneList = new CSequence();
    delete gone;
    delete goneList;
    SetCreator(2);
    auto* reused = new CNode;
    auto* list = new CSequence();
    reused->SetAttribute(7);
    SetCreator(3);
    auto* third = new CNode;
    UnsetCreator();
#if !defined(__SANITIZE_ADDRESS__)  // there every node is an allocation of its own
    EXPECT_EQ(static_cast<void*>(reused), static_cast<void*>(gone));
    EXPECT_EQ(static_cast<void*>(list), static_cast<void*>(goneList));
#endif
    EXPECT_EQ(reused->GetCreatedBy(), 2);
    EXPECT_TRUE(reused->GetAttribute(7));
    EXPECT_EQ(list->GetCreatedBy(), 2);
    EXPECT_EQ(third->GetCreatedBy(), 3);
    EXPECT_EQ((new CNode)->GetCreatedBy(), 0);
    NodeHeap::ReleaseAll();
  }
  // A node outside the heap outlives the release of the side table: it reads as having nothing
  // and takes a new entry.
  {
    CNode outside;
    outside.SetAttribute(3);
    NodeHeap::ReleaseAll();
    EXPECT_EQ(outside.GetAttributes(), 0u);
    EXPECT_EQ(outside.GetCreatedBy(), 0);
    outside.SetCreatedBy(2);
    EXPECT_EQ(outside.GetCreatedBy(), 2);
    EXPECT_EQ(outside.GetAttributes(), 0u);
  }
  NodeHeap::ReleaseAll();
}

// A node with a reference member, copied as the generated node classes copy theirs.
class ReferringNode : public CNode {
 public:
  explicit ReferringNode(CNode* target) : ref(new NodeRef(target)) {}
  CNode* Copy(NodeCopier& copier) const override {
    auto* copy = new ReferringNode(*this);
    copier.Remember(this, copy);
    copy->ref = CopyNodeAs(copier, ref);
    return copy;
  }
  NodeRef* ref;
};

TEST(NodeTest, DeepCopyRedirectsInnerReferencesOnly) {
  auto* outside = new CNode;
  auto* s = new CSequence;
  auto* inner = new CNode;
  s->AddNext(inner);
  s->AddNext(new ReferringNode(inner));
  s->AddNext(new ReferringNode(outside));
  auto* copy = static_cast<CSequence*>(NodeCopier::Copy(s, 1, nullptr, nullptr));
  ASSERT_NE(copy, s);
  EXPECT_NE(copy->At(0), inner);
  for (int i : {1, 2}) EXPECT_NE(static_cast<ReferringNode*>(copy->At(i))->ref, static_cast<ReferringNode*>(s->At(i))->ref);
  EXPECT_EQ(static_cast<ReferringNode*>(copy->At(1))->ref->GetNode(), copy->At(0));
  EXPECT_EQ(static_cast<ReferringNode*>(copy->At(2))->ref->GetNode(), outside);
  EXPECT_EQ(static_cast<ReferringNode*>(s->At(1))->ref->GetNode(), inner);  // the original keeps its target
  // A shallow copy shares the links of its children.
  auto* shallow = static_cast<ReferringNode*>(NodeCopier::Copy(s->At(1), 0, nullptr, nullptr));
  EXPECT_EQ(shallow->ref, static_cast<ReferringNode*>(s->At(1))->ref);
  NodeHeap::ReleaseAll();
}

TEST(DumpTest, TextAndJsonShowClassSpanAndChildren) {
  auto* s = new CSequence;
  auto* c = new CComment("HELLO \"X\"", false);
  c->Start = core::FileCoordinate(0, 0, 7);
  c->End = core::FileCoordinate(0, 0, 20);
  s->AddNext(c);
  EXPECT_EQ(DumpText(s), "CSequence\n  CComment @0:1.8-1.21\n    text = \"HELLO \"X\"\"\n");
  EXPECT_EQ(DumpJson(s),
            "{\"class\":\"CSequence\",\"start\":null,\"end\":null,\"children\":[{\"class\":\"CComment\","
            "\"start\":[0,1,8],\"end\":[0,1,21],\"text\":\"HELLO \\\"X\\\"\"}]}");
  NodeHeap::ReleaseAll();
}

TEST(DumpTest, ASpanThatEndsInAnotherFileNamesTheEndsFile) {
  auto* c = new CComment("COPY", false);
  c->Start = core::FileCoordinate(0, 2, 7);
  c->End = core::FileCoordinate(1, 1, 24);
  EXPECT_EQ(DumpText(c), "CComment @0:3.8-1:2.25\n  text = \"COPY\"\n");
  EXPECT_EQ(DumpJson(c), "{\"class\":\"CComment\",\"start\":[0,3,8],\"end\":[1,2,25],\"text\":\"COPY\"}");
  NodeHeap::ReleaseAll();
}

TEST(DumpTest, JsonKeepsWellFormedUtf8AndWritesOtherBytesAsTheirCharacter) {
  const struct {
    const char* name;
    std::string text;
    std::string escaped;
  } cases[] = {
      {"ASCII and JSON's own escapes", "A\"\\\n\t\r\x01\x7f", "A\\\"\\\\\\n\\t\\r\\u0001\x7f"},
      {"two, three and four bytes", "CAF\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "CAF\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"C1 control in UTF-8", "\xc2\x85", "\xc2\x85"},
      {"Latin-1 byte", "CAF\xc9", "CAF\\u00c9"},
      {"stray continuation byte", "\x80x", "\\u0080x"},
      {"sequence cut short", "\xe2\x82", "\\u00e2\\u0082"},
      {"overlong form", "\xc0\xaf", "\\u00c0\\u00af"},
      {"surrogate", "\xed\xa0\x80", "\\u00ed\\u00a0\\u0080"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\u00f4\\u0090\\u0080\\u0080"},
      {"NUL", std::string("a\0b", 3), "a\\u0000b"},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonEscape(c.text), c.escaped) << c.name;
}

}  // namespace

namespace {

TEST(MessagesTest, EveryPlugInCodeHasAText) {
  for (int code = 8000; code <= 8241; ++code) {
    const char* text = CErrorTable::MessageText(code);
    ASSERT_NE(text, nullptr) << code;
    EXPECT_NE(text[0], '\0') << code;
  }
  EXPECT_EQ(CErrorTable::MessageText(8242), nullptr);
}

TEST(MessagesTest, InsertsLandWhereTheTextPlacesThem) {
  ErrorEntry e;
  e.code = 8048;
  e.inserts = {"ZERO", "BLANK WHEN ZERO"};
  EXPECT_EQ(CErrorTable::FormatMessage(e), "BLANK WHEN ZERO given more than once (at ZERO)");
  // An insert the text does not place follows it, in the order of the inserts.
  e.inserts = {"ZERO", "BLANK WHEN ZERO", "C", "D"};
  EXPECT_EQ(CErrorTable::FormatMessage(e), "BLANK WHEN ZERO given more than once (at ZERO): C, D");
  e.code = 8039;
  e.inserts = {"#"};
  EXPECT_EQ(CErrorTable::FormatMessage(e), "unexpected character or text: #");
}


// A construct taken as written (a phrase read and not kept, level 05 in area A) is no reason to
// call the source broken; a rule of standard COBOL broken (level 01 in area B) is.
TEST(MessagesTest, AcceptedConstructsArePostedAsWarnings) {
  CErrorTable table;
  table.Error(core::FileCoordinate(0, 3, 8), 8140);
  table.Error(core::FileCoordinate(0, 4, 8), 8056, "ADVANCING PAGE");
  EXPECT_FALSE(table.WereCriticals());
  table.Error(core::FileCoordinate(0, 5, 12), 8141);
  EXPECT_TRUE(table.WereCriticals());
  ASSERT_EQ(table.Entries().size(), 3u);
  EXPECT_EQ(table.Entries()[0].severity, kSeverityWarning);
  EXPECT_EQ(table.Entries()[1].severity, kSeverityWarning);
  EXPECT_EQ(table.Entries()[2].severity, kSeverityError);
  // The cap of the host-variable parse still lowers them further.
  table.SetMaxSeverity(kSeverityInfo);
  table.Error(core::FileCoordinate(0, 6, 8), 8140);
  EXPECT_EQ(table.Entries()[3].severity, kSeverityInfo);
}

}  // namespace

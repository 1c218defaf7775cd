#include "corelib/CNode.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <sys/mman.h>

// Values well apart from NodeModel's family, so that no kind of one family equals one of the other.
int CNode::iFamily = 0x1000;
NodeHeap::State NodeHeap::state = {0, false, 0, nullptr, nullptr, {}, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}};

namespace {
// The nodes allocated in the open creator scope, in order, waiting for its creator.
std::vector<CNode*>& MadeInScope() {
  static auto* nodes = new std::vector<CNode*>;
  return *nodes;
}
}  // namespace

void* NodeHeap::TakeInScope(std::size_t size, SizeEntry frees, bool plain) {
  const int creator = state.creatorScope;
  state.creatorScope = 0;
  void* p = plain ? CNode::NewPlain(size) : CNode::New(size, frees);
  state.creatorScope = creator;
  MadeInScope().push_back(static_cast<CNode*>(p));
  return p;
}

void UnsetCreator() {
  const int creator = NodeHeap::state.creatorScope;
  NodeHeap::state.creatorScope = 0;
  for (CNode* node : MadeInScope()) node->SetCreatedBy(creator);
  MadeInScope().clear();
}

void SetCreator(int creator) {
  UnsetCreator();
  NodeHeap::state.creatorScope = creator;
}

// The base is one pointer, two positions and a byte of flags: the members of a class below it
// begin at byte 25, and seven bytes of members still leave a node of 32 bytes.
namespace {
struct SevenBytesBelowTheBase : CNode {
  char tail[7];
};
}  // namespace
static_assert(sizeof(void*) != 8 || sizeof(CNode) == 32);
static_assert(sizeof(void*) != 8 || sizeof(SevenBytesBelowTheBase) == 32);
static_assert(sizeof(void*) != 8 || sizeof(CSequence) == 48);
// A free room keeps its link and its release bits behind the cleared first word.
static_assert(sizeof(CNode) >= 2 * sizeof(void*) + sizeof(NodeHeap::SizeEntry));

namespace {

// A room freed by CNode::Delete: its first word, the virtual table pointer while a node lives
// there and never null, is cleared.
bool IsDead(const void* room) {
  void* first;
  std::memcpy(&first, room, sizeof first);
  return first == nullptr;
}

// The nodes that are allocations of their own (every node in sanitizer builds, those larger than
// NodeHeap::kLargest otherwise), which ReleaseAll frees one by one.
std::unordered_set<void*>& SeparateNodes() {
  static auto* nodes = new std::unordered_set<void*>;  // never destroyed: nodes may go at exit
  return *nodes;
}

void* TakeSeparate(std::size_t size) {
  void* p = std::malloc(size);
  if (!p) throw std::bad_alloc();
  SeparateNodes().insert(p);
  return p;
}

void FreeSeparate(void* p) {
  SeparateNodes().erase(p);
  std::free(p);
}

// The links that are allocations of their own (every link in sanitizer builds).
std::unordered_set<void*>& SeparateLinks() {
  static auto* links = new std::unordered_set<void*>;  // never destroyed, as SeparateNodes
  return *links;
}

}  // namespace

void NodeHeap::FreeSlow(void* p) { FreeSeparate(p); }

// Never destroyed, as SeparateNodes.
std::unordered_map<const CNode*, CNode::Extras>& CNode::ExtrasTable() {
  static auto* table = new std::unordered_map<const CNode*, Extras>;
  return *table;
}

CNode::Extras* CNode::ExtrasOf(bool make) const {
  auto& table = ExtrasTable();
  if (make) {
    hasExtras_ = true;
    return &table[this];
  }
  if (!hasExtras_) return nullptr;
  // A node that outlived a release (one on the stack, say) keeps its flag but lost its entry: it
  // reads as having nothing. Only the entry made above is ever written.
  static Extras nothing;
  const auto it = table.find(this);
  return it == table.end() ? &nothing : &it->second;
}

void CNode::TrimExtras(Extras* extras) {
  if (!extras || extras->attributes != 0 || extras->createdBy != 0 || extras->creator || !extras->rare.empty() ||
      !extras->texts.empty())
    return;
  ExtrasTable().erase(this);
  hasExtras_ = false;
}

void* CNode::FindRareMember(int id) const {
  for (const auto& [member, value] : ExtrasOf()->rare)
    if (member == id) return value;
  return nullptr;
}

void CNode::PutRareMember(int id, void* value) {
  Extras* extras = ExtrasOf(true);
  auto& rare = extras->rare;
  const auto it = std::find_if(rare.begin(), rare.end(), [id](const auto& entry) { return entry.first == id; });
  if (it == rare.end()) {
    if (value) rare.emplace_back(id, value);
  } else if (value) {
    it->second = value;
  } else {
    rare.erase(it);
  }
  TrimExtras(extras);
}

const String& CNode::NoText() {
  static const String empty;
  return empty;
}

const String& CNode::FindRareText(int id) const {
  for (const auto& [member, text] : ExtrasOf()->texts)
    if (member == id) return text;
  return NoText();
}

void CNode::PutRareText(int id, const String& value) {
  Extras* extras = ExtrasOf(true);
  auto& texts = extras->texts;
  const auto it = std::find_if(texts.begin(), texts.end(), [id](const auto& entry) { return entry.first == id; });
  if (it == texts.end()) {
    if (!value.empty()) texts.emplace_back(id, value);
  } else if (!value.empty()) {
    it->second = value;
  } else {
    texts.erase(it);
  }
  TrimExtras(extras);
}

void CNode::SetAttributes(unsigned attributes) {
  if (attributes == 0 && !hasExtras_) return;
  Extras* extras = ExtrasOf(true);
  extras->attributes = attributes;
  TrimExtras(extras);
}

void CNode::SetCreatedBy(int creator) {
  if (static_cast<std::int8_t>(creator) == 0 && !hasExtras_) return;
  Extras* extras = ExtrasOf(true);
  extras->createdBy = static_cast<std::int8_t>(creator);
  TrimExtras(extras);
}

void CNode::SetCreator(CNode* creator) {
  if (!creator && !hasExtras_) return;
  Extras* extras = ExtrasOf(true);
  extras->creator = creator;
  TrimExtras(extras);
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer sees every node as an allocation of its own, so that a use after the release of
// an analysis is caught: the arena cursor stays null and every node comes here.
void* NodeHeap::TakeSlow(std::size_t size, SizeEntry) { return TakeSeparate(size); }
void* NodeHeap::TakePlainSlow(std::size_t size) { return TakeSeparate(size); }

void CNode::Delete(void* p, std::size_t, NodeHeap::SizeEntry) { FreeSeparate(p); }
void CNode::DeletePlain(void* p, std::size_t) { FreeSeparate(p); }

void* NodeHeap::TakeLinkSlow() {
  void* p = std::malloc(sizeof(NodeRef));
  if (!p) throw std::bad_alloc();
  SeparateLinks().insert(p);
  return p;
}

void NodeHeap::FreeLink(void* link) {
  SeparateLinks().erase(link);
  std::free(link);
}

namespace {
template <class F>
void ForEachArenaNode(F&&) {}
void RestartNodeArena() {}
}  // namespace
#else
namespace {

// The nodes of an analysis all go at once (ReleaseAll), so they are carved one after the other
// from large blocks; once ReleaseAll has freed every node, the blocks are used again from their
// start. A node deleted on its own is marked dead (its first word, the object's virtual table
// pointer while it lives and never null, is cleared) and its room waits for the next node of its
// size. Larger nodes come from malloc. The cursor into the current block is NodeHeap::state, which operator new reads inline.
class NodeArena {
 public:
  static constexpr std::size_t kBlockSize = 256 * 1024;

  void NextBlock() {
    if (current_ > 0) blocks_[current_ - 1].sizesEnd = NodeHeap::state.end;
    if (current_ == blocks_.size()) {
      blocks_.reserve(blocks_.size() + 1);
      char* block = NewBlock();
      blocks_.push_back({block, block + kBlockSize});
    }
    NodeHeap::state.next = blocks_[current_].base;
    NodeHeap::state.end = NodeHeap::state.next + kBlockSize;
    ++current_;
  }
  // Plain nodes (CNode::NewPlain) fill blocks of their own from the start, as links do.
  void NextPlainBlock() {
    if (currentPlain_ == plainBlocks_.size()) {
      plainBlocks_.reserve(plainBlocks_.size() + 1);
      plainBlocks_.push_back(NewBlock());
    }
    NodeHeap::state.nextPlain = TakeBlock(plainBlocks_, currentPlain_, kBlockSize);
    NodeHeap::state.plainEnd = NodeHeap::state.nextPlain + kBlockSize;
  }
  void Restart() {
    current_ = 0;
    currentPlain_ = 0;
    NodeHeap::state.nextPlain = NodeHeap::state.plainEnd = nullptr;
    std::fill(std::begin(NodeHeap::state.freePlainRooms), std::end(NodeHeap::state.freePlainRooms), nullptr);
    NodeHeap::state.next = NodeHeap::state.end = nullptr;
    std::fill(std::begin(NodeHeap::state.freeRooms), std::end(NodeHeap::state.freeRooms), nullptr);
    currentLinks_ = 0;
    NodeHeap::state.nextLink = NodeHeap::state.linksEnd = nullptr;
    NodeHeap::state.freeLinks = nullptr;
  }

  // Links fill blocks of their own from the start; the blocks are used again after Restart.
  void NextLinkBlock() {
    NodeHeap::state.nextLink = TakeBlock(linkBlocks_, currentLinks_, kLinkBlockSize);
    NodeHeap::state.linksEnd = NodeHeap::state.nextLink + kLinkBlockSize;
  }

  // Calls visit(node, entry) for each room placed since the last Restart, dead ones too
  // (IsDead), oldest first.
  template <class F>
  void ForEachNode(F&& visit) {
    if (current_ > 0) blocks_[current_ - 1].sizesEnd = NodeHeap::state.end;
    for (std::size_t b = 0; b < current_; ++b) {
      // In locals: the destructors called could be taken to change the block list.
      char* node = blocks_[b].base;
      const char* const sizesEnd = blocks_[b].sizesEnd;
      for (char* entry = node + kBlockSize; entry > sizesEnd;) {
        entry -= sizeof(NodeHeap::SizeEntry);
        NodeHeap::SizeEntry e;
        std::memcpy(&e, entry, sizeof e);
        visit(node, e);
        node += (e & NodeHeap::kUnitsMask) * NodeHeap::kAlign;
      }
    }
  }

 private:
  struct Block {
    char* base;
    char* sizesEnd;  // the lowest size entry written in the block
  };
  static constexpr std::size_t kLinkBlockSize = 4096 * sizeof(NodeRef);
  static_assert(kLinkBlockSize % sizeof(NodeRef) == 0);
  std::vector<Block> blocks_;
  std::size_t current_ = 0;  // blocks in use
  // Blocks of nodes and of plain nodes are taken from the system two at a time: the allocator
  // maps a block this large on its own, and an analysis of any size wants one of each at once.
  // The second waits here for whichever list needs a block next; its pages stay untouched.
  char* spare_ = nullptr;
  std::size_t pairs_ = 0;  // taken from the system
  char* NewBlock() {
    if (char* block = std::exchange(spare_, nullptr)) return block;
    char* pair = ++pairs_ < kRegionsFromPair ? static_cast<char*>(std::malloc(2 * kBlockSize)) : PairFromRegion();
    if (!pair) throw std::bad_alloc();
    spare_ = pair + kBlockSize;
    return pair;
  }

  // From this pair on (4 MiB of nodes, a program of some fifteen thousand lines) the pairs come
  // from regions of their own, offered to the kernel for 2 MiB pages: a large analysis writes its
  // blocks all over, and on large pages the kernel maps 2 MiB at one fault instead of 512, and
  // the tree's reads miss the address cache far less. A smaller analysis stays on small pages,
  // which it touches only as far as it fills them; a region's pages beyond the pairs in use are
  // never touched. Regions are kept, as blocks are, until exit.
  static constexpr std::size_t kRegionsFromPair = 8;
  static constexpr std::size_t kLargePage = 2u << 20;
  static constexpr std::size_t kRegionSize = 8u << 20;
  static_assert(kRegionSize % (2 * kBlockSize) == 0 && kRegionSize % kLargePage == 0);
  char* regionNext_ = nullptr;
  char* regionEnd_ = nullptr;
  // Null when the system has no room.
  char* PairFromRegion() {
    if (regionNext_ == regionEnd_) {
      // Mapped a large page longer and cut to a large page's boundary, so that every large page
      // of the region can be one.
      void* mapped = mmap(nullptr, kRegionSize + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (mapped == MAP_FAILED) return nullptr;
      const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(mapped);
      const std::uintptr_t start = (at + kLargePage - 1) & ~std::uintptr_t{kLargePage - 1};
      if (start > at) munmap(mapped, start - at);
      munmap(reinterpret_cast<void*>(start + kRegionSize), at + kLargePage - start);  // never empty
#if defined(MADV_HUGEPAGE)
      // Only advice: without it the pages stay small.
      madvise(reinterpret_cast<void*>(start), kRegionSize, MADV_HUGEPAGE);
#endif
      regionNext_ = reinterpret_cast<char*>(start);
      regionEnd_ = regionNext_ + kRegionSize;
    }
    char* pair = regionNext_;
    regionNext_ += 2 * kBlockSize;
    return pair;
  }
  // The next block of a list that is filled from the start, used again after Restart; a new one
  // when every block is in use.
  static char* TakeBlock(std::vector<char*>& blocks, std::size_t& current, std::size_t size) {
    if (current == blocks.size()) {
      blocks.reserve(blocks.size() + 1);
      char* block = static_cast<char*>(std::malloc(size));
      if (!block) throw std::bad_alloc();
      blocks.push_back(block);
    }
    return blocks[current++];
  }

  std::vector<char*> linkBlocks_;
  std::size_t currentLinks_ = 0;
  std::vector<char*> plainBlocks_;
  std::size_t currentPlain_ = 0;
};

// Never destroyed: a node that a static object frees at exit still has its block.
NodeArena& Arena() {
  static NodeArena* arena = new NodeArena;
  return *arena;
}

}  // namespace

void* NodeHeap::TakeSlow(std::size_t size, SizeEntry frees) {
  if (size > kLargest) return TakeSeparate(size);
  const std::size_t rounded = (size + kAlign - 1) & ~(kAlign - 1);
  Arena().NextBlock();
  void* p = state.next;
  state.next += rounded;
  state.end -= sizeof(SizeEntry);
  const SizeEntry entry = static_cast<SizeEntry>(rounded / kAlign) | frees;
  std::memcpy(state.end, &entry, sizeof entry);
  return p;
}

void* NodeHeap::TakePlainSlow(std::size_t size) {
  if (size > kLargest) return TakeSeparate(size);
  const std::size_t rounded = (size + kAlign - 1) & ~(kAlign - 1);
  Arena().NextPlainBlock();
  void* p = state.nextPlain;
  state.nextPlain += rounded;
  return p;
}

void* NodeHeap::TakeLinkSlow() {
  Arena().NextLinkBlock();
  void* p = state.nextLink;
  state.nextLink += sizeof(NodeRef);
  return p;
}

// The room waits for the next link.
void NodeHeap::FreeLink(void* link) {
  std::memcpy(link, &state.freeLinks, sizeof(void*));
  state.freeLinks = link;
}


namespace {
template <class F>
void ForEachArenaNode(F&& visit) { Arena().ForEachNode(visit); }
void RestartNodeArena() { Arena().Restart(); }
}  // namespace
#endif

CNode::CNode(const CNode& other) : Start(other.Start), End(other.End) {
  ++NodeHeap::state.count;
  // The side table's entry is copied below, and with it a text kept apart.
  textApart_ = other.textApart_;
  if (other.hasExtras_) {
    const Extras copy = *other.ExtrasOf();
    *ExtrasOf(true) = copy;
  }
}

CNode& CNode::operator=(const CNode& other) {
  Start = other.Start;
  End = other.End;
  textApart_ = other.textApart_;
  if (this != &other && (hasExtras_ || other.hasExtras_)) {
    const Extras copy = other.hasExtras_ ? *other.ExtrasOf() : Extras{};
    Extras* extras = ExtrasOf(true);
    *extras = copy;
    TrimExtras(extras);
  }
  return *this;
}

void CNode::DropExtras() { ExtrasTable().erase(this); }

std::size_t NodeHeap::LiveCount() { return state.count; }

namespace {
// Out of the walk, which then keeps nothing ready for this rare case.
[[gnu::noinline]] void FreeTexts(char* node, NodeHeap::SizeEntry entry) {
  const std::size_t first = NodeHeap::FirstText(entry), second = NodeHeap::SecondText(entry);
  const auto release = [node](std::size_t word) { reinterpret_cast<String*>(node + word * NodeHeap::kAlign)->~String(); };
  release(first);
  if (second != first) release(second);
}
}  // namespace

void NodeHeap::ReleaseAll() {
  // Destructors of nodes never free other nodes, so the nodes can be destroyed in any order.
  state.releasing = true;
  ForEachArenaNode([](char* node, SizeEntry entry) {
    const std::size_t first = FirstText(entry), second = SecondText(entry);
    if (first == 0) {
      if (IsDead(node)) return;
      CNode* n = reinterpret_cast<CNode*>(node);
      if (!n->releasedWithoutDestructor_) n->~CNode();
      return;
    }
    // The node's texts are all it has to free, and most are inside it: their form bytes are
    // read at once. Those of a dead room read as inside (CNode::Delete).
    const auto form = [node](std::size_t word) { return node[word * kAlign + String::kFormByte]; };
    if ((form(first) | form(second)) & String::kOnHeapMark) [[unlikely]] FreeTexts(node, entry);
  });
  std::unordered_set<void*> separate;
  separate.swap(SeparateNodes());
  // Every destructor runs here, even where releasedWithoutDestructor_ is set: in the sanitizer
  // build a wrong kPlainMembers then shows as a leak.
  for (void* p : separate) delete static_cast<CNode*>(p);
  std::unordered_set<void*> links;
  links.swap(SeparateLinks());
  for (void* p : links) std::free(p);
  CNode::ExtrasTable().clear();
  // A scope left open by an analysis that stopped inside it notes nodes that are gone now.
  MadeInScope().clear();
  state.sharedEmptyList = nullptr;
  state.count = 0;
  state.releasing = false;
  RestartNodeArena();
}

void CNode::ForEachSubNode(const std::function<void(CNode*)>&) {}

void CNode::Dump(DumpSink& sink) const {
  sink.BeginNode(*this);
  DumpFields(sink);
  sink.EndNode(*this);
}

void CNode::DumpFields(DumpSink&) const {}

CNode* CNode::Copy(NodeCopier& copier) const {
  CNode* c = new CNode(*this);
  copier.Remember(this, c);
  return c;
}

CSequence* CSequence::SharedEmpty() {
  if (!NodeHeap::state.sharedEmptyList) NodeHeap::state.sharedEmptyList = new CSequence();
  return NodeHeap::state.sharedEmptyList;
}

NodeRef* CSequence::AddFirst(CNode* node) {
  if (count_ == 0) return AddNext(node);
  auto* moved = new NodeRef(head_.target_);
  head_.target_ = node;
  if (NodeRef* last = LastLink()) {
    moved->next_ = last->next_ & ~NodeRef::kToFirst;
    last->next_ = reinterpret_cast<std::uintptr_t>(moved) | NodeRef::kToFirst;
  } else {
    moved->next_ = reinterpret_cast<std::uintptr_t>(moved) | NodeRef::kToFirst;
    head_.next_ = reinterpret_cast<std::uintptr_t>(moved) | NodeRef::kViaLast;
  }
  ++count_;
  return &head_;
}

void CSequence::Unlink(NodeRef* link, NodeRef* prev) {
  NodeRef* last = LastLink();
  if (link == last) {
    // The link before the last becomes the last and takes its way back to the second.
    if (prev == &head_) {
      head_.next_ = NodeRef::kToFirst;
    } else {
      prev->next_ = link->next_;
      head_.next_ = reinterpret_cast<std::uintptr_t>(prev) | NodeRef::kViaLast;
    }
  } else if (prev == &head_) {
    last->next_ = link->next_ | NodeRef::kToFirst;  // the third becomes the second
  } else {
    prev->next_ = link->next_;
  }
  --count_;
  delete link;
}

void CSequence::KillItem(NodeRef* link) {
  if (count_ == 0 || !link) return;
  if (link == &head_) {
    NodeRef* second = head_.Next();
    if (!second) {
      head_ = NodeRef();
      count_ = 0;
      return;
    }
    head_.target_ = second->target_;
    Unlink(second, &head_);
    return;
  }
  for (NodeRef *prev = &head_, *r = head_.Next(); r; prev = r, r = r->Next()) {
    if (r == link) return Unlink(r, prev);
  }
}

CNode* CSequence::At(int i) const {
  NodeRef* r = First();
  for (; r && i > 0; --i) r = r->Next();
  return r ? r->target_ : nullptr;
}

void CSequence::ForEachSubNode(const std::function<void(CNode*)>& visit) {
  for (NodeRef* r = First(); r; r = r->Next())
    if (r->target_) visit(r->target_);
}

void CSequence::Dump(DumpSink& sink) const {
  sink.BeginNode(*this);
  for (NodeRef* r = First(); r; r = r->Next()) sink.Child(nullptr, r->target_);
  sink.EndNode(*this);
}

CNode* CSequence::Copy(NodeCopier& copier) const {
  auto* c = new CSequence();
  static_cast<CNode&>(*c) = *this;
  copier.Remember(this, c);
  for (NodeRef* r = First(); r; r = r->Next()) c->AddNext(copier.CopyChild(r->target_));
  return c;
}

CNode* CType::Copy(NodeCopier& copier) const {
  CNode* c = new CType(*this);
  copier.Remember(this, c);
  return c;
}

CNode* CComment::Copy(NodeCopier& copier) const {
  CNode* c = new CComment(*this);
  copier.Remember(this, c);
  return c;
}

void CComment::DumpFields(DumpSink& sink) const { sink.Field("text", text_.str()); }

CNode* NodeCopier::Copy(CNode* node, int deep, void*, void*) {
  if (!node) return nullptr;
  NodeCopier copier;
  copier.deep_ = deep != 0;
  CNode* result = node->Copy(copier);
  // References made before their targets were copied point into the original tree: redirect them.
  for (auto& [original, copy] : copier.refCopies_) copy->SetNode(copier.Target(copy->GetNode()));
  return result;
}

NodeRef* NodeCopier::CopyRef(const NodeRef* ref) {
  if (!ref) return nullptr;
  if (auto it = refCopies_.find(ref); it != refCopies_.end()) return it->second;
  if (!deep_) return const_cast<NodeRef*>(ref);
  auto* copy = new NodeRef(ref->GetNode());
  refCopies_[ref] = copy;
  return copy;
}

CNode* NodeCopier::CopyChild(const CNode* child) {
  if (!child) return nullptr;
  if (auto it = copies_.find(child); it != copies_.end()) return it->second;
  if (!deep_) return const_cast<CNode*>(child);
  return child->Copy(*this);
}

CNode* NodeCopier::Target(CNode* target) const {
  if (auto it = copies_.find(target); it != copies_.end()) return it->second;
  return target;
}

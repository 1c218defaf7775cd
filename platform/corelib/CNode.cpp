#include "corelib/CNode.h"

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

// Values well apart from NodeModel's family, so that no kind of one family equals one of the other.
int CNode::iFamily = 0x1000;
int CNode::creatorScope = 0;

void SetCreator(int creator) { CNode::creatorScope = creator; }
void UnsetCreator() { CNode::creatorScope = 0; }

NodeHeap::State NodeHeap::state = {nullptr, 0, false, nullptr, nullptr};

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer sees every node as an allocation of its own, so that a use after the release of
// an analysis is caught: the arena cursor stays null and every node comes here.
void* NodeHeap::TakeSlow(std::size_t size) {
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}

void CNode::operator delete(void* p, std::size_t) { std::free(p); }

namespace {
constexpr bool kArenaNodes = false;
void RestartNodeArena() {}
}  // namespace
#else
namespace {

// The nodes of an analysis all go at once (ReleaseAll), so they are carved one after the other
// from large blocks; once ReleaseAll has freed every node, the blocks are used again from their
// start. A node deleted on its own leaves its bytes until then. Larger objects come from malloc.
// The cursor into the current block is NodeHeap::state, which operator new reads inline.
class NodeArena {
 public:
  static constexpr std::size_t kBlockSize = 256 * 1024;

  void NextBlock() {
    if (current_ == blocks_.size()) {
      blocks_.reserve(blocks_.size() + 1);
      char* block = static_cast<char*>(std::malloc(kBlockSize));
      if (!block) throw std::bad_alloc();
      blocks_.push_back(block);
    }
    NodeHeap::state.next = blocks_[current_++];
    NodeHeap::state.end = NodeHeap::state.next + kBlockSize;
  }
  void Restart() {
    current_ = 0;
    NodeHeap::state.next = NodeHeap::state.end = nullptr;
  }

 private:
  std::vector<char*> blocks_;
  std::size_t current_ = 0;  // blocks in use
};

// Never destroyed: a node that a static object frees at exit still has its block.
NodeArena& Arena() {
  static NodeArena* arena = new NodeArena;
  return *arena;
}

}  // namespace

void* NodeHeap::TakeSlow(std::size_t size) {
  if (size > kLargest) {
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
  }
  const std::size_t rounded = (size + kAlign - 1) & ~(kAlign - 1);
  Arena().NextBlock();
  void* p = state.next;
  state.next += rounded;
  return p;
}

// The size is that of the node's own class (the destructor is virtual), the size it was
// allocated with.
void CNode::operator delete(void* p, std::size_t size) {
  if (size > NodeHeap::kLargest) std::free(p);
}

namespace {
constexpr bool kArenaNodes = true;
void RestartNodeArena() { Arena().Restart(); }
}  // namespace
#endif

CNode::CNode(const CNode& other)
    : Start(other.Start), End(other.End), attributes_(other.attributes_),
      createdBy_(other.createdBy_), creator_(other.creator_) {
  Link();
}

CNode& CNode::operator=(const CNode& other) {
  Start = other.Start;
  End = other.End;
  attributes_ = other.attributes_;
  createdBy_ = other.createdBy_;
  creator_ = other.creator_;
  return *this;
}

CNode::~CNode() {
  if (!NodeHeap::state.releasing) Unlink();
}

void CNode::Unlink() {
  NodeHeap::State& h = NodeHeap::state;
  if (heapPrev_) heapPrev_->heapNext_ = heapNext_; else if (h.head == this) h.head = heapNext_;
  if (heapNext_) heapNext_->heapPrev_ = heapPrev_;
  heapPrev_ = heapNext_ = nullptr;
  --h.count;
}

std::size_t NodeHeap::LiveCount() { return state.count; }

void NodeHeap::ReleaseAll() {
  // Destructors of nodes never free other nodes, so the list can be walked from its head with
  // each node's successor read before the node goes; the list is dropped as a whole after.
  state.releasing = true;
  for (CNode* n = state.head; n != nullptr;) {
    CNode* next = n->heapNext_;
    if (!kArenaNodes || !n->releasedWithoutDestructor_) delete n;
    n = next;
  }
  state.head = nullptr;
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

void NodeRef::Dump(DumpSink& sink) const {
  sink.BeginNode(*this);
  sink.Reference("target", target_);
  sink.EndNode(*this);
}

CNode* NodeRef::Copy(NodeCopier& copier) const {
  auto* c = new NodeRef(*this);
  c->next_ = nullptr;
  copier.Remember(this, c);
  return c;
}

NodeRef* CSequence::AddFirst(CNode* node) {
  auto* link = new NodeRef(node);
  link->next_ = head_;
  head_ = link;
  if (!tail_) tail_ = link;
  ++count_;
  return link;
}

void CSequence::KillItem(NodeRef* link) {
  NodeRef* prev = nullptr;
  for (NodeRef* r = head_; r; prev = r, r = r->next_) {
    if (r != link) continue;
    if (prev) prev->next_ = r->next_; else head_ = r->next_;
    if (tail_ == r) tail_ = prev;
    --count_;
    delete r;
    return;
  }
}

CNode* CSequence::At(int i) const {
  NodeRef* r = head_;
  for (; r && i > 0; --i) r = r->next_;
  return r ? r->target_ : nullptr;
}

void CSequence::ForEachSubNode(const std::function<void(CNode*)>& visit) {
  for (NodeRef* r = head_; r; r = r->next_)
    if (r->target_) visit(r->target_);
}

void CSequence::Dump(DumpSink& sink) const {
  sink.BeginNode(*this);
  for (NodeRef* r = head_; r; r = r->next_) sink.Child(nullptr, r->target_);
  sink.EndNode(*this);
}

CNode* CSequence::Copy(NodeCopier& copier) const {
  auto* c = new CSequence();
  static_cast<CNode&>(*c) = *this;
  copier.Remember(this, c);
  for (NodeRef* r = head_; r; r = r->next_) c->AddNext(copier.CopyChild(r->target_));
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
  std::vector<NodeRef*> refs;
  for (auto& [orig, copy] : copier.copies_)
    if (copy->IsKindOf(CNode::iFamily + 2)) refs.push_back(static_cast<NodeRef*>(copy));
  for (NodeRef* r : refs) r->SetNode(copier.Target(r->GetNode()));
  return result;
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

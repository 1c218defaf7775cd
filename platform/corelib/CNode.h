#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "corelib/FileCoordinate.h"
#include "corelib/String.h"

class CNode;
class CSequence;
class NodeCopier;

// Receives a tree as it is walked by `CNode::Dump`; the text and JSON writers implement it.
class DumpSink {
 public:
  virtual ~DumpSink() = default;
  virtual void BeginNode(const CNode& node) = 0;
  virtual void Field(const char* name, const std::string& value) = 0;
  virtual void Field(const char* name, long long value) = 0;
  virtual void Child(const char* name, const CNode* child) = 0;  // child may be null
  virtual void Reference(const char* name, const CNode* target) = 0;
  virtual void EndNode(const CNode& node) = 0;
};

// All live nodes. `ReleaseAll` frees every node: the host calls it when it is done with a tree.
class NodeHeap {
 public:
  static std::size_t LiveCount();
  static void ReleaseAll();

  // Two bytes per node: its size in kAlign units in the low byte (the largest generated class is
  // a few hundred bytes), then what ReleaseAll does for it. Each of the next two nibbles names a
  // word of the node where a text (String) begins, the node's only members with anything to free
  // (a node of one text names it twice): the release frees those of them that are on the heap
  // (few are) without a call through the virtual table. Where the first names no word (0: the
  // pointer to the virtual table is there), the release runs the node's destructor; so it does
  // for a text past the sixteenth word. The entries sit beside every node, so each byte of them
  // counts in the memory of a large program.
  using SizeEntry = std::uint16_t;
  // Nodes hold pointers, numbers and bytes, nothing aligned beyond a pointer.
  static constexpr std::size_t kAlign = alignof(void*);
  static constexpr std::size_t kLargest = UINT8_MAX * kAlign;  // larger nodes come from malloc
  static constexpr SizeEntry kUnitsMask = 0xff;
  static constexpr SizeEntry kRunDestructor = 0;
  // What a class whose members have nothing to free starts from when it names its texts
  // (WithText). As an entry it names no word, and so reads as kRunDestructor.
  static constexpr SizeEntry kNothingToFree = 0xf << 12;
  // The words of the entry's two texts.
  static constexpr std::size_t FirstText(SizeEntry entry) { return entry >> 8 & 0xf; }
  static constexpr std::size_t SecondText(SizeEntry entry) { return entry >> 12 & 0xf; }
  // The release bits with a text at byte `offset` of the node besides those already named; a
  // third text makes the release run the destructor.
  static constexpr SizeEntry WithText(SizeEntry frees, std::size_t offset) {
    const std::size_t word = offset / kAlign;
    if (frees == kRunDestructor || offset % kAlign != 0 || word == 0 || word > 0xf) return kRunDestructor;
    if (frees == kNothingToFree) return static_cast<SizeEntry>(word << 8 | word << 12);
    const std::size_t first = FirstText(frees);
    return first == SecondText(frees) ? static_cast<SizeEntry>(first << 8 | word << 12) : kRunDestructor;
  }
  // The same for a member of type T other than a text: nothing to add when it has no destructor.
  template <class T>
  static constexpr SizeEntry WithMember(SizeEntry frees) {
    return std::is_trivially_destructible_v<T> ? frees : kRunDestructor;
  }

  // The count of live nodes and the free room of the arena block nodes are carved from (null in
  // sanitizer builds, where every node is an allocation of its own). A block is filled from both
  // ends: nodes from its start and, from its end downwards, the size of each node in allocation
  // order (in kAlign units), so that ReleaseAll walks the nodes without any link inside them.
  // The room of a node deleted on its own goes to the free list of its size, and the next node
  // of that size takes it: the size recorded for the room stays true.
  struct State {
    std::size_t count;
    bool releasing;  // ReleaseAll is destroying the nodes: the count is reset after
    // The creator of the open creator scope (SetCreator), 0 outside one. Allocation tests it, not
    // the constructor: a test in the constructor keeps the compiler from dropping the base's
    // virtual table store that the class's own overwrites, in every node made.
    int creatorScope;
    char* next;      // where the next node goes
    char* end;       // the size of the last node placed, the end of the free room
    // By size in kAlign units; linked through word 1. Word 2 keeps the release bits of the
    // room's size entry (what the node deleted there had to free): only a node whose class
    // frees the same takes the room, so that the entry stays true.
    void* freeRooms[kLargest / kAlign + 1];
    // Links (NodeRef) come from blocks of their own, which need no walk and so no size entries.
    char* nextLink;
    char* linksEnd;
    void* freeLinks;  // the rooms of links deleted on their own, linked through word 0
    CSequence* sharedEmptyList;  // CSequence::SharedEmpty, made at its first use in an analysis
    // The nodes whose destructor frees nothing (CNode::NewPlain) fill blocks of their own, which
    // ReleaseAll lets go without a walk: no size entries, and free rooms of their own (a room of
    // theirs must not go to a node that has a destructor to run).
    char* nextPlain;
    char* plainEnd;
    void* freePlainRooms[kLargest / kAlign + 1];
  };
  static State state;
  // The allocation that the arena cursor cannot answer: a new block, or malloc. `frees` is the
  // release part of the node's size entry.
  static void* TakeSlow(std::size_t size, SizeEntry frees);
  // The same for a node of a class whose destructor frees nothing.
  static void* TakePlainSlow(std::size_t size);
  // The same for a link.
  static void* TakeLinkSlow();
  // The allocation of a node inside a creator scope: as outside one, and the node is noted for
  // UnsetCreator, which gives it the scope's creator once it is built.
  static void* TakeInScope(std::size_t size, SizeEntry frees, bool plain);
  // Frees a node that came from malloc.
  static void FreeSlow(void* p);
  static void FreeLink(void* link);
};

// The node base class. Every node is allocated with the node allocator and recorded in the node
// heap, so that a whole analysis can be released at once (`NodeHeap::ReleaseAll`) whatever the
// shape of its tree. The rules free a node on their own only where nothing else can hold it (the
// identifier info of a resolved name that carries attributes; one without is kept, emptied, for
// the next name); its room then goes to the next node.
//
// A tree has several nodes per source line, so the base holds only what every node has: the
// virtual table pointer, the positions and a byte of flags (25 bytes); CcobNode and the classes
// below it put their first members in the rest of the word. The attribute word, the creator code
// and the creator link, which almost no node has (a few in a thousand), and the rare members of
// the generated classes live in a side table that a flag says whether to look into.
class CNode {
 public:
  static int iFamily;

  core::FileCoordinate Start;
  core::FileCoordinate End;

  CNode() { ++NodeHeap::state.count; }
  CNode(const CNode& other);
  CNode& operator=(const CNode& other);
  // Inline: ReleaseAll destroys every node with members to free, and this part has nothing to do
  // then.
  virtual ~CNode() {
    if (NodeHeap::state.releasing) return;
    --NodeHeap::state.count;
    if (hasExtras_) DropExtras();
  }

  // Inline, so that the allocation of a node of a known class is a bump of the arena cursor.
  // ReleaseAll runs the destructor of a node allocated so.
  static void* operator new(std::size_t size) { return New(size, NodeHeap::kRunDestructor); }
  static void operator delete(void* p, std::size_t size) { Delete(p, size, NodeHeap::kRunDestructor); }
  // The same for a class that tells what the release must free of its nodes (`frees`: the
  // release part of a size entry, NodeHeap::SizeEntry). A class below it of another size takes
  // kRunDestructor (FreesOf).
  static void* New(std::size_t size, NodeHeap::SizeEntry frees);
  static void Delete(void* p, std::size_t size, NodeHeap::SizeEntry frees);
  template <class T>
  static constexpr NodeHeap::SizeEntry FreesOf(std::size_t size, NodeHeap::SizeEntry frees) {
    return size == sizeof(T) ? frees : NodeHeap::kRunDestructor;
  }
  // For a final class whose destructor frees nothing (releasedWithoutDestructor_): its nodes
  // come from blocks that ReleaseAll lets go whole. Most nodes are of such classes (lists, names,
  // operators), and the walk of ReleaseAll then visits only the others. The generated classes
  // choose with Allocate and Deallocate; a class below one of them declares its own, or it would
  // take its base's choice.
  static void* NewPlain(std::size_t size);
  static void DeletePlain(void* p, std::size_t size);
  template <bool kPlain>
  static void* Allocate(std::size_t size, NodeHeap::SizeEntry frees = NodeHeap::kRunDestructor) {
    if constexpr (kPlain) return NewPlain(size);
    else return New(size, frees);
  }
  template <bool kPlain>
  static void Deallocate(void* p, std::size_t size, NodeHeap::SizeEntry frees = NodeHeap::kRunDestructor) {
    if constexpr (kPlain) DeletePlain(p, size);
    else Delete(p, size, frees);
  }

  virtual void ForEachSubNode(const std::function<void(CNode*)>& visit);
  virtual int Family() const { return iFamily; }
  virtual const char* Name() const { return "CNode"; }
  virtual int LocalMark() const { return 0; }
  virtual int Mark() const { return Family() + LocalMark(); }
  virtual bool IsKindOf(int kind) const { return kind == iFamily; }
  virtual bool IsStatement() const { return false; }
  virtual void Dump(DumpSink& sink) const;
  virtual CNode* Copy(NodeCopier& copier) const;
  virtual String toString() const { return String(Name()); }

  void SetAttribute(int n) { if (n >= 0 && n < 32) SetAttributes(GetAttributes() | 1u << n); }
  void ClearAttribute(int n) { if (n >= 0 && n < 32) SetAttributes(GetAttributes() & ~(1u << n)); }
  bool GetAttribute(int n) const { return n >= 0 && n < 32 && (GetAttributes() >> n & 1u) != 0; }
  unsigned GetAttributes() const { return hasExtras_ ? ExtrasOf()->attributes : 0; }
  void SetAttributes(unsigned attributes);
  // Who created a node (2: made by the analysis, not written in the source). The codes are small
  // numbers, kept in a byte.
  void SetCreatedBy(int creator);
  int GetCreatedBy() const { return hasExtras_ ? ExtrasOf()->createdBy : 0; }
  void SetCreator(CNode* creator);
  void UnsetCreator() { SetCreator(nullptr); }
  CNode* GetCreator() const { return hasExtras_ ? ExtrasOf()->creator : nullptr; }

 private:
  friend class NodeHeap;

  // What the side table holds for a node that has any of it.
  struct Extras {
    unsigned attributes = 0;
    std::int8_t createdBy = 0;
    CNode* creator = nullptr;
    std::vector<std::pair<int, void*>> rare;  // the rare members set, by number
    std::vector<std::pair<int, String>> texts;  // the rare texts set (never empty), by number
  };
  // The side table: the attributes, creators and rare members set on nodes, which few have.
  static std::unordered_map<const CNode*, Extras>& ExtrasTable();
  static const String& NoText();
  // The node's entry (made when `make`); null when it has none.
  Extras* ExtrasOf(bool make = false) const;
  // Drops the entry once it holds nothing.
  void TrimExtras(Extras* extras);
  // Drops the entry of a node that goes on its own.
  void DropExtras();
  void* FindRareMember(int id) const;
  void PutRareMember(int id, void* value);
  const String& FindRareText(int id) const;
  void PutRareText(int id, const String& value);

 protected:
  // Dumps the fields of this class (after those of its base); generated node classes override it.
  virtual void DumpFields(DumpSink& sink) const;

  // The members that almost no node of a class sets (`rare` in the node tables) live in the side
  // table too, by the number the generator gives each; an unset one reads null.
  // Inline, so that a node that has no entry (most) reads them and has them cleared by its
  // constructor without a call.
  void* RareMember(int id) const { return hasExtras_ ? FindRareMember(id) : nullptr; }
  void SetRareMember(int id, void* value) {
    if (value || hasExtras_) PutRareMember(id, value);
  }
  // The same for a rare text member: an unset one reads empty, and setting it empty drops it.
  const String& RareText(int id) const { return hasExtras_ ? FindRareText(id) : NoText(); }
  void SetRareText(int id, const String& value) {
    if (!value.empty() || hasExtras_) PutRareText(id, value);
  }

  // Set by final classes whose destructor frees nothing: ReleaseAll lets their arena bytes go
  // without running it.
  bool releasedWithoutDestructor_ : 1 = false;
  // Set while the node's dump runs: CcobNode's guard against the cycles the rules can make.
  mutable bool dumping_ : 1 = false;
  // An empty list that only the node made with it holds, until a rule puts the real one in its
  // place (CSequence::Placeholder).
  bool placeholder_ : 1 = false;
  // A generated class's text that follows another (`follows=` in the node tables) was set on its
  // own and is kept in the side table; until then it reads as the text it follows.
  bool textApart_ : 1 = false;

 private:
  // The node has an entry in the side table of attributes and creators.
  mutable bool hasExtras_ : 1 = false;
  // The rest of the flag byte, kept zero: with every bit of it set by the constructor, the
  // compiler writes the byte whole for each node instead of reading it back to keep bits that
  // no member uses.
  unsigned char unusedFlags_ : 3 = 0;
};

// A creator scope: the nodes allocated between SetCreator(n) and UnsetCreator() are created by n
// (2: by the analysis, not written in the source), as if each were given SetCreatedBy(n). They
// take it when the scope ends (or another opens), so a node of the scope lives until then and
// reads no creator inside it.
void SetCreator(int creator);
void UnsetCreator();

inline void* CNode::New(std::size_t size, NodeHeap::SizeEntry frees) {
  NodeHeap::State& h = NodeHeap::state;
  if (h.creatorScope != 0) [[unlikely]] return NodeHeap::TakeInScope(size, frees, false);
  const std::size_t rounded = (size + NodeHeap::kAlign - 1) & ~(NodeHeap::kAlign - 1);
  if (size > NodeHeap::kLargest) return NodeHeap::TakeSlow(size, frees);
  const std::size_t units = rounded / NodeHeap::kAlign;
  if (void* room = h.freeRooms[units]) {
    NodeHeap::SizeEntry roomFrees;
    std::memcpy(&roomFrees, static_cast<char*>(room) + 2 * sizeof(void*), sizeof roomFrees);
    if (roomFrees == frees) {
      std::memcpy(&h.freeRooms[units], static_cast<char*>(room) + sizeof(void*), sizeof(void*));
      return room;
    }
  }
  if (rounded + sizeof(NodeHeap::SizeEntry) <= static_cast<std::size_t>(h.end - h.next)) {
    void* p = h.next;
    h.next += rounded;
    h.end -= sizeof(NodeHeap::SizeEntry);
    const NodeHeap::SizeEntry entry = static_cast<NodeHeap::SizeEntry>(units) | frees;
    std::memcpy(h.end, &entry, sizeof entry);
    return p;
  }
  return NodeHeap::TakeSlow(size, frees);
}

inline void* CNode::NewPlain(std::size_t size) {
  NodeHeap::State& h = NodeHeap::state;
  if (h.creatorScope != 0) [[unlikely]] return NodeHeap::TakeInScope(size, NodeHeap::kRunDestructor, true);
  const std::size_t rounded = (size + NodeHeap::kAlign - 1) & ~(NodeHeap::kAlign - 1);
  if (size > NodeHeap::kLargest) return NodeHeap::TakeSlow(size, NodeHeap::kRunDestructor);
  const std::size_t units = rounded / NodeHeap::kAlign;
  if (void* room = h.freePlainRooms[units]) {
    std::memcpy(&h.freePlainRooms[units], static_cast<char*>(room) + sizeof(void*), sizeof(void*));
    return room;
  }
  if (rounded <= static_cast<std::size_t>(h.plainEnd - h.nextPlain)) {
    void* p = h.nextPlain;
    h.nextPlain += rounded;
    return p;
  }
  return NodeHeap::TakePlainSlow(size);
}

#if !defined(__SANITIZE_ADDRESS__)
// The room joins the free list of plain rooms of its size; no walk reads it.
inline void CNode::DeletePlain(void* p, std::size_t size) {
  if (size > NodeHeap::kLargest) return NodeHeap::FreeSlow(p);
  const std::size_t units = (size + NodeHeap::kAlign - 1) / NodeHeap::kAlign;
  std::memcpy(static_cast<char*>(p) + sizeof(void*), &NodeHeap::state.freePlainRooms[units], sizeof(void*));
  NodeHeap::state.freePlainRooms[units] = p;
}

// Inline, as New. The size is that of the node's own class (the destructor is virtual), the size
// it was allocated with, and so are the release bits. The room joins the free list of its size;
// its first word, the virtual table pointer while the node lives and never null, is cleared, so
// that the walk of ReleaseAll passes over it until a node takes it again.
inline void CNode::Delete(void* p, std::size_t size, NodeHeap::SizeEntry frees) {
  if (size > NodeHeap::kLargest) return NodeHeap::FreeSlow(p);
  std::memset(p, 0, sizeof(void*));
  // The texts the entry names were freed by the destructor: their form bytes cleared, the
  // release reads them as texts inside the room and passes over it.
  if (const std::size_t first = NodeHeap::FirstText(frees)) {
    static_cast<char*>(p)[first * NodeHeap::kAlign + String::kFormByte] = 0;
    static_cast<char*>(p)[NodeHeap::SecondText(frees) * NodeHeap::kAlign + String::kFormByte] = 0;
  }
  const std::size_t units = (size + NodeHeap::kAlign - 1) / NodeHeap::kAlign;
  std::memcpy(static_cast<char*>(p) + sizeof(void*), &NodeHeap::state.freeRooms[units], sizeof(void*));
  std::memcpy(static_cast<char*>(p) + 2 * sizeof(void*), &frees, sizeof frees);
  NodeHeap::state.freeRooms[units] = p;
}
#endif

// A link to a node: the element of a list, or a reference from one node to another. A reference
// does not own its target. Links are the most numerous objects of a tree (every element of a list
// has one), so a link is no node but two words, carved from blocks of their own and released with
// the nodes (NodeHeap::ReleaseAll). The first link of a list is inside the list node.
class NodeRef final {
 public:
  explicit NodeRef(CNode* target = nullptr) : target_(target) {}
  CNode* GetNode() const { return target_; }
  void SetNode(CNode* target) { target_ = target; }
  NodeRef* Next() const {
    if (next_ & kToFirst) return nullptr;
    if (next_ & kViaLast) return Pointer(Pointer(next_)->next_);
    return Pointer(next_);
  }

  static void* operator new(std::size_t size);
  static void operator delete(void* p) { NodeHeap::FreeLink(p); }

 private:
  friend class CSequence;
  // The last link of a list leads back to the second, marked kToFirst, so that the list node
  // needs to hold its first link and no more: that link leads to the last one, marked kViaLast.
  // A list of one element has the first link only, marked kToFirst.
  static constexpr std::uintptr_t kToFirst = 1;
  static constexpr std::uintptr_t kViaLast = 2;
  static_assert(alignof(CNode*) > (kToFirst | kViaLast));
  static NodeRef* Pointer(std::uintptr_t next) {
    return reinterpret_cast<NodeRef*>(next & ~(kToFirst | kViaLast));
  }
  CNode* target_;
  std::uintptr_t next_ = 0;  // the next link, or as the marks say
};

inline void* NodeRef::operator new(std::size_t) {
  NodeHeap::State& h = NodeHeap::state;
  if (void* room = h.freeLinks) {
    std::memcpy(&h.freeLinks, room, sizeof(void*));
    return room;
  }
  if (h.nextLink != h.linksEnd) {
    void* p = h.nextLink;
    h.nextLink += sizeof(NodeRef);
    return p;
  }
  return NodeHeap::TakeLinkSlow();
}

// The list node: an ordered chain of links, each holding one element. A program has more
// lists than lines, most of them of one element, so the first link is inside the node, which
// holds besides only the count: the first link leads to the last, the last to the second.
// The first link is the list's own: prepending puts the new element in it (the old first moves
// to a new link after it), and killing it moves the second element in (whose link goes).
class CSequence final : public CNode {
 public:
  CSequence() { releasedWithoutDestructor_ = true; }
  static void* operator new(std::size_t size) { return NewPlain(size); }
  static void operator delete(void* p, std::size_t size) { DeletePlain(p, size); }
  explicit CSequence(CNode* first) : CSequence() { AddNext(first); }

  // An empty list that a node is made with and that a rule then mostly replaces (the branches of
  // an IF): the node must hold it alone and nothing may read it out to keep. A setter that puts
  // another list in its place frees it (DropPlaceholder), so that its room goes to the next node
  // instead of lying unused until the release of the analysis.
  static CSequence* Placeholder() {
    auto* list = new CSequence();
    list->placeholder_ = true;
    return list;
  }
  // The one empty list of an analysis that the members which mostly stay empty (the statements
  // of an out-of-line PERFORM) start with, instead of a list each. Nothing is ever added to it:
  // a rule that has an element for such a member first puts Unshared(list) in its place.
  static CSequence* SharedEmpty();
  static CSequence* Unshared(CSequence* list) {
    return list != nullptr && list == NodeHeap::state.sharedEmptyList ? new CSequence() : list;
  }
  // Called by the setters of list members with the list they are about to replace.
  static void DropPlaceholder(CSequence* replaced, CSequence* replacement) {
    if (replaced != nullptr && replaced != replacement && replaced->placeholder_ && replaced->count_ == 0)
      delete replaced;
  }

  NodeRef* AddNext(CNode* node) {  // appends; returns the link that holds it
    // Every holder of the shared empty list would see the element: Unshared first.
    assert(this != NodeHeap::state.sharedEmptyList);
    placeholder_ = false;
    if (count_++ == 0) {
      head_.target_ = node;
      head_.next_ = NodeRef::kToFirst;
      return &head_;
    }
    auto* link = new NodeRef(node);
    if (NodeRef* last = LastLink()) {
      link->next_ = last->next_;
      last->next_ = reinterpret_cast<std::uintptr_t>(link);
    } else {
      link->next_ = reinterpret_cast<std::uintptr_t>(link) | NodeRef::kToFirst;
    }
    head_.next_ = reinterpret_cast<std::uintptr_t>(link) | NodeRef::kViaLast;
    return link;
  }
  NodeRef* AddFirst(CNode* node);    // prepends; returns the first link
  void KillItem(NodeRef* link);      // unlinks the link (not its element), as said above
  int GetCount() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }
  NodeRef* First() const { return count_ ? const_cast<NodeRef*>(&head_) : nullptr; }
  NodeRef* Last() const {
    if (NodeRef* last = LastLink()) return last;
    return First();
  }
  CNode* At(int i) const;

  int LocalMark() const override { return 1; }
  bool IsKindOf(int kind) const override { return kind == iFamily + 1 || CNode::IsKindOf(kind); }
  const char* Name() const override { return "CSequence"; }
  void ForEachSubNode(const std::function<void(CNode*)>& visit) override;
  void Dump(DumpSink& sink) const override;
  CNode* Copy(NodeCopier& copier) const override;

 private:
  // The last link when there is one besides the first.
  NodeRef* LastLink() const { return head_.next_ & NodeRef::kViaLast ? NodeRef::Pointer(head_.next_) : nullptr; }
  // Unlinks and frees a link other than the first, whose predecessor is prev.
  void Unlink(NodeRef* link, NodeRef* prev);

  // The count first: it fits in the word the base's data ends in, and the list node is 48 bytes.
  int count_ = 0;
  NodeRef head_;
};

// The base of type nodes.
class CType : public CNode {
 public:
  int LocalMark() const override { return 4; }
  bool IsKindOf(int kind) const override { return kind == iFamily + 4 || CNode::IsKindOf(kind); }
  const char* Name() const override { return "CType"; }
  CNode* Copy(NodeCopier& copier) const override;
};

// A comment line of the source, kept with its position.
class CComment : public CNode {
 public:
  CComment(const String& text, bool inline_) : text_(text), inline_(inline_) {}
  // The scanner's comment lines hand over a text made for the comment alone: it is moved in.
  CComment(String&& text, bool inline_) : text_(std::move(text)), inline_(inline_) {}
  const String& GetText() const { return text_; }
  bool IsInline() const { return inline_; }
  int LocalMark() const override { return 3; }
  bool IsKindOf(int kind) const override { return kind == iFamily + 3 || CNode::IsKindOf(kind); }
  const char* Name() const override { return "CComment"; }
  CNode* Copy(NodeCopier& copier) const override;

  // Its text is all that the release frees of it: no call to the destructor.
  static void* operator new(std::size_t size) { return New(size, FreesOf<CComment>(size, Frees())); }
  static void operator delete(void* p, std::size_t size) { Delete(p, size, FreesOf<CComment>(size, Frees())); }

 protected:
  void DumpFields(DumpSink& sink) const override;

 private:
  static constexpr NodeHeap::SizeEntry Frees();

  String text_;
  bool inline_;
};

// The node classes are not of standard layout (a virtual table), and their members are found
// where GCC and Clang place them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr NodeHeap::SizeEntry CComment::Frees() {
  return NodeHeap::WithText(NodeHeap::kNothingToFree, offsetof(CComment, text_));
}
#pragma GCC diagnostic pop

inline int MSequence() { return CNode::iFamily + 1; }
inline int MType() { return CNode::iFamily + 4; }

// Deep copies of trees. A node reached twice is copied once; references to nodes inside the
// copied tree are redirected to their copies, references to nodes outside keep their targets.
class NodeCopier {
 public:
  // `deep` 0 copies the node alone (its children shared), otherwise the whole tree below it.
  static CNode* Copy(CNode* node, int deep, void* predicate, void* context);

  CNode* CopyChild(const CNode* child);
  // A reference member: copied once like a child; its target is redirected when the whole copy
  // is made.
  NodeRef* CopyRef(const NodeRef* ref);
  CNode* Target(CNode* target) const;
  bool Deep() const { return deep_; }
  void Remember(const CNode* original, CNode* copy) { copies_[original] = copy; }

 private:
  bool deep_ = true;
  std::unordered_map<const CNode*, CNode*> copies_;
  std::unordered_map<const NodeRef*, NodeRef*> refCopies_;
};

template <class T>
T* CopyNodeAs(NodeCopier& copier, const T* child) {
  return static_cast<T*>(copier.CopyChild(child));
}
inline NodeRef* CopyNodeAs(NodeCopier& copier, const NodeRef* ref) { return copier.CopyRef(ref); }

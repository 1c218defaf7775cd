#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "corelib/CNode.h"

// The base of every NodeModel class. Its family is apart from CoreLib's, so that a NodeModel kind
// never equals a CoreLib kind.
//
// CcobNode derives from CoreLib's CType (not from CNode directly) so that the type classes of the
// model (CcobType and below, whose kinds include MType()) really are CType objects: the checked
// cast to CType then hands out a pointer of the class it names. Whether a node counts as a type is
// still decided by IsKindOf: CcobNode itself and its non-type classes answer false for MType().
class CcobNode : public CType {
 public:
  static int iFamily;
  // The members of CcobNode need no destructor; each generated class adds its own (NodeGen).
  static constexpr bool kPlainMembers = true;
  // Nor anything for the release to free (NodeHeap::SizeEntry); each generated class adds its own.
  static constexpr NodeHeap::SizeEntry ReleaseFrees() { return NodeHeap::kNothingToFree; }

  CcobNode() = default;
  // A copy starts outside any dump in progress.
  CcobNode(const CcobNode& other) : CType(other), ExplicitEnd(other.ExplicitEnd) {}
  CcobNode& operator=(const CcobNode& other) {
    CType::operator=(other);
    ExplicitEnd = other.ExplicitEnd;
    return *this;
  }

  int Family() const override { return iFamily; }
  int LocalMark() const override { return 0; }
  bool IsKindOf(int kind) const override { return kind == iFamily || CNode::IsKindOf(kind); }
  // The class name. Classes of the model give it through ClassName, because several of them have
  // a public member `Name` (a section's or a paragraph's name, as the rules write it), which hides
  // this function inside those classes.
  const char* Name() const final { return ClassName(); }
  virtual const char* ClassName() const { return "CcobNode"; }
  // Guards the recursion of a dump: a node met again inside its own dump (a cycle the rules made)
  // and a tree deeper than kMaxDumpDepth are written as a marker, never followed.
  void Dump(DumpSink& sink) const override;
  CNode* Copy(NodeCopier& copier) const override;

  static constexpr int kMaxDumpDepth = 1000;

  // 1 when a statement was closed by its scope terminator (END-IF, END-READ, ...).
  std::uint8_t ExplicitEnd = 0;

 protected:
  void DumpFields(DumpSink& sink) const override;
  void CopySubNodes(CcobNode&, NodeCopier&) const {}
};

inline int McobNode() { return CcobNode::iFamily + 0; }

// A reference that leads nowhere: none at all, or a link without a target.
inline bool EMPTY(const NodeRef* ref) { return ref == nullptr || ref->GetNode() == nullptr; }

// A list of references (to entry points, for instance) that a node keeps beside its children:
// the targets belong to other parts of the tree and are never walked from here.
class NodeRefPList {
 public:
  void AddToTail(NodeRef* ref) { items_.push_back(ref); }
  int GetCount() const { return static_cast<int>(items_.size()); }
  std::vector<NodeRef*>& Items() { return items_; }
  const std::vector<NodeRef*>& Items() const { return items_; }

 private:
  std::vector<NodeRef*> items_;
};

// A reference member that DialectCore fills through a `NodeRef&` (SetRecordName, SetFileName,
// SetAuxRecord): the link always exists, a node of the heap like any other, and the member reads
// as that link (`node->RecordNameRef->GetNode()`, `SetRecordName(node->RecordNameRef, name)`).
class NodeRefSlot {
 public:
  NodeRefSlot() : ref_(new NodeRef()) {}
  NodeRef* operator->() const { return ref_; }
  operator NodeRef&() const { return *ref_; }  // NOLINT: passed where a NodeRef& is wanted
  NodeRef* get() const { return ref_; }
  // A copy's slot takes the copied link; without one it gets a fresh empty link.
  void reset(NodeRef* ref) { ref_ = ref ? ref : new NodeRef(); }

 private:
  NodeRef* ref_;
};

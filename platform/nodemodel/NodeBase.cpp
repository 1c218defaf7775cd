#include "nodemodel/NodeBase.h"

// Well apart from CoreLib's 0x1000, with room for every kind number of the tables.
int CcobNode::iFamily = 0x2000;

// CcobNode's own byte goes in the last word of CNode, and leaves one there for the first byte
// member of a class below it: the base of the model stays 32 bytes.
static_assert(sizeof(void*) != 8 || sizeof(CcobNode) == 32);

void CcobNode::Dump(DumpSink& sink) const {
  static thread_local int depth = 0;
  if (dumping_ || depth >= kMaxDumpDepth) {
    sink.BeginNode(*this);
    sink.Field(dumping_ ? "cycle" : "truncated", 1LL);
    sink.EndNode(*this);
    return;
  }
  dumping_ = true;
  ++depth;
  CNode::Dump(sink);
  --depth;
  dumping_ = false;
}

void CcobNode::DumpFields(DumpSink& sink) const {
  // Written only when set, so that a dump shows what the rules marked and stays short otherwise.
  if (ExplicitEnd) sink.Field("ExplicitEnd", static_cast<long long>(ExplicitEnd));
  if (GetAttributes()) sink.Field("attributes", static_cast<long long>(GetAttributes()));
  if (GetCreatedBy()) sink.Field("createdBy", static_cast<long long>(GetCreatedBy()));
}

CNode* CcobNode::Copy(NodeCopier& copier) const {
  auto* copy = new CcobNode(*this);
  copier.Remember(this, copy);
  return copy;
}

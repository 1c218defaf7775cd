#include "dialectcore/Statements.h"

namespace {

// The declaration a resolved name refers to; null for anything else.
CNode* DeclarationOf(CNode* name) {
  if (name == nullptr || !name->IsKindOf(McobVar())) return nullptr;
  NodeRef* decl = static_cast<CcobVar*>(name)->DeclRef;
  return decl != nullptr ? decl->GetNode() : nullptr;
}

}  // namespace

void SetRecordName(NodeRef& ref, CNode* name) { ref.SetNode(DeclarationOf(name)); }

void SetFileName(NodeRef& ref, CNode* record) { ref.SetNode(DeclarationOf(record)); }

void SetAuxRecord(NodeRef& ref, CNode* record) { ref.SetNode(DeclarationOf(record)); }

CcobOpenFile* NewCcobOpenFile(CNode* file, CcobOpenFile::AccessType access) { return new CcobOpenFile(file, access); }

bool IsEmptyNode(const CNode* node) {
  if (node == nullptr) return true;
  return node->IsKindOf(MSequence()) && static_cast<const CSequence*>(node)->IsEmpty();
}

#include "frame/extension/ExtensionChecker.h"

#include <functional>

#include "dialectcore/ExtensionDeclarations.h"
#include "frame/nodes/NodeCasts.h"
#include "nodemodel/NodeModelCfg.h"

namespace {

// Local kinds of the statements checked.
enum : int {
  kGenerate = 186,    // Report Writer GENERATE
  kReady = 398,       // IDMS READY
  kCompute = 491,     // DMSII COMPUTE
  kLock = 500,        // DMSII LOCK
  kSet = 507,         // DMSII SET
};

// What the extension parsed for a data name of its statement: null when the node is no variable
// of the statement.
CcobIdentifierInfo* InfoOf(const CcobExtension& extension, CNode* node) {
  if (node == nullptr || !node->IsKindOf(McobVar())) return nullptr;
  auto it = extension.Identifiers.find(ToCcobVar(node));
  return it == extension.Identifiers.end() ? nullptr : it->second;
}

using Lookup = SmartPtr<DeclarationList> (*)(CcobIdentifierInfo*);

// The declarations a lookup finds for a data name; the list is released on return.
std::vector<CcobDeclare*> DeclarationsOf(Lookup lookup, CcobIdentifierInfo* info) {
  std::vector<CcobDeclare*> out;
  const SmartPtr<DeclarationList> refs = lookup(info);
  if (!refs) return out;
  for (NodeRef* ref : *refs) {
    // Only declarations are judged: a link to anything else would not pass the checked cast.
    if (ref == nullptr || ref->GetNode() == nullptr || !ref->GetNode()->IsKindOf(McobDeclare())) continue;
    out.push_back(RefToCcobDeclare(ref));
  }
  return out;
}

// A declaration's type as a NodeModel type, or null: a type of CoreLib's own is none of the kinds
// the checks ask about.
CcobType* TypeOf(const CcobDeclare* declaration) {
  CType* type = declaration->GetVarType();
  if (type == nullptr || !type->IsKindOf(McobType())) return nullptr;
  return ToCcobType(type);
}

bool Any(const std::vector<CcobDeclare*>& list, const std::function<bool(const CcobDeclare*)>& test) {
  for (const CcobDeclare* d : list)
    if (test(d)) return true;
  return false;
}

// GENERATE (Cobol390 only): refused when every declaration of the name has an entry kind other
// than 0 and 1.
bool CheckGenerate(const CcobExtension& extension, CNode* node) {
  if (NodeModelCfg.GetDialect() != "Cobol390") return true;
  CcobIdentifierInfo* info = InfoOf(extension, ToCcobRW_Generate(node)->GetName());
  if (info == nullptr) return true;
  const auto decls = DeclarationsOf(GetRWVariableDeclarations, info);
  return decls.empty() || Any(decls, [](const CcobDeclare* d) { return d->EntryKind == 0 || d->EntryKind == 1; });
}

// READY: refused for the area name TRACE.
bool CheckReady(const CcobExtension& extension, CNode* node) {
  CcobIdentifierInfo* info = InfoOf(extension, ToCidmsReady(node)->GetAreaName());
  if (info == nullptr || info->Names.GetSize() == 0) return true;
  return !info->Names[0].isSame("TRACE");
}

// COMPUTE: refused when a declaration of the data name has a DMSII kind other than 7 and 8.
bool CheckCompute(const CcobExtension& extension, CNode* node) {
  CcobIdentifierInfo* info = InfoOf(extension, ToCdmsiiCompute(node)->GetDataName());
  if (info == nullptr) return true;
  const auto decls = DeclarationsOf(GetDmsiiVariableDeclarations, info);
  return !Any(decls, [](const CcobDeclare* d) { return d->DmsiiKind != 7 && d->DmsiiKind != 8; });
}

// LOCK of a record selection: refused when the item it names is declared as an EVENT, a LOCK or
// a file.
bool CheckLock(const CcobExtension& extension, CNode* node) {
  CNode* what = ToCdmsiiLock(node)->GetWhat();
  if (what == nullptr || !what->IsKindOf(MdmsiiRse())) return true;
  CcobIdentifierInfo* info = InfoOf(extension, ToCdmsiiRse(what)->GetDataName());
  if (info == nullptr) return true;
  const auto decls = DeclarationsOf(GetDmsiiVariableDeclarations, info);
  return !Any(decls, [](const CcobDeclare* d) {
    const CcobType* type = TypeOf(d);
    if (type == nullptr) return false;
    return type->GetTypeName().isSame("EVENT") || type->GetTypeName().isSame("LOCK") ||
           type->IsKindOf(McobFileDescriptionEntry());
  });
}

// SET: accepted for an index, or for form 3 of an item of DMSII kind 7; refused for other items.
// The declarations the grammar makes on its own (LINAGE-COUNTER and the like) do not count.
bool CheckSet(const CcobExtension& extension, CNode* node) {
  const CdmsiiSetStmt* set = ToCdmsiiSetStmt(node);
  CcobIdentifierInfo* info = InfoOf(extension, set->GetWhat());
  if (info == nullptr) return true;
  std::vector<CcobDeclare*> explicitOnes;
  for (CcobDeclare* d : DeclarationsOf(GetDmsiiVariableDeclarations, info))
    if (d->ImplicitFlag == 0) explicitOnes.push_back(d);
  if (explicitOnes.empty()) return true;
  return Any(explicitOnes, [set](const CcobDeclare* d) {
    const CcobType* type = TypeOf(d);
    return (type != nullptr && type->IsKindOf(McobIndex())) || (d->DmsiiKind == 7 && set->SetKind == 3);
  });
}

}  // namespace

bool CheckExtension(CcobExtension* extension) {
  if (extension == nullptr) return false;
  CNode* node = extension->GetNode();
  if (node == nullptr) return false;
  if (node->Family() != CcobNode::iFamily) return true;
  switch (node->LocalMark()) {
    case kGenerate: return CheckGenerate(*extension, node);
    case kReady: return CheckReady(*extension, node);
    case kCompute: return CheckCompute(*extension, node);
    case kLock: return CheckLock(*extension, node);
    case kSet: return CheckSet(*extension, node);
    default: return true;
  }
}

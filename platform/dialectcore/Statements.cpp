#include "dialectcore/Statements.h"

#include <string>
#include <unordered_map>

namespace {

// Keyed by the file's name in upper case, as COBOL names are the same in any case.
std::unordered_map<std::string, unsigned> OpenModes;

String FileKey(CNode* file) {
  if (file == nullptr || !file->IsKindOf(McobVar())) return String();
  return static_cast<CcobVar*>(file)->Text.Upper();
}

// The declaration a resolved name refers to; null for anything else.
CNode* DeclarationOf(CNode* name) {
  if (name == nullptr || !name->IsKindOf(McobVar())) return nullptr;
  NodeRef* decl = static_cast<CcobVar*>(name)->DeclRef;
  return decl != nullptr ? decl->GetNode() : nullptr;
}

// The file a record belongs to: the FD's declaration, which the end of the FILE SECTION makes
// each record's owner. A record outside the FILE SECTION (or a name that is not one) belongs to
// no file, and its own declaration stands in.
CNode* FileOfRecord(CNode* record) {
  CNode* declaration = DeclarationOf(record);
  if (declaration == nullptr || !declaration->IsKindOf(McobDeclare())) return declaration;
  NodeRef* owner = static_cast<CcobDeclare*>(declaration)->OwnerRef;
  CNode* file = owner != nullptr ? owner->GetNode() : nullptr;
  const bool isFile = file != nullptr && file->IsKindOf(McobDeclare()) &&
                      static_cast<CcobDeclare*>(file)->TypeNode != nullptr &&
                      static_cast<CcobDeclare*>(file)->TypeNode->IsKindOf(McobFileDescriptionEntry());
  return isFile ? file : declaration;
}

}  // namespace

void SetRecordName(NodeRef& ref, CNode* name) { ref.SetNode(DeclarationOf(name)); }

void SetFileName(NodeRef& ref, CNode* record) { ref.SetNode(FileOfRecord(record)); }

void SetAuxRecord(NodeRef& ref, CNode* record) { ref.SetNode(DeclarationOf(record)); }

CcobOpenFile* NewCcobOpenFile(CNode* file, CcobOpenFile::AccessType access) { return new CcobOpenFile(file, access); }

void SetOpenFileAttrs(CNode* file, CcobOpenFile::AccessType access) {
  const String key = FileKey(file);
  if (key.empty() || access < 0 || access > 3) return;
  OpenModes[key.str()] |= 1u << access;
}

unsigned OpenFileAttrs(const String& fileName) {
  auto found = OpenModes.find(fileName.Upper().str());
  return found != OpenModes.end() ? found->second : 0;
}

void ClearOpenFileAttrs() { OpenModes.clear(); }

bool IsEmptyNode(const CNode* node) {
  if (node == nullptr) return true;
  return node->IsKindOf(MSequence()) && static_cast<const CSequence*>(node)->IsEmpty();
}

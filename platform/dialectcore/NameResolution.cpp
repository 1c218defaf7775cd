#include "dialectcore/NameResolution.h"

#include <string>

CNode* GetDeclare(CcobIdentifierInfo* info) {
  if (info == nullptr) return nullptr;
  // The list holds the outermost qualifier first; the name as written starts with the innermost.
  std::string written;
  const int count = info->Names.GetSize();
  for (int i = count - 1; i >= 0; --i) {
    if (!written.empty()) written += " OF ";
    written += info->Names[i].str();
  }
  // Subscripts and a reference modifier stay with the name: a slice, or a reference
  // modification that also keeps the subscripts.
  CcobVar* var = nullptr;
  if (info->GetLeftmost() != nullptr || info->GetLength() != nullptr) {
    var = new CcobReferenceModification(new NodeRef(nullptr), info->GetLeftmost(), info->GetLength(), info->GetIndex());
  } else if (info->GetIndex() != nullptr) {
    var = new CcobSlice(new NodeRef(nullptr), info->GetIndex());
  } else {
    var = new CcobVar(new NodeRef(nullptr));
  }
  var->Qualified = count > 1;
  var->Text = String(std::move(written));
  return var;
}

CNode* FindVarWithBetterPriority(CcobVar* var, CcobIdentifierInfo::IdentifierType type) {
  (void)type;
  return var;
}

void MakeQualifiers(CNode* item, const ArrayOf<StringEntry, String>& names) {
  if (item == nullptr || !item->IsKindOf(McobVar())) return;
  if (names.GetSize() > 1) static_cast<CcobVar*>(item)->Qualified = true;
}

#include "dialectcore/NameResolution.h"

#include <string>
#include <vector>

CNode* GetDeclare(CcobIdentifierInfo* info) {
  if (info == nullptr) return nullptr;
  // The list holds the outermost qualifier first; the name as written starts with the innermost.
  const StringEntry* head = info->Names.Head();
  const int count = info->Names.GetSize();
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
  if (count == 1) {
    var->Text = head->Text();
  } else {
    std::vector<const String*> names;
    for (const StringEntry* e = head; e != nullptr; e = e->next) names.push_back(&e->Text());
    std::string text;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
      if (!text.empty()) text += " OF ";
      text += (*it)->str();
    }
    var->Text = String(std::move(text));
  }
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

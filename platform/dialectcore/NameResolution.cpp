#include "dialectcore/NameResolution.h"

#include <string>
#include <utility>
#include <vector>

#include "dialectcore/Declarations.h"

CcobIdentifierInfo* ReturnedIdentifierInfo = nullptr;

namespace {

// The texts of a name's list in its order, the outermost qualifier first. A name has seldom more
// than a few qualifiers: their texts are then kept here, without an allocation per name.
class ListedNames {
 public:
  explicit ListedNames(const StringEntry* head) {
    for (const StringEntry* e = head; e != nullptr; e = e->next) ++size_;
    if (size_ > kKept) more_.resize(size_);
    const String** at = size_ > kKept ? more_.data() : kept_;
    for (const StringEntry* e = head; e != nullptr; e = e->next) *at++ = &e->Text();
  }
  std::size_t size() const { return size_; }
  const String& operator[](std::size_t i) const { return *(size_ > kKept ? more_[i] : kept_[i]); }

 private:
  static constexpr std::size_t kKept = 8;
  std::size_t size_ = 0;
  const String* kept_[kKept];
  std::vector<const String*> more_;
};

// Whether `target` stands in the tree of declarations below `node`: a list's items, a
// declaration's subordinates and condition names, a file's record descriptions.
bool Holds(CNode* node, const CNode* target) {
  if (node == nullptr) return false;
  if (node->IsKindOf(MSequence())) {
    for (NodeRef* link = static_cast<CSequence*>(node)->First(); link != nullptr; link = link->Next()) {
      CNode* item = link->GetNode();
      if (item == target || Holds(item, target)) return true;
    }
    return false;
  }
  if (!node->IsKindOf(McobDeclare())) return false;
  auto* d = static_cast<CcobDeclare*>(node);
  if (Holds(d->SubDeclarations, target) || Holds(d->GetCondNames(), target)) return true;
  CNode* type = d->TypeNode;
  return type != nullptr && type->IsKindOf(McobFileDescriptionEntry()) &&
         Holds(static_cast<CcobFileDescriptionEntry*>(type)->GetDataDescription(), target);
}

bool Qualifies(CcobDeclare* qualifier, CcobDeclare* d) {
  if (Holds(qualifier, d)) return true;
  CNode* owner = d->OwnerRef != nullptr ? d->OwnerRef->GetNode() : nullptr;
  return owner != nullptr && (owner == qualifier || Holds(qualifier, owner));
}

// The first declaration named `key` (upper case) below `node`, depth first in the order Holds
// walks: a list's items, a declaration's subordinates and condition names, a file's records.
CcobDeclare* FindBelow(CNode* node, const String& key) {
  if (node == nullptr) return nullptr;
  if (node->IsKindOf(MSequence())) {
    for (NodeRef* link = static_cast<CSequence*>(node)->First(); link != nullptr; link = link->Next()) {
      CNode* item = link->GetNode();
      auto* d = item != nullptr && item->IsKindOf(McobDeclare()) ? static_cast<CcobDeclare*>(item) : nullptr;
      // Upper folds ASCII letters only, so a name of another byte size is never the key.
      if (d != nullptr && d->GetStrName().size() == key.size() && d->GetStrName().Upper() == key) return d;
      if (CcobDeclare* found = FindBelow(item, key)) return found;
    }
    return nullptr;
  }
  if (!node->IsKindOf(McobDeclare())) return nullptr;
  auto* d = static_cast<CcobDeclare*>(node);
  if (CcobDeclare* found = FindBelow(d->SubDeclarations, key)) return found;
  if (CcobDeclare* found = FindBelow(d->GetCondNames(), key)) return found;
  CNode* type = d->TypeNode;
  return type != nullptr && type->IsKindOf(McobFileDescriptionEntry())
             ? FindBelow(static_cast<CcobFileDescriptionEntry*>(type)->GetDataDescription(), key)
             : nullptr;
}

// The declaration a parsed name stands for. The name table keeps the latest declaration of each
// name; when its qualifiers do not hold that one, an earlier declaration of the name may stand
// under them (the same field name in two records), so the qualifiers are followed down from the
// outermost, each found below the one outside it.
[[gnu::noinline]] CcobDeclare* QualifiedDeclarationNamed(const StringEntry* head) {
  // The list holds the outermost qualifier first, the name itself last.
  const ListedNames names(head);
  const std::size_t count = names.size();
  CcobDeclare* found = FindDeclaration(names[count - 1]);
  CcobDeclare* inner = found;
  for (std::size_t q = count - 1; inner != nullptr && q-- > 0;) {
    CcobDeclare* qualifier = FindDeclaration(names[q]);
    inner = qualifier != nullptr && Qualifies(qualifier, inner) ? qualifier : nullptr;
  }
  if (inner != nullptr || found == nullptr) return inner != nullptr ? found : nullptr;
  CcobDeclare* below = FindDeclaration(names[0]);
  for (std::size_t n = 1; below != nullptr && n < count; ++n) below = FindBelow(below, names[n].Upper());
  return below;
}

// Most names stand without qualifiers: they are the latest declaration of the name. The
// qualified ones are looked up apart, so that the lookup of a plain name stays small.
CcobDeclare* DeclarationNamed(CcobIdentifierInfo* info) {
  if (info == nullptr || info->Names.Head() == nullptr) return nullptr;
  if (info->Names.Head()->next == nullptr) return FindDeclaration(info->Names.Head()->Text());
  return QualifiedDeclarationNamed(info->Names.Head());
}

// A qualified name as written, the name first: "A OF B OF C".
[[gnu::noinline]] String WrittenName(const StringEntry* head) {
  const ListedNames names(head);
  std::string text;
  for (std::size_t i = names.size(); i-- > 0;) {
    if (!text.empty()) text += " OF ";
    text += names[i].view();
  }
  return String(std::move(text));
}

// GetDeclare's item; with `consume` the info is deleted right after, so a lone name moves into
// the item's text instead of being copied (a name longer than a String holds inline would take
// room of its own a second time only to give it back at once). Inline in both callers, so that
// `consume` is known where the text is taken.
[[gnu::always_inline]] inline CNode* DeclaredItem(CcobIdentifierInfo* info, bool consume) {
  if (info == nullptr) return nullptr;
  // The list holds the outermost qualifier first; the name as written starts with the innermost.
  StringEntry* head = info->Names.Head();
  // Subscripts and a reference modifier stay with the name: a slice, or a reference
  // modification that also keeps the subscripts.
  CcobDeclare* declaration = DeclarationNamed(info);
  CcobVar* var = nullptr;
  if (info->GetLeftmost() != nullptr || info->GetLength() != nullptr) {
    var = new CcobReferenceModification(SharedLinkTo(declaration), info->GetLeftmost(), info->GetLength(),
                                        info->GetIndex());
  } else if (info->GetIndex() != nullptr) {
    var = new CcobSlice(SharedLinkTo(declaration), info->GetIndex());
  } else {
    var = new CcobVar(SharedLinkTo(declaration));
  }
  if (head == nullptr) return var;
  if (head->next == nullptr) {
    if (consume)
      var->Text = head->TakeText();
    else
      var->Text = String(head->Text());
    return var;
  }
  var->Qualified = true;
  var->Text = WrittenName(head);
  return var;
}

}  // namespace

CNode* GetDeclare(CcobIdentifierInfo* info) { return DeclaredItem(info, false); }

CNode* GetDeclareConsumingInfo(CcobIdentifierInfo* info) {
  CNode* item = DeclaredItem(info, true);
  ReturnIdentifierInfo(info);
  return item;
}

CcobIdentifierInfo* MakeIdentifierInfo(CcobIdentifierInfo::IdentifierType type) { return new CcobIdentifierInfo(type); }


void ForgetReturnedIdentifierInfo() { ReturnedIdentifierInfo = nullptr; }

NodeRef* FindDeclare(CcobIdentifierInfo* info, CNode* context) {
  (void)context;
  return new NodeRef(DeclarationNamed(info));
}

CNode* FindVarWithBetterPriority(CcobVar* var, CcobIdentifierInfo::IdentifierType type) {
  (void)type;
  return var;
}

void MakeQualifiers(CNode* item, const ArrayOf<StringEntry, String>& names) {
  if (item == nullptr || !item->IsKindOf(McobVar())) return;
  if (names.GetSize() > 1) static_cast<CcobVar*>(item)->Qualified = true;
}

#include "dialectcore/ExtensionDeclarations.h"

#include <utility>

#include "dialectcore/RunState.h"

namespace {

// The declarations a node of the walk stands inside, as links of one shared chain: each link
// names a declaration and points at the link of the declaration around it (-1: none).
struct Enclosing {
  String name;
  int outer;
};

// names[count - 1] is the name as written, names[0] its outermost qualifier; each qualifier must
// name a declaration further out than the one before it.
bool QualifiersMatch(const std::vector<Enclosing>& chain, int inner, const ArrayOf<StringEntry, String>& names,
                     int count) {
  int link = inner;
  for (int q = count - 2; q >= 0; --q) {
    const String qualifier = names[q];
    while (link >= 0 && !chain[link].name.isSame(qualifier)) link = chain[link].outer;
    if (link < 0) return false;
    link = chain[link].outer;
  }
  return true;
}

// The walk keeps its own stack: a deeply nested tree must not exhaust the call stack.
SmartPtr<DeclarationList> FindDeclarations(CcobIdentifierInfo* info) {
  if (info == nullptr) return nullptr;
  const int count = info->Names.GetSize();
  if (count == 0) return nullptr;
  const String name = info->Names[count - 1];
  auto found = std::make_shared<DeclarationList>();
  std::vector<Enclosing> chain;
  std::vector<std::pair<CNode*, int>> stack;
  if (Program != nullptr) stack.emplace_back(Program, -1);
  std::vector<CNode*> children;
  while (!stack.empty()) {
    auto [node, outer] = stack.back();
    stack.pop_back();
    int inside = outer;
    if (node->IsKindOf(McobDeclare())) {
      auto* declaration = static_cast<CcobDeclare*>(node);
      const String& own = declaration->GetStrName();
      if (!own.empty()) {
        if (own.isSame(name) && QualifiersMatch(chain, outer, info->Names, count))
          found->push_back(new NodeRef(declaration));
        chain.push_back({own, outer});
        inside = static_cast<int>(chain.size()) - 1;
      }
    }
    // Children are pushed in reverse so that declarations come out in source order.
    children.clear();
    node->ForEachSubNode([&](CNode* child) { children.push_back(child); });
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.emplace_back(*it, inside);
  }
  return found;
}

}  // namespace

// Report Writer and DMSII data names are declared in the data division like any other: the
// checker tells the kinds apart by the declarations' own EntryKind and DmsiiKind.
SmartPtr<DeclarationList> GetRWVariableDeclarations(CcobIdentifierInfo* info) { return FindDeclarations(info); }
SmartPtr<DeclarationList> GetDmsiiVariableDeclarations(CcobIdentifierInfo* info) { return FindDeclarations(info); }

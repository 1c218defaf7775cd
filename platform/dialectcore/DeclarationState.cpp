#include "dialectcore/DeclarationState.h"

TNamespace ddStructInfo::Namespace = 0;

namespace {
AttachSubordinateFn AttachHook = nullptr;
}

void SetAttachSubordinate(AttachSubordinateFn fn) { AttachHook = fn; }

CSequence* StackOfDeclarations::Result() const {
  auto* top = new CSequence();
  // Open entries from the outermost to the innermost: the parent of a new entry is the last open
  // entry of a lower level. Levels 66, 77 and 88 follow the same rule; the numbers sort them.
  std::vector<const Entry*> open;
  for (const Entry& e : entries_) {
    while (!open.empty() && open.back()->level >= e.level) open.pop_back();
    if (open.empty()) {
      top->AddNext(e.declaration);
    } else if (AttachHook) {
      AttachHook(open.back()->declaration, e.declaration);
    }
    open.push_back(&e);
  }
  return top;
}

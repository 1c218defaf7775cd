#include "dialectcore/DeclarationState.h"

#include <vector>

TNamespace ddStructInfo::Namespace = 0;

namespace {
AttachSubordinateFn AttachHook = nullptr;
}

void SetAttachSubordinate(AttachSubordinateFn fn) { AttachHook = fn; }

namespace {
// Levels with a fixed place: 01, 66, 77 and the constants of 78 stand at the top; 88 names a
// condition of the entry right before it; 66, 77 and 78 take no subordinates but their 88 entries.
constexpr int kConditionLevel = 88;
bool IsTopLevel(int level) { return level == 1 || level == 66 || level == 77 || level == 78; }
}  // namespace

CSequence* StackOfDeclarations::Result() const {
  auto* top = new CSequence();
  // Open entries from the outermost to the innermost: the parent of a new entry is the last open
  // entry of a lower level. Kept from one section to the next, so that a section's list does not
  // grow from nothing again (the hook makes no list of its own).
  static std::vector<const Entry*> open;
  open.clear();
  auto attach = [&](const Entry& e) {
    if (open.empty())
      top->AddNext(e.declaration);
    else if (AttachHook)
      AttachHook(*open.back(), e);
  };
  for (const Entry& e : entries_) {
    if (e.level == kConditionLevel) {
      attach(e);
      continue;
    }
    if (IsTopLevel(e.level)) open.clear();
    while (!open.empty() && (open.back()->level >= e.level || open.back()->level == 66 ||
                             open.back()->level == 77 || open.back()->level == 78))
      open.pop_back();
    attach(e);
    open.push_back(&e);
  }
  return top;
}

/*
 * Keeps a first-in, first-out queue of copybook names, refilled from the configuration on reset.
 * Empty names are dropped, since an empty result tells the caller the queue has run out.
 */
#include "dialectcore/AddedCopybooks.h"

#include <deque>

#include "dialectcore/DialectCoreCfg.h"
#include "dialectcore/RunState.h"

namespace {
std::deque<String> Pending;
}

void ResetAddedCopybooks() {
  Pending.clear();
  for (const std::string& name : DialectCoreCfg.AddedCopybooks)
    if (!name.empty()) Pending.emplace_back(name);
}

void AddCopybookToParse(const String& name) {
  if (!name.empty()) Pending.push_back(name);
}

String GetAddedCopybookName() {
  if (Pending.empty()) return String();
  String next = Pending.front();
  Pending.pop_front();
  ++WereAddedCopybooks;
  return next;
}

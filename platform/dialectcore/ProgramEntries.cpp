#include "dialectcore/ProgramEntries.h"

namespace {
CSequence* collected = nullptr;
}  // namespace

String RecodeProgID(const String& name) { return name; }

void CheckProgID(const String& name, const core::FileCoordinate& position) {
  // Every name the scanner hands over is a word of at least one character: there is nothing to
  // report until the stored form differs from the written one.
  (void)name;
  (void)position;
}

void CollectCopybookDeclarations(CSequence* declarations) {
  if (declarations == nullptr) return;
  if (collected == nullptr) collected = new CSequence();
  for (NodeRef* link = declarations->First(); link != nullptr; link = link->Next()) collected->AddNext(link->GetNode());
}

CSequence* CopybookDeclarations() { return collected; }

void ClearCopybookDeclarations() { collected = nullptr; }

/*
 * Carries extension statements from discovery to the scanner. AddFound queues them,
 * RemoveExtensions moves those the checker accepts into a map keyed by start position, and
 * GetStatement looks them up there. IncludeExtensionCopybooks has to run before RemoveExtensions,
 * which empties the queue it reads.
 */
#include "dialectcore/Extensions.h"

#include <cstdio>

#include "dialectcore/AddedCopybooks.h"
#include "dialectcore/DialectCoreCfg.h"
#include "dialectcore/WorkDirectory.h"

CExtensionsStorage ExtensionsStorage;

CNode* CExtensionStatements::GetStatement(core::FileCoordinate start) const {
  auto it = byStart_.find(Key(start));
  return it == byStart_.end() ? nullptr : it->second;
}

void CExtensionStatements::Add(CNode* statement) {
  if (!statement) return;
  byStart_[Key(statement->Start)] = statement;
  // A second statement with the same start replaces the first, so the count comes from the map's
  // size instead of being incremented.
  count_ = static_cast<int>(byStart_.size());
}

namespace {
void WritePosition(std::FILE* f, const core::FileCoordinate& c) {
  if (c.IsDefault())
    std::fputs("-", f);
  else
    std::fprintf(f, "%d:%d:%d", c.File(), c.Line(), c.Column());
}
}  // namespace

bool CExtensionStatements::Dump(const String& fileName) const {
  WorkDirectory& dir = RunWorkDirectory();
  // The dump never lands in the host's current directory: without a run there is no place for it.
  if (!dir.Active() || fileName.empty()) return false;
  std::string name = fileName.str();
  // Only a bare file name passes: a slash or ".." could lead outside the work directory.
  if (name.find('/') != std::string::npos || name == "." || name == "..") return false;
  if (!dir.MakeForWriting()) return false;
  const std::string path = dir.Prefix() + name;
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  // Not registered as a file of the run: the dump outlives the run (and keeps its directory) so
  // that it can be read afterwards.
  dir.Keep();
  std::fprintf(f, "%d extension statement(s) not consumed by the grammar\n", Count());
  for (const auto& [key, node] : byStart_) {
    WritePosition(f, node->Start);
    std::fputs(" - ", f);
    WritePosition(f, node->End);
    std::fprintf(f, " %s\n", node->Name());
  }
  // Closing flushes the buffered text, so a full disk may show only here; lastDump_ is set even
  // then.
  const bool ok = std::fclose(f) == 0;
  lastDump_ = path;
  return ok;
}

void CExtensionsStorage::AddFound(CcobExtension* extension, CNode* statement, const String& copybook) {
  found_.push_back({extension, statement, copybook});
}

void CExtensionsStorage::IncludeExtensionCopybooks() {
  for (const Found& f : found_)
    if (!f.copybook.empty()) AddCopybookToParse(f.copybook);
}

void CExtensionsStorage::RemoveExtensions() {
  // With no checker set, every found statement is accepted; a rejected one is dropped with the
  // queue.
  for (const Found& f : found_)
    if (!checker_ || checker_(f.extension)) statements_.Add(f.statement);
  found_.clear();
}

std::string CExtensionsStorage::Describe() const {
  const auto& langs = DialectCoreCfg.ExtensionLanguages;
  if (langs.empty()) return "no extension languages configured: no extension statements are taken out of the text";
  std::string s = "extension languages configured:";
  for (const std::string& l : langs) s += " " + l;
  s += "; this DialectCore recognises the statements of none of them";
  return s;
}

// The checker stays installed for the next run.
void CExtensionsStorage::Reset() {
  statements_.Clear();
  found_.clear();
}

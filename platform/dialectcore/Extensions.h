#pragma once
#include <map>
#include <string>
#include <vector>

#include "corelib/CNode.h"
#include "corelib/FileCoordinate.h"
#include "corelib/String.h"

class CcobExtension;

// Statements of language extensions (Report Writer, IDMS, DMSII, ...) that the dialect grammar
// does not parse: each is kept as a node with its source span, and the scanner turns its text
// into extension tokens.
class CExtensionStatements {
 public:
  // The statement that starts at that position (node form), or null.
  CNode* GetStatement(core::FileCoordinate start) const;
  int Count() const { return count_; }
  // Where Count() is kept: the scanner reads it on every token.
  const int* CountAddress() const { return &count_; }
  // The scanner calls this when it has turned a statement into tokens.
  void MarkUsed(core::FileCoordinate start) {
    byStart_.erase(Key(start));
    count_ = static_cast<int>(byStart_.size());
  }
  void Add(CNode* statement);
  void Clear() {
    byStart_.clear();
    count_ = 0;
  }
  // Writes the statements still held, one line each, into the run's work directory; false when
  // the file cannot be written.
  bool Dump(const String& fileName) const;
  // Where the last Dump wrote (empty before one).
  const std::string& LastDumpPath() const { return lastDump_; }

 private:
  using StartKey = std::pair<std::uint32_t, std::int32_t>;
  static StartKey Key(core::FileCoordinate c) { return {c.word0, c.word1}; }
  std::map<StartKey, CNode*> byStart_;
  int count_ = 0;  // byStart_.size()
  mutable std::string lastDump_;
};

using ExtensionChecker = bool (*)(CcobExtension*);

// The extension statements of the run, found by the extension languages configured in
// `DialectCoreCfg.ExtensionLanguages`.
class CExtensionsStorage {
 public:
  CExtensionStatements* GetStatements() { return &statements_; }
  void SetExtensionChecker(ExtensionChecker checker) { checker_ = checker; }
  ExtensionChecker GetExtensionChecker() const { return checker_; }
  // Statements found in the source and not yet handed to the scanner.
  int Count() const { return static_cast<int>(found_.size()); }
  // Adds the copybooks the found statements need to the added copybooks of the run.
  void IncludeExtensionCopybooks();
  // Moves the found statements that the checker accepts to the statement list and forgets the
  // rest.
  void RemoveExtensions();
  // A statement found by an extension language, with the copybook it needs ("" for none).
  void AddFound(CcobExtension* extension, CNode* statement, const String& copybook = String());
  // A sentence for the log: which languages are configured, or that none is.
  std::string Describe() const;
  void Reset();

 private:
  struct Found {
    CcobExtension* extension;
    CNode* statement;
    String copybook;
  };
  CExtensionStatements statements_;
  std::vector<Found> found_;
  ExtensionChecker checker_ = nullptr;
};

extern CExtensionsStorage ExtensionsStorage;

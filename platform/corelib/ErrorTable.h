#pragma once
#include <string>
#include <vector>

#include "corelib/FileCoordinate.h"
#include "corelib/String.h"

class CNode;

// Severities of entries; `Error` posts kSeverityError and `Warning` kSeverityWarning, each capped
// by the maximum severity in force.
enum : int {
  kSeverityInfo = 1,
  kSeverityWarning = 2,
  kSeverityError = 3,
  kSeverityInternal = 4,
  kSeverityMax = 5,
};

// Codes of CoreLib's own entries (internal consistency checks), beside the plug-ins' 8000-8241.
enum : int { kInternalErrorCode = 7900 };

// Entries that say an analysis did not run to its end for want of resources or through a failure
// of its own, not for anything in the source: the host reports such a file as not analysed.
enum : int { kNoWorkDirectoryCode = 7061, kOutOfMemoryCode = 7062, kAnalysisAbandonedCode = 7063 };
inline bool IsAnalysisFailure(int code) {
  return code == kNoWorkDirectoryCode || code == kOutOfMemoryCode || code == kAnalysisAbandonedCode;
}

struct ErrorEntry {
  int code = 0;
  int severity = kSeverityError;
  core::FileCoordinate position;  // message form: (file, line, column), lines and columns from 1
  std::vector<std::string> inserts;
};

// The error table of the analysis: errors are posted, never returned, and the caller goes on.
class CErrorTable {
 public:
  // Positions given here are in message form.
  template <class... Inserts>
  void Error(core::FileCoordinate position, int code, const Inserts&... inserts) {
    Post(kSeverityError, position, code, {ToText(inserts)...});
  }
  // A node's position is its start coordinate (node form: lines from 0), turned into message form.
  template <class... Inserts>
  void Error(const CNode* node, int code, const Inserts&... inserts) {
    Post(kSeverityError, NodePosition(node), code, {ToText(inserts)...});
  }
  void Error(int code) { Post(kSeverityError, core::FileCoordinate(), code, {}); }

  template <class... Inserts>
  void Warning(core::FileCoordinate position, int code, const Inserts&... inserts) {
    Post(kSeverityWarning, position, code, {ToText(inserts)...});
  }
  template <class... Inserts>
  void Warning(const CNode* node, int code, const Inserts&... inserts) {
    Post(kSeverityWarning, NodePosition(node), code, {ToText(inserts)...});
  }

  // Entries posted from now on get at most this severity.
  void SetMaxSeverity(int severity) { maxSeverity_ = severity; }
  int GetMaxSeverity() const { return maxSeverity_; }

  void Post(int severity, core::FileCoordinate position, int code, std::vector<std::string> inserts);
  const std::vector<ErrorEntry>& Entries() const { return entries_; }
  int CountAtLeast(int severity) const;
  // True once an entry of error severity or worse was posted: later checks that only make sense
  // on a sound source stay quiet.
  bool WereCriticals() const { return CountAtLeast(kSeverityError) > 0; }
  void Clear() { entries_.clear(); }

  // The message text of an entry: the code's text with %1, %2, ... replaced by the inserts;
  // inserts the text does not place are appended after a colon.
  static std::string FormatMessage(const ErrorEntry& entry);
  // The text of a code, or null when the code has none.
  static const char* MessageText(int code);
  // The text of a code as the message table holds it (placeholders unreplaced); empty when the
  // code has none.
  String GetMessage(int code) const;
  // Whether the code's message is about a construct taken as written (its entries are warnings).
  static bool IsAcceptedConstruct(int code);

  static core::FileCoordinate NodePosition(const CNode* node);

 private:
  static std::string ToText(const char* s) { return s ? s : ""; }
  static std::string ToText(const String& s) { return s.str(); }
  static std::string ToText(const std::string& s) { return s; }
  static std::string ToText(int v) { return std::to_string(v); }

  std::vector<ErrorEntry> entries_;
  int maxSeverity_ = kSeverityMax;
};

extern CErrorTable* ErrorTable;

// Records an internal-error entry with the file, line and text of a failed consistency check and
// returns: the caller decides whether it can go on.
void _CL_ASSERT(const char* file, int line, const char* expression);  // NOLINT: CoreLib's name

// The failed checks recorded since the last reset (tests and the host read them).
struct AssertRecord {
  std::string file;
  int line = 0;
  std::string expression;
};
const std::vector<AssertRecord>& AssertLog();
void ClearAssertLog();

#include "dialectcore/PrepDiagnostics.h"

#include <cstring>
#include <string>

#include "corelib/ErrorTable.h"

int CodeOfPrepDiagnostic(prep::Code code) { return kFirstPrepCode + static_cast<int>(code); }

void PostPrepDiagnostic(const prep::Diagnostic& d) {
  if (!ErrorTable) return;
  // The diagnostic's text repeats the fixed text; the table keeps only the insert, which the
  // message row does not place, so it is shown after a colon.
  std::string insert = d.text;
  const char* fixed = prep::TextOf(d.code);
  const std::size_t n = fixed ? std::strlen(fixed) : 0;
  if (n && insert.compare(0, n, fixed) == 0) {
    insert.erase(0, n);
    if (insert.compare(0, 2, ": ") == 0) insert.erase(0, 2);
  }
  // A file that never got an index is named in the insert.
  if (d.fileIndex < 0 && !d.file.empty()) insert = insert.empty() ? d.file : d.file + ": " + insert;
  core::FileCoordinate at;
  if (d.fileIndex >= 0) at = core::FileCoordinate(d.fileIndex, d.line, d.column);
  const int code = CodeOfPrepDiagnostic(d.code);
  std::vector<std::string> inserts;
  if (!insert.empty()) inserts.push_back(insert);
  ErrorTable->Post(d.severity == prep::Severity::Warning ? kSeverityWarning : kSeverityError, at, code,
                   std::move(inserts));
}

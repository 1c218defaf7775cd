#include "Diagnostics.h"

#include "Printable.h"
#include "corelib/FileTable.h"

const char* SeverityWord(int severity) {
  if (severity >= kSeverityError) return "error";
  if (severity == kSeverityWarning) return "warning";
  return "note";
}

std::string DiagnosticFile(const ErrorEntry& entry, const std::string& analysedFile) {
  if (!entry.position.IsDefault()) {
    const int index = entry.position.File();
    if (FileTable.Contains(index) && !FileTable[index].FileName.empty()) return FileTable[index].FileName.str();
  }
  return analysedFile;
}

std::string DiagnosticLine(const ErrorEntry& entry, const std::string& analysedFile) {
  std::string line = Printable(DiagnosticFile(entry, analysedFile));
  // A line or column below 1 is no place an editor can go to; the parts that are known still print.
  if (!entry.position.IsDefault() && entry.position.Line() >= 1) {
    line += ':' + std::to_string(entry.position.Line());
    if (entry.position.Column() >= 1) line += ':' + std::to_string(entry.position.Column());
  }
  line += ": ";
  line += SeverityWord(entry.severity);
  line += ": ";
  line += Printable(CErrorTable::FormatMessage(entry));
  line += " [" + std::to_string(entry.code) + "]";
  return line;
}

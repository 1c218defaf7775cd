#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "corelib/ErrorTable.h"

// "error" for kSeverityError and worse, "warning", "note" below.
const char* SeverityWord(int severity);

// The file an entry belongs to: the FileTable name of its file index when that index is
// registered, else the analysed file.
std::string DiagnosticFile(const ErrorEntry& entry, const std::string& analysedFile);

// The longest insert a message shows: a longer one (a word of a million bytes in a broken
// source) is cut there, at a character boundary, and ends in "...".
constexpr std::size_t kMaxInsertBytes = 256;

// The message text of an entry, its inserts cut to kMaxInsertBytes.
std::string DiagnosticMessage(const ErrorEntry& entry);

// One entry in the GNU form: "FILE:LINE:COLUMN: error: TEXT [CODE]", or "FILE: error: TEXT [CODE]"
// for an entry without a position. No newline at the end.
std::string DiagnosticLine(const ErrorEntry& entry, const std::string& analysedFile);

// The entries in the order they are reported: by file (in FileTable order, an unregistered index
// counting as the analysed file), then line, then column; entries without a position after all
// others; entries of equal position in the order they were posted. An entry equal to an earlier
// one in code, severity, position and inserts is dropped.
std::vector<const ErrorEntry*> ReportedEntries(const std::vector<ErrorEntry>& entries);

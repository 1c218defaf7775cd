#pragma once
#include <string>

#include "corelib/ErrorTable.h"

// "error" for kSeverityError and worse, "warning", "note" below.
const char* SeverityWord(int severity);

// The file an entry belongs to: the FileTable name of its file index when that index is
// registered, else the analysed file.
std::string DiagnosticFile(const ErrorEntry& entry, const std::string& analysedFile);

// One entry in the GNU form: "FILE:LINE:COLUMN: error: TEXT [CODE]", or "FILE: error: TEXT [CODE]"
// for an entry without a position. No newline at the end.
std::string DiagnosticLine(const ErrorEntry& entry, const std::string& analysedFile);

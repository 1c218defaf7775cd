/*
 * Turns the error entries of an analysis into the text a user reads. ReportedEntries picks and
 * orders the entries, and DiagnosticLine formats one of them, joining the file name from FileOf,
 * the place, the severity word, the text from DiagnosticMessage and the code. Neither changes the
 * entries. Both depend on FileTable to say which file indexes are registered, so it must still
 * hold the files of the run when they are called.
 */
#include "Diagnostics.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <tuple>

#include "Printable.h"
#include "corelib/FileTable.h"
#include "corelib/Utf8.h"

// Only the exact warning value gives "warning"; any other value below kSeverityError falls through
// to "note".
const char* SeverityWord(int severity) {
  if (severity >= kSeverityError) return "error";
  if (severity == kSeverityWarning) return "warning";
  return "note";
}

namespace {
// DiagnosticFile without a copy of the name.
std::string_view FileOf(const ErrorEntry& entry, const std::string& analysedFile) {
  if (!entry.position.IsDefault()) {
    const int index = entry.position.File();
    // A registered index with an empty name also falls back to the analysed file. The view borrows
    // its characters, so it must not outlive the table's name or the caller's string.
    if (FileTable.Contains(index) && !FileTable[index].FileName.empty()) return FileTable[index].FileName.view();
  }
  return analysedFile;
}

// The most bytes PutPlace writes: ':' and an int.
constexpr std::size_t kPlaceBytes = 12;

// ':' and n, at p; returns the end.
char* PutPlace(char* p, int n) {
  *p++ = ':';
  // The colon has used one of the 12 bytes; the 11 left hold the longest int, -2147483648, so
  // to_chars cannot run out of room.
  return std::to_chars(p, p + kPlaceBytes - 1, n).ptr;
}
}  // namespace

std::string DiagnosticFile(const ErrorEntry& entry, const std::string& analysedFile) {
  return std::string(FileOf(entry, analysedFile));
}

std::string DiagnosticMessage(const ErrorEntry& entry) {
  const auto tooLong = [](const std::string& insert) { return insert.size() > kMaxInsertBytes; };
  // Without an oversized insert the entry is formatted as it is, which saves copying it and its
  // strings.
  if (std::none_of(entry.inserts.begin(), entry.inserts.end(), tooLong)) return CErrorTable::FormatMessage(entry);
  ErrorEntry shown = entry;
  for (std::string& insert : shown.inserts) {
    if (!tooLong(insert)) continue;
    insert.resize(Utf8CutPoint(insert, kMaxInsertBytes));
    // The dots come on top of the limit: an insert of 256 bytes stays whole, one of 257 is cut and
    // then grows by three.
    insert += "...";
  }
  return CErrorTable::FormatMessage(shown);
}

std::string DiagnosticLine(const ErrorEntry& entry, const std::string& analysedFile) {
  // Built in one string: the bench formats every diagnostic of a run.
  const std::string_view file = FileOf(entry, analysedFile);
  const std::string message = DiagnosticMessage(entry);
  std::string line;
  line.reserve(file.size() + message.size() + 48);
  AppendPrintable(line, file);
  // A line or column below 1 is no place an editor can go to; the parts that are known still print.
  if (!entry.position.IsDefault() && entry.position.Line() >= 1) {
    char place[2 * kPlaceBytes];
    char* p = PutPlace(place, entry.position.Line());
    if (entry.position.Column() >= 1) p = PutPlace(p, entry.position.Column());
    line.append(place, static_cast<std::size_t>(p - place));
  }
  line += ": ";
  line += SeverityWord(entry.severity);
  line += ": ";
  AppendPrintable(line, message);
  char code[24] = " [";
  // The end passed to to_chars keeps the last byte of the buffer free for the closing bracket.
  char* const end = std::to_chars(code + 2, code + sizeof code - 1, entry.code).ptr;
  *end = ']';
  line.append(code, static_cast<std::size_t>(end + 1 - code));
  return line;
}

std::vector<const ErrorEntry*> ReportedEntries(const std::vector<ErrorEntry>& entries) {
  const auto place = [](const ErrorEntry* e) {
    // The leading 1 sorts entries without a position behind those with one, which start with 0.
    if (e->position.IsDefault()) return std::make_tuple(1, 0, 0, 0);
    const int file = FileTable.Contains(e->position.File()) ? e->position.File() : 0;
    return std::make_tuple(0, file, e->position.Line(), e->position.Column());
  };
  std::vector<const ErrorEntry*> ordered;
  ordered.reserve(entries.size());
  for (const ErrorEntry& e : entries) ordered.push_back(&e);
  // The sort must be stable: it keeps posting order within a place, so the first of several equal
  // entries is the one kept.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [&](const ErrorEntry* a, const ErrorEntry* b) { return place(a) < place(b); });

  // Equal entries have equal places, so a duplicate lies in the run of its original.
  std::vector<const ErrorEntry*> kept;
  kept.reserve(ordered.size());
  const auto before = [](const ErrorEntry* a, const ErrorEntry* b) {
    return std::tie(a->code, a->severity, a->position.word0, a->position.word1, a->inserts) <
           std::tie(b->code, b->severity, b->position.word0, b->position.word1, b->inserts);
  };
  std::set<const ErrorEntry*, decltype(before)> seen(before);
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    if (i > 0 && place(ordered[i]) != place(ordered[i - 1])) seen.clear();
    const ErrorEntry* e = ordered[i];
    if (seen.insert(e).second) kept.push_back(e);
  }
  return kept;
}

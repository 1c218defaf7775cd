#include "dialectcore/ScannerState.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "dialectcore/DialectCoreScannerCalls.h"
#include "dialectcore/prep/Preprocessor.h"

std::set<int>* DisabledKeywords = nullptr;
std::set<int>* DynamicDisabledKeywords = nullptr;
bool DynamicDisabledKeywordsOn = false;
std::set<int>* AllowAsIdentifierKeywords = nullptr;
bool DynamicDisableKeywords = false;

unsigned AreaAStart = 7;
unsigned AreaAEnd = 10;
unsigned AreaBStart = 11;
bool InProcedureDivision = false;

core::FileCoordinate LastSyncToken(0, 0, 0);
core::FileCoordinate PrevSyncToken(0, 0, 0);

char LazyIdentification[256] = {0};
int CalledMethod = 0;

std::set<std::string> MacroNames;
CommentCollector Comments;
ScannerCalls DialectCoreScannerCalls;

bool IsMacro(const String& name) {
  if (MacroNames.empty()) return false;
  return MacroNames.count(name.Upper().str()) > 0;
}

namespace {
// FILE,LINE of a "long line:" entry: the text line the entry belongs to.
std::string_view EntryLine(std::string_view entry) {
  const std::size_t first = entry.find(',');
  const std::size_t second = first == std::string_view::npos ? first : entry.find(',', first + 1);
  return second == std::string_view::npos ? entry : entry.substr(0, second);
}

bool ReadFileAndLine(std::string_view fileAndLine, int& file, int& line) {
  const char* p = fileAndLine.data();
  const char* const end = p + fileAndLine.size();
  auto r = std::from_chars(p, end, file);
  if (r.ec != std::errc() || r.ptr == end || *r.ptr != ',') return false;
  r = std::from_chars(r.ptr + 1, end, line);
  return r.ec == std::errc() && r.ptr == end;
}

// True when "FILE,LINE" names another line than the position's (the scanner's line count runs
// one ahead of the entry's 1-based line): then no entry of that joined line applies. False also
// when the text does not read as two numbers, so that the full mapping decides.
bool OtherLine(std::string_view fileAndLine, const core::FileCoordinate& position) {
  int file = 0, line = 0;
  if (!ReadFileAndLine(fileAndLine, file, line)) return false;
  return file != position.File() || line != position.Line() - 1;
}
}  // namespace

bool LongLineEntryLine(const String& entry, int& file, int& line) {
  return ReadFileAndLine(EntryLine(entry.view()), file, line);
}

void CorrectConnection(std::list<String>& connections, core::FileCoordinate& position, bool longLine) {
  // The directive line itself is positioned as it stands.
  if (longLine || connections.empty()) return;
  // The scanner moves forward only, and the entries of a joined line come last in the list when
  // its text is read: only the trailing entries of one line can apply, which keeps every call
  // independent of the length of the list.
  const std::string_view line = EntryLine(connections.back().view());
  // Every token asks; nearly all of them stand on other lines than the last joined one.
  if (OtherLine(line, position)) return;
  // The entries of a line come in column order and the last one that covers the position maps
  // it: they are tried from the last one back, and the first that applies is the one.
  for (auto it = connections.end(); it != connections.begin();) {
    --it;
    const std::string_view entry = it->view();
    if (EntryLine(entry) != line) break;
    int file = position.File(), row = position.Line(), column = position.Column();
    if (prep::ApplyLongLineEntry(entry, file, row, column)) {
      position = core::FileCoordinate(file, row, column);
      return;
    }
  }
}

namespace {
// Whether the line from `begin` is a directive line: its first non-blank is a '{'.
bool IsDirectiveLine(const char* begin, const char* end) {
  while (begin < end && *begin == ' ') ++begin;
  return begin < end && *begin == '{';
}

// The last newline in [begin, end), or null.
const char* LastNewline(const char* begin, const char* end) {
#if defined(__GLIBC__)
  return static_cast<const char*>(memrchr(begin, '\n', static_cast<std::size_t>(end - begin)));
#else
  while (end > begin)
    if (*--end == '\n') return end;
  return nullptr;
#endif
}

// Whether a period followed by `next` (a newline or NUL when at the end) separates.
bool EndsSentence(char next) { return next == ' ' || next == '\n' || next == '\0'; }

// The first period in [from, end) that a non-separator follows, or null. Sixty-four bytes are
// looked at a time where the machine can, and only the byte after each period found is asked:
// the text holds about two periods a line, most of them ending a sentence.
char* NextMarkable(char* from, char* const end) {
#if defined(__SSE2__)
  const __m128i period = _mm_set1_epi8('.');
  const auto dots = [&](const char* at) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), period))));
  };
  // The byte after the last one looked at is read too: one byte more than 64 must remain.
  for (; end - from > 64; from += 64) {
    for (std::uint64_t found = dots(from) | dots(from + 16) << 16 | dots(from + 32) << 32 | dots(from + 48) << 48;
         found != 0; found &= found - 1) {
      char* const dot = from + std::countr_zero(found);
      if (!EndsSentence(dot[1])) return dot;
    }
  }
#endif
  for (char* dot = from; dot < end; ++dot) {
    dot = static_cast<char*>(std::memchr(dot, '.', static_cast<std::size_t>(end - dot)));
    if (dot == nullptr) return nullptr;
    if (!EndsSentence(dot + 1 < end ? dot[1] : '\n')) return dot;
  }
  return nullptr;
}

// The first of the two quote characters in [begin, end), or null.
const char* FirstQuote(const char* begin, const char* end) {
  const auto n = static_cast<std::size_t>(end - begin);
  const char* q = static_cast<const char*>(std::memchr(begin, '"', n));
  const char* a = static_cast<const char*>(std::memchr(begin, '\'', q ? static_cast<std::size_t>(q - begin) : n));
  return a ? a : q;
}
}  // namespace

void MarkDecimalPoints(std::string& text) {
  // Only a period that a non-blank follows on its line is marked, and most periods end a
  // sentence: the text is searched for periods alone, and a line is read (directive, quotes)
  // only up to a period that could be marked.
  char* const data = text.data();
  char* const end = data + text.size();
  const char* scanned = data;  // how far the line is read; its start while `known` is false
  bool known = false;          // whether `quote` and `directive` tell of scanned's line
  bool directive = false;
  char quote = 0;
  for (char* dot = data; dot < end; ++dot) {
    dot = NextMarkable(dot, end);
    if (dot == nullptr) break;
    if (const char* newline = LastNewline(scanned, dot)) {
      scanned = newline + 1;
      known = false;
    }
    if (!known) {
      quote = 0;
      directive = IsDirectiveLine(scanned, dot);
      known = true;
    }
    if (directive) {
      // Nothing on it is marked (comments full of periods are common): on after its end.
      dot = static_cast<char*>(std::memchr(dot, '\n', static_cast<std::size_t>(end - dot)));
      if (dot == nullptr) break;
      scanned = dot + 1;
      known = false;
      continue;
    }
    // The quotes up to the period, a literal closed by the first quote of its own kind (a
    // doubled quote reopens it at once, to the same effect).
    while (scanned < dot) {
      const char* q = quote ? static_cast<const char*>(std::memchr(scanned, quote, static_cast<std::size_t>(dot - scanned)))
                            : FirstQuote(scanned, dot);
      if (q == nullptr) {
        scanned = dot;
        break;
      }
      quote = quote ? 0 : *q;
      scanned = q + 1;
    }
    // The period itself is no quote: the next search of this line goes on after it.
    scanned = dot + 1;
    if (!quote) *dot = '`';
  }
}

void RecodeDots(char* text, int length, core::FileCoordinate /*position*/) {
  if (!text || length <= 0) return;
  // Most texts hold no marked period at all: the search runs ahead of the byte loop.
  char* const end = text + length;
  for (char* at = text; (at = static_cast<char*>(std::memchr(at, '`', static_cast<std::size_t>(end - at)))) != nullptr; ++at)
    *at = '.';
}

void ConnectComment(CComment* comment, core::FileCoordinate start, core::FileCoordinate end) {
  if (!comment) return;
  comment->Start = start;
  comment->End = end;
}

void CommentCollector::Add(CComment* comment) {
  if (!comment) return;
  for (; heldCount_ < comments_.size(); ++heldCount_) held_.insert(comments_[heldCount_]);
  if (!held_.insert(comment).second) return;
  comments_.push_back(comment);
  ++heldCount_;
}

void CommentCollector::Clear() {
  comments_.clear();
  held_.clear();
  heldCount_ = 0;
}

namespace {
void FreeSet(std::set<int>*& set) {
  delete set;
  set = nullptr;
}
}  // namespace

void ResetScannerState() {
  FreeSet(DisabledKeywords);
  FreeSet(DynamicDisabledKeywords);
  FreeSet(AllowAsIdentifierKeywords);
  DynamicDisabledKeywordsOn = false;
  DynamicDisableKeywords = false;
  AreaAStart = 7;
  AreaAEnd = 10;
  AreaBStart = 11;
  InProcedureDivision = false;
  LastSyncToken = core::FileCoordinate(0, 0, 0);
  PrevSyncToken = core::FileCoordinate(0, 0, 0);
  std::memset(LazyIdentification, 0, sizeof LazyIdentification);
  CalledMethod = 0;
  MacroNames.clear();
  Comments.Clear();
}

// Reading a source file into lines: control bytes, tabs, sequence and indicator areas.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Text.h"

namespace prep::detail {
namespace {

constexpr int kIndicatorColumn = 6;
constexpr int kAreaAColumn = 7;
constexpr int kTextEndColumn = 72;  // columns 73 and up are the identification area

// Tabs are expanded; a form feed (page eject in old sources) is a plain blank.
bool IsControl(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\f') || c == 0x7F; }

bool IsSpecial(unsigned char c) { return c < 0x20 || c == 0x7F; }

// The first byte from p on below a blank or equal to DEL (a newline ends a line, any other such
// byte needs cleaning), or data.size(). Sixteen bytes are looked at a time where the machine
// can; bytes from 0x80 up look special to the signed comparison and are asked again.
std::size_t NextSpecial(std::string_view data, std::size_t p) {
  const char* const s = data.data();
  const std::size_t n = data.size();
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(0x20);
  const __m128i del = _mm_set1_epi8(0x7F);
  const auto special = [&](std::size_t at) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(_mm_cmplt_epi8(x, blank), _mm_cmpeq_epi8(x, del))));
  };
  const auto first = [&](std::size_t at, std::uint32_t mask) {
    for (; mask != 0; mask &= mask - 1) {
      const std::size_t i = at + static_cast<std::size_t>(std::countr_zero(mask));
      if (IsSpecial(static_cast<unsigned char>(s[i]))) return i;
    }
    return std::string_view::npos;
  };
  // Two blocks a step: lines run to some 80 bytes.
  for (; p + 32 <= n; p += 32) {
    const std::size_t i = first(p, special(p) | special(p + 16) << 16);
    if (i != std::string_view::npos) return i;
  }
  for (; p + 16 <= n; p += 16) {
    const std::size_t i = first(p, special(p));
    if (i != std::string_view::npos) return i;
  }
#endif
  for (; p < n; ++p)
    if (IsSpecial(static_cast<unsigned char>(s[p]))) return p;
  return n;
}

// Whether the n bytes from s hold a byte below a blank, DEL or one from 0x80 up (which may need
// a closer look); n >= 16. Sources repeat one line length, so the line that follows is first
// taken to end where the one before did: the blocks are or-ed together and asked once.
[[gnu::always_inline]] inline bool MayHoldSpecial(const char* s, std::size_t n) {
#if defined(__SSE2__)
  // Adding 0x81 takes the bytes from a blank to '~' to 0xA1-0xFF and all others below: the
  // smallest sum of all blocks tells.
  const __m128i shift = _mm_set1_epi8(static_cast<char>(0x81));
  const auto moved = [&](const char* at) {
    return _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), shift);
  };
  __m128i least = moved(s + n - 16);
  if (n > 64 && n <= 80) {
    // The 80 columns of reference format, without a loop.
    least = _mm_min_epu8(least, _mm_min_epu8(_mm_min_epu8(moved(s), moved(s + 16)), _mm_min_epu8(moved(s + 32), moved(s + 48))));
  } else {
    std::size_t at = 0;
    for (; at + 32 < n; at += 32) least = _mm_min_epu8(least, _mm_min_epu8(moved(s + at), moved(s + at + 16)));
    if (at + 16 < n) least = _mm_min_epu8(least, moved(s + at));
  }
  const __m128i bound = _mm_set1_epi8(static_cast<char>(0xA1));
  return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(least, bound), least)) != 0xFFFF;
#else
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c >= 0x7F) return true;
  }
  return false;
#endif
}

// Where the trailing blanks of the n bytes from s begin. Fixed-format lines are padded to column
// 72, so the blanks are stepped over sixteen (or eight) at a time.
[[gnu::always_inline]] inline std::size_t TrimmedEnd(const char* s, std::size_t n) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
  std::size_t end = n;
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(' ');
  for (; end >= 16; end -= 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + end - 16));
    const auto other = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, blank))) ^ 0xFFFFu;
    // The highest bit set is the last non-blank.
    if (other != 0) return end - 16 + static_cast<std::size_t>(std::bit_width(other));
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    for (; end >= 8; end -= 8) {
      std::uint64_t x;
      std::memcpy(&x, s + end - 8, 8);
      x ^= kBlanks;
      // The highest non-zero byte is the last non-blank.
      if (x != 0) return end - static_cast<std::size_t>(std::countl_zero(x)) / 8;
    }
  }
  while (end > 0 && s[end - 1] == ' ') --end;
  return end;
}

// TrimmedEnd of a line's text. Most lines of reference format reach column 72, which gives their
// text one length: its blocks are read at constant offsets then.
[[gnu::always_inline]] inline std::size_t TrimmedEnd(std::string_view text) {
  constexpr std::size_t kFullText = kTextEndColumn - kAreaAColumn;
  if (text.size() == kFullText) return TrimmedEnd(text.data(), kFullText);
  return TrimmedEnd(text.data(), text.size());
}

// Expands tabs and blanks out control bytes; returns true when a control byte was found.
bool CleanLine(std::string_view raw, int tabWidth, std::string& line) {
  bool control = false;
  line.clear();
  for (char ch : raw) {
    auto c = static_cast<unsigned char>(ch);
    if (c == '\t') {
      const std::size_t width = tabWidth > 0 ? static_cast<std::size_t>(tabWidth) : 1;
      line.append(width - line.size() % width, ' ');
    } else if (IsControl(c) || c == '\f') {
      control = control || c != '\f';
      line.push_back(' ');
    } else {
      line.push_back(ch);
    }
  }
  return control;
}

// What each indicator byte makes of its line, looked up once per line. Without `debugging` the
// D of a debugging line reads as Unknown too.
enum class Indicator : std::uint8_t { Unknown, Text, Comment, Continuation, Debugging };
// The kind of a line with a plain indicator (Text, Comment or Continuation): they stand in the
// order of LineKind, one place up, which makes the kind one subtraction.
constexpr LineKind PlainKind(Indicator i) { return static_cast<LineKind>(static_cast<std::uint8_t>(i) - 1); }
static_assert(PlainKind(Indicator::Text) == LineKind::Text && PlainKind(Indicator::Comment) == LineKind::Comment &&
              PlainKind(Indicator::Continuation) == LineKind::Continuation);
struct Indicators {
  Indicator of[256] = {};
  constexpr explicit Indicators(bool debugging) {
    of[static_cast<unsigned char>(' ')] = Indicator::Text;
    of[static_cast<unsigned char>('-')] = Indicator::Continuation;
    of[static_cast<unsigned char>('*')] = Indicator::Comment;
    of[static_cast<unsigned char>('/')] = Indicator::Comment;
    if (debugging) {
      of[static_cast<unsigned char>('D')] = Indicator::Debugging;
      of[static_cast<unsigned char>('d')] = Indicator::Debugging;
    }
  }
};
constexpr Indicators kIndicators(true);

LineKind IndicatorKind(char indicator, const Options& options, bool& unknown) {
  const Indicator i = kIndicators.of[static_cast<unsigned char>(indicator)];
  unknown = i == Indicator::Unknown;
  switch (i) {
    case Indicator::Text:
    case Indicator::Unknown:
      return LineKind::Text;
    case Indicator::Continuation:
      return LineKind::Continuation;
    case Indicator::Comment:
      return LineKind::Comment;
    case Indicator::Debugging:
      break;
  }
  return options.debuggingLines ? LineKind::Text : LineKind::Comment;
}

// EJECT, SKIP1, SKIP2 or SKIP3 alone on the line's text, in any letter case, with or without a
// period after it; `end` is where the text's trailing blanks begin. Asked of every line: the five
// bytes before the end (and its period) are looked at first, the blanks before them only then.
[[gnu::always_inline]] inline bool IsListingDirective(std::string_view text, std::size_t end) {
  // The last byte tells which word it could be: most lines end in neither T nor 1 to 3.
  const auto mayEndWord = [](char c) { return (c | 0x20) == 't' || (c >= '1' && c <= '3'); };
  std::size_t to = end;
  if (to > 0 && text[to - 1] == '.') {
    --to;
    // Most lines end in a period right after their last word, which tells at once.
    if (to > 0 && text[to - 1] != ' ' && !mayEndWord(text[to - 1])) return false;
    while (to > 0 && text[to - 1] == ' ') --to;
  }
  if (to < 5) return false;
  const char* const word = text.data() + to - 5;
  const auto letters = [word](const char* upper) {
    for (std::size_t k = 0; k < 4; ++k)
      if ((word[k] | 0x20) != (upper[k] | 0x20)) return false;
    return true;
  };
  const char last = word[4];
  if (!mayEndWord(last) || !letters((last | 0x20) == 't' ? "EJEC" : "SKIP")) return false;
  return text.find_first_not_of(' ') == to - 5;
}

}  // namespace

bool ReadSourceFile(const std::string& path, int file, const Options& options, Reporter& reporter,
                    TextStore& store, std::string_view& bytes) {
  // Asked of the path before it is opened: opening a FIFO would wait for a writer. The calls of
  // the system go without the path objects of std::filesystem, which cost more than the read.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    reporter.Report(Code::UnreadableFile, file, 0, -1, path);
    return false;
  }
  if (st.st_size > options.maxFileBytes) {
    reporter.Report(Code::FileTooLarge, file, 0, -1, path);
    return false;
  }
  const auto n = static_cast<std::size_t>(st.st_size);
  char* const buffer = store.NewBuffer(n);
  const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  std::size_t got = 0;
  while (in >= 0 && got < n) {
    const ssize_t r = ::read(in, buffer + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<std::size_t>(r);
  }
  if (in >= 0) ::close(in);
  if (in < 0 || got != n) {
    reporter.Report(Code::UnreadableFile, file, 0, -1, path);
    return false;
  }
  bytes = std::string_view(buffer, n);
  return true;
}

namespace {

// What the splitting of one file remembers from line to line, and the reading of a line that
// needs more than the common case: free format, cleaning, options that look at the text.
class LineSplitter {
 public:
  LineSplitter(std::string_view data, int file, const Options& options, Reporter& reporter, TextStore& store)
      : data_(data), file_(file), options_(options), reporter_(reporter), store_(store) {}

  // Whether the file holds a NUL byte from the line at `raw` on, asked once, before the first
  // line that the short way does not take: no line of the short way holds one (it has no byte
  // below a blank), and the long way is where lines are reported, which must not happen for a
  // file that is refused.
  bool Binary(std::string_view raw) {
    if (!asked_) {
      asked_ = true;
      const auto from = static_cast<std::size_t>(raw.data() - data_.data());
      binary_ = std::memchr(data_.data() + from, '\0', data_.size() - from) != nullptr;
    }
    return binary_;
  }

  // A line as it stands in the file (carriage return removed), `plain` when it holds no special
  // byte; not for a file that is Binary().
  [[gnu::noinline]] SourceLine Read(std::string_view raw, bool plain, int number) {
    std::string_view line = raw;
    if (!plain) {
      if (CleanLine(raw, options_.tabWidth, cleaned_) && !controlReported_) {
        controlReported_ = true;
        reporter_.Report(Code::ControlCharacter, file_, number, -1);
      }
      line = store_.KeepLine(std::move(cleaned_));
      cleaned_ = std::string();
    }

    SourceLine source;
    source.number = number;
    if (options_.freeFormat) {
      if (line.size() > static_cast<std::size_t>(options_.maxLineLength)) {
        reporter_.Report(Code::LineTooLong, file_, number, options_.maxLineLength);
        line = line.substr(0, static_cast<std::size_t>(options_.maxLineLength));
      }
      source.column0 = 0;
      source.text = line;
      source.end = TrimmedEnd(source.text);
      return source;
    }
    source.column0 = kAreaAColumn;
    if (line.size() > static_cast<std::size_t>(kIndicatorColumn)) {
      bool unknown = false;
      source.kind = IndicatorKind(line[kIndicatorColumn], options_, unknown);
      if (unknown && options_.compilerCommands && line[kIndicatorColumn] == '$') unknown = false;
      if (unknown && !indicatorReported_) {
        indicatorReported_ = true;
        reporter_.Report(Code::InvalidIndicator, file_, number, kIndicatorColumn);
      }
    }
    if (line.size() > static_cast<std::size_t>(kAreaAColumn)) {
      source.text = line.substr(kAreaAColumn, kTextEndColumn - kAreaAColumn);
    }
    source.end = TrimmedEnd(source.text);
    if (options_.listingDirectives && source.kind == LineKind::Text && IsListingDirective(source.text, source.end)) {
      source.kind = LineKind::Comment;
    }
    if (options_.compilerCommands) {
      const bool command = line.size() > static_cast<std::size_t>(kIndicatorColumn) && line[kIndicatorColumn] == '$';
      if (command) commands_.Read(source.text, file_, number, kAreaAColumn, reporter_);
      if (command || commands_.Skipping()) source.kind = LineKind::Comment;
    }
    return source;
  }
  // Whether an $IF leaves out the lines read now.
  bool Skipping() const { return commands_.Skipping(); }

 private:
  std::string_view data_;
  int file_;
  const Options& options_;
  Reporter& reporter_;
  TextStore& store_;
  bool asked_ = false;
  bool binary_ = false;
  bool controlReported_ = false;
  bool indicatorReported_ = false;
  CompilerCommands commands_;
  std::string cleaned_;
};

// The line kinds of the indicator bytes that need nothing further: the common reference-format
// line is read with a look-up, Unknown sending the others (debugging lines and compiler commands
// among them) the long way.
constexpr Indicators kPlainIndicators(false);

}  // namespace

namespace {

// The lines of a file. With kTextOptions, listing directives or compiler commands may make a
// line a comment; without, the common line is only cut (a loop of its own for each, since
// asking on every line costs the common case more than the question).
// A line of reference format that is used as it stands, with a plain indicator (`indicator`).
template <bool kTextOptions>
[[gnu::always_inline]] inline void AddPlainLine(std::string_view raw, Indicator indicator, int number, const Options& options,
                                                LineSplitter& splitter, std::vector<SourceLine>& lines,
                                                std::size_t& written) {
  const std::string_view text(raw.data() + kAreaAColumn,
                              std::min<std::size_t>(raw.size() - kAreaAColumn, kTextEndColumn - kAreaAColumn));
  const std::size_t end = TrimmedEnd(text);
  LineKind kind = PlainKind(indicator);
  if constexpr (kTextOptions) {
    if (options.listingDirectives && kind == LineKind::Text && IsListingDirective(text, end)) kind = LineKind::Comment;
    if (options.compilerCommands && splitter.Skipping()) kind = LineKind::Comment;
  }
  // Asked here, where the line's bytes were just read: the lexer would read them again.
  Plain plain = Plain::Unknown;
  if (kind == LineKind::Text) plain = QuickWholeText(text, end) ? Plain::Yes : Plain::No;
  // Made whole in one step: each member is written once.
  lines.push_back(SourceLine{.number = number, .kind = kind, .plain = plain, .column0 = kAreaAColumn, .end = end, .text = text});
  written += WrittenSize(kind, end);
}

// The run of lines from `pos` on that end where the one before would (`length` bytes, their
// newline not counted), hold no special byte before their newline, and have a plain indicator:
// most lines of a source. Returns where the run ends. A function of its own, whose few values
// stay in registers; it does not grow the lines, for which room was made. With kLength, `length`
// is that: the 80 columns of a card, whose every offset is then known.
template <bool kTextOptions, std::size_t kLength = 0>
[[gnu::noinline]] std::size_t AddPlainRun(const char* const s, const std::size_t size, std::size_t pos,
                                          const std::size_t lineLength, int& number, const Options& options,
                                          LineSplitter& splitter, std::vector<SourceLine>& lines,
                                          std::size_t& written) {
  const std::size_t length = kLength != 0 ? kLength : lineLength;
  if (length < 16) return pos;
  int n = number;
  std::size_t w = written;
  for (std::size_t end = pos + length; end < size && s[end] == '\n' && lines.size() != lines.capacity();
       end = pos + length) {
    const Indicator indicator = kPlainIndicators.of[static_cast<unsigned char>(s[pos + kIndicatorColumn])];
    if (indicator == Indicator::Unknown || MayHoldSpecial(s + pos, length)) break;
    AddPlainLine<kTextOptions>(std::string_view(s + pos, length), indicator, ++n, options, splitter, lines, w);
    pos = end + 1;
  }
  number = n;
  written = w;
  return pos;
}

// The lines of a file. With kTextOptions, listing directives or compiler commands may make a
// line a comment; without, the common line is only cut (a loop of its own for each, since
// asking on every line costs the common case more than the question).
template <bool kTextOptions>
bool SplitLines(std::string_view data, const Options& options, LineSplitter& splitter, std::vector<SourceLine>& lines,
                std::size_t& written) {
  // Reference format: its lines are cut at fixed columns, which is all most lines need.
  const bool fixedColumns = !options.freeFormat;
  // A UTF-8 byte-order mark is no text of the first line: its columns count from after it.
  std::size_t pos = data.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  int number = 0;
  std::size_t length = 0;  // of the line before, its newline not counted
  const char* const s = data.data();
  const std::size_t size = data.size();
  while (pos < size) {
    // Sources repeat one line length: most lines go by in a run.
    if (fixedColumns) {
      constexpr std::size_t kCard = 80;
      pos = length == kCard ? AddPlainRun<kTextOptions, kCard>(s, size, pos, length, number, options, splitter, lines, written)
                            : AddPlainRun<kTextOptions>(s, size, pos, length, number, options, splitter, lines, written);
      if (pos >= size) break;
    }
    // Else the line is cut where its first special byte (or a carriage return and then its
    // newline) stands.
    std::size_t end = pos + length;
    bool plain = true;
    if (!(length >= 16 && end < size && s[end] == '\n' && !MayHoldSpecial(s + pos, length))) end = NextSpecial(data, pos);
    if (end < size && s[end] != '\n') {
      if (s[end] == '\r' && (end + 1 == size || s[end + 1] == '\n')) {
        ++end;
      } else {
        plain = false;
        end = data.find('\n', end);
        if (end == std::string_view::npos) end = size;
      }
    }
    std::string_view raw(s + pos, end - pos);
    length = end - pos;
    pos = end + 1;
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (fixedColumns && plain && raw.size() > static_cast<std::size_t>(kAreaAColumn)) {
      const Indicator indicator = kPlainIndicators.of[static_cast<unsigned char>(raw[kIndicatorColumn])];
      if (indicator != Indicator::Unknown) {
        AddPlainLine<kTextOptions>(raw, indicator, number, options, splitter, lines, written);
        continue;
      }
    }
    if (splitter.Binary(raw)) return false;
    lines.push_back(splitter.Read(raw, plain, number));
    written += WrittenSize(lines.back().kind, lines.back().end);
  }
  return true;
}

}  // namespace

bool SplitSourceLines(std::string_view data, const std::string& path, int file, const Options& options,
                      Reporter& reporter, TextStore& store, std::vector<SourceLine>& lines, std::size_t* written) {
  LineSplitter splitter(data, file, options, reporter, store);
  const std::size_t before = lines.size();
  // Sources run to some 60 bytes a line; counting the newlines first would cost a pass.
  lines.reserve(lines.size() + data.size() / 48 + 1);
  std::size_t size = 0;
  const bool text = options.listingDirectives || options.compilerCommands
                        ? SplitLines<true>(data, options, splitter, lines, size)
                        : SplitLines<false>(data, options, splitter, lines, size);
  if (text) {
    if (written) *written += size;
    return true;
  }
  lines.resize(before);
  reporter.Report(Code::BinaryFile, file, 0, -1, path);
  return false;
}

bool ReadSourceLines(const std::string& path, int file, const Options& options, Reporter& reporter,
                     TextStore& store, std::vector<SourceLine>& lines, std::size_t* written) {
  std::string_view data;
  return ReadSourceFile(path, file, options, reporter, store, data) &&
         SplitSourceLines(data, path, file, options, reporter, store, lines, written);
}

}  // namespace prep::detail

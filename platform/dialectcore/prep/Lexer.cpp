// Splitting source lines into text words, joining words and literals continued on `-` lines.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Text.h"

namespace prep::detail {

namespace {

// A literal continued on the next line runs through column 72, blanks included.
constexpr std::size_t kReferenceTextWidth = 65;

std::size_t FirstNonBlank(std::string_view s) {
  const std::size_t p = s.find_first_not_of(' ');
  return p == std::string_view::npos ? s.size() : p;
}

// Bytes that always belong to a word, whatever follows them: the lexer's inner loop steps over
// these without asking further.
constexpr struct PlainWordBytes {
  bool is[256] = {};
  constexpr PlainWordBytes() {
    for (int c = 0; c < 256; ++c) is[c] = true;
    for (unsigned char c : std::string_view(" \"'()=.,;*")) is[c] = false;
  }
} kPlain;

bool IsPlainWordByte(char c) { return kPlain.is[static_cast<unsigned char>(c)]; }

// Whether a continuation line's text opens with two quotes of the kind given.
bool OpensWithQuotePair(std::string_view text, char quote) {
  const std::size_t f = FirstNonBlank(text);
  return f + 1 < text.size() && text[f] == quote && text[f + 1] == quote;
}

// The first byte from p up to `end` that is not a blank, or `end`. Fixed-format lines are
// mostly blanks, so they are stepped over sixteen (or eight) at a time; a line's bytes may be read
// up to kLinePadding past its end (TextStore), only those before `end` count.
std::size_t SkipBlanks(const char* s, std::size_t p, std::size_t end) {
  // Words are mostly one blank apart.
  if (p < end && s[p] != ' ') return p;
  if (p + 1 < end && s[p + 1] != ' ') return p + 1;
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(' ');
  for (; p < end; p += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p));
    const auto other = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, blank))) ^ 0xFFFFu;
    if (other != 0) return std::min(end, p + static_cast<std::size_t>(std::countr_zero(other)));
  }
  return end;
#else
  constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
  if constexpr (std::endian::native == std::endian::little) {
    for (; p + 8 <= end; p += 8) {
      std::uint64_t x;
      std::memcpy(&x, s + p, 8);
      x ^= kBlanks;
      // The lowest non-zero byte is the first non-blank.
      if (x != 0) return p + static_cast<std::size_t>(std::countr_zero(x)) / 8;
    }
  }
  while (p < end && s[p] == ' ') ++p;
  return p;
#endif
}

// Where the plain word bytes from q on end, at `end` at the latest. Sixteen bytes are classed at
// a time where the machine can: a byte below '-' (or from 0x80 up, to the signed comparison),
// '.', ';' or '=' may end the word and is asked exactly; the others are plain.
std::size_t PlainWordEnd(const char* s, std::size_t q, std::size_t end) {
#if defined(__SSE2__)
  const __m128i hyphen = _mm_set1_epi8('-');
  const __m128i period = _mm_set1_epi8('.');
  const __m128i semicolon = _mm_set1_epi8(';');
  const __m128i equal = _mm_set1_epi8('=');
  while (q < end) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + q));
    const __m128i maybe = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(x, hyphen), _mm_cmpeq_epi8(x, period)),
                                       _mm_or_si128(_mm_cmpeq_epi8(x, semicolon), _mm_cmpeq_epi8(x, equal)));
    const auto mask = static_cast<std::uint32_t>(_mm_movemask_epi8(maybe));
    if (mask == 0) {
      q += 16;
      continue;
    }
    q += static_cast<std::size_t>(std::countr_zero(mask));
    if (q >= end) return end;
    if (!IsPlainWordByte(s[q])) return q;
    ++q;
  }
  return end;
#else
  while (q < end && IsPlainWordByte(s[q])) ++q;
  return q;
#endif
}

// The first byte from p up to `end` that is c or d, or `end`. Sixteen bytes are looked at a
// time where the machine can; the line's bytes may be read up to kLinePadding past its end.
std::size_t FindEither(const char* s, std::size_t p, std::size_t end, char c, char d) {
#if defined(__SSE2__)
  const __m128i vc = _mm_set1_epi8(c);
  const __m128i vd = _mm_set1_epi8(d);
  for (; p < end; p += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p));
    const auto mask = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, vc), _mm_cmpeq_epi8(x, vd))));
    if (mask != 0) return std::min(end, p + static_cast<std::size_t>(std::countr_zero(mask)));
  }
  return end;
#else
  while (p < end && s[p] != c && s[p] != d) ++p;
  return p;
#endif
}

// Whether the text s[first, end) holds no literal left open at its end, and none of the words
// ID, IDENTIFICATION, PROGRAM-ID, COPY and REPLACE in any case outside literals: then no word of
// it is COPY or REPLACE, or one that the reading of comment-entries turns on outside the
// identification division. They are looked for as the letter runs ID, COPY and REPL at the start
// of a word, or as PROGRAM-ID's end, each with a D after an I, or a P after an O or an E: sixteen
// bytes are looked at a time where the machine can, for those pairs and for quotes, and only the
// pairs found have their neighbours, their word and the quotes before them read (D and P alone
// are common letters, those pairs are not). The line's bytes may be read up to kLinePadding past
// its end. The bytes before `from` are known to hold no pair; `quote` is the text's first quote
// where one stands before `from`, else end.
bool PlainLine(const char* s, std::size_t first, std::size_t end, std::size_t from, std::size_t quote) {
  const auto folded = [s](std::size_t at) { return static_cast<char>(s[at] | 0x20); };
  // A letter or digit before a run makes it part of a longer word (DIVIDE, INVALID, XCOPY), which
  // none of the words looked for is; a hyphen too, but for PROGRAM-ID.
  const auto inWord = [s](std::size_t at, bool hyphen) {
    const char c = s[at];
    const char f = static_cast<char>(c | 0x20);
    return (f >= 'a' && f <= 'z') || (c >= '0' && c <= '9') || (hyphen && c == '-');
  };
  // Whether the text from `at` on spells `lower` in any case, before `end`.
  const auto spells = [&](std::size_t at, std::string_view lower) {
    if (at + lower.size() > end) return false;
    for (std::size_t k = 0; k < lower.size(); ++k)
      if (folded(at + k) != lower[k]) return false;
    return true;
  };
  // Whether a byte that always belongs to a word stands at `at`: the word does not end before it.
  const auto goesOn = [&](std::size_t at) { return at < end && IsPlainWordByte(s[at]); };
  // Whether the D or P at `at` may be the D of ID, IDENTIFICATION or PROGRAM-ID, or the P of COPY
  // or REPLACE, words that count only whole: a word that goes on past them (ID-X, IDX, CCVS-ID,
  // COPYRIGHT, REPLACEMENT) is none of them.
  const auto inRun = [&](std::size_t at) {
    if (folded(at) == 'd') {
      if (at <= first || folded(at - 1) != 'i') return false;
      if (at >= first + 2) {
        if (inWord(at - 2, false)) return false;
        if (s[at - 2] == '-') return at >= first + 9 && spells(at - 9, "program");
      }
      return !goesOn(at + 1) || spells(at + 1, "entification");
    }
    if (at < first + 2) return false;
    const char a = folded(at - 2), b = folded(at - 1), c = folded(at + 1);
    const bool copy = a == 'c' && b == 'o' && c == 'y';
    if (!(copy || (a == 'r' && b == 'e' && c == 'l')) || (at >= first + 3 && inWord(at - 3, true))) return false;
    return copy ? !goesOn(at + 2) : spells(at + 2, "ace") && !goesOn(at + 5);
  };
  // Whether the byte at `at` stands inside a literal: no word is read there. Outside a literal
  // every quote opens one, which the next quote of its kind closes (a doubled quote closes it and
  // opens the next at once, to the same effect).
  const auto inLiteral = [&](std::size_t at) {
    bool open = false;
    char kind = 0;
    for (std::size_t p = first;; ++p) {
      p = open ? FindEither(s, p, at, kind, kind) : FindEither(s, p, at, '"', '\'');
      if (p >= at) return open;
      open = !open;
      kind = s[p];
    }
  };
  // A run that is the word itself, outside literals.
  const auto isWord = [&](std::size_t at) { return inRun(at) && !inLiteral(at); };
  // `quote` comes to be the first quote, or stays end.
  std::size_t q = from;
#if defined(__SSE2__)
  const __m128i fold = _mm_set1_epi8(0x20);
  const auto is = [](__m128i x, char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); };
  for (; q < end; q += 16) {
    const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + q));
    const __m128i x = _mm_or_si128(raw, fold);
    // The byte before each; at the text's first byte none is read (no run starts before it).
    const __m128i before =
        _mm_or_si128(q == 0 ? _mm_slli_si128(raw, 1) : _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + q - 1)), fold);
    const __m128i letters =
        _mm_or_si128(_mm_and_si128(is(x, 'd'), is(before, 'i')),
                     _mm_and_si128(is(x, 'p'), _mm_or_si128(is(before, 'o'), is(before, 'e'))));
    const __m128i quoteBytes = _mm_or_si128(is(raw, '"'), is(raw, '\''));
    if (_mm_movemask_epi8(_mm_or_si128(letters, quoteBytes)) == 0) continue;
    auto found = static_cast<std::uint32_t>(_mm_movemask_epi8(letters));
    auto quotes = static_cast<std::uint32_t>(_mm_movemask_epi8(quoteBytes));
    if (end - q < 16) {
      const std::uint32_t valid = (1u << (end - q)) - 1;
      found &= valid;
      quotes &= valid;
    }
    for (; found != 0; found &= found - 1)
      if (isWord(q + static_cast<std::size_t>(std::countr_zero(found)))) return false;
    if (quotes != 0 && quote == end) quote = q + static_cast<std::size_t>(std::countr_zero(quotes));
  }
#else
  for (; q < end; ++q) {
    if ((folded(q) == 'd' || folded(q) == 'p') && isWord(q)) return false;
    if (quote == end && (s[q] == '"' || s[q] == '\'')) quote = q;
  }
#endif
  // Outside a literal every quote opens one (no word holds a quote).
  return LiteralsClose(s, quote, end);
}

}  // namespace

bool LiteralsClose(const char* s, std::size_t from, std::size_t end) {
  for (std::size_t q = from; q < end; q = FindEither(s, q, end, '"', '\'')) {
    const char open = s[q];
    for (++q;; ++q) {
      q = FindEither(s, q, end, open, open);
      if (q >= end) return false;
      if (q + 1 < end && s[q + 1] == open) {
        ++q;
        continue;
      }
      break;
    }
    ++q;
  }
  return true;
}

namespace {
// WholeText where the bytes before `from` (a block's start, or 0) hold no pair, and `quote` is
// the text's first quote where one stands before `from`, else end.
bool WholeTextFrom(std::string_view text, std::size_t end, std::size_t from, std::size_t quote) {
  const std::size_t first = SkipBlanks(text.data(), 0, end);
  return first < end && text[first] != '{' && PlainLine(text.data(), first, end, std::max(first, from), quote);
}
}  // namespace

bool WholeText(std::string_view text, std::size_t end) { return WholeTextFrom(text, end, 0, end); }

bool SuspectWholeText(std::string_view text, std::size_t end, std::size_t from) {
#if defined(__SSE2__)
  // Most suspects are quotes: when the text holds no other, only its literals are read, from the
  // quotes' bits as they are found. Outside a literal a quote opens one, which the next quote of
  // its kind closes (a doubled quote closes it and opens the next at once, to the same effect).
  const char* const s = text.data();
  std::size_t quote = end;
  char open = 0;  // the quote of the literal open, or 0
  for (std::size_t q = from; q < end; q += 16) {
    const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + q));
    std::uint32_t found = WholeTextSuspects<true>(
        raw, q == 0 ? _mm_slli_si128(raw, 1) : _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + q - 1)));
    if (end - q < 16) found &= 0x10001u * ((1u << (end - q)) - 1);
    if ((found & 0xFFFFu) != 0) return WholeTextFrom(text, end, q, quote);
    for (std::uint32_t quotes = found >> 16; quotes != 0; quotes &= quotes - 1) {
      const std::size_t at = q + static_cast<std::size_t>(std::countr_zero(quotes));
      if (quote == end) quote = at;
      if (open == 0) {
        open = s[at];
      } else if (s[at] == open) {
        open = 0;
      }
    }
  }
  return open == 0;
#else
  (void)from;
  return WholeText(text, end);
#endif
}

namespace {

class Lexer {
 public:
  Lexer(const std::vector<SourceLine>& lines, int file, const Options& options,
        TextStore& store, std::vector<Token>& out, Context start, bool wholeLines)
      : lines_(lines), file_(file), free_(options.freeFormat), wholeLines_(wholeLines && !free_),
        store_(store), out_(out), entries_(start) {}

  void Run() {
    // Free format has no continuation lines.
    continued_ = !free_ && std::any_of(lines_.begin(), lines_.end(),
                                       [](const SourceLine& line) { return line.kind == LineKind::Continuation; });
    // The lines stay as they are: their first and end are asked once (the tokens written meanwhile
    // could be taken to change them).
    const SourceLine* const first = lines_.data();
    const std::size_t count = lines_.size();
    for (li_ = 0; li_ < count; ++li_) {
      const SourceLine& line = first[li_];
      if (line.kind == LineKind::Comment) {
        PushComment(line, 0);
        continue;
      }
      if (!free_ && entries_.WholeLine(line)) {
        if (line.end > 0) PushComment(line, 0);
        continue;
      }
      if (wholeLines_ && PassWhole(line)) continue;
      LexLine();
    }
  }

 private:
  // Writes the line as a Kind::Line token when it may go out whole: a text line that starts
  // no directive line, is continued by none, and holds nothing COPY, REPLACE or the reading of
  // comment-entries could act on. Its words would be written where they stand, one after the
  // other, and the blanks between them are the line's own. A line right after the last one of
  // such a token goes into it, and so do the whole lines after it, read here: until a line that
  // is not, nothing changes what the reading of the next one asks.
  bool PassWhole(const SourceLine& line) {
    if (statementOpen_ || !entries_.Outside()) return false;
    const SourceLine* const lines = lines_.data();
    const std::size_t count = lines_.size();
    if (!MayGoWhole(lines, count, li_)) return false;
    Token* t = out_.empty() ? nullptr : &out_.back();
    if (t == nullptr || t->kind != Kind::Line || t->line + t->lineCount != line.number || t->lineCount == kMaxLineCount) {
      const std::size_t first = SkipBlanks(line.text.data(), 0, line.end);
      t = &out_.emplace_back();
      t->kind = Kind::Line;
      t->file = file_;
      t->line = line.number;
      t->column = line.column0 + static_cast<int>(first);
      t->text = line.text.substr(first, line.end - first);
      t->lineCount = 1;
    }
    // Counted here: the token's bytes could be taken to change the lines.
    std::uint8_t n = t->lineCount;
    std::size_t next = li_ + 1;
    for (; next < count && n != kMaxLineCount && MayGoWhole(lines, count, next); ++next) ++n;
    t->lineCount = n;
    li_ = next - 1;
    entries_.PassLine(lines[li_].number);
    return true;
  }

  // Whether line `at` of the `count` lines from `lines` on may go out whole where nothing before
  // it keeps it from that.
  bool MayGoWhole(const SourceLine* lines, std::size_t count, std::size_t at) {
    // Plain::Yes is given to text lines with text only, and most lines have it: asked first.
    const SourceLine& line = lines[at];
    if (line.plain != Plain::Yes) {
      if (line.kind != LineKind::Text || line.plain == Plain::No || !WholeText(line.text, line.end)) return false;
    }
    // Nor may a continuation line go on with it, asked of most lines: mostly the file has none,
    // or a text line follows at once.
    if (!continued_) return true;
    if (at + 1 < count) {
      const SourceLine& next = lines[at + 1];
      if (next.plain == Plain::Yes || (next.kind == LineKind::Text && next.end > 0)) return true;
    }
    return ContinuationAfter(at, false) == std::string::npos;
  }

  static constexpr std::uint8_t kMaxLineCount = 255;

  // The words of a COPY or REPLACE statement are its operands: from its first word up to the
  // period that closes it outside pseudo-text, lines are read word by word. Its readers never
  // look past that period.
  void Read(const Token& t) {
    if (!wholeLines_) return;
    if (!statementOpen_) {
      statementOpen_ = IsWord(t, "COPY") || IsWord(t, "REPLACE");
      pseudoText_ = false;
    } else if (t.kind == Kind::PseudoDelim) {
      pseudoText_ = !pseudoText_;
    } else if (t.kind == Kind::Period && !pseudoText_) {
      statementOpen_ = false;
      closedAt_ = out_.size() - 1;
    }
  }

  std::string_view Text() const { return lines_[li_].text; }
  int Column(std::size_t p) const { return lines_[li_].column0 + static_cast<int>(p); }

  bool IsSeparatorAt(std::string_view s, std::size_t p) const {
    const char c = s[p];
    return (c == '.' || c == ',' || c == ';') && (p + 1 >= s.size() || s[p + 1] == ' ');
  }

  // Reads on over a word's bytes from q, on its line only (s holds `size` bytes, the word ends
  // by `end`); returns where it stopped, with `ended` when the word ends there, whatever follows.
  // Else (a continuation line may go on with it) ScanWord() reads on from there.
  std::size_t WordRun(const char* s, std::size_t size, std::size_t q, std::size_t end, bool& ended) {
    for (;;) {
      q = PlainWordEnd(s, q, end);
      ended = true;
      if (q >= end) {
        ended = ContinuationAfter(li_, false) == std::string::npos;
        return q;
      }
      switch (s[q]) {
        case '.':
        case ',':
        case ';':
          // A separator when a blank follows it, else part of the word.
          if (q + 1 >= end) {
            ended = ContinuationAfter(li_, false) == std::string::npos;
            return q;
          }
          if (s[q + 1] == ' ') return q;
          break;
        case '*':
          if (free_ && q + 1 < size && s[q + 1] == '>') return q;
          break;
        default:  // a blank, a quote, a parenthesis or '='
          return q;
      }
      ++q;
    }
  }

  bool IsWordChar(std::string_view s, std::size_t p) const {
    const char c = s[p];
    if (IsPlainWordByte(c)) return true;
    if (c == ' ' || c == '"' || c == '\'' || c == '(' || c == ')' || c == '=') return false;
    if (free_ && c == '*' && p + 1 < s.size() && s[p + 1] == '>') return false;
    return !IsSeparatorAt(s, p);
  }

  // A period, comma or semicolon that ends line `line` (the current one by default) before a
  // continuation line goes on with the word: the continuation's first character follows it, so
  // no blank does (-999 on one line, . on the next, 777 on the third is -999.777).
  bool IsContinuedSeparator(std::size_t p, std::size_t line) {
    const SourceLine& source = lines_[line];
    const char c = source.text[p];
    if ((c != '.' && c != ',' && c != ';') || p + 1 < source.end) return false;
    const std::size_t j = ContinuationAfter(line, false);
    if (j == std::string::npos) return false;
    const std::string_view next = lines_[j].text;
    const std::size_t f = FirstNonBlank(next);
    return f < next.size() && IsWordChar(next, f);
  }

  // The continuation line after the current one, comment and blank lines skipped (their
  // comments wait in held_), or npos.
  std::size_t NextContinuation() { return ContinuationAfter(li_, true); }

  // The continuation line after line `from`, comment and blank lines skipped, or npos; with
  // `hold`, the comments skipped wait in held_.
  std::size_t ContinuationAfter(std::size_t from, bool hold) {
    if (hold) held_.clear();
    // Most files have no continuation line at all.
    if (!continued_) return std::string::npos;
    for (std::size_t j = from + 1; j < lines_.size(); ++j) {
      const SourceLine& line = lines_[j];
      if (line.kind == LineKind::Comment) {
        if (hold) held_.push_back(j);
      } else if (line.kind == LineKind::Continuation) {
        return j;
      } else if (line.end > 0) {
        break;
      }
    }
    if (hold) held_.clear();
    return std::string::npos;
  }

  // A comment of the line's text from `from` to `to` (the line's end by default), blanks trimmed.
  void PushComment(const SourceLine& line, std::size_t from, std::size_t to = std::string::npos) {
    // Made in place: asked of every comment line.
    Token& t = out_.emplace_back();
    t.kind = Kind::Comment;
    t.file = file_;
    t.line = line.number;
    // Only blanks follow the line's end.
    const std::size_t begin = SkipBlanks(line.text.data(), from, line.end);
    if (begin >= line.end || begin >= to) {
      t.column = line.column0 + static_cast<int>(from);
    } else {
      t.column = line.column0 + static_cast<int>(begin);
      const std::size_t end = std::min(line.end, to);
      t.text = line.text.substr(begin, end - begin);
    }
  }

  // When the last two tokens are a comment-entry paragraph's word and its period, both on the
  // current line: takes them back and returns where the word begins on the line; else npos.
  std::size_t ParagraphWordStart() {
    const std::size_t n = out_.size();
    if (n < 2) return std::string::npos;
    const Token& word = out_[n - 2];
    const Token& period = out_[n - 1];
    const int line = lines_[li_].number;
    if (word.kind != Kind::Word || period.kind != Kind::Period || word.file != file_ || word.line != line ||
        period.line != line || !word.joins.empty() || word.column < lines_[li_].column0) {
      return std::string::npos;
    }
    const std::size_t from = static_cast<std::size_t>(word.column - lines_[li_].column0);
    out_.resize(n - 2);
    // A period that went into the comment closes no statement.
    if (closedAt_ != std::string::npos && closedAt_ >= n - 2) {
      statementOpen_ = true;
      closedAt_ = std::string::npos;
    }
    return from;
  }

  // After a token, the comment lines its continuation lines stepped over.
  void PushHeldComments() {
    for (std::size_t j : comments_) PushComment(lines_[j], 0);
  }

  void LexLine() {
    std::size_t p = 0;
    bool first = true;
    for (;;) {
      const SourceLine& line = lines_[li_];
      const std::string_view s = line.text;
      // Only blanks follow the line's end.
      p = SkipBlanks(s.data(), p, line.end);
      if (p >= line.end) return;
      const char c = s[p];
      if (free_ && c == '*' && p + 1 < s.size() && s[p + 1] == '>') {
        PushComment(line, p + 2);
        return;
      }
      // Made in place: nothing else is added to out_ until the token is read.
      Token& t = out_.emplace_back();
      t.file = file_;
      t.line = line.number;
      t.column = line.column0 + static_cast<int>(p);
      bool ended = false;
      std::size_t q = p;
      if (IsPlainWordByte(c)) {
        // Most words end inside their line, or at its end with no continuation line after it:
        // nothing that follows can join them, and no comment line is stepped over.
        q = WordRun(s.data(), s.size(), p + 1, line.end, ended);
        t.kind = Kind::Word;
        if (ended) {
          t.text = s.substr(p, q - p);
          p = q;
          Read(t);
          const bool entryFollows = !free_ && entries_.After(t, first);
          first = false;
          if (entryFollows && !EntryAfter(p)) return;
          continue;
        }
      }
      // Only a word or literal read on over continuation lines steps over comment lines.
      bool held = false;
      if (IsPlainWordByte(c)) {
        comments_.clear();
        held = true;
        p = ScanWord(p, q, t);
      } else if (c == '"' || c == '\'') {
        comments_.clear();
        held = true;
        p = ScanLiteral(p, t);
      } else if (c == '=') {
        const bool pair = p + 1 < s.size() && s[p + 1] == '=';
        t.kind = pair ? Kind::PseudoDelim : Kind::Other;
        t.text = s.substr(p, pair ? 2 : 1);
        p += pair ? 2 : 1;
      } else if (c == '(' || c == ')') {
        t.kind = c == '(' ? Kind::LParen : Kind::RParen;
        t.text = s.substr(p, 1);
        ++p;
      } else if (IsSeparatorAt(s, p)) {
        t.kind = c == '.' ? Kind::Period : Kind::Separator;
        t.text = s.substr(p, 1);
        ++p;
      } else {
        comments_.clear();
        held = true;
        p = ScanWord(p, p, t);
      }
      Read(t);
      const bool entryFollows = !free_ && entries_.After(t, first);
      first = false;
      if (held) PushHeldComments();
      if (entryFollows && !EntryAfter(p)) return;
    }
  }

  // After a word that the comment-entry follows, which ends at p: writes the entry's comment;
  // true when a COPY statement follows it, which is lexed as program text.
  bool EntryAfter(std::size_t p) {
    const bool copyFollows = CommentEntries::OpensWithCopy(Text(), p);
    // The grammars know no paragraph but PROGRAM-ID: the paragraph word and its period go
    // into the comment with the entry.
    const std::size_t from = entries_.EndedParagraphHeader() ? ParagraphWordStart() : std::string::npos;
    if (from == std::string::npos) {
      if (!copyFollows && p < lines_[li_].end) PushComment(lines_[li_], p);
    } else {
      PushComment(lines_[li_], from, copyFollows ? p : std::string::npos);
    }
    return copyFollows;
  }

  // Moves to continuation line j and records where its part of the token begins: byte
  // `offset` of the joined text.
  void JoinAt(std::size_t j, std::size_t p, std::size_t offset) {
    comments_.insert(comments_.end(), held_.begin(), held_.end());
    li_ = j;
    joins_.push_back(Join{static_cast<int>(offset), lines_[j].number, Column(p)});
  }

  // The token's text is its last part, a view of the line, unless earlier parts were joined.
  void Finish(Token& t, std::string& joined, std::string_view last) {
    if (joins_.empty()) {
      t.text = last;
    } else {
      joined.append(last);
      t.text = store_.Keep(std::move(joined));
      t.joins = store_.Keep(std::move(joins_));
      joins_ = std::vector<Join>();
    }
  }

  // Where the word that has reached q ends on line text s.
  std::size_t WordEnd(std::string_view s, std::size_t q) {
    const char* const data = s.data();
    const std::size_t n = s.size();
    for (;;) {
      q = PlainWordEnd(data, q, n);
      if (q >= n || !(IsWordChar(s, q) || IsContinuedSeparator(q, li_))) return q;
      ++q;
    }
  }

  // The word at p, whose bytes up to `from` are plain.
  std::size_t ScanWord(std::size_t p, std::size_t from, Token& t) {
    t.kind = Kind::Word;
    const SourceLine& line = lines_[li_];
    const std::size_t q = WordEnd(line.text, from);
    // A word that stops before a blank, or before a character that starts another text word,
    // is not at the line's end.
    if (q < line.text.size() && (line.text[q] != ' ' || q < line.end)) {
      t.text = line.text.substr(p, q - p);
      return q;
    }
    return ScanWordToContinuation(p, q, t);
  }

  // The word from p to q ends its line: it goes on on a continuation line that starts with a
  // word character.
  std::size_t ScanWordToContinuation(std::size_t p, std::size_t q, Token& t) {
    std::string joined;
    for (;;) {
      const std::string_view s = Text();
      const std::string_view part = s.substr(p, q - p);
      const std::size_t j = NextContinuation();
      if (j == std::string::npos) return Finish(t, joined, part), q;
      const std::string_view next = lines_[j].text;
      const std::size_t f = FirstNonBlank(next);
      if (f >= next.size() || !(IsWordChar(next, f) || IsContinuedSeparator(f, j))) {
        // The continuation starts a new text word; the line break separates them as well.
        return Finish(t, joined, part), q;
      }
      joined.append(part);
      JoinAt(j, f, joined.size());
      p = f;
      const std::string_view now = Text();
      q = WordEnd(now, p);
      if (q < now.size() && (now[q] != ' ' || q < lines_[li_].end)) return Finish(t, joined, now.substr(p, q - p)), q;
    }
  }

  std::size_t ScanLiteral(std::size_t p, Token& t) {
    t.kind = Kind::Literal;
    const char quote = Text()[p];
    std::string joined;
    std::size_t begin = p;  // where the current line's part starts
    std::size_t i = p + 1;
    for (;;) {
      const std::string_view s = Text();
      bool closed = false;
      // From quote to quote: the bytes between them are the literal's own.
      while (!closed) {
        i = FindEither(s.data(), i, s.size(), quote, quote);
        if (i >= s.size()) break;
        ++i;
        if (i < s.size() && s[i] == quote) {
          ++i;
        } else {
          closed = true;
        }
      }
      const std::string_view part = s.substr(begin, i - begin);
      if (closed) {
        // A quote in column 72 that closes the literal may be the first of a doubled quote
        // whose second one follows the continuation line's own quote: the literal goes on, the
        // pair read as one quotation mark.
        const std::size_t j = !free_ && i == kReferenceTextWidth ? NextContinuation() : std::string::npos;
        if (j == std::string::npos || !OpensWithQuotePair(lines_[j].text, quote)) return Finish(t, joined, part), i;
        joined.append(part);
        const std::size_t second = FirstNonBlank(lines_[j].text) + 1;
        JoinAt(j, second, joined.size());
        begin = second;
        i = second + 1;
        continue;
      }
      const std::size_t j = NextContinuation();
      // unterminated: the scanner reports it
      if (j == std::string::npos) return Finish(t, joined, part), i;
      const std::string_view next = lines_[j].text;
      std::size_t f = FirstNonBlank(next);
      if (f >= next.size()) return Finish(t, joined, part), i;
      joined.append(part);
      if (s.size() < kReferenceTextWidth) joined.append(kReferenceTextWidth - s.size(), ' ');
      // The continuation's first quote opens its part again; anything else goes on at once.
      if (next[f] == quote) ++f;
      JoinAt(j, f, joined.size());
      i = f;
      begin = f;
    }
  }

  const std::vector<SourceLine>& lines_;
  int file_;
  bool free_;
  bool wholeLines_;
  bool statementOpen_ = false;  // within a COPY or REPLACE statement
  bool pseudoText_ = false;     // within pseudo-text of that statement
  std::size_t closedAt_ = std::string::npos;  // the period that closed the last one, in out_
  bool continued_ = false;  // some line is a continuation line
  TextStore& store_;
  std::vector<Token>& out_;
  std::size_t li_ = 0;
  std::vector<std::size_t> held_;
  std::vector<std::size_t> comments_;  // lines of comments held while the current token was read
  std::vector<Join> joins_;            // of the current token
  CommentEntries entries_;
};

}  // namespace

void SplitWholeLines(std::vector<Token>& tokens, TextStore& store) {
  if (std::none_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.kind == Kind::Line; })) return;
  std::vector<Token> words;
  words.reserve(tokens.size() + tokens.size() / 2);
  // Whole lines are read in reference format only; the line's text is followed by the rest of its
  // file's bytes, so the lexer may look past its end as it does on any line.
  const Options reference;
  std::vector<SourceLine> line(1);
  for (Token& t : tokens) {
    if (t.kind != Kind::Line) {
      words.push_back(std::move(t));
      continue;
    }
    // Each line on its own, as Lex read it whole: nothing it holds says anything of the next.
    const SourceLine* const source = store.Lines(t.file) + (t.line - 1);
    for (std::size_t i = 0; i < t.lineCount; ++i) {
      line[0] = source[i];
      Lexer(line, t.file, reference, store, words, Context::Program, false).Run();
    }
  }
  tokens.swap(words);
}

void Lex(const std::vector<SourceLine>& lines, int file, const Options& options, TextStore& store,
         std::vector<Token>& out, Context start, bool wholeLines) {
  // Programs run to four or five text words a line (comment lines have none): room for six, so
  // that the words are moved as the vector grows only rarely. Where lines go out whole, most
  // are one token (a NIST program comes to about one and a quarter a line): room for two.
  out.reserve(out.size() + (wholeLines && !options.freeFormat ? 2 : 6) * lines.size());
  Lexer(lines, file, options, store, out, start, wholeLines).Run();
}

}  // namespace prep::detail

#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "corelib/WordLoads.h"

// Patterns that the lexical rules of every grammar scan alike, as functions over the scanner's
// buffer from the token start (`text`, `span` bytes up to the end of the buffer). Offsets are from
// the token start; what each grammar makes of a match (token and action numbers, position marking)
// stays with its rules.
namespace lexical_patterns {

constexpr std::size_t npos = static_cast<std::size_t>(-1);

// Byte i of the text, or -1 past the buffer.
inline int ByteAt(const char* text, std::size_t span, std::size_t i) {
  return i < span ? static_cast<unsigned char>(text[i]) : -1;
}

// The eight-byte words of the checks below: whether a byte of x is zero.
inline constexpr std::uint64_t kByteOnes = 0x0101010101010101ull;
inline constexpr std::uint64_t kByteHighs = 0x8080808080808080ull;
inline bool HoldsZeroByte(std::uint64_t x) { return ((x - kByteOnes) & ~x & kByteHighs) != 0; }

// True when one of the n bytes at text is b (not a NUL byte), found eight bytes at a time
// without a call: for the short tokens (picture clauses) whose bytes the scanner asks about
// once, where a call to memchr costs more than the look. Reads only the n bytes.
inline bool HoldsByte(const char* text, std::size_t n, char b) {
  const std::uint64_t pattern = kByteOnes * static_cast<unsigned char>(b);
  // A byte of x equal to b is a zero byte of x ^ pattern.
  const auto holds = [pattern](std::uint64_t x) { return HoldsZeroByte(x ^ pattern); };
  // Below eight bytes the word holds every byte, and the zero bytes that fill it are no b.
  if (n < 8) return n != 0 && holds(core::LoadShortWord(text, n));
  // The last word ends at the last byte; it may overlap the one before.
  if (n <= 16) return holds(core::LoadWord(text)) || holds(core::LoadWord(text + n - 8));
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8)
    if (holds(core::LoadWord(text + i))) return true;
  return i < n && holds(core::LoadWord(text + n - 8));
}

// True when the text holds a shift code (0x0E, 0x0F) or a byte from 0x80 up, the bytes the
// double-byte checks look at; plain words, numbers and most literals hold none.
// `readable` bytes from `text` on may be read (the token's and those after it in the buffer).
inline bool HoldsDoubleByteBytes(const char* text, int length, std::size_t readable) {
  std::size_t i = 0;
  const auto n = static_cast<std::size_t>(length < 0 ? 0 : length);
#if defined(__SSE2__)
  // Sixteen bytes at a time: a byte from 0x80 up has its high bit, which is the bit the mask
  // takes; 0x0E and 0x0F are the bytes that equal 0x0E once their lowest bit is cleared. A text
  // shorter than sixteen bytes is loaded with what follows it, which the mask then drops.
  const auto marks = [](const char* p) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i shift = _mm_cmpeq_epi8(_mm_and_si128(x, _mm_set1_epi8(static_cast<char>(0xFE))), _mm_set1_epi8(0x0E));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(x, shift)));
  };
  for (; i + 16 <= n; i += 16)
    if (marks(text + i) != 0) return true;
  if (i == n) return false;
  if (readable - i >= 16) return (marks(text + i) & ((1u << (n - i)) - 1u)) != 0;
  if (n >= 16) return marks(text + n - 16) != 0;
#endif
  // Eight bytes at a time, then byte by byte, with the same tests.
  for (; i + 8 <= n; i += 8) {
    const std::uint64_t x = core::LoadWord(text + i);
    if ((x & kByteHighs) != 0 || HoldsZeroByte((x & ~kByteOnes) ^ (0x0E * kByteOnes))) return true;
  }
  for (; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == 0x0E || c == 0x0F || c >= 0x80) return true;
  }
  return false;
}

// The length of a directive line whose "{" stands at offset `brace`: up to and with its line
// end; npos when the buffer ends before the line does.
inline std::size_t DirectiveLineLength(const char* text, std::size_t span, std::size_t brace) {
  const char* const from = text + brace + 1;
  if (const void* lineEnd = std::memchr(from, '\n', span - brace - 1))
    return static_cast<std::size_t>(static_cast<const char*>(lineEnd) - text) + 1;
  return npos;
}

// A literal from its opening quote at offset 0; a quote written twice stands for one.
struct Literal {
  std::size_t length;  // up to and with its closing quote, or with the line end of an open one
  bool closed;         // false: open at the end of its line, the line end its last byte
};

// The first offset from k on whose byte `wordByte` does not count as a word byte. The text must
// end in a byte that is not one (the scanners' buffers end in a NUL byte), so the loop needs no
// bound check, and a byte after a word byte is at most that last one. Four bytes a round: one
// branch back for all of them.
inline std::size_t SkipWordBytes(const char* text, std::size_t k, const bool* wordByte) {
  for (;;) {
    if (!wordByte[static_cast<unsigned char>(text[k])]) return k;
    if (!wordByte[static_cast<unsigned char>(text[k + 1])]) return k + 1;
    if (!wordByte[static_cast<unsigned char>(text[k + 2])]) return k + 2;
    if (!wordByte[static_cast<unsigned char>(text[k + 3])]) return k + 3;
    k += 4;
  }
}

// The first offset from k on, up to span, that holds the quote, a line end or a byte from 0x80 up:
// the bytes before it are one character each whatever the encoding, and literals are mostly made
// of them, so they are passed over sixteen at a time while the buffer holds that many.
inline std::size_t SkipLiteralText(const char* text, std::size_t span, std::size_t k, int quote) {
#if defined(__SSE2__)
  const __m128i quotes = _mm_set1_epi8(static_cast<char>(quote));
  const __m128i lineEnds = _mm_set1_epi8('\n');
  for (; k + 16 <= span; k += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k));
    // A byte from 0x80 up has its high bit, which is the bit the mask takes.
    const __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, quotes), _mm_cmpeq_epi8(x, lineEnds)), x);
    if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops)); mask != 0)
      return k + static_cast<std::size_t>(std::countr_zero(mask));
  }
#endif
  for (; k < span; ++k) {
    const int c = static_cast<unsigned char>(text[k]);
    if (c == quote || c == '\n' || c >= 0x80) break;
  }
  return k;
}

// Moves k over blanks and line ends sixteen bytes at a time while a whole block lies within
// span, counting the line ends and keeping the offset after the last one. True when it stops at
// the first byte that is neither (k stands there); false when no whole block is left, and the
// rest of the run is the caller's to read byte by byte.
inline bool SkipBlankBlocks(const char* text, std::size_t span, std::size_t& k, int& lineEnds, std::size_t& lineStart) {
#if defined(__SSE2__)
  const __m128i blanks = _mm_set1_epi8(' ');
  const __m128i newlines = _mm_set1_epi8('\n');
  for (; k + 16 <= span; k += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k));
    auto ends = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, newlines)));
    const std::uint32_t other = ~(ends | static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, blanks)))) & 0xFFFFu;
    if (other != 0) ends &= (other & (0u - other)) - 1;
    for (; ends != 0; ends &= ends - 1) {
      ++lineEnds;
      lineStart = k + static_cast<std::size_t>(std::countr_zero(ends)) + 1;
    }
    if (other != 0) {
      k += static_cast<std::size_t>(std::countr_zero(other));
      return true;
    }
  }
#else
  (void)text, (void)span, (void)k, (void)lineEnds, (void)lineStart;
#endif
  return false;
}

#if defined(__SSE2__)
// Where a run of blanks from text[0] ends within the sixteen bytes after it: the offset of the
// first of them that is no blank, 1 to 16, or 17 when all sixteen are blanks. Most runs, the
// blanks between two words or a line end and the next line's indent, end there. Reads text[1] to
// text[16], which the caller knows to lie in the buffer.
inline std::size_t ShortBlankRunEnd(const char* text) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 1));
  const auto other = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(' ')))) ^ 0xFFFFu;
  return 1 + static_cast<std::size_t>(std::countr_zero(other | 0x10000u));
}
#endif

// The literal at the token start, or npos as its length when the end of the buffer cuts it.
// `step(k, c)` is asked for each byte c from 0x80 up at offset k of the body and gives how many
// bytes from there are one character of the literal (a double-byte pair two); every other byte
// that is neither its quote nor a line end is one character.
template <class Step>
Literal ScanLiteral(const char* text, std::size_t span, Step step) {
  const int quote = ByteAt(text, span, 0);
  std::size_t k = 1;
  for (;;) {
    k = SkipLiteralText(text, span, k, quote);
    if (k >= span) return {npos, false};
    const int c = static_cast<unsigned char>(text[k]);
    if (c == quote) {
      if (ByteAt(text, span, k + 1) == quote) {
        k += 2;
        continue;
      }
      return {k + 1, true};
    }
    if (c == '\n') return {k + 1, false};
    k += step(k, c);
  }
}

// How a grammar reads a PICTURE clause.
struct PictureRules {
  // NUL bytes, like spaces, may stand before the "{" of a directive line after a line end.
  bool nulBeforeDirective;
  // IS followed by neither a blank nor a line end is a lexical error; otherwise it begins the
  // character string.
  bool isNeedsBlank;
  // A parenthesised group of the character string may hold blanks and line ends (the
  // preprocessor breaks a group at a continued word and puts its directive lines there); a group
  // that holds one must be closed.
  bool blankGroups;
};

// Spaces and line ends from offset i, with the directive lines that follow a line end; the offset
// after them, or npos after a directive line cut by the end of the input.
// `lineEnd` is set when the spacing holds a line end.
inline std::size_t SkipPictureSpacing(const char* text, std::size_t span, std::size_t i, const PictureRules& rules,
                                      bool& lineEnd) {
  const auto at = [&](std::size_t n) { return ByteAt(text, span, n); };
  std::size_t k = i;
  bool afterLineEnd = false;
  for (;;) {
    if (afterLineEnd) {
      std::size_t m = k;
      while (at(m) == ' ' || (rules.nulBeforeDirective && at(m) == 0)) ++m;
      if (at(m) == '{') {
        while (m < span && at(m) != '\n') ++m;
        if (m >= span) return npos;
        lineEnd = true;
        k = m + 1;
        continue;
      }
      afterLineEnd = false;
    }
    const int c = at(k);
    if (c == ' ') {
      ++k;
    } else if (c == '\n') {
      ++k;
      afterLineEnd = true;
      lineEnd = true;
    } else {
      return k;
    }
  }
}

// What a PICTURE clause at the token start comes to.
struct Picture {
  enum Kind {
    kNone,     // no PIC or PICTURE followed by a blank or a line end: some other token
    kPicture,  // the clause, `at` bytes long
    kError,    // a lexical error at `at`
  } kind;
  std::size_t at;
  // For kPicture: the clause holds a line end (in its spacing or in a group).
  bool lineEnd = false;
};

// The bytes that end the character string of a PICTURE clause outside a group or open a group
// (and a carriage return, an error there): the string's other bytes are passed over one table
// look each.
inline constexpr auto kPictureStringStops = [] {
  std::array<bool, 256> stops{};
  for (const unsigned char c : {'\0', '\n', ' ', '.', ';', '{', '\r', '('}) stops[c] = true;
  return stops;
}();

// PIC or PICTURE (either case) followed by a blank or a line end, the spacing, an optional IS with
// its spacing, and the character string up to a blank, a line end, ".", ";", "{" or the end of
// the input outside a group. The character string may not begin with one of those, a NUL byte or
// a carriage return, and holds no carriage return.
inline Picture ScanPicture(const char* text, std::size_t span, const PictureRules& rules) {
  const auto at = [&](std::size_t n) { return ByteAt(text, span, n); };
  const auto isLower = [](int c, char lower) { return c == lower || c == lower - 'a' + 'A'; };
  const auto isBlank = [](int c) { return c == 0 || c == '\n' || c == ' '; };
  std::size_t k = 0;
  const char* word = "picture";
  while (k < 7 && isLower(at(k), word[k])) ++k;
  if (k != 3 && k != 7) return {Picture::kNone, 0};
  if (at(k) != ' ' && at(k) != '\n') return {Picture::kNone, 0};
  bool lineEnd = false;
  k = SkipPictureSpacing(text, span, k, rules, lineEnd);
  if (k == npos) return {Picture::kError, span};
  if (isLower(at(k), 'i') && isLower(at(k + 1), 's')) {
    const bool blankAfter = at(k + 2) == ' ' || at(k + 2) == '\n';
    if (!blankAfter && rules.isNeedsBlank) return {Picture::kError, k + 2};
    if (blankAfter) {
      k = SkipPictureSpacing(text, span, k + 2, rules, lineEnd);
      if (k == npos) return {Picture::kError, span};
    }
  }
  const int first = at(k);
  if (first == -1 || first == '.' || first == ';' || first == '{' || first == 0 || first == '\r')
    return {Picture::kError, k};
  bool inGroup = false;
  bool groupBlank = false;
  for (;;) {
    if (!inGroup) {
      while (k < span && !kPictureStringStops[static_cast<unsigned char>(text[k])]) ++k;
      const int stop = at(k);
      if (stop == -1 || isBlank(stop) || stop == '.' || stop == ';' || stop == '{') break;
      if (stop == '\r') return {Picture::kError, k};
      // An opening parenthesis.
      if (rules.blankGroups) {
        inGroup = true;
        groupBlank = false;
      }
      ++k;
      continue;
    }
    const int c = at(k);
    if (c == ')') {
      inGroup = false;
      ++k;
    } else if (c == '\n') {
      groupBlank = true;
      k = SkipPictureSpacing(text, span, k, rules, lineEnd);
      if (k == npos) return {Picture::kError, span};
    } else if (c >= 0 && isBlank(c)) {
      groupBlank = true;
      ++k;
    } else if (c == -1 || c == '.' || c == ';' || c == '{') {
      if (groupBlank) return {Picture::kError, k};
      break;
    } else if (c == '\r') {
      return {Picture::kError, k};
    } else {
      ++k;
    }
  }
  return {Picture::kPicture, k, lineEnd};
}

}  // namespace lexical_patterns

/*
 * Decodes UTF-8 strictly, one sequence at a time, and cuts texts by walking them from the start
 * with that same decoder.
 */
#include "corelib/Utf8.h"

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at, char32_t& codePoint) {
  if (at >= text.size()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t value = 0, lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1Fu, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0Fu, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07u, lowest = 0x10000;
  } else {
    return 0;  // a continuation byte, or a lead byte of no valid sequence (C0, C1, F5-FF)
  }
  // Must precede the loop, which reads the followers unchecked; the subtraction cannot wrap, since
  // `at` is below the size.
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    value = value << 6 | (byte(i) & 0x3Fu);
  }
  // E0 80 AF decodes to 0x2F, below the 0x800 that three bytes start at, so it is refused as
  // overlong.
  if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  codePoint = value;
  return length;
}

std::size_t Utf8CutPoint(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t at = 0;
  char32_t ignored = 0;
  while (at < limit) {
    const std::size_t n = Utf8SequenceLength(text, at, ignored);
    // A malformed byte counts as one, so the walk always advances.
    const std::size_t step = n == 0 ? 1 : n;
    // With "A" and a three-byte character, limit 3 stops here at 1.
    if (at + step > limit) break;
    at += step;
  }
  return at;
}

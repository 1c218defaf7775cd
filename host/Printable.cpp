#include "Printable.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "corelib/Utf8.h"

namespace {
void Escape(std::string& out, unsigned char c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "\\x%02X", c);
  out += buf;
}

bool IsPlain(unsigned char c) { return c >= 0x20 && c < 0x7F; }

// Whether all eight bytes of `word` are plain printable ASCII (0x20-0x7E): no byte below 0x20,
// none above 0x7E. Each test sets a byte's high bit only when some byte fails it, never otherwise.
bool AllPlain(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  const std::uint64_t below = (word - kOnes * 0x20) & ~word;
  const std::uint64_t above = (word + kOnes) | word;
  return ((below | above) & kHighBits) == 0;
}

// The end of the run of plain printable ASCII from `at`. Messages are nearly all such text, so it
// is copied in one piece rather than byte by byte.
std::size_t PlainRunEnd(std::string_view text, std::size_t at) {
  for (std::uint64_t word; at + sizeof word <= text.size(); at += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    if (!AllPlain(word)) break;
  }
  while (at < text.size() && IsPlain(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}
}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendPrintable(out, text);
  return out;
}

void AppendPrintable(std::string& out, std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    if (const std::size_t plainEnd = PlainRunEnd(text, at); plainEnd != at) {
      out.append(text.substr(at, plainEnd - at));
      at = plainEnd;
      continue;
    }
    const auto c = static_cast<unsigned char>(text[at]);
    char32_t codePoint = 0;
    const std::size_t n = c < 0x80 ? 1 : Utf8SequenceLength(text, at, codePoint);
    if (n > 1) {
      if (codePoint <= 0x9F) {
        for (std::size_t i = 0; i < n; ++i) Escape(out, static_cast<unsigned char>(text[at + i]));
      } else {
        out.append(text.substr(at, n));
      }
      at += n;
      continue;
    }
    ++at;
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      Escape(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
}

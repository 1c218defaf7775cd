#include "Printable.h"

#include <cstdio>

#include "corelib/Utf8.h"

namespace {
void Escape(std::string& out, unsigned char c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "\\x%02X", c);
  out += buf;
}
}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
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
  return out;
}

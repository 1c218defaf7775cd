/*
 * Splits text in one pass, by turns skipping a run of blanks and taking a run of other bytes.
 */
#include "BlankTokens.h"

namespace {

bool IsBlank(unsigned char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

void SplitOnBlanks(std::string_view text, std::vector<std::string_view>& tokens) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    while (i < n && IsBlank(static_cast<unsigned char>(text[i]))) ++i;
    const std::size_t start = i;
    while (i < n && !IsBlank(static_cast<unsigned char>(text[i]))) ++i;
    // Trailing blanks leave start at the end, with no token to add.
    if (i > start) tokens.emplace_back(text.substr(start, i - start));
  }
}

#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// Texts read eight bytes at a time, for the hashes and comparisons of the symbol and declaration
// tables and the copies of short texts (names are short: a call to memcmp or memcpy would cost
// more than the work).
namespace core {

// The eight bytes at p in one word.
inline std::uint64_t LoadWord(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// The n bytes (n < 8) of a text in one word, never read past: from 4 bytes two 4-byte loads that
// may overlap, below that the first, middle and last byte (which are all of them); 0 for none.
// Texts of one length get the same word only when they are equal.
inline std::uint64_t LoadShortWord(const char* p, std::size_t n) {
  if (n >= 4) {
    std::uint32_t low, high;
    std::memcpy(&low, p, 4);
    std::memcpy(&high, p + n - 4, 4);
    return low | static_cast<std::uint64_t>(high) << 32;
  }
  if (n == 0) return 0;
  const auto byte = [p](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])); };
  return byte(0) | byte(n >> 1) << 8 | byte(n - 1) << 16;
}

// Copies the n bytes (n at most 16) of a text without a call to memcpy: from 4 bytes on as two
// pieces that may overlap, below that the first, middle and last byte (which are all of them).
// Names and literals are short, and a call would cost more than the copy.
inline void CopyShortText(char* to, const char* from, std::size_t n) {
  if (n >= 8) {
    std::uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 8, &tail, 8);
  } else if (n >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + n - 4, &tail, 4);
  } else if (n > 0) {
    to[0] = from[0];
    to[n >> 1] = from[n >> 1];
    to[n - 1] = from[n - 1];
  }
}

// Copies the n bytes of a name: without a call up to 16 bytes (CopyShortText), where most names
// end, and through memcpy beyond.
inline void CopyNameText(char* to, const char* from, std::size_t n) {
  if (n <= 16) {
    CopyShortText(to, from, n);
  } else {
    std::memcpy(to, from, n);
  }
}

}  // namespace core

#pragma once
#include <cstddef>
#include <string_view>

// The length of the well-formed UTF-8 sequence that begins at `at` in `text` (1 to 4), or 0 when
// the bytes there are not one: a stray continuation byte, a cut sequence, an overlong form, a
// surrogate or a code point beyond U+10FFFF. A byte below 0x80 is a sequence of length 1.
// `codePoint` receives the value of a well-formed sequence.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at, char32_t& codePoint);

// The longest prefix of `text` of at most `limit` bytes that does not end inside a well-formed
// UTF-8 sequence, so that a cut text never ends in half a character.
std::size_t Utf8CutPoint(std::string_view text, std::size_t limit);

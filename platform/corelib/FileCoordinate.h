#pragma once
#include <cstdint>

namespace core {

// A source position in two 32-bit words. Word 0 holds the file index in its low 18 bits and the
// column, signed, in the high 14 bits; word 1 holds the line. The default value means "no position".
// Packing goes through unsigned arithmetic: shifting a negative column left is not defined in C++.
struct FileCoordinate {
  static constexpr std::uint32_t kFileMask = 0x3FFFF;
  static constexpr int kColumnShift = 18;

  std::uint32_t word0 = 0xFFFFFFFFu;
  std::int32_t word1 = -1;

  constexpr FileCoordinate() = default;
  constexpr FileCoordinate(int file, int line, int column)
      : word0((static_cast<std::uint32_t>(file) & kFileMask) |
              (static_cast<std::uint32_t>(column) << kColumnShift)),
        word1(line) {}

  static constexpr FileCoordinate FromWords(std::uint32_t w0, std::int32_t w1) {
    FileCoordinate c;
    c.word0 = w0;
    c.word1 = w1;
    return c;
  }

  constexpr int File() const { return static_cast<int>(word0 & kFileMask); }
  // Arithmetic shift keeps the sign of the column.
  constexpr int Column() const { return static_cast<std::int32_t>(word0) >> kColumnShift; }
  // The column a coordinate made with `column` gives back (Column()), without the rest of it.
  static constexpr int CutColumn(int column) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(column) << kColumnShift) >> kColumnShift;
  }
  constexpr int Line() const { return word1; }
  constexpr bool IsDefault() const { return word0 == 0xFFFFFFFFu && word1 == -1; }

  friend constexpr bool operator==(const FileCoordinate&, const FileCoordinate&) = default;
};

}  // namespace core

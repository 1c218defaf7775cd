#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// The sizes of the names a table holds by their first letters, kept as the names are entered: a
// word whose size no name of its first letter has is turned away before its key is made and
// looked up. The scanner asks the tables about every word it reads and most programs enter few
// names there, so the test stands inline where it is asked: one load and one bit. Letter case
// does not count (keys are upper case): the letters are told apart by their low five bits, which
// both cases share; other bytes that share them share a group, and the lookup behind the screen
// tells them apart.
class NameScreen {
 public:
  void Enter(std::string_view key) {
    if (key.empty()) return;
    const std::uint64_t bit = SizeBit(key.size());
    sizes_ |= bit;
    sizesByFirst_[Group(key[0])] |= bit;
  }
  // False when no name entered has both the size and the first letter (in either case) of
  // `name`; an empty name is never held.
  bool MayHold(std::string_view name) const {
    return !name.empty() && (sizesByFirst_[Group(name[0])] & SizeBit(name.size())) != 0;
  }
  // MayHold of either screen, in one test of both.
  static bool EitherMayHold(const NameScreen& a, const NameScreen& b, std::string_view name) {
    if (name.empty()) return false;
    const std::size_t g = Group(name[0]);
    return ((a.sizesByFirst_[g] | b.sizesByFirst_[g]) & SizeBit(name.size())) != 0;
  }
  // True while no name has been entered.
  bool Empty() const { return sizes_ == 0; }
  void Clear() { *this = NameScreen(); }

 private:
  // Bit n for n bytes; names of 63 bytes and more share bit 63.
  static std::uint64_t SizeBit(std::size_t size) { return std::uint64_t{1} << (size < 63 ? size : 63); }
  static std::size_t Group(char first) { return static_cast<unsigned char>(first) & 31; }

  std::uint64_t sizes_ = 0;               // the sizes of all names
  std::uint64_t sizesByFirst_[32] = {};   // the sizes of the names whose first byte is in group g
};

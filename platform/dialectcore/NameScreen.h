#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// The sizes and first letters of the names a table holds, kept as the names are entered: a word
// that fits none is turned away before its key is made and looked up. The scanner asks the
// tables about every word it reads and most programs enter few names there, so the test stands
// inline where it is asked. Letter case does not count: keys are upper case.
class NameScreen {
 public:
  void Enter(std::string_view key) {
    if (key.empty()) return;
    sizes_ |= SizeBit(key.size());
    const auto first = static_cast<unsigned char>(key[0]);
    firsts_[first >> 6] |= std::uint64_t{1} << (first & 63);
  }
  // False when no name entered has the size and the first letter (in either case) of `name`;
  // an empty name is never held.
  bool MayHold(std::string_view name) const {
    if (name.empty() || (sizes_ & SizeBit(name.size())) == 0) return false;
    auto first = static_cast<unsigned char>(name[0]);
    if (first >= 'a' && first <= 'z') first = static_cast<unsigned char>(first - 'a' + 'A');
    return (firsts_[first >> 6] >> (first & 63)) & 1;
  }
  // MayHold of either screen, their sizes tested together first: most words fit neither's. An
  // empty name fits none, as no empty key sets bit 0.
  static bool EitherMayHold(const NameScreen& a, const NameScreen& b, std::string_view name) {
    const std::size_t n = name.size() < 63 ? name.size() : 63;
    if ((((a.sizes_ | b.sizes_) >> n) & 1) == 0) return false;
    return a.MayHold(name) || b.MayHold(name);
  }
  // True while no name has been entered.
  bool Empty() const { return sizes_ == 0; }
  void Clear() { *this = NameScreen(); }

 private:
  // Bit n for n bytes; names of 63 bytes and more share bit 63.
  static std::uint64_t SizeBit(std::size_t size) { return std::uint64_t{1} << (size < 63 ? size : 63); }

  std::uint64_t sizes_ = 0;
  std::uint64_t firsts_[4] = {};  // bit c%64 of word c/64: a name that begins with byte c
};

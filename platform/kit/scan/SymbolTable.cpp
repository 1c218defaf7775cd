#include "kit/scan/SymbolTable.h"

#include "corelib/Config.h"
#include "corelib/String.h"

namespace kit {
namespace {

// Calls f(byte, foldable) for each byte of s, under the encoding mode of the run: in mode 1 a
// leading byte and its follower, in mode 2 the byte pairs between shift-out and shift-in, are
// double-byte characters whose bytes never fold.
template <class F>
void ForEachByte(std::string_view s, F&& f) {
  const int mode = cfg.EncodingMode;
  bool shifted = false;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (mode == 1 && IsDBCSLeadingByte(c) && i + 1 < s.size()) {
      f(c, false);
      f(static_cast<unsigned char>(s[i + 1]), false);
      i += 2;
    } else if (mode == 2 && c == static_cast<unsigned char>(String::kShiftOut)) {
      shifted = true;
      f(c, false);
      ++i;
    } else if (mode == 2 && c == static_cast<unsigned char>(String::kShiftIn)) {
      shifted = false;
      f(c, false);
      ++i;
    } else if (mode == 2 && shifted && i + 1 < s.size()) {
      f(c, false);
      f(static_cast<unsigned char>(s[i + 1]), false);
      i += 2;
    } else {
      f(c, true);
      ++i;
    }
  }
}

unsigned char Fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c; }

}  // namespace

SymbolTable::SymbolTable(bool ignoreCase)
    : ignoreCase_(ignoreCase), map_(64, Hash{this}, Equal{this}) {}

void SymbolTable::SetIgnoreCase(bool on) {
  if (on == ignoreCase_) return;
  // The hash of every key changes with the switch.
  decltype(map_) rebuilt(map_.bucket_count(), Hash{this}, Equal{this});
  ignoreCase_ = on;
  for (auto& [key, entry] : map_) rebuilt.try_emplace(key, std::move(entry));
  map_.swap(rebuilt);
}

std::size_t SymbolTable::Hash::operator()(std::string_view s) const {
  std::size_t h = 1469598103934665603ull;
  if (!table->ignoreCase_) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
  }
  ForEachByte(s, [&](unsigned char c, bool foldable) { h = (h ^ (foldable ? Fold(c) : c)) * 1099511628211ull; });
  return h;
}

bool SymbolTable::Equal::operator()(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  if (!table->ignoreCase_) return a == b;
  // Both texts split into characters the same way only when they are equal up to letter case, so
  // a byte-wise walk of a with the fold flags of a decides it.
  std::size_t i = 0;
  bool same = true;
  ForEachByte(a, [&](unsigned char c, bool foldable) {
    const unsigned char d = static_cast<unsigned char>(b[i++]);
    if (foldable ? Fold(c) != Fold(d) : c != d) same = false;
  });
  return same;
}

SymbolEntry* SymbolTable::Install(const char* text, int length, int type, int flags) {
  std::string_view key(text, length < 0 ? 0 : static_cast<std::size_t>(length));
  auto it = map_.find(key);
  if (it != map_.end()) {
    it->second->SetType(type);
    return it->second.get();
  }
  auto entry = std::make_unique<SymbolEntry>(key, type, flags);
  SymbolEntry* raw = entry.get();
  map_.emplace(std::string(key), std::move(entry));
  return raw;
}

SymbolEntry* SymbolTable::InstallIfAbsent(const char* text, int length, int defaultType) {
  std::string_view key(text, length < 0 ? 0 : static_cast<std::size_t>(length));
  // The path of every word and number: one probe when the text is known.
  auto it = map_.find(key);
  if (it != map_.end()) return it->second.get();
  auto entry = std::make_unique<SymbolEntry>(key, defaultType, 0);
  SymbolEntry* raw = entry.get();
  map_.emplace(std::string(key), std::move(entry));
  return raw;
}

SymbolEntry* SymbolTable::Lookup(const char* text, int length) const {
  auto it = map_.find(std::string_view(text, length < 0 ? 0 : static_cast<std::size_t>(length)));
  return it == map_.end() ? nullptr : it->second.get();
}

}  // namespace kit

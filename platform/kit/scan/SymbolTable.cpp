#include "kit/scan/SymbolTable.h"

#include <cstring>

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

constexpr std::size_t kFnvBasis = 1469598103934665603ull;
constexpr std::size_t kFnvPrime = 1099511628211ull;

SymbolTable::SymbolTable(bool ignoreCase) : ignoreCase_(ignoreCase), slots_(64) {}

void SymbolTable::SetIgnoreCase(bool on) {
  if (on == ignoreCase_) return;
  // The hash of every key changes with the switch.
  ignoreCase_ = on;
  Rebuild(slots_.size());
}

std::size_t SymbolTable::HashOf(std::string_view s) const {
  std::size_t h = kFnvBasis;
  if (!ignoreCase_) {
    for (unsigned char c : s) h = (h ^ c) * kFnvPrime;
    return h;
  }
  if (cfg.EncodingMode == 0) {
    // Single-byte text: every byte folds, as ForEachByte would say of each.
    for (unsigned char c : s) h = (h ^ Fold(c)) * kFnvPrime;
    return h;
  }
  ForEachByte(s, [&](unsigned char c, bool foldable) { h = (h ^ (foldable ? Fold(c) : c)) * kFnvPrime; });
  return h;
}

bool SymbolTable::Same(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  if (!ignoreCase_) return a == b;
  if (cfg.EncodingMode == 0) {
    // Mostly the text is written as it was first installed.
    if (std::memcmp(a.data(), b.data(), a.size()) == 0) return true;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i]))) return false;
    return true;
  }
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

SymbolEntry* SymbolTable::Find(std::string_view key, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (!slot.entry) return nullptr;
    if (slot.hash == hash && Same(slot.entry->View(), key)) return slot.entry;
  }
}

void SymbolTable::Place(std::size_t hash, SymbolEntry* entry) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  while (slots_[i].entry) i = (i + 1) & mask;
  slots_[i] = Slot{hash, entry};
}

void SymbolTable::Rebuild(std::size_t slotCount) {
  slots_.assign(slotCount, Slot{});
  for (SymbolEntry& entry : entries_) Place(HashOf(entry.View()), &entry);
}

SymbolEntry* SymbolTable::Add(std::string_view key, std::size_t hash, int type, int flags) {
  // At most half full, so that a probe for an absent text ends soon.
  if (2 * (size_ + 1) > slots_.size()) {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old)
      if (slot.entry) Place(slot.hash, slot.entry);
  }
  SymbolEntry* entry = &entries_.emplace_back(key, type, flags);
  Place(hash, entry);
  ++size_;
  return entry;
}

SymbolEntry* SymbolTable::Install(const char* text, int length, int type, int flags) {
  std::string_view key(text, length < 0 ? 0 : static_cast<std::size_t>(length));
  const std::size_t hash = HashOf(key);
  if (SymbolEntry* found = Find(key, hash)) {
    found->SetType(type);
    return found;
  }
  return Add(key, hash, type, flags);
}

SymbolEntry* SymbolTable::InstallIfAbsent(const char* text, int length, int defaultType) {
  std::string_view key(text, length < 0 ? 0 : static_cast<std::size_t>(length));
  // The path of every word and number: one probe when the text is known.
  const std::size_t hash = HashOf(key);
  if (SymbolEntry* found = Find(key, hash)) return found;
  return Add(key, hash, defaultType, 0);
}

SymbolEntry* SymbolTable::Lookup(const char* text, int length) const {
  std::string_view key(text, length < 0 ? 0 : static_cast<std::size_t>(length));
  return Find(key, HashOf(key));
}

}  // namespace kit

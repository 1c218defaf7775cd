#include "kit/scan/SymbolTable.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "corelib/Config.h"
#include "corelib/String.h"
#include "corelib/WordLoads.h"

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

// Texts are hashed and compared eight bytes at a time.
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHigh = 0x8080808080808080ull;
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

// Fold of each of the eight bytes: a byte from 'A' to 'Z' gets bit 0x20. The sums on the low
// seven bits never carry into the next byte; a byte with its high bit set never folds.
std::uint64_t FoldWord(std::uint64_t x) {
  const std::uint64_t low = x & ~kHigh;
  const std::uint64_t fromA = low + (0x80 - 'A') * kOnes;
  const std::uint64_t pastZ = low + (0x80 - 'Z' - 1) * kOnes;
  return x | ((fromA & ~pastZ & ~x & kHigh) >> 2);
}

// The slot index takes the low bits: they get the high ones mixed in.
[[gnu::always_inline]] inline std::size_t Spread(std::uint64_t h) {
  h ^= h >> 32;
  h *= kMultiplier;
  h ^= h >> 29;
  return static_cast<std::size_t>(h);
}

// The hash of a text with bit 0x20 set in each byte: texts equal up to the fold of letters (under
// any encoding mode, whichever bytes fold) get one hash, and COBOL words, whose digits and
// hyphens have that bit anyway, collide no more than they would folded. From 8 bytes on, a text
// is read in words, the last one ending at its last byte (it may overlap the one before). The
// length goes in first.
[[gnu::always_inline]] inline std::size_t HashWords(const char* p, std::size_t n) {
  constexpr std::uint64_t kCaseBits = 0x20 * kOnes;
  std::uint64_t h = (n + 1) * kMultiplier;
  if (n < 8) {
    if (n > 0) h = (h ^ (core::LoadShortWord(p, n) | kCaseBits)) * kMultiplier;
  } else {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      h = (h ^ (core::LoadWord(p + i) | kCaseBits)) * kMultiplier;
      h ^= h >> 29;
    }
    if (i < n) h = (h ^ (core::LoadWord(p + n - 8) | kCaseBits)) * kMultiplier;
  }
  return Spread(h);
}

// HashWords of a text of at most 8 bytes from the word FoldedShort folds (w, unfolded).
[[gnu::always_inline]] inline std::size_t HashShort(std::uint64_t w, std::size_t n) {
  constexpr std::uint64_t kCaseBits = 0x20 * kOnes;
  std::uint64_t h = (n + 1) * kMultiplier;
  if (n > 0) h = (h ^ (w | kCaseBits)) * kMultiplier;
  if (n == 8) h ^= h >> 29;
  return Spread(h);
}

bool SameWord(std::uint64_t x, std::uint64_t y) { return x == y || FoldWord(x) == FoldWord(y); }

// The word SameFolded compares for a text of at most 8 bytes (0 for none); folded, two such texts
// of one length are equal up to the fold of letters exactly when their words are equal.
[[gnu::always_inline]] inline std::uint64_t ShortWord(const char* p, std::size_t n) {
  if (n == 0) return 0;
  return n < 8 ? core::LoadShortWord(p, n) : core::LoadWord(p);
}

// Equal up to the fold of ASCII letters, for texts of one length; read as HashWords reads them.
[[gnu::always_inline]] inline bool SameFolded(const char* a, const char* b, std::size_t n) {
  if (n < 8) return n == 0 || SameWord(core::LoadShortWord(a, n), core::LoadShortWord(b, n));
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8)
    if (!SameWord(core::LoadWord(a + i), core::LoadWord(b + i))) return false;
  return i == n || SameWord(core::LoadWord(a + n - 8), core::LoadWord(b + n - 8));
}

}  // namespace

SymbolTable::SymbolTable(bool ignoreCase) : ignoreCase_(ignoreCase), slots_(64) {}

void SymbolTable::SetIgnoreCase(bool on) {
  if (on == ignoreCase_) return;
  // The hash is blind to letter case either way; the entries are placed again in the order they
  // were installed, so that of texts that become equal the first one is found.
  ignoreCase_ = on;
  Rebuild(slots_.size());
}

template <class F>
void SymbolTable::ForEachEntry(F&& f) const {
  if (shared_)
    for (std::size_t i = 0; i < sharedCount_; ++i) f(shared_->EntryAt(i));
  for (const SymbolEntry& entry : entries_) f(entry);
}

void SymbolTable::CopyEntries(const SymbolTable& other) {
  ignoreCase_ = other.ignoreCase_;
  shared_ = nullptr;
  sharedCount_ = 0;
  entries_.clear();
  other.ForEachEntry([this](const SymbolEntry& entry) { entries_.push_back(entry); });
  size_ = other.size_;
  // The slots stay where the other table placed them (same texts, same case switch), each
  // pointed at the entry of its index here.
  slots_ = other.slots_;
  for (Slot& slot : slots_)
    if (slot.entry) slot.entry = &entries_[slot.index];
}

void SymbolTable::ShareEntries(const SymbolTable& other) {
  if (other.shared_) return CopyEntries(other);
  ignoreCase_ = other.ignoreCase_;
  entries_.clear();
  shared_ = &other;
  sharedCount_ = other.entries_.size();
  size_ = other.size_;
  slots_ = other.slots_;
}

const SymbolEntry& SymbolTable::EntryAt(std::size_t index) const { return entries_[index]; }

void SymbolTable::OwnSharedEntries() {
  // A deque keeps its elements in place when one is added at the front: the own entries stay
  // where they are, after the copies.
  for (std::size_t i = sharedCount_; i-- > 0;) entries_.push_front(shared_->EntryAt(i));
  shared_ = nullptr;
  sharedCount_ = 0;
  for (Slot& slot : slots_)
    if (slot.entry) slot.entry = &entries_[slot.index];
}

namespace {

// The walk of double-byte text, kept apart so that the single-byte path stays small.
[[gnu::noinline]] bool SameDoubleByteText(std::string_view a, std::string_view b) {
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

}  // namespace

// HashOf, Same and Find are on the path of every word and number: inlined into their callers here.
[[gnu::always_inline]] inline std::size_t SymbolTable::HashOf(std::string_view s) const {
  return HashWords(s.data(), s.size());
}

[[gnu::always_inline]] inline bool SymbolTable::Same(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  if (!ignoreCase_) return a == b;
  if (cfg.EncodingMode == 0) return SameFolded(a.data(), b.data(), a.size());
  return SameDoubleByteText(a, b);
}

[[gnu::always_inline]] inline SymbolEntry* SymbolTable::Find(std::string_view key, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  if (key.size() <= 8 && ignoreCase_ && cfg.EncodingMode == 0)
    return FindShort(key.size(), hash, FoldWord(ShortWord(key.data(), key.size())));
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (!slot.entry) return nullptr;
    if (slot.hash == hash && Same(slot.entry->View(), key)) return slot.entry;
  }
}

[[gnu::always_inline]] inline SymbolEntry* SymbolTable::FindShort(std::size_t length, std::size_t hash,
                                                                  std::uint64_t folded) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (!slot.entry) return nullptr;
    if (slot.hash == hash && slot.folded == folded && slot.length == length) return slot.entry;
  }
}

SymbolTable::Slot SymbolTable::SlotOf(std::string_view text, std::size_t hash, SymbolEntry* entry, std::size_t index) {
  // A length past 32 bits is held as the largest one, which no short text has.
  constexpr std::size_t kMax = UINT32_MAX;
  return Slot{hash, entry, text.size() <= 8 ? FoldWord(ShortWord(text.data(), text.size())) : 0,
              static_cast<std::uint32_t>(text.size() < kMax ? text.size() : kMax), static_cast<std::uint32_t>(index)};
}

void SymbolTable::Place(const Slot& slot) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = slot.hash & mask;
  while (slots_[i].entry) i = (i + 1) & mask;
  slots_[i] = slot;
}

void SymbolTable::Rebuild(std::size_t slotCount) {
  slots_.assign(slotCount, Slot{});
  std::size_t index = 0;
  ForEachEntry([&](const SymbolEntry& entry) {
    const std::string_view text = entry.View();
    // Shared entries are placed as they are: nothing reaches them to change them but Install.
    Place(SlotOf(text, HashOf(text), const_cast<SymbolEntry*>(&entry), index++));
  });
}

void SymbolTable::Reserve(std::size_t count) {
  // Add keeps the slots at most half full.
  std::size_t slotCount = slots_.size();
  while (2 * count > slotCount) slotCount *= 2;
  if (slotCount > slots_.size()) Rebuild(slotCount);
}

SymbolEntry* SymbolTable::Add(std::string_view key, std::size_t hash, int type, int flags) {
  // At most half full, so that a probe for an absent text ends soon.
  if (2 * (size_ + 1) > slots_.size()) {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old)
      if (slot.entry) Place(slot);
  }
  SymbolEntry* entry = &entries_.emplace_back(key, type, flags);
  Place(SlotOf(key, hash, entry, sharedCount_ + entries_.size() - 1));
  ++size_;
  return entry;
}

SymbolEntry* SymbolTable::Install(const char* text, int length, int type, int flags) {
  std::string_view key(text, length < 0 ? 0 : static_cast<std::size_t>(length));
  const std::size_t hash = HashOf(key);
  if (SymbolEntry* found = Find(key, hash)) {
    // An entry found in the shared table is no own one (the own entries are the texts it lacks).
    if (shared_ && shared_->Find(key, hash)) {
      OwnSharedEntries();
      found = Find(key, hash);
    }
    found->SetType(type);
    return found;
  }
  return Add(key, hash, type, flags);
}

SymbolEntry* SymbolTable::InstallIfAbsent(const char* text, int length, int defaultType) {
  std::string_view key(text, length < 0 ? 0 : static_cast<std::size_t>(length));
  // The path of every word and number: one probe when the text is known, and for most of them
  // one load of the text gives both hash and folded word.
  if (key.size() <= 8 && ignoreCase_ && cfg.EncodingMode == 0) {
    const std::uint64_t word = ShortWord(key.data(), key.size());
    const std::size_t hash = HashShort(word, key.size());
    if (SymbolEntry* found = FindShort(key.size(), hash, FoldWord(word))) return found;
    return Add(key, hash, defaultType, 0);
  }
  const std::size_t hash = HashOf(key);
  if (SymbolEntry* found = Find(key, hash)) return found;
  return Add(key, hash, defaultType, 0);
}

SymbolEntry* SymbolTable::InstallExactIfAbsent(const char* text, int length, int defaultType) {
  std::string_view key(text, length < 0 ? 0 : static_cast<std::size_t>(length));
  const std::size_t hash = HashOf(key);
  const std::size_t mask = slots_.size() - 1;
  // Texts equal but for the case of their letters share a hash: the probe goes on past them.
  for (std::size_t i = hash & mask; slots_[i].entry; i = (i + 1) & mask)
    if (slots_[i].hash == hash && slots_[i].entry->View() == key) return slots_[i].entry;
  return Add(key, hash, defaultType, 0);
}

SymbolEntry* SymbolTable::Lookup(const char* text, int length) const {
  std::string_view key(text, length < 0 ? 0 : static_cast<std::size_t>(length));
  return Find(key, HashOf(key));
}

}  // namespace kit

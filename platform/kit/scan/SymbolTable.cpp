#include "kit/scan/SymbolTable.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "corelib/Config.h"
#include "corelib/String.h"
#include "corelib/WordLoads.h"
#include "kit/parse/GrammarData.h"

namespace kit {
namespace {

using symbol_words::HashShort;
using symbol_words::HashWords;
using symbol_words::kHigh;
using symbol_words::kMultiplier;
using symbol_words::kOnes;
using symbol_words::ShortWord;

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

// Each of the eight bytes from 'a' to 'z' loses bit 0x20. The sums on the low seven bits never
// carry into the next byte; a byte with its high bit set never changes.
std::uint64_t UpcaseWord(std::uint64_t x) {
  const std::uint64_t low = x & ~kHigh;
  const std::uint64_t froma = low + (0x80 - 'a') * kOnes;
  const std::uint64_t pastZ = low + (0x80 - 'z' - 1) * kOnes;
  return x & ~((froma & ~pastZ & ~x & kHigh) >> 2);
}

// The bits UpcaseWord clears: bit 0x80 of each byte from 'a' to 'z'.
std::uint64_t LowerCaseBits(std::uint64_t x) {
  const std::uint64_t low = x & ~kHigh;
  return (low + (0x80 - 'a') * kOnes) & ~(low + (0x80 - 'z' - 1) * kOnes) & ~x & kHigh;
}

void StoreWord(char* to, std::uint64_t w) { std::memcpy(to, &w, 8); }

// A word of the text against the same word of an entry's upper-case copy: source text is mostly
// in upper case already.
[[gnu::noinline]] bool SameAfterUpcase(std::uint64_t x, std::uint64_t upper) { return UpcaseWord(x) == upper; }
[[gnu::always_inline]] inline bool SameAsUpper(std::uint64_t x, std::uint64_t upper) {
  return x == upper || SameAfterUpcase(x, upper);
}

// Bytes 8 to n of a text of more than 8 bytes equal to an entry's upper-case copy up to the case
// of ASCII letters, read in words as HashWords reads them.
[[gnu::always_inline]] inline bool SameUpperTail(const char* upper, const char* p, std::size_t n) {
  std::size_t i = 8;
  for (; i + 8 <= n; i += 8)
    if (!SameAsUpper(core::LoadWord(p + i), core::LoadWord(upper + i))) return false;
  return i == n || SameAsUpper(core::LoadWord(p + n - 8), core::LoadWord(upper + n - 8));
}

}  // namespace

SymbolTable::SymbolTable(bool ignoreCase) : ignoreCase_(ignoreCase), slots_(64, Slot{}) { SetSlotCount(64); }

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

void SymbolTable::Redirect(const std::vector<const SymbolEntry*>& from, const std::vector<SymbolEntry*>& to) {
  // Only the rare copies come here: a map of the old places to the new ones does.
  std::unordered_map<const SymbolEntry*, SymbolEntry*> moved;
  moved.reserve(from.size());
  for (std::size_t i = 0; i < from.size(); ++i) moved.emplace(from[i], to[i]);
  for (Slot& slot : slots_) {
    if (slot.Empty()) continue;
    const auto it = moved.find(slot.Entry());
    if (it != moved.end()) slot = Slot::Of(it->second, slot.HomeHash());  // the hash bits stay
  }
}

void SymbolTable::CopyEntries(const SymbolTable& other) {
  ignoreCase_ = other.ignoreCase_;
  shared_ = nullptr;
  sharedCount_ = 0;
  entries_.clear();
  textBlocks_.clear();
  textFree_ = nullptr;
  textLeft_ = 0;
  std::vector<const SymbolEntry*> from;
  std::vector<SymbolEntry*> to;
  // The texts are copied too: other may go before this table.
  other.ForEachEntry([&](const SymbolEntry& entry) {
    from.push_back(&entry);
    const bool upperIsText = entry.UpperIsText();
    to.push_back(&entries_.emplace_back(Keep(entry.View(), entry.Length() > 8 && !upperIsText),
                                        static_cast<std::uint32_t>(entry.Length()), entry.Type(), entry.Flags(),
                                        entry.UpperWord(), upperIsText));
  });
  size_ = other.size_;
  // The slots stay where the other table placed them (same texts, same case switch), each
  // pointed at the copy of its entry here.
  CopySlots(other.slots_);
  mask_ = other.mask_;
  shift_ = other.shift_;
  Redirect(from, to);
}

void SymbolTable::ShareEntries(const SymbolTable& other) {
  if (other.shared_) return CopyEntries(other);
  ignoreCase_ = other.ignoreCase_;
  entries_.clear();
  shared_ = &other;
  sharedCount_ = other.entries_.size();
  size_ = other.size_;
  CopySlots(other.slots_);
  mask_ = other.mask_;
  shift_ = other.shift_;
}

void SymbolTable::CopySlots(const Slots& from) {
  // Made without being written, the slots are written once, by the copy.
  slots_.resize(from.size());
  const std::size_t n = from.size();
  std::size_t i = 0;
#if defined(__SSE2__)
  // Eight slots a step: a keyword table has thousands, copied for every run.
  const auto* src = reinterpret_cast<const __m128i*>(from.data());
  auto* dst = reinterpret_cast<__m128i*>(slots_.data());
  for (; i + 8 <= n; i += 8, src += 4, dst += 4) {
    const __m128i a = _mm_loadu_si128(src), b = _mm_loadu_si128(src + 1);
    const __m128i c = _mm_loadu_si128(src + 2), d = _mm_loadu_si128(src + 3);
    _mm_storeu_si128(dst, a);
    _mm_storeu_si128(dst + 1, b);
    _mm_storeu_si128(dst + 2, c);
    _mm_storeu_si128(dst + 3, d);
  }
#endif
  for (; i < n; ++i) slots_[i] = from[i];
}

void SymbolTable::ClearSlots(std::size_t count) {
  slots_.clear();
  slots_.resize(count);
  std::size_t i = 0;
#if defined(__SSE2__)
  // Eight slots a step, as CopySlots copies them.
  auto* dst = reinterpret_cast<__m128i*>(slots_.data());
  const __m128i zero = _mm_setzero_si128();
  for (; i + 8 <= count; i += 8, dst += 4) {
    _mm_storeu_si128(dst, zero);
    _mm_storeu_si128(dst + 1, zero);
    _mm_storeu_si128(dst + 2, zero);
    _mm_storeu_si128(dst + 3, zero);
  }
#endif
  for (; i < count; ++i) slots_[i] = Slot{};
}

const SymbolEntry& SymbolTable::EntryAt(std::size_t index) const { return entries_[index]; }

void SymbolTable::OwnSharedEntries() {
  // A deque keeps its elements in place when one is added at the front: the own entries stay
  // where they are, after the copies. The shared table outlives this one: the copies may point
  // at its texts.
  std::vector<const SymbolEntry*> from(sharedCount_);
  std::vector<SymbolEntry*> to(sharedCount_);
  for (std::size_t i = sharedCount_; i-- > 0;) {
    from[i] = &shared_->EntryAt(i);
    to[i] = &entries_.emplace_front(*from[i]);
  }
  shared_ = nullptr;
  sharedCount_ = 0;
  Redirect(from, to);
}

// Inline in Add, on the path of every new name.
[[gnu::always_inline]] inline const char* SymbolTable::Keep(std::string_view text, bool withUpper) {
  // Blocks of 8 KB: a run's table holds some thousands of short texts.
  constexpr std::size_t kBlock = 8192;
  const std::size_t need = withUpper ? 2 * text.size() + 1 : text.size() + 1;
  char* to;
  if (need > kBlock / 4) {
    textBlocks_.emplace_back(new char[need]);
    to = textBlocks_.back().get();
  } else {
    if (need > textLeft_) {
      textBlocks_.emplace_back(new char[kBlock]);
      textFree_ = textBlocks_.back().get();
      textLeft_ = kBlock;
    }
    to = textFree_;
    textFree_ += need;
    textLeft_ -= need;
  }
  const std::size_t n = text.size();
  const char* const from = text.data();
  core::CopyNameText(to, from, n);
  to[n] = '\0';
  if (!withUpper || n <= 8) return to;
  char* const upper = to + n + 1;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) StoreWord(upper + i, UpcaseWord(core::LoadWord(from + i)));
  // The last word ends at the last byte; it may write again bytes of the one before, alike.
  if (i < n) StoreWord(upper + n - 8, UpcaseWord(core::LoadWord(from + n - 8)));
  return to;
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

// Only for the tables FindUpper does not serve.
[[gnu::always_inline]] inline bool SymbolTable::Same(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  if (!ignoreCase_) return a == b;
  return SameDoubleByteText(a, b);
}

[[gnu::always_inline]] inline SymbolEntry* SymbolTable::Find(std::string_view key, std::size_t hash) const {
  if (ignoreCase_ && cfg.EncodingMode == 0)
    return FindUpper(key, hash, ShortWord(key.data(), key.size() < 8 ? key.size() : 8));
  const std::uint64_t tag = Slot::Tag(hash);
  for (std::size_t i = Home(hash);; i = (i + 1) & mask_) {
    const Slot slot = slots_[i];
    if (slot.Empty()) return nullptr;
    if (slot.Matches(tag) && Same(slot.Entry()->View(), key)) return slot.Entry();
  }
}

[[gnu::always_inline]] inline SymbolEntry* SymbolTable::FindUpper(std::string_view key, std::size_t hash,
                                                                  std::uint64_t word) const {
  const std::size_t n = key.size();
  const std::uint64_t tag = Slot::Tag(hash);
  for (std::size_t i = Home(hash);; i = (i + 1) & mask_) {
    const Slot slot = slots_[i];
    if (slot.Empty()) return nullptr;
    if (!slot.Matches(tag)) continue;
    SymbolEntry* const entry = slot.Entry();
    if (entry->Length() == static_cast<int>(n) && SameAsUpper(word, entry->UpperWord()) &&
        (n <= 8 || SameUpperTail(entry->Upper(), key.data(), n)))
      return entry;
  }
}

namespace {

// The word an entry keeps for the case-blind comparison, and for a text of more than 8 bytes
// whether it holds no lower-case ASCII letter: then it is its own upper-case copy. Source text is
// mostly in upper case, and such a text needs no second copy.
struct UpperForm {
  std::uint64_t word;
  bool upperIsText;
};
UpperForm UpperFormOf(std::string_view text) {
  const char* const p = text.data();
  const std::size_t n = text.size();
  const std::uint64_t first = ShortWord(p, n < 8 ? n : 8);
  const std::uint64_t lower = LowerCaseBits(first);
  // UpcaseWord of the first word, from the bits already found.
  const UpperForm form{first & ~(lower >> 2), false};
  if (n <= 8 || lower != 0) return form;
  std::size_t i = 8;
  for (; i + 8 <= n; i += 8)
    if (LowerCaseBits(core::LoadWord(p + i)) != 0) return form;
  return {form.word, i == n || LowerCaseBits(core::LoadWord(p + n - 8)) == 0};
}

}  // namespace

void SymbolTable::Place(Slot slot, std::size_t hash) {
  std::size_t i = Home(hash);
  while (!slots_[i].Empty()) i = (i + 1) & mask_;
  slots_[i] = slot;
}

void SymbolTable::Rebuild(std::size_t slotCount) {
  ClearSlots(slotCount);
  SetSlotCount(slotCount);
  ForEachEntry([&](const SymbolEntry& entry) {
    // Shared entries are placed as they are: nothing reaches them to change them but Install.
    const std::size_t hash = HashOf(entry.View());
    Place(Slot::Of(const_cast<SymbolEntry*>(&entry), hash), hash);
  });
}

void SymbolTable::StartWithImage(const KeywordImage& image) {
  ClearSlots(image.slotCount);
  SetSlotCount(image.slotCount);
  constexpr std::uint16_t kOwnUpper = KeywordImageEntry::kOwnUpper;
  for (const KeywordImageEntry *k = image.entries, *end = k + image.entryCount; k != end; ++k) {
    const SymbolEntry* entry = &entries_.emplace_back(image.texts + k->text, k->length & ~kOwnUpper, k->type, 0,
                                                      k->upper, (k->length & kOwnUpper) != 0);
    Slot::CheckFits(entry);
    slots_[k->slot] = Slot::WithTag(entry, k->tag);
  }
  size_ = image.entryCount;
}

void SymbolTable::Reserve(std::size_t count) {
  // Add keeps the slots at most half full.
  std::size_t slotCount = slots_.size();
  while (2 * count > slotCount) slotCount *= 2;
  if (slotCount > slots_.size()) Rebuild(slotCount);
}

void SymbolTable::Grow() {
  Slots old;
  old.swap(slots_);
  ClearSlots(old.size() * 2);
  SetSlotCount(slots_.size());
  // The hash bits a slot keeps give its home as long as Home reads no more bits than those.
  const bool homeInSlot = shift_ >= 64 - kTagBits;
  for (const Slot slot : old)
    if (!slot.Empty()) Place(slot, homeInSlot ? slot.HomeHash() : HashOf(slot.Entry()->View()));
}

SymbolEntry* SymbolTable::Add(std::string_view key, std::size_t hash, int type, int flags, std::size_t freeSlot) {
  // At most half full, so that a probe for an absent text ends soon.
  if (2 * (size_ + 1) > slots_.size()) {
    freeSlot = kNoSlot;
    Grow();
  }
  // The length came in as an int: it fits the entry's 31 bits.
  const UpperForm upper = UpperFormOf(key);
  SymbolEntry* entry = &entries_.emplace_back(Keep(key, key.size() > 8 && !upper.upperIsText),
                                              static_cast<std::uint32_t>(key.size()), type, flags, upper.word,
                                              upper.upperIsText);
  Slot::CheckFits(entry);
  if (freeSlot != kNoSlot) slots_[freeSlot] = Slot::Of(entry, hash);
  else Place(Slot::Of(entry, hash), hash);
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

namespace {

// What InstallIfAbsent does with an entry it finds: one whose flag is set is taken as new.
SymbolEntry* TakenOver(SymbolEntry* found, int defaultType) {
  if (found->Flags()) {
    found->SetType(defaultType);
    found->SetFlags(0);
  }
  return found;
}

}  // namespace

SymbolEntry* SymbolTable::InstallUpperIfAbsent(std::string_view key, std::size_t hash, std::uint64_t word,
                                               int defaultType) {
  if (SymbolEntry* found = FindUpper(key, hash, word)) return TakenOver(found, defaultType);
  return Add(key, hash, defaultType, 0);
}

SymbolEntry* SymbolTable::InstallIfAbsentAnyway(const char* text, int length, int defaultType) {
  std::string_view key(text, length < 0 ? 0 : static_cast<std::size_t>(length));
  if (ignoreCase_ && cfg.EncodingMode == 0) {
    const std::size_t n = key.size();
    const std::uint64_t word = ShortWord(key.data(), n < 8 ? n : 8);
    return InstallUpperIfAbsent(key, n <= 8 ? HashShort(word, n) : HashWords(key.data(), n), word, defaultType);
  }
  const std::size_t hash = HashOf(key);
  if (SymbolEntry* found = Find(key, hash)) return TakenOver(found, defaultType);
  return Add(key, hash, defaultType, 0);
}

namespace {

// The entry's text holds the very bytes of the key, compared a word at a time as HashWords reads
// them: a literal is mostly longer than a word, and a call of memcmp costs more than its words.
bool SameBytes(const SymbolEntry& entry, std::string_view key) {
  const std::size_t n = key.size();
  if (static_cast<std::size_t>(entry.Length()) != n) return false;
  const char* const a = entry.Text();
  const char* const b = key.data();
  if (n < 8) return core::LoadShortWord(a, n) == core::LoadShortWord(b, n);
  for (std::size_t i = 8; i < n; i += 8)
    if (core::LoadWord(a + i - 8) != core::LoadWord(b + i - 8)) return false;
  return core::LoadWord(a + n - 8) == core::LoadWord(b + n - 8);
}

}  // namespace

SymbolEntry* SymbolTable::InstallExactIfAbsent(const char* text, int length, int defaultType) {
  std::string_view key(text, length < 0 ? 0 : static_cast<std::size_t>(length));
  const std::size_t hash = HashOf(key);
  // Texts equal but for the case of their letters share a hash: the probe goes on past them.
  const std::uint64_t tag = Slot::Tag(hash);
  for (std::size_t i = Home(hash); !slots_[i].Empty(); i = (i + 1) & mask_)
    if (slots_[i].Matches(tag) && SameBytes(*slots_[i].Entry(), key)) return slots_[i].Entry();
  return Add(key, hash, defaultType, 0);
}

SymbolEntry* SymbolTable::Lookup(const char* text, int length) const {
  std::string_view key(text, length < 0 ? 0 : static_cast<std::size_t>(length));
  return Find(key, HashOf(key));
}

}  // namespace kit

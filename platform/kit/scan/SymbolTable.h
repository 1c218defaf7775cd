#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "corelib/Config.h"
#include "corelib/WordLoads.h"

namespace kit {

struct KeywordImage;

// The hash and the one-word form of a text, shared by the table and the inline path of its most
// frequent call (InstallIfAbsent).
namespace symbol_words {

// Texts are hashed and compared eight bytes at a time.
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHigh = 0x8080808080808080ull;
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

// The hash of a text with bit 0x20 set in each byte: texts equal up to the fold of letters (under
// any encoding mode, whichever bytes fold) get one hash, and COBOL words, whose digits and
// hyphens have that bit anyway, collide no more than they would folded. From 8 bytes on, a text
// is read in words, the last one ending at its last byte (it may overlap the one before). The
// length goes in first. The last step is a multiplication, which mixes every bit into the high
// ones: the slot index is taken from those (Home).
[[gnu::always_inline]] inline std::size_t HashWords(const char* p, std::size_t n) {
  constexpr std::uint64_t kCaseBits = 0x20 * kOnes;
  std::uint64_t h = (n + 1) * kMultiplier;
  if (n < 8) {
    if (n > 0) h = (h ^ (core::LoadShortWord(p, n) | kCaseBits)) * kMultiplier;
  } else if (n > 8 && n <= 16) {
    // The loop below for the long names that are most of the rest, without its counting.
    h = (h ^ (core::LoadWord(p) | kCaseBits)) * kMultiplier;
    h ^= h >> 29;
    h = (h ^ (core::LoadWord(p + n - 8) | kCaseBits)) * kMultiplier;
    if (n == 16) {
      h ^= h >> 29;
      h *= kMultiplier;
    }
  } else {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      h = (h ^ (core::LoadWord(p + i) | kCaseBits)) * kMultiplier;
      h ^= h >> 29;
    }
    if (i < n) h = (h ^ (core::LoadWord(p + n - 8) | kCaseBits)) * kMultiplier;
    else h *= kMultiplier;
  }
  return static_cast<std::size_t>(h);
}

// HashWords of a text of at most 8 bytes from its ShortWord w.
[[gnu::always_inline]] inline std::size_t HashShort(std::uint64_t w, std::size_t n) {
  constexpr std::uint64_t kCaseBits = 0x20 * kOnes;
  std::uint64_t h = (n + 1) * kMultiplier;
  if (n > 0) h = (h ^ (w | kCaseBits)) * kMultiplier;
  if (n == 8) {
    h ^= h >> 29;
    h *= kMultiplier;
  }
  return static_cast<std::size_t>(h);
}

// A text of at most 8 bytes in one word (0 for none); in upper case, two such texts of one length
// are equal up to the case of letters exactly when their words are equal.
[[gnu::always_inline]] inline std::uint64_t ShortWord(const char* p, std::size_t n) {
  if (n == 0) return 0;
  return n < 8 ? core::LoadShortWord(p, n) : core::LoadWord(p);
}

}  // namespace symbol_words

// One symbol: its text as first installed (length-counted, it may hold zero bytes; a NUL byte
// follows it), its type, the token number the text scans as, and one flag bit for the scanners.
// The text belongs to the table that installed the entry. For the case-blind comparison the entry
// keeps the first 8 bytes of its text (all of a shorter one, as the table reads it in one word)
// with ASCII letters in upper case, and a longer text that holds a lower-case letter is followed,
// after its NUL byte, by its copy in upper case (a text in upper case is its own copy). Three
// words: a run's table holds an entry for every name of the program.
class SymbolEntry {
 public:
  SymbolEntry(const char* text, std::uint32_t length, int type, int flags, std::uint64_t upper, bool upperIsText)
      : text_(text),
        upper_(upper),
        length_(length | (flags & 1 ? kFlagBit : 0) | (upperIsText ? kUpperIsTextBit : 0)),
        type_(type) {}
  const char* Text() const { return text_; }
  int Length() const { return static_cast<int>(length_ & kLengthMask); }
  std::string_view View() const { return std::string_view(text_, length_ & kLengthMask); }
  int Type() const { return type_; }
  void SetType(int type) { type_ = type; }
  // The flag bit: 0 or 1 (only the lowest bit of what is set is kept).
  int Flags() const { return length_ & kFlagBit ? 1 : 0; }
  void SetFlags(int flags) { length_ = (length_ & ~kFlagBit) | (flags & 1 ? kFlagBit : 0); }
  std::uint64_t UpperWord() const { return upper_; }
  // The upper-case copy of a text of more than 8 bytes.
  const char* Upper() const { return length_ & kUpperIsTextBit ? text_ : text_ + Length() + 1; }
  bool UpperIsText() const { return (length_ & kUpperIsTextBit) != 0; }

 private:
  friend class SymbolTable;
  static constexpr std::uint32_t kFlagBit = 0x80000000u;
  static constexpr std::uint32_t kUpperIsTextBit = 0x40000000u;
  static constexpr std::uint32_t kLengthMask = 0x3FFFFFFFu;
  // The length, and the flag in its top bit: an entry whose flag is set never equals a length
  // compared with this word, and is left to the full comparison.
  std::uint32_t LengthWord() const { return length_ & ~kUpperIsTextBit; }

  const char* text_;
  std::uint64_t upper_;
  std::uint32_t length_;
  int type_;
};

// The symbol table shared by the scanners of a run. Entries never move once installed: tokens
// keep pointers to them in their value words. When case is ignored, only ASCII letters fold, and
// never a byte of a double-byte character (a Shift-JIS trail byte may look like a letter).
class SymbolTable {
 public:
  explicit SymbolTable(bool ignoreCase = false);
  SymbolTable(const SymbolTable&) = delete;
  SymbolTable& operator=(const SymbolTable&) = delete;

  void SetIgnoreCase(bool on);
  bool IgnoresCase() const { return ignoreCase_; }
  // The entries and the case switch become copies of other's, in its order (the keyword source
  // stays): a table made once stands for the same installs done again.
  void CopyEntries(const SymbolTable& other);
  // As CopyEntries for an empty table, but other's entries are used where they are until an
  // Install gives one of them a new type: then this table takes copies of them all (entries
  // handed out before stay other's). Other must outlive this table and stay unchanged; the
  // entries found in it must be changed through Install only.
  void ShareEntries(const SymbolTable& other);

  // An empty case-blind table takes the entries and slots of a keyword image, which are those
  // the image's keyword rows get from Reserve and Install (the grammar converter works them out
  // with this table's hash and placing). The texts stay in the image.
  void StartWithImage(const KeywordImage& image);

  // Room for `count` entries in all, so that installing that many places each entry once and
  // never grows the slots again.
  void Reserve(std::size_t count);

  // Installs the text with that type; an entry already there takes the new type.
  SymbolEntry* Install(const char* text, int length, int type, int flags = 0);
  // The entry of the text, installed with defaultType when absent. An entry whose flag is set
  // holds the text for a scanner until it is installed (a prefix of a double-byte word): it is
  // taken as absent, gets defaultType and loses its flag. `singleByte`: the caller knows that the
  // text holds no byte from 0x80 up and no shift code, so that no encoding mode makes a byte of it
  // part of a double-byte character.
  SymbolEntry* InstallIfAbsent(const char* text, int length, int defaultType, bool singleByte = false);
  // As InstallIfAbsent, but only an entry of the very same bytes is the text's, whatever the
  // table's case switch: a literal keeps the spelling it is written with ("yes" is no "YES").
  SymbolEntry* InstallExactIfAbsent(const char* text, int length, int defaultType);
  // The entry of the text, or null; nothing is installed.
  SymbolEntry* Lookup(const char* text, int length) const;
  std::size_t Size() const { return size_; }
  // The slots as they are, for a look at where the entries lie: their count, and the entry of
  // one (null for an empty slot).
  std::size_t SlotCount() const { return slots_.size(); }
  const SymbolEntry* EntryInSlot(std::size_t slot) const { return slots_[slot].Entry(); }
  // The keyword list installed last, so that scanners sharing the table install it once.
  const void* KeywordSource() const { return keywordSource_; }
  void SetKeywordSource(const void* source) { keywordSource_ = source; }

 private:
  // Open addressing over a power-of-two array of one word a slot (a run's table has a slot or
  // two for every name of the program): the entry's address, whose top 16 bits are clear in user
  // space, shifted up over the top 16 bits of the text's hash. A probe reads an entry only when
  // those bits match. They are the bits Home reads while the array has at most 2^16 slots, so
  // that growing that far never hashes again; a larger array hashes the texts again as it grows.
  // An empty slot is 0.
  static constexpr int kTagBits = 16;
  static constexpr std::size_t kNoSlot = ~std::size_t{0};
  struct Slot {
    std::uint64_t word;  // Slot{} is empty; the slot vector leaves the slots it makes unwritten
    static std::uint64_t Tag(std::size_t hash) { return static_cast<std::uint64_t>(hash) >> (64 - kTagBits); }
    static Slot Of(SymbolEntry* entry, std::size_t hash) { return WithTag(entry, Tag(hash)); }
    static Slot WithTag(const SymbolEntry* entry, std::uint64_t tag) {
      return Slot{static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(entry)) << kTagBits | tag};
    }
    // An entry beyond the addresses a slot holds would be lost: no table is better than a wrong one.
    static void CheckFits(const SymbolEntry* entry) {
      if (reinterpret_cast<std::uintptr_t>(entry) >> (64 - kTagBits) != 0) throw std::bad_alloc();
    }
    SymbolEntry* Entry() const { return reinterpret_cast<SymbolEntry*>(static_cast<std::uintptr_t>(word >> kTagBits)); }
    bool Empty() const { return word == 0; }
    // The hash the slot's home is worked out from while Home reads no more than the tag's bits.
    std::size_t HomeHash() const { return static_cast<std::size_t>(word << (64 - kTagBits)); }
    bool Matches(std::uint64_t tag) const { return static_cast<std::uint16_t>(word) == tag; }
  };

  void SetSlotCount(std::size_t count) {
    mask_ = count - 1;
    shift_ = 64 - std::countr_zero(count);
  }
  // The first slot of a hash: its high bits, the ones its last multiplication mixed.
  std::size_t Home(std::size_t hash) const { return static_cast<std::size_t>(static_cast<std::uint64_t>(hash) >> shift_); }
  std::size_t HashOf(std::string_view s) const;
  bool Same(std::string_view a, std::string_view b) const;
  SymbolEntry* Find(std::string_view key, std::size_t hash) const;
  // InstallIfAbsent for a text its first probe does not serve.
  [[gnu::noinline]] SymbolEntry* InstallIfAbsentAnyway(const char* text, int length, int defaultType);
  // InstallIfAbsent in a case-blind table for a key of single-byte characters (under encoding
  // mode 0 every key is), with the key's hash and ShortWord: past a first probe that missed, so
  // that they are not worked out again.
  [[gnu::noinline]] SymbolEntry* InstallUpperIfAbsent(std::string_view key, std::size_t hash, std::uint64_t word,
                                                      int defaultType);
  // Find in a case-blind table for a key as InstallUpperIfAbsent has; `word` is ShortWord of it.
  SymbolEntry* FindUpper(std::string_view key, std::size_t hash, std::uint64_t word) const;
  // `freeSlot`, when known, is the empty slot a probe for the key ended at: the new entry goes
  // there unless the slots grow first.
  SymbolEntry* Add(std::string_view key, std::size_t hash, int type, int flags, std::size_t freeSlot = kNoSlot);
  // Twice the slots, the entries placed again: Add's rare step, kept out of it.
  [[gnu::noinline]] void Grow();
  // Puts the slot of an entry whose text has that hash in the first free place from its home.
  void Place(Slot slot, std::size_t hash);
  void Rebuild(std::size_t slotCount);
  // Calls f(entry) for every entry in install order, the shared ones first.
  template <class F>
  void ForEachEntry(F&& f) const;
  // Copies of the shared entries become this table's own, before its other entries.
  void OwnSharedEntries();
  const SymbolEntry& EntryAt(std::size_t index) const;
  // Every slot that points at an entry of `from` (install order) pointed at the entry of the same
  // place in `to`; other slots stay.
  void Redirect(const std::vector<const SymbolEntry*>& from, const std::vector<SymbolEntry*>& to);
  // A copy of the text and a NUL byte, then, when `withUpper`, its upper-case copy, in the table's
  // text blocks.
  const char* Keep(std::string_view text, bool withUpper);

  bool ignoreCase_;
  // The vector makes its slots without writing them (SlotAllocator): every slot made is written
  // before it is read, and a run's table copies its keyword slots in at once (ShareEntries).
  template <class T>
  struct SlotAllocator : std::allocator<T> {
    SlotAllocator() = default;
    template <class U>
    SlotAllocator(const SlotAllocator<U>&) noexcept {}
    template <class U>
    struct rebind {
      using other = SlotAllocator<U>;
    };
    template <class U>
    void construct(U* p) noexcept {
      ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
      ::new (static_cast<void*>(p)) U(static_cast<Args&&>(args)...);
    }
  };
  using Slots = std::vector<Slot, SlotAllocator<Slot>>;
  // The slots of `from` over this table's, which become as many.
  void CopySlots(const Slots& from);
  // This table's slots become `count` empty ones.
  void ClearSlots(std::size_t count);

  Slots slots_;
  std::size_t mask_ = 0;   // slots_.size() - 1
  int shift_ = 0;          // 64 - log2(slots_.size())
  std::size_t size_ = 0;
  std::deque<SymbolEntry> entries_;  // a deque never moves what it holds
  // The texts of the own entries, packed into blocks that are never moved or given back before
  // the table goes (a text too long to share a block gets one of its own).
  std::vector<std::unique_ptr<char[]>> textBlocks_;
  char* textFree_ = nullptr;
  std::size_t textLeft_ = 0;
  // The table whose first `sharedCount_` entries (install order) stand before this one's own.
  const SymbolTable* shared_ = nullptr;
  std::size_t sharedCount_ = 0;
  const void* keywordSource_ = nullptr;
};

// Inline in its callers, the scanner actions of every word and number: one call fewer on the path
// of nearly every token.
[[gnu::always_inline]] inline SymbolEntry* SymbolTable::InstallIfAbsent(const char* text, int length,
                                                                   int defaultType, bool singleByte) {
  using symbol_words::HashShort;
  using symbol_words::HashWords;
  using symbol_words::ShortWord;
  // The path of every word and number: a text of up to 16 bytes, written in upper case, that the
  // case-blind table holds, of single-byte characters only. Kept free of calls, so that it needs
  // next to no registers saved; whatever else it meets goes the whole way.
  if (length > 0 && length <= 16 && ignoreCase_ && (singleByte || cfg.EncodingMode == 0)) {
    const auto n = static_cast<std::size_t>(length);
    const std::uint64_t word = ShortWord(text, n < 8 ? n : 8);
    const std::size_t hash = n <= 8 ? HashShort(word, n) : HashWords(text, n);
    const std::uint64_t tag = Slot::Tag(hash);
    for (std::size_t i = Home(hash);; i = (i + 1) & mask_) {
      const Slot slot = slots_[i];
      // Past slots of other tags only: an entry equal up to case would have this one's.
      if (slot.Empty()) return Add(std::string_view(text, n), hash, defaultType, 0, i);
      if (!slot.Matches(tag)) continue;
      SymbolEntry* const entry = slot.Entry();
      // The length word of an entry whose flag is set equals no length: it is left to the full way.
      if (entry->LengthWord() == static_cast<std::uint32_t>(length) && entry->UpperWord() == word &&
          (n <= 8 || core::LoadWord(entry->Upper() + n - 8) == core::LoadWord(text + n - 8)))
        return entry;
      // A tag holds the bits of the home slot, so entries of one home often share it: one of
      // another length is another text, and the probe goes on past it.
      if (entry->Length() != length) continue;
      break;
    }
    return InstallUpperIfAbsent(std::string_view(text, n), hash, word, defaultType);
  }
  return InstallIfAbsentAnyway(text, length, defaultType);
}

}  // namespace kit

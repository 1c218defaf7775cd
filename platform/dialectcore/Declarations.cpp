#include "dialectcore/Declarations.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "corelib/WordLoads.h"
#include "dialectcore/CopyContext.h"
#include "dialectcore/DeclarationState.h"
#include "dialectcore/NameResolution.h"
#include "dialectcore/RunState.h"
#include "nodemodel/Nodes.h"

namespace {

constexpr int kRenamesLevel = 66;
constexpr int kConditionLevel = 88;
constexpr int kNoSignClause = 2;

bool IsLevelNumber(int level) {
  return (level >= 1 && level <= 49) || level == 66 || level == 77 || level == 78 || level == 88;
}

// Whether the n bytes at a and b are the same, read as Hash reads them (names are short: a call
// to memcmp would cost more than the comparison).
[[gnu::always_inline]] inline bool SameBytes(const char* a, const char* b, std::size_t n) {
  if (n < 8) return core::LoadShortWord(a, n) == core::LoadShortWord(b, n);
  if (n <= 16) return core::LoadWord(a) == core::LoadWord(b) && core::LoadWord(a + n - 8) == core::LoadWord(b + n - 8);
  for (std::size_t i = 0; i + 8 <= n; i += 8)
    if (core::LoadWord(a + i) != core::LoadWord(b + i)) return false;
  return core::LoadWord(a + n - 8) == core::LoadWord(b + n - 8);
}

// Whether any of the eight bytes is a lower-case ASCII letter: the sums on the low seven bits of
// each byte never carry into the next, and a byte with its high bit set is none.
bool HoldsLower(std::uint64_t x) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  const std::uint64_t low = x & ~kHigh;
  const std::uint64_t fromA = low + (0x80 - 'a') * kOnes;
  const std::uint64_t pastZ = low + (0x80 - 'z' - 1) * kOnes;
  return (fromA & ~pastZ & ~x & kHigh) != 0;
}

// Whether the text holds a lower-case ASCII letter, read as Hash reads it.
[[gnu::always_inline]] inline bool AnyLower(std::string_view s) {
  const char* p = s.data();
  const std::size_t n = s.size();
  if (n < 8) return HoldsLower(core::LoadShortWord(p, n));
  if (n <= 16) return HoldsLower(core::LoadWord(p)) || HoldsLower(core::LoadWord(p + n - 8));
  for (std::size_t i = 0; i + 8 <= n; i += 8)
    if (HoldsLower(core::LoadWord(p + i))) return true;
  return HoldsLower(core::LoadWord(p + n - 8));
}

// Case-blind keys: COBOL names are the same in any case. Only looked up, never walked; a name
// declared again stands for its latest declaration. Open addressing over upper-case keys whose
// bytes are copied into the table's own blocks: once the first runs have grown the slots and the
// blocks, a declaration allocates nothing, and Clear keeps both for the next run. A slot is the
// key's address; its declaration, hash and size stand in the block just before its bytes, where
// the comparison reads next anyway.
class DeclarationTable {
 public:
  void Put(std::string_view key, CcobDeclare* d) {
    // At most three slots in four taken: the probes stay short, and a slot is one word.
    if ((used_ + 1) * 4 > slots_.size() * 3) Grow();
    const std::uint32_t hash = Hash(key);
    const std::size_t at = SlotFor(key, hash);
    const char*& slot = slots_[at];
    if (slot == nullptr) {
      slot = Keep(key, hash);
      taken_.push_back(static_cast<std::uint32_t>(at));
      ++used_;
    }
    std::memcpy(const_cast<char*>(slot) - kHeader, &d, sizeof d);
  }

  // The name as written, in any case. Sources mostly write names in upper case, the form the
  // keys are kept in: the name is compared as it stands first, and only a name that differs from
  // a key of its hash and size is brought to that form and looked up again.
  CcobDeclare* Find(std::string_view name) const {
    if (used_ == 0) return nullptr;
    const std::uint32_t hash = Hash(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const char* slot = slots_[i];
      if (slot == nullptr) return nullptr;
      if (KeptHash(slot) == hash && KeptSize(slot) == name.size()) {
        if (SameBytes(slot, name.data(), name.size())) return KeptDeclaration(slot);
        return FindFolded(name, hash);
      }
    }
  }

  bool Empty() const { return used_ == 0; }
  void Clear() {
    for (const std::uint32_t at : taken_) slots_[at] = nullptr;
    taken_.clear();
    used_ = 0;
    block_ = 0;
    blockUsed_ = 0;
  }

 private:
  static constexpr std::size_t kBlockSize = 16 * 1024;
  // Before the bytes of a kept key: its declaration, then its hash and its size, one 32-bit word
  // each. A slot is then one word, the key's address; the probes read the header anyway.
  static constexpr std::size_t kHeader = 16;

  static CcobDeclare* KeptDeclaration(const char* key) {
    CcobDeclare* d;
    std::memcpy(&d, key - kHeader, sizeof d);
    return d;
  }
  static std::uint32_t KeptHash(const char* key) {
    std::uint32_t w;
    std::memcpy(&w, key - kHeader + 8, sizeof w);
    return w;
  }
  static std::uint32_t KeptSize(const char* key) {
    std::uint32_t w;
    std::memcpy(&w, key - kHeader + 12, sizeof w);
    return w;
  }

  // Keys of 63 bytes and more share the last bit.

  // Eight bytes at a time; a key of 8 bytes and more ends with a word that may overlap the one
  // before, a shorter one is read as ShortWord reads it. Only the probes depend on it. Bit 0x20
  // is set in every byte, so that a name and its key (the letters in upper case) get one hash.
  static std::uint32_t Hash(std::string_view key) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    constexpr std::uint64_t kCaseBits = 0x2020202020202020ull;
    const char* p = key.data();
    const std::size_t n = key.size();
    std::uint64_t h = (n + 1) * kMultiplier;
    if (n < 8) {
      h = (h ^ (core::LoadShortWord(p, n) | kCaseBits)) * kMultiplier;
    } else if (n <= 16) {
      // Most long names: their two words, the second ending at the last byte, without the
      // counting of the loop below.
      h = (h ^ (core::LoadWord(p) | kCaseBits)) * kMultiplier;
      h ^= h >> 29;
      h = (h ^ (core::LoadWord(p + n - 8) | kCaseBits)) * kMultiplier;
    } else {
      for (std::size_t i = 0; i + 8 <= n; i += 8) {
        h = (h ^ (core::LoadWord(p + i) | kCaseBits)) * kMultiplier;
        h ^= h >> 29;
      }
      h = (h ^ (core::LoadWord(p + n - 8) | kCaseBits)) * kMultiplier;
    }
    h ^= h >> 32;
    h *= kMultiplier;
    return static_cast<std::uint32_t>(h >> 32);
  }

  // The slot holding key, or the empty slot where it goes; the table is never full.
  std::size_t SlotFor(std::string_view key, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const char* slot = slots_[i];
      if (slot == nullptr) return i;
      if (KeptHash(slot) == hash && KeptSize(slot) == key.size() && SameBytes(slot, key.data(), key.size()))
        return i;
    }
  }

  // The rest of Find for a name that is not the key it met: its key, which has the name's hash.
  [[gnu::noinline]] CcobDeclare* FindFolded(std::string_view name, std::uint32_t hash) const;

  void Grow() {
    std::vector<const char*> old(slots_.empty() ? 512 : slots_.size() * 2, nullptr);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    taken_.clear();
    for (const char* s : old) {
      if (s == nullptr) continue;
      std::size_t i = KeptHash(s) & mask;
      while (slots_[i] != nullptr) i = (i + 1) & mask;
      slots_[i] = s;
      taken_.push_back(static_cast<std::uint32_t>(i));
    }
  }

  // A copy of key's bytes, after its header (the declaration still to come), that lasts until
  // Clear.
  const char* Keep(std::string_view key, std::uint32_t hash) {
    const std::size_t room = kHeader + key.size();
    char* at;
    if (room > kBlockSize) {
      large_.push_back(std::make_unique_for_overwrite<char[]>(room));
      at = large_.back().get();
    } else {
      if (block_ == blocks_.size() || blockUsed_ + room > kBlockSize) {
        if (block_ < blocks_.size()) ++block_;
        // Not zeroed: Keep writes every byte it hands out, and a block's pages are touched only as it
        // fills (a small source uses a corner of the first one).
        if (block_ == blocks_.size()) blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
        blockUsed_ = 0;
      }
      at = blocks_[block_].get() + blockUsed_;
      blockUsed_ += room;
    }
    const auto size = static_cast<std::uint32_t>(key.size());
    std::memset(at, 0, 8);
    std::memcpy(at + 8, &hash, sizeof hash);
    std::memcpy(at + 12, &size, sizeof size);
    core::CopyNameText(at + kHeader, key.data(), key.size());
    return at + kHeader;
  }

  std::vector<const char*> slots_;  // nullptr: empty; else the bytes Keep copied
  // The slots that hold a key: a run declares a few hundred names, while the slots keep the
  // size the largest run gave them, so Clear empties these rather than every slot.
  std::vector<std::uint32_t> taken_;
  std::size_t used_ = 0;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t block_ = 0;      // the block being filled
  std::size_t blockUsed_ = 0;  // its bytes taken
  std::vector<std::unique_ptr<char[]>> large_;
};

DeclarationTable NameTable;
// The declarations that no data description entry made (SPECIAL-NAMES entries: switches, COM
// classes, ...), by name: a data item of the same name declared later does not hide them.
DeclarationTable SpecialTable;

bool IsSpecialDeclaration(const CcobDeclare* d) {
  const CNode* type = d->TypeNode;
  return type && !type->IsKindOf(McobDataItem()) && !type->IsKindOf(McobConditionalName()) &&
         !type->IsKindOf(McobRenames());
}

// Whether the record's entry was declared already: an error production after an entry whose
// level number never arrived must not declare the previous entry a second time.
bool ClausesTaken = true;

String Key(const String& name) { return name.Upper(); }

// The bytes of one word (8 or 4 bytes) at `from` in upper case at `to`, when they are plain ASCII
// (no byte from 0x80 on, no shift-out); false otherwise. With the high bits clear the sums of
// HoldsLower never carry, and each lower-case letter's 0x80 mark, moved down to 0x20, is the bit
// that makes it one.
template <class Word>
[[gnu::always_inline]] inline bool UpperPlainWord(const char* from, char* to) {
  constexpr Word kOnes = static_cast<Word>(0x0101010101010101ull);
  constexpr Word kHigh = static_cast<Word>(0x8080808080808080ull);
  Word x;
  std::memcpy(&x, from, sizeof x);
  const Word shiftOut = x ^ static_cast<Word>(String::kShiftOut * kOnes);
  if ((x & kHigh) != 0 || ((shiftOut - kOnes) & ~shiftOut & kHigh) != 0) return false;
  const Word lower = (x + (0x80 - 'a') * kOnes) & ~(x + (0x80 - 'z' - 1) * kOnes) & kHigh;
  const Word upper = x ^ (lower >> 2);
  std::memcpy(to, &upper, sizeof upper);
  return true;
}

// s in upper case at `to`, when it is plain ASCII; false otherwise. A word at a time from 4 bytes
// on, the last word ending at the last byte (it may overlap the one before).
bool UpperPlain(std::string_view s, char* to) {
  const char* p = s.data();
  const std::size_t n = s.size();
  if (n < 4) {
    for (std::size_t j = 0; j < n; ++j) {
      const char c = p[j];
      if (static_cast<unsigned char>(c) >= 0x80 || c == String::kShiftOut) return false;
      to[j] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return true;
  }
  if (n < 8) return UpperPlainWord<std::uint32_t>(p, to) && UpperPlainWord<std::uint32_t>(p + n - 4, to + n - 4);
  for (std::size_t i = 0; i + 8 <= n; i += 8)
    if (!UpperPlainWord<std::uint64_t>(p + i, to + i)) return false;
  return UpperPlainWord<std::uint64_t>(p + n - 8, to + n - 8);
}

// The upper-case form of a name that holds a lower-case letter: in `buffer` when the name is
// short and plain ASCII (no double-byte character can hold a letter byte then), else in `holder`
// by String::Upper.
[[gnu::noinline]] std::string_view FoldedKey(std::string_view s, String& holder, char (&buffer)[64]) {
  if (s.size() <= sizeof buffer && UpperPlain(s, buffer)) return std::string_view(buffer, s.size());
  holder = String(s).Upper();
  return holder.view();
}

// The key of a name: the name itself, without a copy, when it has no lower-case letter, as the
// sources mostly write names (inline, so that such a name costs the test alone); otherwise its
// folded form.
[[gnu::always_inline]] inline std::string_view KeyOf(std::string_view s, String& holder, char (&buffer)[64]) {
  return AnyLower(s) ? FoldedKey(s, holder, buffer) : s;
}

CcobDeclare* DeclarationTable::FindFolded(std::string_view name, std::uint32_t hash) const {
  String holder;
  char buffer[64];
  const char* slot = slots_[SlotFor(KeyOf(name, holder, buffer), hash)];
  return slot == nullptr ? nullptr : KeptDeclaration(slot);
}

// Whether the letters of the upper-case keyword stand at s[at] on, in either case (at is at most
// the size). Two bytes differing in the case bit alone are a letter in its two cases when one is
// a letter, so the bit is set on both sides rather than each byte tested for a letter.
template <std::size_t N>
[[gnu::always_inline]] inline bool LettersAt(std::string_view s, std::size_t at, const char (&keyword)[N]) {
  constexpr std::size_t n = N - 1;
  if (s.size() - at < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if ((s[at + i] | 0x20) != (keyword[i] | 0x20)) return false;
  return true;
}

// An 88 entry names a condition of its item; every other subordinate belongs to its group. An
// entry that DeclareEntry pushed is a declaration whose type its level tells (a condition at
// 88), so its classes are not tested: a node of another entry is.
void AttachToParent(const StackOfDeclarations::Entry& parent, const StackOfDeclarations::Entry& child) {
  CNode* const parentNode = parent.declaration;
  CNode* const childNode = child.declaration;
  if (parentNode == nullptr || childNode == nullptr) return;
  if (!parent.declared && !parentNode->IsKindOf(McobDeclare())) return;
  auto* owner = static_cast<CcobDeclare*>(parentNode);
  bool condition = false;
  if (child.declared) {
    condition = child.level == kConditionLevel;
  } else if (childNode->IsKindOf(McobDeclare())) {
    // Most subordinates are data items, told by the first test IsKindOf makes; a negative test
    // walks every base class. No class derives from both.
    CNode* type = static_cast<CcobDeclare*>(childNode)->TypeNode;
    condition = type != nullptr && !type->IsKindOf(McobDataItem()) && type->IsKindOf(McobConditionalName());
  }
  if (condition) {
    auto* d = static_cast<CcobDeclare*>(childNode);
    if (owner->GetCondNames() == nullptr) owner->SetCondNames(new CSequence());
    owner->GetCondNames()->AddNext(d);
    d->OwnerRef = new NodeRef(owner);
    return;
  }
  if (owner->SubDeclarations == nullptr) owner->SubDeclarations = new CSequence();
  owner->SubDeclarations->AddNext(childNode);
}

// The declaration stack nests through this hook from the first time DialectCore is loaded, and
// again at the start of every run (ClearDeclarationTable).
const bool AttachInstalled = (SetAttachSubordinate(AttachToParent), true);

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t SkipBlanks(std::string_view s, std::size_t i) {
  while (i < s.size() && IsBlank(s[i])) ++i;
  return i;
}

// PictureStart past its two common forms: the word read by its letters, blanks and IS around it.
[[gnu::noinline]] std::size_t PictureStartByLetters(std::string_view s) {
  const std::size_t start = SkipBlanks(s, 0);
  // The word is read by its letters, not found first and compared: PIC, then TURE.
  if (!LettersAt(s, start, "PIC")) return 0;
  std::size_t afterPic = start + 3;
  if (LettersAt(s, afterPic, "TURE")) afterPic += 4;
  if (afterPic < s.size() && !IsBlank(s[afterPic])) return 0;
  std::size_t i = SkipBlanks(s, afterPic);
  // IS is a word of its own; the string after it is not scanned to tell.
  if (LettersAt(s, i, "IS") && (i + 2 == s.size() || IsBlank(s[i + 2]))) i = SkipBlanks(s, i + 2);
  return i;
}

// The picture token holds the word PIC or PICTURE and an optional IS before the string: where
// the string starts, or 0 when the text does not begin with one of those words. Inline where
// every data item's picture is cut.
[[gnu::always_inline]] inline std::size_t PictureStart(std::string_view s) {
  // Most tokens read "PIC " or "PICTURE ", in any case, and the string right after the blank:
  // the first four or eight bytes are compared as one word, the letters folded to lower case (the
  // blank is not folded: a NUL would fold to it). A string that starts with I may be the word IS,
  // told by the letters.
  if (s.size() >= 5) {
    std::uint32_t head;
    std::memcpy(&head, s.data(), sizeof head);
    constexpr std::uint32_t kPicBlank = 'p' | 'i' << 8 | 'c' << 16 | static_cast<std::uint32_t>(' ') << 24;
    const char next = s[4];
    if ((head | 0x00202020u) == kPicBlank && !IsBlank(next) && (next | 0x20) != 'i') return 4;
    if (s.size() >= 9) {
      constexpr std::uint64_t kPictureBlank = 0x2065727574636970ull;  // "picture ", first byte lowest
      const char after = s[8];
      if ((core::LoadWord(s.data()) | 0x0020202020202020ull) == kPictureBlank && !IsBlank(after) &&
          (after | 0x20) != 'i')
        return 8;
    }
  }
  return PictureStartByLetters(s);
}

String PictureString(const String& clause) {
  const std::size_t at = PictureStart(clause.view());
  return at == 0 ? clause : String(clause.view().substr(at));
}

// The clause record is reset before the next entry reads anything of it, so its texts move into
// the item. Inline in DeclareEntry, which every data description entry passes.
[[gnu::always_inline]] inline CType* TypeOfEntry(ddStructInfo& info) {
  if (info.Level == kConditionLevel) return new CcobConditionalName(info.Values);
  if (info.Level == kRenamesLevel && info.Renames != nullptr && info.Renames->IsKindOf(McobRenames()))
    return static_cast<CcobRenames*>(info.Renames);
  auto* item = new CcobDataItem(info.Level);
  const std::size_t pictureAt = PictureStart(info.Picture.view());
  item->Picture = pictureAt == 0 ? std::move(info.Picture) : String(info.Picture.view().substr(pictureAt));
  item->Usage = std::move(info.Usage);
  item->SetValues(info.Values);
  item->SetOccurs(info.Occurs);
  if (info.Redefines != nullptr) item->SetRedefines(info.Redefines->GetNode());
  item->Scope = static_cast<std::uint8_t>(info.Scope);
  item->SignPosition = static_cast<std::uint8_t>(info.SignPosition);
  item->SignSeparate = info.SignSeparate;
  item->BlankWhenZero = info.BlankWhenZero;
  item->Justified = info.Justified;
  item->Synchronized = info.Synchronized;
  item->SyncLeft = info.SyncLeft;
  item->SyncRight = info.SyncRight;
  return item;
}

// Whether the name is FILLER in any case: its bytes with the case bit set, as LettersAt compares
// them, read as one word instead of letter by letter.
[[gnu::always_inline]] inline bool IsFiller(std::string_view name) {
  constexpr std::uint64_t kCaseBits = 0x2020202020202020ull;
  return name.size() == 6 && (core::LoadShortWord(name.data(), 6) | kCaseBits) == core::LoadShortWord("filler", 6);
}

// Enters d under its name; a special declaration also in the table of those. Inline: every data
// description entry passes here, with `special` known.
[[gnu::always_inline]] inline void EnterName(CcobDeclare* d, bool special) {
  // FILLER, in any case, names nothing; a third of the entries are FILLER or have no name, and
  // so are told before any key is made.
  const std::string_view name = d->GetStrName().view();
  if (name.empty() || IsFiller(name)) return;
  String holder;
  char buffer[64];
  const std::string_view key = KeyOf(name, holder, buffer);
  NameTable.Put(key, d);
  if (special) {
    SpecialTable.Put(key, d);
    SpecialNames.Enter(key);
  }
}

// Inline in both ProcessDDClauses: once for every data description entry.
[[gnu::always_inline]] inline CcobDeclare* DeclareEntry() {
  if (ddInfo == nullptr || ClausesTaken) return nullptr;
  ClausesTaken = true;
  auto* d = new CcobDeclare(TypeOfEntry(*ddInfo));
  // The name leaves the clause record as its other texts do (TypeOfEntry).
  d->SetStrNameAndLegacyName(std::move(ddInfo->Name));
  d->SetNamespace(static_cast<CcobDeclare::TNamespace>(ddStructInfo::Namespace));
  // A data description entry is typed by its item, its condition or its renaming: never special.
  EnterName(d, false);
  if (DeclStack == nullptr) InitDeclStack();
  DeclStack->Push(d, ddInfo->Level, true);
  return d;
}

CcobVar* ResolvedName(const ArrayOf<StringEntry, String>& names, core::FileCoordinate position) {
  const int count = names.GetSize();
  std::string written;
  for (int i = count - 1; i >= 0; --i) {
    if (!written.empty()) written += " OF ";
    written += names[i].str();
  }
  CcobDeclare* target = count > 0 ? FindDeclaration(names[count - 1]) : nullptr;
  auto* var = new CcobVar(SharedLinkTo(target), count > 1);
  var->Text = String(std::move(written));
  var->Start = position;
  var->End = position;
  return var;
}

void MarkLinkage(CNode* node) {
  if (node == nullptr) return;
  if (node->IsKindOf(MSequence())) {
    for (NodeRef* link = static_cast<CSequence*>(node)->First(); link; link = link->Next()) MarkLinkage(link->GetNode());
    return;
  }
  if (!node->IsKindOf(McobDeclare())) return;
  auto* d = static_cast<CcobDeclare*>(node);
  if (d->TypeNode != nullptr && d->TypeNode->IsKindOf(McobDataItem())) {
    auto* item = static_cast<CcobDataItem*>(d->TypeNode);
    item->Linkage = 1;
    item->SetValues(nullptr);
  }
  MarkLinkage(d->SubDeclarations);
}

}  // namespace

NameScreen SpecialNames;

String CutPicture(const String& pictureToken) { return PictureString(pictureToken); }

bool InitDDClauses(std::string_view levelText) {
  if (ddInfo == nullptr) return false;
  // A fresh record made where the last one stood: assigning a new one would make it aside first,
  // move each member over and destroy what is left of it, once for every entry. Default-made:
  // every member has its initializer, and value-making it would zero the whole record first.
  ddInfo->~ddStructInfo();
  new (ddInfo) ddStructInfo;
  ClausesTaken = false;
  ddInfo->SignPosition = kNoSignClause;
  // One or two digits.
  const std::size_t n = levelText.size();
  if (n - 1 > 1) return false;
  int level = static_cast<unsigned char>(levelText[0]) - '0';
  if (static_cast<unsigned>(level) > 9) return false;
  if (n == 2) {
    const int second = static_cast<unsigned char>(levelText[1]) - '0';
    if (static_cast<unsigned>(second) > 9) return false;
    level = level * 10 + second;
  }
  if (!IsLevelNumber(level)) return false;
  ddInfo->Level = level;
  return true;
}

String DBCSWhole(const String& text) {
  // Full-width digits are EF BC 90 to EF BC 99 in UTF-8 and A3 B0 to A3 B9 in EUC and GB forms.
  const std::string& s = text.str();
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == 0xEF && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBC) {
      const auto d = static_cast<unsigned char>(s[i + 2]);
      if (d >= 0x90 && d <= 0x99) { out += static_cast<char>('0' + (d - 0x90)); i += 2; continue; }
    }
    if (c == 0xA3 && i + 1 < s.size()) {
      const auto d = static_cast<unsigned char>(s[i + 1]);
      if (d >= 0xB0 && d <= 0xB9) { out += static_cast<char>('0' + (d - 0xB0)); ++i; continue; }
    }
    out += s[i];
  }
  return String(std::move(out));
}

CcobDeclare* ProcessDDClauses(core::FileCoordinate start, core::FileCoordinate end) {
  CcobDeclare* d = DeclareEntry();
  if (d != nullptr) {
    d->Start = start;
    d->End = end;
  }
  return d;
}

CcobDeclare* ProcessDDClauses() { return DeclareEntry(); }

void AddInDeclarationTable(CNode* declaration) {
  if (declaration == nullptr || !declaration->IsKindOf(McobDeclare())) return;
  auto* d = static_cast<CcobDeclare*>(declaration);
  EnterName(d, IsSpecialDeclaration(d));
}

CcobDeclare* LookUpSpecialDeclare(std::string_view name) { return SpecialTable.Find(name); }

CcobDeclare* FindDeclaration(const String& name) { return NameTable.Find(name.view()); }

void ClearDeclarationTable() {
  ForgetReturnedIdentifierInfo();
  NameTable.Clear();
  SpecialTable.Clear();
  SpecialNames.Clear();
  ClausesTaken = true;
  SetAttachSubordinate(AttachToParent);
}

CcobVar* GetRenames(const ArrayOf<StringEntry, String>& names, core::FileCoordinate position) {
  return ResolvedName(names, position);
}

CcobVar* GetRedefined(const ArrayOf<StringEntry, String>& names, core::FileCoordinate position) {
  return ResolvedName(names, position);
}

CcobFileControl* GetFileDescr(String fileName) {
  if (ioSection == nullptr) return nullptr;
  CNode* controls = ioSection->GetFileControl();
  if (controls == nullptr || !controls->IsKindOf(MSequence())) return nullptr;
  const String key = Key(fileName);
  for (NodeRef* link = static_cast<CSequence*>(controls)->First(); link; link = link->Next()) {
    CNode* n = link->GetNode();
    if (n != nullptr && n->IsKindOf(McobFileControl()) && Key(static_cast<CcobFileControl*>(n)->FileName).str() == key.str())
      return static_cast<CcobFileControl*>(n);
  }
  return nullptr;
}

CcobFileControl* EmptyFileDescr(const String& fileName) {
  auto* f = new CcobFileControl(nullptr, new CSequence());
  f->FileName = fileName;
  return f;
}

void SetParentsInFileSection(CNode* fileSection) {
  if (fileSection == nullptr || !fileSection->IsKindOf(McobFileSection())) return;
  CSequence* entries = static_cast<CcobFileSection*>(fileSection)->GetFileDescription();
  if (entries == nullptr) return;
  for (NodeRef* e = entries->First(); e; e = e->Next()) {
    CNode* n = e->GetNode();
    if (n == nullptr || !n->IsKindOf(McobDeclare())) continue;
    auto* file = static_cast<CcobDeclare*>(n);
    if (file->TypeNode == nullptr || !file->TypeNode->IsKindOf(McobFileDescriptionEntry())) continue;
    CSequence* description = static_cast<CcobFileDescriptionEntry*>(file->TypeNode)->GetDataDescription();
    if (description == nullptr) continue;
    // The description holds the nested record lists, one per FD end.
    for (NodeRef* part = description->First(); part; part = part->Next()) {
      CNode* records = part->GetNode();
      if (records == nullptr || !records->IsKindOf(MSequence())) continue;
      for (NodeRef* r = static_cast<CSequence*>(records)->First(); r; r = r->Next())
        if (r->GetNode() != nullptr && r->GetNode()->IsKindOf(McobDeclare()))
          static_cast<CcobDeclare*>(r->GetNode())->OwnerRef = new NodeRef(file);
    }
  }
}

void SetLinkageAttrAndClearValuesRecursively(CNode* list) { MarkLinkage(list); }

#include "Dialect85/RuleAccess.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

namespace d85 {

namespace {

// The symbols of one grammar by name: open addressing over the grammar's own name table. One
// allocation and no node per name: a host run on one small source builds it to look up a few
// dozen names and ends, so the building is most of its cost.
class NameIndex {
 public:
  explicit NameIndex(const kit::GrammarData& grammar) : grammar_(grammar) {
    const std::size_t names = grammar.highestSymbol + 3 > 0 ? static_cast<std::size_t>(grammar.highestSymbol + 3) : 0;
    std::size_t capacity = 16;
    while (capacity < 2 * names) capacity *= 2;
    slots_.assign(capacity, kEmpty);
    for (int symbol = -2; symbol <= grammar.highestSymbol; ++symbol) {
      const char* text = grammar.SymbolName(symbol);
      if (text == nullptr || *text == '\0') continue;
      // A name given twice keeps its first (lowest) number.
      int& slot = slots_[SlotOf(text)];
      if (slot == kEmpty) slot = symbol;
    }
  }
  // -99 for a name the grammar does not have.
  int Find(const char* name) const {
    const int symbol = slots_[SlotOf(name)];
    return symbol == kEmpty ? -99 : symbol;
  }

 private:
  static constexpr int kEmpty = INT_MIN;
  // The slot that holds the name, or the empty one where it would go (FNV-1a, linear probing).
  std::size_t SlotOf(const char* name) const {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char* p = name; *p != '\0'; ++p) hash = (hash ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask)
      if (slots_[i] == kEmpty || std::strcmp(grammar_.SymbolName(slots_[i]), name) == 0) return i;
  }

  const kit::GrammarData& grammar_;
  std::vector<int> slots_;  // symbol numbers; at most half full
};

}  // namespace

int SymbolNumber(const kit::GrammarData& grammar, const char* name) {
  // The tables are constant for the life of the process, so one index per grammar is kept; it
  // reads the grammar's own name table.
  static std::mutex guard;
  static std::map<const kit::GrammarData*, NameIndex> indexes;
  // Actions ask with the same few literals on every reduction: a small cache by the address of
  // the text answers most of them. An entry counts only while the text there still reads as the
  // name of the symbol it gives.
  struct Recent {
    const kit::GrammarData* grammar;
    const char* name;
    int symbol;
  };
  // Each thread has its own, so that a hit takes no lock.
  static thread_local Recent recent[512];
  Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(name) >> 3) % 512];
  if (slot.grammar == &grammar && slot.name == name && std::strcmp(grammar.SymbolName(slot.symbol), name) == 0)
    return slot.symbol;
  std::lock_guard<std::mutex> lock(guard);
  const int symbol = indexes.try_emplace(&grammar, grammar).first->second.Find(name);
  if (symbol != -99) slot = Recent{&grammar, name, symbol};
  return symbol;
}

int SymbolName::Resolve(const kit::GrammarData& grammar) const {
  static std::mutex guard;
  // A name's last resolution stays readable while the plug-in is loaded: the map goes when the
  // plug-in is unloaded (or the process ends), together with the names and grammars it refers to.
  static std::map<std::pair<const SymbolName*, const kit::GrammarData*>, Resolution> resolutions;
  int symbol = SymbolNumber(grammar, text_);
  std::lock_guard<std::mutex> lock(guard);
  auto it = resolutions.try_emplace({this, &grammar}, Resolution{&grammar, symbol}).first;
  last_.store(&it->second, std::memory_order_release);
  return symbol;
}

}  // namespace d85

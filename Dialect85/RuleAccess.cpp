#include "Dialect85/RuleAccess.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>

namespace d85 {

int SymbolNumber(const kit::GrammarData& grammar, const char* name) {
  // Actions ask with the same few literals on every reduction: a small cache by the address of
  // the text answers most of them. An entry counts only while the text there still reads as the
  // name of the symbol it gives.
  struct Recent {
    const kit::GrammarData* grammar;
    const char* name;
    int symbol;
  };
  // Each thread has its own, so that a hit takes no lock. Small: a name comes here once for each
  // grammar it is resolved in (SymbolName keeps its last resolution), and the plug-in's
  // thread-local block is zeroed and so touched whole in every process that loads it.
  constexpr std::size_t kRecent = 64;
  static thread_local Recent recent[kRecent];
  Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(name) >> 3) % kRecent];
  if (slot.grammar == &grammar && slot.name == name && std::strcmp(grammar.SymbolName(slot.symbol), name) == 0)
    return slot.symbol;
  // A name given twice stands for its first (lowest) number; no symbol is named by nothing.
  int symbol = -99;
  if (*name == '\0' || !grammar.FindSymbol(name, -2, grammar.highestSymbol, false, symbol)) return -99;
  slot = Recent{&grammar, name, symbol};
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

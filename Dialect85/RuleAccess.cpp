#include "Dialect85/RuleAccess.h"

#include <map>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace d85 {

int SymbolNumber(const kit::GrammarData& grammar, const char* name) {
  // The tables are constant for the life of the process, so one index per grammar is kept; its
  // keys view the grammar's own name table. Actions ask on every reduction, so a lookup makes
  // no string of its own.
  static std::mutex guard;
  static std::map<const kit::GrammarData*, std::unordered_map<std::string_view, int>> indexes;
  std::lock_guard<std::mutex> lock(guard);
  auto [it, fresh] = indexes.try_emplace(&grammar);
  if (fresh) {
    for (int symbol = -2; symbol <= grammar.highestSymbol; ++symbol) {
      const char* text = grammar.SymbolName(symbol);
      if (text != nullptr && *text != '\0') it->second.emplace(text, symbol);
    }
  }
  auto found = it->second.find(std::string_view(name));
  return found == it->second.end() ? -99 : found->second;
}

}  // namespace d85

#include "Dialect85/RuleAccess.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace d85 {

int SymbolNumber(const kit::GrammarData& grammar, const char* name) {
  // The tables are constant for the life of the process, so one index per grammar is kept.
  static std::mutex guard;
  static std::map<const kit::GrammarData*, std::map<std::string, int>> indexes;
  std::lock_guard<std::mutex> lock(guard);
  auto [it, fresh] = indexes.try_emplace(&grammar);
  if (fresh) {
    for (int symbol = -2; symbol <= grammar.highestSymbol; ++symbol) {
      const char* text = grammar.SymbolName(symbol);
      if (text != nullptr && *text != '\0') it->second.emplace(text, symbol);
    }
  }
  auto found = it->second.find(name);
  return found == it->second.end() ? -99 : found->second;
}

}  // namespace d85

/*
 * Expands one message list twice, into a map from code to text and a set of accepted codes, for
 * CErrorTable to look up.
 */
#include <unordered_map>
#include <unordered_set>

#include "corelib/ErrorTable.h"

namespace {
const std::unordered_map<int, const char*>& Texts() {
  // Filled on the first call; of two entries with the same code, the first stays.
  static const std::unordered_map<int, const char*> texts = {
#define MESSAGE(code, text) {code, text},
#define ACCEPTED(code, text) {code, text},
#include "corelib/Messages.def"
#undef ACCEPTED
#undef MESSAGE
  };
  return texts;
}

const std::unordered_set<int>& AcceptedCodes() {
  // MESSAGE expands to nothing here, so only ACCEPTED codes enter; Post lowers their errors to
  // warnings.
  static const std::unordered_set<int> codes = {
#define MESSAGE(code, text)
#define ACCEPTED(code, text) code,
#include "corelib/Messages.def"
#undef ACCEPTED
#undef MESSAGE
  };
  return codes;
}
}  // namespace

bool CErrorTable::IsAcceptedConstruct(int code) { return AcceptedCodes().count(code) != 0; }

const char* CErrorTable::MessageText(int code) {
  const auto& t = Texts();
  auto it = t.find(code);
  return it == t.end() ? nullptr : it->second;
}

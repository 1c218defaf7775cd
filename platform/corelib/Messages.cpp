#include <unordered_map>

#include "corelib/ErrorTable.h"

namespace {
const std::unordered_map<int, const char*>& Texts() {
  static const std::unordered_map<int, const char*> texts = {
#define MESSAGE(code, text) {code, text},
#include "corelib/Messages.def"
#undef MESSAGE
  };
  return texts;
}
}  // namespace

const char* CErrorTable::MessageText(int code) {
  const auto& t = Texts();
  auto it = t.find(code);
  return it == t.end() ? nullptr : it->second;
}

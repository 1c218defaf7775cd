#include "dialectcore/SyntaxError.h"

#include <cctype>
#include <string>

#include "corelib/ErrorTable.h"
#include "dialectcore/Connections.h"

namespace {
SymbolNameFn NameOf = nullptr;

bool IsKeywordName(const std::string& name) {
  bool letter = false;
  for (char c : name) {
    if (std::islower(static_cast<unsigned char>(c))) return false;
    if (std::isupper(static_cast<unsigned char>(c))) letter = true;
  }
  return letter;
}
}  // namespace

void SetSymbolNameProvider(SymbolNameFn provider) { NameOf = provider; }

String ExpectedTokenText(int symbol) {
  const char* raw = NameOf ? NameOf(symbol) : nullptr;
  if (!raw || !*raw) return String("token " + std::to_string(symbol));
  std::string name = raw;
  if (IsKeywordName(name)) return String("'" + name + "'");
  const std::string suffix = "_lex";
  if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    name.resize(name.size() - suffix.size());
  for (char& c : name)
    if (c == '_') c = ' ';
  return String(name);
}

void psrYYError(core::FileCoordinate position, String text, int expected) {
  NoteSyntaxErrorPosition(position);
  if (!ErrorTable) return;
  // A token text is one line at most (the parser cuts it), but a binary source can still hand
  // over a long run of junk: the message shows its start.
  constexpr int kMaxShown = 60;
  String shown = text.size() > kMaxShown ? text.Substr(0, kMaxShown) + "..." : text;
  if (expected > 0)
    ErrorTable->Error(position, kSyntaxErrorExpected, shown, ExpectedTokenText(expected));
  else
    ErrorTable->Error(position, kSyntaxError, shown);
}

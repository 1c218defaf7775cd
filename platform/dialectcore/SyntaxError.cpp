#include "dialectcore/SyntaxError.h"

#include <cctype>
#include <string>
#include <utility>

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

namespace {
// Up to this many acceptable terminals are all named; beyond, the message gives the lowest one
// and the count of the others, since the lowest (the identifier, in most states) alone would
// read as the one thing the parser wanted.
constexpr std::size_t kListedExpectedTokens = 4;

bool IsEndOfInputName(const char* name) { return name != nullptr && std::string(name) == "yy_eof"; }

// What the parser met: the token's text in quotes, or for a token without text its name.
String MetText(const String& text, int token) {
  // A token text is one line at most (the parser cuts it), but a binary source can still hand
  // over a long run of junk: the message shows its start.
  constexpr int kMaxShown = 60;
  if (text.size() > 0) {
    String shown = text.size() > kMaxShown ? text.Substr(0, kMaxShown) + "..." : text;
    return String("'" + std::string(shown.str()) + "'");
  }
  const char* name = NameOf && token != SyntaxErrorContext::kUnknownToken ? NameOf(token) : nullptr;
  if (IsEndOfInputName(name)) return String("the end of the source");
  if (name == nullptr || !*name) return String("a token without text");
  return String(ExpectedTokenText(token).str() + " token");
}

// The rest of the expected list after its first entry: " or B", ", B or C", or the count of the
// others when they are many.
String OtherExpectedTokens(int expected, std::span<const std::int32_t> accepted) {
  if (accepted.size() <= 1 || accepted.front() != expected) return String();
  if (accepted.size() > kListedExpectedTokens)
    return String(" or one of " + std::to_string(accepted.size() - 1) + " other tokens");
  std::string rest;
  for (std::size_t k = 1; k < accepted.size(); ++k) {
    rest += k + 1 == accepted.size() ? " or " : ", ";
    rest += ExpectedTokenText(accepted[k]).str();
  }
  return String(rest);
}
}  // namespace

void psrYYError(core::FileCoordinate position, String text, int expected) {
  psrYYError(position, std::move(text), expected, SyntaxErrorContext{});
}

void psrYYError(core::FileCoordinate position, String text, int expected, const SyntaxErrorContext& context) {
  NoteSyntaxErrorPosition(position);
  if (!ErrorTable) return;
  const String met = MetText(text, context.token);
  if (expected > 0)
    ErrorTable->Error(position, kSyntaxErrorExpected, met, ExpectedTokenText(expected),
                      OtherExpectedTokens(expected, context.accepted));
  else
    ErrorTable->Error(position, kSyntaxError, met);
}

/*
 * Turns scanned literals into their contents and builds the reference node for a macro word. Text
 * without a matching quote at both ends passes through unchanged.
 */
#include "dialectcore/Constants.h"

#include <string>
#include <string_view>

#include "dialectcore/Connections.h"
#include "nodemodel/Nodes.h"

bool CheckSOSI(const String& text) { return CheckSOSIBalance(text); }

namespace {

bool IsQuoted(std::string_view text) {
  // A lone quote is both front and back, so without the length test it would pass as a complete
  // literal.
  if (text.size() < 2) return false;
  const char quote = text.front();
  return (quote == '"' || quote == '\'') && text.back() == quote;
}

}  // namespace

String LiteralContents(std::string_view written) {
  if (!IsQuoted(written)) return String(written);
  const char quote = written.front();
  // Without a doubled quote inside, the text is what lies between the quotes.
  if (written.find(quote, 1) == written.size() - 1) return String(written.substr(1, written.size() - 2));
  std::string inner;
  inner.reserve(written.size() - 2);
  for (std::size_t i = 1; i + 1 < written.size(); ++i) {
    inner.push_back(written[i]);
    // Skips the second of two adjacent delimiters, so 'it''s' yields it's. The bound keeps the
    // closing delimiter from being taken as half of a pair.
    if (written[i] == quote && i + 2 < written.size() && written[i + 1] == quote) ++i;
  }
  return String(std::move(inner));
}

void CorrectConst(CcobConst* constant) {
  // Run this once per constant: "'A'" becomes 'A', which a second pass would strip to A.
  if (constant == nullptr || !IsQuoted(constant->Text.view())) return;
  constant->Text = LiteralContents(constant->Text.view());
}

CNode* CreateMacroVar(const String& macroWord, const String& name, const core::FileCoordinate& position) {
  (void)macroWord;
  auto* var = new CcobVar(new NodeRef(nullptr));
  var->Text = name;
  // The position is in message form (lines from 1); nodes count lines from 0.
  const core::FileCoordinate at(position.File(), position.Line() - 1 < 0 ? 0 : position.Line() - 1, position.Column());
  return SetNodeConnection(var, at, at);
}

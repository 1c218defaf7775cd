#include "dialectcore/Constants.h"

#include <string>
#include <string_view>

#include "dialectcore/Connections.h"
#include "nodemodel/Nodes.h"

bool CheckSOSI(const String& text) { return CheckSOSIBalance(text); }

void CorrectConst(CcobConst* constant) {
  if (constant == nullptr) return;
  const std::string_view text = constant->Text.view();
  if (text.size() < 2) return;
  const char quote = text.front();
  if ((quote != '"' && quote != '\'') || text.back() != quote) return;
  // Without a doubled quote inside, the text is what lies between the quotes.
  if (text.find(quote, 1) == text.size() - 1) {
    constant->Text.Cut(1, static_cast<int>(text.size()) - 2);
    return;
  }
  std::string inner;
  inner.reserve(text.size() - 2);
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    inner.push_back(text[i]);
    if (text[i] == quote && i + 2 < text.size() && text[i + 1] == quote) ++i;
  }
  constant->Text = String(std::move(inner));
}

CNode* CreateMacroVar(const String& macroWord, const String& name, const core::FileCoordinate& position) {
  (void)macroWord;
  auto* var = new CcobVar(new NodeRef(nullptr));
  var->Text = name;
  // The position is in message form (lines from 1); nodes count lines from 0.
  const core::FileCoordinate at(position.File(), position.Line() - 1 < 0 ? 0 : position.Line() - 1, position.Column());
  return SetNodeConnection(var, at, at);
}

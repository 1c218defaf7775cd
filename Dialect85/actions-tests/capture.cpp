/*
 * Supplies two actions of the test grammar: one keeps a goal's value for the tests, the other
 * makes a text node of a word.
 */
#include "ParseSupport.h"
#include "nodemodel/Nodes.h"

namespace d85test {

CNode* captured = nullptr;

void Capture(CCobolParser& parser) {
  captured = parser.Dollar(1).Node();
  // The node now belongs to captured, so $$ is emptied.
  parser.DollarDollar().SetNode(nullptr);
}

}  // namespace d85test

namespace d85test {

void PlaceholderStatement(CCobolParser& parser) {
  const auto* entry = parser.Dollar(1).As<kit::SymbolEntry>();
  parser.DollarDollar().SetNode(new CcobStrng(entry ? entry->Text() : ""));
}

}  // namespace d85test

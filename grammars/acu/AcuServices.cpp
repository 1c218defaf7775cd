// The services the ACU scanner and the ACU rules share: the word classes of control properties
// and user control types, and the property-word contexts with the keyword switch of MODIFY.
#include "grammars/acu/AcuServices.h"

#include <set>

#include "dialectcore/Declarations.h"
#include "dialectcore/ScannerState.h"
#include "frame/lexer/CCobolLexer.h"
#include "grammars/acu/AcuParser.h"
#include "grammars/acu/AcuState.h"
#include "kit/scan/SymbolTable.h"
#include "nodemodel/NodeModelCfg.h"
#include "nodemodel/Nodes.h"
#include "settings/Settings.h"

namespace acu {

bool IsControlProperty(AcuState& state, const char* word) {
  const String upper = String(word).Upper();
  const Tag& list = Legacy["Cobol"][NodeModelCfg.GetDialect()]["ControlsProperties"];
  for (const String& value : list.Values())
    if (value.isSame(upper)) return true;
  return !state.ControlPropertyNameMap.Empty() && state.ControlPropertyNameMap.Find(upper) != nullptr;
}

bool IsUserControlType(const char* word) {
  // The scanner asks for every identifier: the declaration first, which a program without
  // SPECIAL-NAMES entries answers at once.
  const CcobDeclare* declaration = FindSpecialDeclare(String(word));
  return declaration && declaration->TypeNode && declaration->TypeNode->IsKindOf(McobACUComObjectClass()) &&
         NodeModelCfg.GetDialect() == "ACU";
}

void EnterPropertyWords(AcuParser& parser) { ++parser.DialectState().PropertyWordDepth; }

void LeavePropertyWords(AcuParser& parser) {
  int& depth = parser.DialectState().PropertyWordDepth;
  if (depth > 0) --depth;
}

namespace {

// The keyword token of each property name that the scanner's symbol table holds; names it does
// not hold are no keywords and are passed over.
template <class Visit>
void ForEachPropertyKeyword(AcuParser& parser, Visit visit) {
  const AcuState& state = parser.DialectState();
  CCobolLexer* lexer = parser.Lexer();
  kit::SymbolTable* symbols = lexer ? lexer->Symbols() : nullptr;
  if (!symbols || state.ControlPropertyNameMap.Empty()) return;
  state.ControlPropertyNameMap.ForEach([&](const String& name, int) {
    if (const kit::SymbolEntry* entry = symbols->Lookup(name.c_str(), name.size())) visit(entry->Type());
  });
}

}  // namespace

void DisablePropertyKeywords(AcuParser& parser) {
  AcuState& state = parser.DialectState();
  if (state.ModifyDepth++ > 0) return;
  ForEachPropertyKeyword(parser, [&](int token) {
    if (!DisabledKeywords) DisabledKeywords = new std::set<int>;
    if (DisabledKeywords->insert(token).second) state.ModifyDisabledTokens.insert(token);
  });
}

void EnablePropertyKeywords(AcuParser& parser) {
  AcuState& state = parser.DialectState();
  if (state.ModifyDepth == 0 || --state.ModifyDepth > 0) return;
  if (DisabledKeywords)
    for (int token : state.ModifyDisabledTokens) DisabledKeywords->erase(token);
  state.ModifyDisabledTokens.clear();
}

}  // namespace acu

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

bool IsUserControlType(std::string_view word) {
  // The scanner asks for every identifier: the declaration first, which a program without
  // SPECIAL-NAMES entries answers at once, and looked up in the scanner's own text.
  const CcobDeclare* declaration = FindSpecialDeclare(word);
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

CcobDeclare* FindSubDeclaration(const String& name, CSequence* list) {
  if (list == nullptr) return nullptr;
  for (NodeRef* link = list->First(); link != nullptr; link = link->Next()) {
    CNode* n = link->GetNode();
    if (n == nullptr || !n->IsKindOf(McobDeclare())) continue;
    auto* d = static_cast<CcobDeclare*>(n);
    if (d->GetStrName() == name) return d;
  }
  return nullptr;
}

}  // namespace acu

// ---------------------------------------------------------------------------------------------
// Tree collectors of the screen rules
// ---------------------------------------------------------------------------------------------

#include "corelib/CNode.h"
#include "frame/nodes/NodeCasts.h"

namespace acu {
namespace {

// One walk of CollectNodesOfFamily: its result and the kind it looks for belong to the walk, so
// that a walk started while another one runs (from a nested parse) leaves the other intact.
struct FamilyWalk {
  int kind;
  CSequence* result;

  void Visit(CNode* node) {
    node->ForEachSubNode([this](CNode* sub) { Visit(sub); });
    if (node->Mark() == MSequence()) return;
    if (kind == 0 || node->Mark() == kind) result->AddNext(node);
  }
};

}  // namespace

CSequence* CollectNodesOfFamily(CNode* tree, int kind) {
  FamilyWalk walk{kind, new CSequence()};
  if (tree != nullptr) walk.Visit(tree);
  return walk.result;
}

void PropagateToSubDeclarations(CcobDeclare* declaration, int kind) {
  if (declaration == nullptr || declaration->SubDeclarations == nullptr) return;
  const bool carries = declaration->EntryKind == kind;
  for (NodeRef* link = declaration->SubDeclarations->First(); link != nullptr; link = link->Next()) {
    if (link->GetNode() == nullptr) continue;
    CcobDeclare* sub = ToCcobDeclare(link->GetNode());
    if (sub == nullptr) continue;
    if (carries) sub->EntryKind = kind;
    PropagateToSubDeclarations(sub, kind);
  }
}

CSequence* CollectEntryItems(CNode* node) {
  if (node == nullptr) return nullptr;
  if (node->IsKindOf(MSequence())) {
    auto* result = new CSequence();
    for (NodeRef* link = ToCSequence(node)->First(); link != nullptr; link = link->Next())
      result->AddNext(CollectEntryItems(link->GetNode()));
    return result;
  }
  CcobDeclare* declaration = nullptr;
  if (node->IsKindOf(McobVar())) {
    NodeRef* reference = ToCcobVar(node)->DeclRef;
    CNode* target = reference != nullptr ? reference->GetNode() : nullptr;
    if (target != nullptr && target->IsKindOf(McobDeclare())) declaration = ToCcobDeclare(target);
  } else if (node->IsKindOf(McobDeclare())) {
    declaration = ToCcobDeclare(node);
  }
  if (declaration == nullptr) return nullptr;
  auto* result = new CSequence();
  if (declaration->SubDeclarations != nullptr)
    for (NodeRef* link = declaration->SubDeclarations->First(); link != nullptr; link = link->Next())
      result->AddNext(CollectEntryItems(link->GetNode()));
  // The variables a screen entry names are in the options its clauses filled.
  CType* type = declaration->TypeNode;
  if (type != nullptr && type->IsKindOf(McobScreenDescriptionEntryACU())) {
    CcobScreenDescriptionEntryACU* entry = ToCcobScreenDescriptionEntryACU(type);
    result->AddNext(CollectNodesOfFamily(entry->GetOptions(), McobVar()));
  }
  CSequence* copy = ToCSequence(NodeCopier::Copy(result, 1, nullptr, nullptr));
  // The statement keeps the copy; the list it was made from is held by nothing, so its room goes
  // to the next node.
  delete result;
  return copy;
}

}  // namespace acu

// The tree collectors of the screen rules on small trees built here: which nodes a walk lists and
// in which order, how a category goes down nested declarations, and what a screen item uses.
#include <gtest/gtest.h>

#include <string>

#include "corelib/CNode.h"
#include "frame/nodes/NodeCasts.h"
#include "grammars/acu/AcuServices.h"
#include "nodemodel/Nodes.h"

namespace {

using acu::CollectEntryItems;
using acu::CollectNodesOfFamily;
using acu::PropagateToSubDeclarations;

class Collectors : public ::testing::Test {
 protected:
  void TearDown() override { NodeHeap::ReleaseAll(); }
};

CcobConst* Const(const char* text) { return new CcobConst(text, 1); }

CcobDeclare* Declare(const char* name, CType* type = nullptr) {
  auto* d = new CcobDeclare(type != nullptr ? type : new CcobDataItem(1));
  d->SetStrNameAndLegacyName(String(name));
  return d;
}
void Nest(CcobDeclare* parent, CcobDeclare* child) {
  if (parent->SubDeclarations == nullptr) parent->SubDeclarations = new CSequence();
  parent->SubDeclarations->AddNext(child);
}
CcobVar* VarOf(CcobDeclare* d) {
  auto* v = new CcobVar(new NodeRef(d));
  v->Text = d->GetStrName();
  return v;
}

// The nodes of a list by their texts (a constant's text, a variable's name, else the class), or
// "null" for an empty link; a nested list in [ ].
std::string Texts(CNode* node) {
  if (node == nullptr) return "null";
  if (node->IsKindOf(MSequence())) {
    std::string out = "[";
    for (NodeRef* r = ToCSequence(node)->First(); r != nullptr; r = r->Next())
      out += (out.size() > 1 ? " " : "") + Texts(r->GetNode());
    return out + "]";
  }
  if (node->IsKindOf(McobConst())) return ToCcobConst(node)->Text.str();
  if (node->IsKindOf(McobVar())) return ToCcobVar(node)->Text.str();
  if (node->IsKindOf(McobDeclare())) return ToCcobDeclare(node)->GetStrName().str();
  return node->Name();
}

TEST_F(Collectors, NodesOfAFamilyComeAfterTheNodesUnderThem) {
  EXPECT_EQ(Texts(CollectNodesOfFamily(nullptr, McobConst())), "[]");
  CcobConst* one = Const("1");
  EXPECT_EQ(Texts(CollectNodesOfFamily(one, McobConst())), "[1]");
  // A list is never listed itself; the root comes last, below it the operands in order.
  auto* sum = new CcobBinaryOp(Const("2"), new CcobUnaryOp(Const("3"), 0, nullptr), 0);
  auto* list = new CSequence(one);
  list->AddNext(nullptr);
  list->AddNext(sum);
  EXPECT_EQ(Texts(CollectNodesOfFamily(list, McobConst())), "[1 2 3]");
  EXPECT_EQ(Texts(CollectNodesOfFamily(list, 0)), "[1 2 3 CcobUnaryOp CcobBinaryOp]");
}

TEST_F(Collectors, AKindGoesDownFromTheDeclarationThatCarriesIt) {
  CcobDeclare* top = Declare("TOP");
  CcobDeclare* group = Declare("GROUP");
  CcobDeclare* inner = Declare("INNER");
  CcobDeclare* leaf = Declare("LEAF");
  CcobDeclare* beside = Declare("BESIDE");
  Nest(top, group);
  Nest(top, beside);
  Nest(group, inner);
  Nest(inner, leaf);
  group->EntryKind = 7;
  PropagateToSubDeclarations(top, 7);
  EXPECT_EQ(top->EntryKind, 0);
  EXPECT_EQ(beside->EntryKind, 0);
  EXPECT_EQ(inner->EntryKind, 7);
  EXPECT_EQ(leaf->EntryKind, 7);
  PropagateToSubDeclarations(nullptr, 7);
}

TEST_F(Collectors, EntryItemsAreCopiesOfWhatAnItemUses) {
  // Nothing designated: null.
  EXPECT_EQ(CollectEntryItems(nullptr), nullptr);
  EXPECT_EQ(CollectEntryItems(new CcobVar(new NodeRef(nullptr))), nullptr);
  EXPECT_EQ(CollectEntryItems(Const("5")), nullptr);

  // A group of two items: one item per subordinate, each its own (empty) list; a literal in a list
  // of items stands as null.
  CcobDeclare* group = Declare("G");
  Nest(group, Declare("A"));
  Nest(group, Declare("B"));
  auto* items = new CSequence(VarOf(group));
  items->AddNext(Const("5"));
  CSequence* used = CollectEntryItems(items);
  EXPECT_EQ(Texts(used), "[[[] []] null]");

  // A screen entry: its subordinates, then one list of the variables its options name.
  auto* entry = new CcobScreenDescriptionEntryACU();
  auto* options = new CcobScreenOptions();
  CcobDeclare* w1 = Declare("W1");
  CcobDeclare* w2 = Declare("W2");
  options->SetLine(Const("3"));
  options->SetColumn(VarOf(w1));
  options->SetProperty(new CSequence(new CcobProperty(String("USING"), 0, new CSequence(VarOf(w2)))));
  entry->SetOptions(options);
  CcobDeclare* screen = Declare("S1", entry);
  Nest(screen, Declare("F1", new CcobScreenDescriptionEntryACU()));
  CSequence* screenUsed = CollectEntryItems(VarOf(screen));
  EXPECT_EQ(Texts(screenUsed), "[[[]] [W1 W2]]");
  // Copies: the variables listed are not those of the options.
  CSequence* variables = ToCSequence(screenUsed->Last()->GetNode());
  EXPECT_NE(variables->First()->GetNode(), options->GetColumn());
}

}  // namespace

// The state of one ACU analysis: the name maps, the property-word contexts and the keyword switch
// of MODIFY, all made with the run engine and gone with it; and the start state of each goal.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "acu_grammar.h"
#include "acu_symbols.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/Level78.h"
#include "dialectcore/RunState.h"
#include "dialectcore/ScannerState.h"
#include "frame/driver/CobolRunEngine.h"
#include "frame/lexer/tests/CleanScannerGlobals.h"
#include "grammars/acu/AcuNodes.h"
#include "grammars/acu/AcuParser.h"
#include "grammars/acu/AcuScanner.h"
#include "grammars/acu/AcuServices.h"
#include "grammars/acu/AcuState.h"
#include "kit/scan/Input.h"
#include "kit/scan/SymbolTable.h"
#include "nodemodel/Nodes.h"
#include "settings/Settings.h"

namespace {

namespace sym = acu::sym;
using Engine = CobolRunEngine<acu::AcuLexer, acu::AcuParser, acu::AcuState>;

std::unique_ptr<Engine> MakeEngine(int goal = 0) {
  return std::make_unique<Engine>(acu::grammar, goal,
                                  EntrySymbols{sym::addedcopybook_entry, sym::host_identifier_entry});
}

class AcuState : public ::testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  static void Clean() {
    CleanScannerGlobals();
    ResetRunState();
  }
};

// The token of the first word of the text, scanned under the state given.
int TokenOf(const char* text, acu::AcuState& state) {
  kit::SymbolTable symbols(true);
  kit::StringInput in(std::string("{connection:0,1,7}\n") + text);
  acu::AcuLexer lx(&in, &symbols, 0, acu::grammar);
  lx.AttachDialectState(&state);
  return lx.NextToken();
}

TEST_F(AcuState, NameMapKeepsItsLastHitAndCanBeWalked) {
  acu::NameMap<int> map;
  EXPECT_EQ(map.Find("A"), nullptr);
  EXPECT_EQ(map.LastHit(), nullptr);
  // A miss empties the last hit; the value slot of an absent key is made with 0.
  EXPECT_EQ(map["A"], 0);
  EXPECT_EQ(map.LastHit()->key.str(), "A");
  map["A"] = 5;
  EXPECT_EQ(map.Find("B"), nullptr);
  EXPECT_EQ(map.LastHit(), nullptr);
  // Insert of a present key keeps its entry and takes the new value.
  const auto* a = map.Find("A");
  EXPECT_EQ(&map.Insert("A", 7), a);
  EXPECT_EQ(map.Find("A")->value, 7);
  map.Insert("B", 2);
  // Keys are compared as given: callers upper-case them.
  EXPECT_EQ(map.Find("b"), nullptr);
  // The entries keep their addresses while others are added.
  for (int i = 0; i < 300; ++i) map.Insert(String("K" + std::to_string(i)), i);
  EXPECT_EQ(map.Find("A"), a);
  std::set<std::string> keys;
  int sum = 0;
  map.ForEach([&](const String& key, int value) {
    keys.insert(key.str());
    sum += value;
  });
  EXPECT_EQ(keys.size(), 302u);
  EXPECT_EQ(sum, 7 + 2 + 299 * 300 / 2);
  // The file map holds node lists.
  acu::NameMap<CSequence*> files;
  auto* keyList = new CSequence();
  files.Insert("F1", keyList);
  EXPECT_EQ(files.Find("F1")->value, keyList);
  EXPECT_EQ(files["F2"], nullptr);
}

TEST_F(AcuState, TwoAnalysesShareNoState) {
  DeclareConst78(String("MAX-LEN"), new CcobConst("80", 1));
  auto first = MakeEngine();
  acu::AcuState& state = first->DialectState();
  EXPECT_EQ(&first->MainLexer().DialectState(), &state);
  EXPECT_EQ(&first->HostLexer().DialectState(), &state);
  EXPECT_EQ(&first->MainParse().DialectState(), &state);
  EXPECT_EQ(first->MainParse().CurrentScreenOptions, nullptr);
  // What the rules of the first analysis leave behind...
  state.ControlPropertyNameMap.Insert("ITEM-COUNT", 0);
  state.FileControlNameMap.Insert("CUSTOMERS", new CSequence());
  acu::EnterPropertyWords(first->MainParse());
  first->MainParse().CurrentScreenOptions = new CcobScreenOptions();
  EXPECT_EQ(TokenOf("ITEM-COUNT", state), sym::control_property_lex);
  EXPECT_EQ(TokenOf("MAX-LEN", state), sym::const_78_lex);
  first.reset();
  // ...the second does not find: the driver resets DialectCore's run state before it.
  ResetRunState();
  auto second = MakeEngine();
  acu::AcuState& fresh = second->DialectState();
  EXPECT_TRUE(fresh.ControlPropertyNameMap.Empty());
  EXPECT_TRUE(fresh.FileControlNameMap.Empty());
  EXPECT_FALSE(fresh.PropertyWordsActive());
  EXPECT_TRUE(fresh.ModifyDisabledTokens.empty());
  EXPECT_EQ(second->MainParse().CurrentScreenOptions, nullptr);
  fresh.PropertyWordDepth = 1;
  EXPECT_EQ(TokenOf("ITEM-COUNT", fresh), sym::identifier_lex);
  EXPECT_EQ(TokenOf("MAX-LEN", fresh), sym::identifier_lex);
}

TEST_F(AcuState, PropertyWordContextsNest) {
  auto engine = MakeEngine();
  acu::AcuParser& p = engine->MainParse();
  p.DialectState().ControlPropertyNameMap.Insert("ITEM-COUNT", 0);
  acu::EnterPropertyWords(p);  // DISPLAY of a control
  acu::EnterPropertyWords(p);  // its CONSTRUCTOR phrase
  acu::LeavePropertyWords(p);
  EXPECT_EQ(TokenOf("ITEM-COUNT", p.DialectState()), sym::control_property_lex);
  acu::LeavePropertyWords(p);
  EXPECT_EQ(TokenOf("ITEM-COUNT", p.DialectState()), sym::identifier_lex);
  // Leaving more often than entering leaves nothing open.
  acu::LeavePropertyWords(p);
  acu::EnterPropertyWords(p);
  EXPECT_TRUE(p.DialectState().PropertyWordsActive());
}

// MODIFY reads the property names of the program's COM classes as words: their keyword tokens go
// into DisabledKeywords for the statement, and only those it put there come out at its end.
TEST_F(AcuState, ModifyDisablesThePropertyKeywordsItFindsAndEnablesThemAgain) {
  auto engine = MakeEngine();
  acu::AcuParser& p = engine->MainParse();
  acu::AcuState& state = p.DialectState();
  ASSERT_NE(DisabledKeywords, nullptr);
  DisabledKeywords->insert(sym::BOX);  // disabled by the settings
  for (const char* name : {"SIZE", "BOX", "NO-SUCH-WORD"}) state.ControlPropertyNameMap.Insert(name, 0);
  acu::DisablePropertyKeywords(p);
  EXPECT_EQ(DisabledKeywords->count(sym::SIZE), 1u);
  EXPECT_EQ(state.ModifyDisabledTokens, (std::set<int>{sym::SIZE}));
  // A MODIFY inside the first (in its exception phrase) changes nothing at either end.
  acu::DisablePropertyKeywords(p);
  acu::EnablePropertyKeywords(p);
  EXPECT_EQ(DisabledKeywords->count(sym::SIZE), 1u);
  acu::EnablePropertyKeywords(p);
  EXPECT_EQ(DisabledKeywords->count(sym::SIZE), 0u);
  EXPECT_EQ(DisabledKeywords->count(sym::BOX), 1u);
  EXPECT_TRUE(state.ModifyDisabledTokens.empty());
  // Without names nothing changes.
  auto other = MakeEngine();
  const std::set<int> before = *DisabledKeywords;
  acu::DisablePropertyKeywords(other->MainParse());
  EXPECT_EQ(*DisabledKeywords, before);
  acu::EnablePropertyKeywords(other->MainParse());
  EXPECT_EQ(*DisabledKeywords, before);
}

TEST_F(AcuState, ControlPropertiesComeFromTheSettingsAndTheNameMap) {
  acu::AcuState state;
  NodeModelCfg.DialectName = "ACU";
  Legacy.AddChild("Cobol").AddChild("ACU").AddChild("ControlsProperties").AddValue("ITEM-TO-ADD");
  state.ControlPropertyNameMap.Insert("VALUE-FORMAT", 0);
  // The word is upper-cased before either question.
  EXPECT_TRUE(acu::IsControlProperty(state, "item-to-add"));
  EXPECT_TRUE(acu::IsControlProperty(state, "value-format"));
  EXPECT_FALSE(acu::IsControlProperty(state, "other"));
  // The settings of another dialect name do not count.
  NodeModelCfg.DialectName = "OSVS";
  EXPECT_FALSE(acu::IsControlProperty(state, "item-to-add"));
  EXPECT_TRUE(acu::IsControlProperty(state, "value-format"));
}

TEST_F(AcuState, UserControlTypesAreCOMClassDeclarationsUnderAcu) {
  NodeModelCfg.DialectName = "ACU";
  auto* cls = new CcobDeclare(new CcobACUComObjectClass());
  cls->SetStrName(String("MY-GRID"));
  AddInDeclarationTable(cls);
  auto* object = new CcobDeclare(new CcobACUComObject());
  object->SetStrName(String("MY-OBJECT"));
  AddInDeclarationTable(object);
  EXPECT_TRUE(acu::IsUserControlType("my-grid"));
  EXPECT_FALSE(acu::IsUserControlType("MY-OBJECT"));
  EXPECT_FALSE(acu::IsUserControlType("NOTHING"));
  NodeModelCfg.DialectName = "Siemens";
  EXPECT_FALSE(acu::IsUserControlType("MY-GRID"));
}

// The start table pairs each goal with its start state, in the order program, host identifier,
// added copybook, copybook: the goals start in the start states 0, 1, 2 and 3 of the table.
TEST_F(AcuState, EachGoalStartsInItsStartState) {
  const kit::GrammarData& g = acu::grammar;
  ASSERT_EQ(g.startCount, 4);
  const int goals[] = {sym::program, sym::host_identifier_entry, sym::addedcopybook_entry, sym::copybook_entry};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(g.startTable[i].symbol, goals[i]);
    EXPECT_EQ(g.startTable[i].state - g.startTable[0].state, i);
  }
  EXPECT_EQ(std::vector<int>(goals, goals + 4), (std::vector<int>{1288, 1285, 1286, 1287}));
  // A program analysis (goal 0) and a copybook analysis (copybook_entry).
  auto program = MakeEngine(0);
  EXPECT_EQ(program->MainParse().StartSymbol(), sym::program);
  EXPECT_EQ(program->MainParse().CurrentState(), g.startTable[0].state);
  auto copybook = MakeEngine(sym::copybook_entry);
  EXPECT_EQ(copybook->MainParse().StartSymbol(), sym::copybook_entry);
  EXPECT_EQ(copybook->MainParse().CurrentState(), g.startTable[3].state);
  // A host variable parses from the host-identifier entry.
  copybook->MainParse().ParseHostIdentifier("AMOUNT");
  EXPECT_EQ(copybook->MainParse().StartSymbol(), sym::host_identifier_entry);
  EXPECT_FALSE(copybook->MainParse().HasSyntaxError());
}

TEST_F(AcuState, KindsTheAcuRulesTestByNumber) {
  EXPECT_EQ(acu::KindPointerOperand(), CcobNode::iFamily + 115);
  EXPECT_EQ(acu::KindMnemonicName(), CcobNode::iFamily + 131);
}

}  // namespace

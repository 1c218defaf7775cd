// The ACU statements on controls, COM objects and threads through the ACU tables, scanner and
// parser, against golden files typed from the rules:
//   golden/*.txt      cases "=== name", the preprocessed program (from area A on), "--- sentence"
//                     and the statements of the first sentence on one line (or "--- screen" and
//                     the entries of the SCREEN SECTION), then "errors:" and the codes posted
//   golden/scanner_state.txt   per word of a MODIFY and the statement after it, the token the
//                     scanner gave it, for each kind of property name
// ACU_CONTROLS_GOLDEN_ACTUAL=DIR writes what the code makes to DIR for comparison.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Dialect85/RuleAccess.h"
#include "Dialect85/test-support/GoldenCases.h"
#include "Dialect85/test-support/ParseFixture.h"
#include "grammars/acu/test-support/AcuParse.h"
#include "acu_grammar.h"
#include "acu_symbols.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/ExceptionHandlers.h"
#include "dialectcore/RunState.h"
#include "dialectcore/ScannerState.h"
#include "frame/lexer/tests/CleanScannerGlobals.h"
#include "frame/nodes/NodeCasts.h"
#include "grammars/acu/AcuParser.h"
#include "grammars/acu/AcuScanner.h"
#include "grammars/acu/AcuState.h"
#include "kit/scan/Input.h"
#include "kit/scan/SymbolTable.h"
#include "nodemodel/NodeModelCfg.h"
#include "settings/Settings.h"

namespace {

const d85support::CompactStyle kStyle{{}, true, true, true};
using d85support::Compact;
using d85support::FirstOf;

std::string GoldenPath(const std::string& file) { return std::string(ACU_CONTROLS_GOLDEN_DIR) + "/" + file; }

struct Case {
  std::string name;
  std::string part;
  std::string source;
  std::vector<std::string> expected;
};

std::vector<Case> ReadCases(const std::string& file) {
  std::vector<Case> cases;
  for (const d85support::GoldenCase& g : d85support::ReadGoldenCases(GoldenPath(file))) {
    std::string source;
    for (const std::string& line : g.source) source += line + "\n";
    cases.push_back(Case{g.name, g.part, source, g.expected});
  }
  return cases;
}

// The parser of one analysis, with each token it is handed written down: its symbol and text.
class RecordingParser : public acu::AcuParser {
 public:
  using acu::AcuParser::AcuParser;
  std::vector<std::string> tokens;

  void ParseToken() override {
    const TokenValue* t = LookaheadValue();
    tokens.push_back(d85::Rule::TextOf(*t).str() + " " + Grammar().SymbolName(t->token));
    acu::AcuParser::ParseToken();
  }
};

struct Parsed {
  std::string sentence;
  std::string screen;
  std::vector<int> codes;
  bool syntaxError = false;
  std::vector<std::string> tokens;
  acu::AcuState state;
};

// The entries of the program's SCREEN SECTION; null when it has none.
CNode* ScreenEntries(CNode* node) {
  auto* program = node != nullptr && node->IsKindOf(McobProgram()) ? ToCcobProgram(node) : nullptr;
  CNode* sections = program != nullptr ? program->GetDataDivision() : nullptr;
  if (sections == nullptr || !sections->IsKindOf(MSequence())) return nullptr;
  for (NodeRef* r = ToCSequence(sections)->First(); r != nullptr; r = r->Next())
    if (r->GetNode() != nullptr && r->GetNode()->IsKindOf(McobScreenSectionACU()))
      return ToCcobScreenSectionACU(r->GetNode())->GetScreenDescription();
  return nullptr;
}

// The program through the ACU scanner and parser, with the state of one analysis of its own and
// the settings given (JSON).
void ParseProgram(const std::string& source, Parsed& out, const char* settings) {
  acutest::CleanScanner();
  // The dialect name is the key of the settings the property words come from.
  NodeModelCfg.DialectName = "ACU";
  std::string error;
  EXPECT_TRUE(LoadSettingsText(settings, error)) << error;
  acutest::ParseProgram<RecordingParser>(source, out.state, [&](RecordingParser& parser) {
    for (const ErrorEntry& e : ErrorTable->Entries()) out.codes.push_back(e.code);
    out.syntaxError = parser.HasSyntaxError();
    out.sentence = Compact(acutest::FirstSentence(Program), kStyle);
    out.screen = Compact(ScreenEntries(Program), kStyle);
    out.tokens = parser.tokens;
  });
}

std::string Errors(const Parsed& p) {
  std::string out = "errors:";
  for (int code : p.codes) out += " " + std::to_string(code);
  if (p.syntaxError) out += " syntax";
  return out;
}

// The settings of the tree cases: NEW, the method name of their CONSTRUCTOR phrases, is a
// property word.
constexpr const char* kSettings = R"({"Cobol": {"ACU": {"ControlsProperties": ["NEW"]}}})";

void CheckGoldenFile(const std::string& file) {
  const std::vector<Case> cases = ReadCases(file);
  ASSERT_FALSE(cases.empty()) << file;
  const char* actualDir = std::getenv("ACU_CONTROLS_GOLDEN_ACTUAL");
  std::ofstream actual;
  if (actualDir != nullptr) actual.open(std::string(actualDir) + "/" + file);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parsed p;
    ParseProgram(c.source, p, kSettings);
    const std::vector<std::string> got = {c.part == "screen" ? p.screen : p.sentence, Errors(p)};
    if (actual.is_open())
      actual << "=== " << c.name << "\n" << c.source << "--- " << c.part << "\n" << got[0] << "\n" << got[1] << "\n\n";
    EXPECT_EQ(got, c.expected);
    // Every statement closes the property contexts and keyword switches it opened, nested or not.
    EXPECT_EQ(p.state.PropertyWordDepth, 0);
    EXPECT_EQ(p.state.ModifyDepth, 0);
  }
}

TEST(AcuControls, CreateAndDestroyTreesMatchTheirGoldenFile) { CheckGoldenFile("create_destroy.txt"); }
TEST(AcuControls, InquireAndModifyTreesMatchTheirGoldenFile) { CheckGoldenFile("inquire_modify.txt"); }
TEST(AcuControls, PropertyPhraseTreesMatchTheirGoldenFile) { CheckGoldenFile("properties.txt"); }
TEST(AcuControls, ThreadAndSetTreesMatchTheirGoldenFile) { CheckGoldenFile("threads_set.txt"); }
TEST(AcuControls, ScreenEntryClassOptionsMatchTheirGoldenFile) { CheckGoldenFile("screen_class_options.txt"); }

// The word classes through MODIFY H <name> = "x" VALUE = 1 and the statement after it, for a
// property name that is a keyword (TITLE), one the settings list (ITEM-TO-ADD), a keyword that a
// COM class of the program declares as a property (SIZE) and one never seen before (CAPTION).
// The golden file gives, per kind, each token as the parser received it: text and symbol.
TEST(AcuControls, PropertyWordsSwitchOnAndOffAtTheirTokens) {
  const char* const names[] = {"TITLE", "ITEM-TO-ADD", "SIZE", "CAPTION"};
  std::string got;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string source = std::string("IDENTIFICATION DIVISION.\nPROGRAM-ID. T.\nPROCEDURE DIVISION.\n") +
                               "    MODIFY H " + name + " = \"x\" VALUE = 1\n    DISPLAY X.\n";
    Parsed p;
    // What the COM class declarations of a program enter (the map is the analysis's own).
    p.state.ControlPropertyNameMap.Insert("SIZE", 0);
    ParseProgram(source, p, R"({"Cobol": {"ACU": {"ControlsProperties": ["ITEM-TO-ADD"]}}})");
    got += std::string("=== ") + name + "\n";
    bool inProcedure = false;
    for (const std::string& t : p.tokens) {
      if (t.rfind("modify ", 0) == 0) inProcedure = true;
      if (inProcedure) got += t + "\n";
    }
    got += Errors(p) + "\n";
    // After the statement no property context is open and SIZE is a keyword again.
    EXPECT_EQ(p.state.PropertyWordDepth, 0);
    EXPECT_EQ(p.state.ModifyDepth, 0);
    EXPECT_TRUE(DisabledKeywords == nullptr || DisabledKeywords->count(acu::sym::SIZE) == 0);
  }
  const char* actualDir = std::getenv("ACU_CONTROLS_GOLDEN_ACTUAL");
  if (actualDir != nullptr) std::ofstream(std::string(actualDir) + "/scanner_state.txt") << got;
  std::ifstream in(GoldenPath("scanner_state.txt"));
  std::stringstream want;
  want << in.rdbuf();
  EXPECT_EQ(got, want.str());
}

}  // namespace

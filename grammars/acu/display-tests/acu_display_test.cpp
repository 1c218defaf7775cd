// The ACU DISPLAY statement through the ACU tables, scanner and parser: golden trees of each form
// (files in golden/, one per case group, typed from the rules and checked by hand), and the
// property-word state word by word. Each golden file holds cases:
//   === name              the case
//   statement lines       the statements of the procedure division, in area B
//   --- expected          the statements of the first sentence on one line, then "errors:" and
//                         the codes posted
// ACU_GOLDEN_ACTUAL=DIR writes what the code makes to DIR for comparison.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Dialect85/test-support/GoldenCases.h"
#include "Dialect85/test-support/ParseFixture.h"
#include "grammars/acu/test-support/AcuParse.h"
#include "acu_grammar.h"
#include "acu_symbols.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/ExceptionHandlers.h"
#include "dialectcore/RunState.h"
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

const char* const kIdentification =
    "IDENTIFICATION DIVISION.\n"
    "PROGRAM-ID. T.\n";

// A mnemonic name for UPON, and an ActiveX class: MYGRID is a user control type, and its members
// Rows and Caption are control properties (the METHOD line names none).
const char* const kComEnvironment =
    "ENVIRONMENT DIVISION.\n"
    "CONFIGURATION SECTION.\n"
    "SPECIAL-NAMES.\n"
    "    CONSOLE IS OPERATOR\n"
    "    OBJECT @GRIDLIB\n"
    "        CLASS @MYGRID\n"
    "            CLSID 8E27C92B-1264-101C-8A2F-040224009C02\n"
    "            ACTIVE-X-CONTROL\n"
    "            PROPERTY-GET 1 @Rows RETURNING \"long\" TYPE 3\n"
    "            PROPERTY-PUT 2 @Caption \"BSTR\" TYPE 8\n"
    "            METHOD 3 @Refresh.\n";

// The data the statements name: plain items and a group.
const char* const kData =
    "DATA DIVISION.\n"
    "WORKING-STORAGE SECTION.\n"
    "01 X PIC X(4).\n"
    "01 Y PIC 9(4).\n"
    "01 Z PIC 9.\n"
    "01 V PIC 9.\n"
    "01 W PIC 9(9).\n"
    "01 G.\n"
    "    05 G1 PIC 9.\n"
    "    05 G2 PIC X.\n"
    "PROCEDURE DIVISION.\n";

// The parser of the tests: besides parsing, it writes down each token as the parser went on with
// it (after an action may have read it again), with its text.
class TracingParser : public acu::AcuParser {
 public:
  using acu::AcuParser::AcuParser;
  void ParseToken() override {
    acu::AcuParser::ParseToken();
    const TokenValue* v = LookaheadValue();
    const auto* entry = v->As<kit::SymbolEntry>();
    trace.push_back(std::string(Grammar().SymbolName(v->token)) + "[" + (entry ? entry->Text() : "") + "]");
  }
  std::vector<std::string> trace;
};

struct Parsed {
  std::string sentence;
  std::vector<int> codes;
  bool syntaxError = false;
  std::vector<std::string> trace;
  int openContexts = 0;
};

// The control properties of the settings the property-word test gives.
std::vector<std::string> settingsProperties;

Parsed ParseStatements(const std::string& statements, const std::string& environment = "") {
  acutest::CleanScanner();
  if (!settingsProperties.empty()) {
    Tag& list = Legacy.AddChild("Cobol").AddChild("ACU").AddChild("ControlsProperties");
    for (const std::string& word : settingsProperties) list.AddValue(word);
  }
  NodeModelCfg.DialectName = "ACU";
  acu::AcuState state{};
  Parsed out;
  // What the environment posts (the COM member lines are phrases it does not keep) is no part of
  // a case: only the codes posted from the data division on count.
  const std::string head = kIdentification + environment;
  const int headLines = static_cast<int>(std::count(head.begin(), head.end(), '\n'));
  acutest::ParseProgram<TracingParser>(head + kData + statements, state, [&](TracingParser& parser) {
    for (const ErrorEntry& e : ErrorTable->Entries())
      if (e.position.Line() > headLines) out.codes.push_back(e.code);
    out.syntaxError = parser.HasSyntaxError();
    out.trace = parser.trace;
  });
  out.openContexts = state.PropertyWordDepth;
  auto* program = ToCcobProgram(Program);
  if (program != nullptr && program->GetProcedureDivision() != nullptr)
    out.sentence = d85support::Compact(acutest::FirstSentence(program), kStyle);
  return out;
}

struct Case {
  std::string name;
  std::string source;
  std::vector<std::string> expected;
};

std::vector<Case> ReadCases(const std::string& file) {
  std::vector<Case> cases;
  for (const d85support::GoldenCase& g :
       d85support::ReadGoldenCases(std::string(ACU_DISPLAY_GOLDEN_DIR) + "/" + file)) {
    std::string source;
    for (const std::string& line : g.source) source += "    " + line + "\n";
    cases.push_back(Case{g.name, source, g.expected});
  }
  return cases;
}

std::string Actual(const Parsed& p) {
  std::string out = p.sentence + "\nerrors:";
  for (int code : p.codes) out += " " + std::to_string(code);
  if (p.syntaxError) out += " syntax";
  return out;
}

void CheckGolden(const std::string& file, const std::string& environment = "") {
  const std::vector<Case> cases = ReadCases(file);
  ASSERT_FALSE(cases.empty()) << file;
  std::string actual;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Parsed p = ParseStatements(c.source + "    .\n", environment);
    std::string expected;
    for (const std::string& line : c.expected) expected += (expected.empty() ? "" : "\n") + line;
    EXPECT_EQ(Actual(p), expected);
    EXPECT_EQ(p.openContexts, 0);
    actual += "=== " + c.name + "\n";
    std::string src = c.source;
    for (std::size_t at = 0; (at = src.find("    ", at)) != std::string::npos;) src.erase(at, 4);
    actual += src + "--- expected\n" + Actual(p) + "\n\n";
  }
  if (const char* dir = std::getenv("ACU_GOLDEN_ACTUAL")) std::ofstream(std::string(dir) + "/" + file) << actual;
}

TEST(AcuDisplay, DataItemsAndTheirTargets) { CheckGolden("items.txt"); }
TEST(AcuDisplay, Controls) { CheckGolden("controls.txt"); }
TEST(AcuDisplay, BoxesLinesToolBarsAndMessageBoxes) { CheckGolden("boxes.txt"); }
TEST(AcuDisplay, ScreenSizeAndWindows) { CheckGolden("windows.txt"); }
TEST(AcuDisplay, ControlPropertiesStylesAndEvents) { CheckGolden("properties.txt", kComEnvironment); }

// Word by word, the token each word of a control's DISPLAY gets, with P-IN and V in the settings'
// list of control properties and Rows and Caption declared by the class MYGRID. The property
// words are on from the control head to the control's end: a word inside the parentheses is
// scanned before the head and stays an identifier; the first word after the head is scanned
// before the head is reduced when there are no parentheses, and is read again; after the
// control's end the words are identifiers again. A property word is the control's as long as the
// control is open, so the first word after the control is one that no option of it takes.
TEST(AcuDisplay, PropertyWordsFromTheControlHeadToItsEnd) {
  settingsProperties = {"P-IN", "V"};
  const struct {
    const char* name;
    const char* statement;
    std::vector<std::string> tokens;
  } rows[] = {
      {"without parentheses", "DISPLAY PUSH-BUTTON TITLE \"x\" VALUE Y X",
       {"DISPLAY[display]", "PUSH_BUTTON[push-button]", "TITLE[title]", "string_lex[\"x\"]", "VALUE[value]",
        "identifier_lex[Y]", "identifier_lex[X]"}},
      {"with parentheses", "DISPLAY PUSH-BUTTON (P-IN) TITLE \"x\" VALUE Y X",
       {"DISPLAY[display]", "PUSH_BUTTON[push-button]", "LP[]", "identifier_lex[P-IN]", "RP[]", "TITLE[title]",
        "string_lex[\"x\"]", "VALUE[value]", "identifier_lex[Y]", "identifier_lex[X]"}},
      {"a property word held when the head is reduced", "DISPLAY PUSH-BUTTON V 1 X",
       {"DISPLAY[display]", "PUSH_BUTTON[push-button]", "control_property_lex[V]", "integer_lex[1]",
        "identifier_lex[X]"}},
      {"a property word scanned after the head", "DISPLAY PUSH-BUTTON (P-IN) V 1 X",
       {"DISPLAY[display]", "PUSH_BUTTON[push-button]", "LP[]", "identifier_lex[P-IN]", "RP[]",
        "control_property_lex[V]", "integer_lex[1]", "identifier_lex[X]"}},
      {"a property word after the statement", "DISPLAY PUSH-BUTTON \"OK\" END-DISPLAY MOVE V TO X",
       {"DISPLAY[display]", "PUSH_BUTTON[push-button]", "string_lex[\"OK\"]", "END_DISPLAY[end-display]",
        "MOVE[move]", "identifier_lex[V]", "TO[to]", "identifier_lex[X]"}},
      {"a user control type without parentheses", "DISPLAY MYGRID TITLE \"x\" VALUE Y Rows 2 X",
       {"DISPLAY[display]", "user_control_type_lex[MYGRID]", "TITLE[title]", "string_lex[\"x\"]",
        "VALUE[value]", "identifier_lex[Y]", "control_property_lex[Rows]", "integer_lex[2]", "identifier_lex[X]"}},
      {"a user control type with parentheses", "DISPLAY MYGRID (Rows) Caption \"c\" X",
       {"DISPLAY[display]", "user_control_type_lex[MYGRID]", "LP[]", "identifier_lex[Rows]", "RP[]",
        "control_property_lex[Caption]", "string_lex[\"c\"]", "identifier_lex[X]"}},
      {"an object: the word after its operand is held when the head is reduced", "DISPLAY OBJECT W Rows 1 X",
       {"DISPLAY[display]", "OBJECT[object]", "identifier_lex[W]", "control_property_lex[Rows]", "integer_lex[1]",
        "identifier_lex[X]"}},
      {"a property word after the last option is the control's", "DISPLAY MYGRID Rows 1 V 2 Rows",
       {"DISPLAY[display]", "user_control_type_lex[MYGRID]", "control_property_lex[Rows]", "integer_lex[1]",
        "control_property_lex[V]", "integer_lex[2]", "control_property_lex[Rows]"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Parsed p = ParseStatements(std::string("    ") + row.statement + ".\n", kComEnvironment);
    std::vector<std::string> got;
    // From the DISPLAY up to the period.
    bool on = false;
    for (const std::string& t : p.trace) {
      if (t.rfind("DISPLAY[", 0) == 0) on = true;
      if (on && t.rfind("dot_separator_lex", 0) == 0) break;
      if (on) got.push_back(t);
    }
    EXPECT_EQ(got, row.tokens);
    EXPECT_EQ(p.openContexts, 0);
  }
  settingsProperties.clear();
}

}  // namespace

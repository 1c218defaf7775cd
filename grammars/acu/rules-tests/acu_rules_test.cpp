// Whole small ACU programs through the ACU tables, scanner and parser, against golden trees
// typed from the rules. Each golden file holds cases:
//   === name                 the case
//   source lines             the preprocessed program, from area A (column 8) on
//   --- part                 what is compared: identification (the program name), environment,
//                            data (the data division), items (each declared item: name, picture,
//                            usage, values, condition names), sentence (the statements of the first sentence),
//                            condition (that of the IF the first sentence begins with), using
//                            (the procedure division's USING list and CHAINING mark), pending
//                            (the handler pairs registered and not placed on a statement)
//   expected lines           the part on one line, then "errors:" and the codes posted
// ACU_GOLDEN_ACTUAL=DIR writes what the code makes to DIR for comparison.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Dialect85/test-support/GoldenCases.h"
#include "Dialect85/test-support/ParseFixture.h"
#include "grammars/acu/test-support/AcuParse.h"
#include "acu_grammar.h"
#include "acu_symbols.h"
#include "corelib/Config.h"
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

namespace {

const d85support::CompactStyle kStyle{{}, true, true, true};
using d85support::Compact;
using d85support::FirstOf;

struct Case {
  std::string name;
  std::string source;
  std::string part;
  std::vector<std::string> expected;
};

std::vector<Case> ReadCases(const std::string& file) {
  std::vector<Case> cases;
  for (const d85support::GoldenCase& g : d85support::ReadGoldenCases(std::string(ACU_GOLDEN_DIR) + "/" + file)) {
    std::string source;
    for (const std::string& line : g.source) source += line + "\n";
    cases.push_back(Case{g.name, source, g.part, g.expected});
  }
  return cases;
}

struct Parsed {
  std::vector<int> codes;
  bool syntaxError = false;
};

// The program through the ACU scanner and parser, with the state of one analysis of its own.
Parsed ParseProgram(const std::string& source) {
  acutest::CleanScanner();
  acu::AcuState state{};
  Parsed out;
  acutest::ParseProgram(source, state, [&](acu::AcuParser& parser) {
    for (const ErrorEntry& e : ErrorTable->Entries()) out.codes.push_back(e.code);
    out.syntaxError = parser.HasSyntaxError();
  });
  return out;
}

// Each declared item of a list, its entries below it included: name, picture, usage, values.
void Items(CNode* list, std::string& out) {
  CSequence* s = ToCSequence(list);
  if (s == nullptr) return;
  for (NodeRef* r = s->First(); r != nullptr; r = r->Next()) {
    CcobDeclare* d = ToCcobDeclare(r->GetNode());
    if (d == nullptr) continue;
    out += "(" + d->GetStrName().str();
    if (d->TypeNode != nullptr && d->TypeNode->IsKindOf(McobDataItem())) {
      auto* item = static_cast<CcobDataItem*>(d->TypeNode);
      out += " Level=" + std::to_string(item->Level);
      if (!item->Picture.empty()) out += " Picture=\"" + item->Picture.str() + "\"";
      if (!item->Usage.empty()) out += " Usage=\"" + item->Usage.str() + "\"";
      if (item->GetValues() != nullptr) out += " Values=" + Compact(item->GetValues(), kStyle);
    }
    if (d->GetCondNames() != nullptr) out += " CondNames=" + Compact(d->GetCondNames(), kStyle);
    out += ")";
    Items(d->SubDeclarations, out);
  }
}

std::string DataItems(CcobProgram* program) {
  std::string out;
  CSequence* sections = ToCSequence(program->GetDataDivision());
  for (NodeRef* r = sections != nullptr ? sections->First() : nullptr; r != nullptr; r = r->Next()) {
    CNode* section = r->GetNode();
    if (section != nullptr && section->IsKindOf(McobWorkingStorage()))
      Items(static_cast<CcobWorkingStorage*>(section)->GetDataDescription(), out);
    else if (section != nullptr && section->IsKindOf(McobLinkageSection()))
      Items(static_cast<CcobLinkageSection*>(section)->GetDataDescription(), out);
  }
  return out.empty() ? "<none>" : out;
}

std::string Pending() {
  std::string out;
  for (const CExceptionHandlersInfo::CHandlerInfo& h : ExceptionHandlersInfo.Pending())
    out += "kind=" + std::to_string(h.kind) + " " + Compact(h.carrier, kStyle) + " ";
  return out.empty() ? "<none>" : out.substr(0, out.size() - 1);
}

std::vector<std::string> Actual(const Case& c) {
  const Parsed r = ParseProgram(c.source);
  auto* program = ToCcobProgram(Program);
  std::vector<std::string> out;
  if (c.part == "identification") {
    CcobIdentificationDivision* id = program->GetIdDiv();
    out.push_back(id != nullptr ? "ProgramName=\"" + id->ProgramName.str() + "\"" : "<null>");
  } else if (c.part == "environment") {
    out.push_back(Compact(program->GetEnvDiv(), kStyle));
  } else if (c.part == "data") {
    out.push_back(Compact(program->GetDataDivision(), kStyle));
  } else if (c.part == "items") {
    out.push_back(DataItems(program));
  } else if (c.part == "sentence") {
    out.push_back(Compact(acutest::FirstSentence(program), kStyle));
  } else if (c.part == "condition") {
    CNode* first = FirstOf(acutest::FirstSentence(program));
    CcobIf* node = first != nullptr && first->IsKindOf(McobIf()) ? static_cast<CcobIf*>(first) : nullptr;
    out.push_back(node != nullptr ? Compact(node->GetCondition(), kStyle) : "no IF");
  } else if (c.part == "using") {
    auto* division = ToCcobProcedureDivision(program->GetProcedureDivision());
    out.push_back(division != nullptr ? Compact(division->GetUsing(), kStyle) + " Chaining=" +
                                            std::to_string(division->Chaining)
                                      : "<null>");
  } else if (c.part == "pending") {
    out.push_back(Pending());
  } else {
    out.push_back("unknown part " + c.part);
  }
  std::string codes = "errors:";
  for (int code : r.codes) codes += " " + std::to_string(code);
  if (r.syntaxError) codes += " syntax";
  out.push_back(codes);
  NodeHeap::ReleaseAll();
  return out;
}

void WriteActual(const char* file, const std::vector<Case>& cases, const std::vector<std::vector<std::string>>& actual) {
  const char* dir = std::getenv("ACU_GOLDEN_ACTUAL");
  if (dir == nullptr) return;
  std::ofstream out(std::string(dir) + "/" + file);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    out << "=== " << cases[i].name << "\n" << cases[i].source << "--- " << cases[i].part << "\n";
    for (const std::string& line : actual[i]) out << line << "\n";
    out << "\n";
  }
}

class AcuGolden : public ::testing::TestWithParam<const char*> {};

TEST_P(AcuGolden, TreesMatchTheRules) {
  const std::vector<Case> cases = ReadCases(GetParam());
  ASSERT_FALSE(cases.empty()) << GetParam();
  std::vector<std::vector<std::string>> actual;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    actual.push_back(Actual(c));
    EXPECT_EQ(actual.back(), c.expected);
  }
  WriteActual(GetParam(), cases, actual);
}

INSTANTIATE_TEST_SUITE_P(Files, AcuGolden,
                         ::testing::Values("identification.txt", "environment.txt", "names.txt", "literals.txt",
                                           "conditions.txt", "handlers.txt", "data.txt", "level78.txt",
                                           "procedure.txt"));

// The name of a level-78 entry is a constant from the entry on: in a picture, a VALUE clause and
// a statement it stands for the constant's value (a copy for each use).
TEST(AcuLevel78, NameScansAsConstantAfterItsEntry) {
  const char* source =
      "IDENTIFICATION DIVISION.\nPROGRAM-ID. T.\nDATA DIVISION.\nWORKING-STORAGE SECTION.\n"
      "78 MAX-LEN VALUE 80.\n01 A PIC X(MAX-LEN).\n01 B PIC 9(3) VALUE MAX-LEN.\n"
      "PROCEDURE DIVISION.\n    MOVE MAX-LEN TO B.\n";
  const Parsed r = ParseProgram(source);
  EXPECT_TRUE(r.codes.empty());
  EXPECT_FALSE(r.syntaxError);
  auto* program = ToCcobProgram(Program);
  EXPECT_EQ(DataItems(program),
            "(MAX-LEN Level=78 Picture=\"9(2)\" Values=[ (CcobRange From=(CcobConst Text=\"80\" Type=1) Till=- "
            "WhenFalse=-) ])(A Level=1 Picture=\"X(80)\")(B Level=1 Picture=\"9(3)\" Values=[ (CcobRange "
            "From=(CcobConst Text=\"80\" Type=1) Till=- WhenFalse=-) ])");
  CNode* move = FirstOf(acutest::FirstSentence(program));
  ASSERT_NE(move, nullptr);
  ASSERT_TRUE(move->IsKindOf(McobMoveTo()));
  CNode* from = static_cast<CcobMoveTo*>(move)->GetFrom();
  ASSERT_NE(from, nullptr);
  EXPECT_TRUE(from->IsKindOf(McobConst()));
  NodeHeap::ReleaseAll();
}

}  // namespace

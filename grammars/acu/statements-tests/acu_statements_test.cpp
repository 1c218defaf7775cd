// The ACU procedural statements: small programs through the ACU tables, scanner and parser,
// against trees typed from the statement rules. Each golden file holds cases in the form of the
// rule trees beside them (grammars/acu/rules-tests):
//   === name          the case
//   source lines      the statements of the procedure division, each in area B
//   --- sentence      the statements of the first sentence, then "errors:" and the codes posted
//   --- arguments     instead: the arguments of the first CALL, each as its type and source span
//                     (line.column-line.column, node form: lines from 0), then the codes
//   --- spans         instead: each statement of the first sentence as its class and source
//                     span, then the codes
// The data and the header lines are the harness's: every name the cases use is undeclared, so
// that each stays a plain name in the tree. ACU_STATEMENTS_ACTUAL=DIR writes what the code makes.
#include <gtest/gtest.h>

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

// The first sentence of the program around the statements, and the codes posted.
std::vector<std::string> Actual(const d85support::GoldenCase& c, int) {
  acutest::CleanScanner();
  acu::AcuState state{};
  std::string text = "IDENTIFICATION DIVISION.\nPROGRAM-ID. T.\nPROCEDURE DIVISION.\n";
  for (const std::string& line : c.source) text += "    " + line + "\n";
  bool syntaxError = false;
  acutest::ParseProgram(text, state, [&](acu::AcuParser& parser) { syntaxError = parser.HasSyntaxError(); });
  CNode* sentence = acutest::FirstSentence(Program);
  std::vector<std::string> out;
  if (c.part == "arguments") {
    CNode* first = d85support::FirstOf(sentence);
    CcobCall* call = first != nullptr && first->IsKindOf(McobCall()) ? ToCcobCall(first) : nullptr;
    std::string spans;
    for (NodeRef* r = call != nullptr && call->GetUsing() != nullptr ? call->GetUsing()->First() : nullptr; r != nullptr;
         r = r->Next()) {
      CcobUsingVar* argument = ToCcobUsingVar(r->GetNode());
      spans += (spans.empty() ? "" : " ") + std::to_string(argument->Type) + "@" + std::to_string(argument->Start.Line()) +
               "." + std::to_string(argument->Start.Column()) + "-" + std::to_string(argument->End.Line()) + "." +
               std::to_string(argument->End.Column());
    }
    out.push_back(call != nullptr ? spans : "no CALL");
  } else if (c.part == "spans") {
    CSequence* statements = ToCSequence(sentence);
    std::string spans;
    for (NodeRef* r = statements != nullptr ? statements->First() : nullptr; r != nullptr; r = r->Next()) {
      const CNode* statement = r->GetNode();
      spans += (spans.empty() ? "" : " ") + std::string(statement->Name()) + "@" +
               std::to_string(statement->Start.Line()) + "." + std::to_string(statement->Start.Column()) + "-" +
               std::to_string(statement->End.Line()) + "." + std::to_string(statement->End.Column());
    }
    out.push_back(spans);
  } else {
    out.push_back(d85support::Compact(sentence, kStyle));
  }
  std::string codes = "errors:";
  for (const ErrorEntry& e : ErrorTable->Entries())
    codes += " " + std::to_string(e.code) + "@" + std::to_string(e.position.Line()) + "." +
             std::to_string(e.position.Column());
  if (syntaxError) codes += " syntax";
  out.push_back(codes);
  NodeHeap::ReleaseAll();
  return out;
}

class AcuStatements : public ::testing::TestWithParam<const char*> {};

TEST_P(AcuStatements, TreesMatchTheRules) {
  d85support::CheckGoldenCases(ACU_STATEMENTS_GOLDEN_DIR, GetParam(), d85support::BlankSourceLines::kDropped,
                               "ACU_STATEMENTS_ACTUAL", Actual);
}

INSTANTIATE_TEST_SUITE_P(Parts, AcuStatements,
                         ::testing::Values("add_call_cancel_chain.txt", "entry_to_inspect.txt", "move_perform.txt",
                                           "set_stop_subtract_when.txt", "recovery.txt"));

}  // namespace

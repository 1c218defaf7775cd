// Conditions, arithmetic, control flow and the conditional statements of the OSVS plug-in: small
// programs through the plug-in, against trees typed from the rules. Each golden file holds cases:
//   === name          the case
//   source lines      procedure-division lines, each in area B (a line "A: text" in area A)
//   --- sentence      the statements of the first sentence, then "errors:" with the codes posted
//                     (code@line.column of the message position)
//   --- sentences     instead: every sentence of the first paragraph, one line each, then errors
//   --- call handlers instead: what the two overflow links of the first statement, a CALL, lead to
//   --- phrase span   instead: the span of the size-error list of the first statement, an ADD
//                     (line.column-line.column, node form: lines and columns from 0)
// The harness writes the identification division and the procedure division header; every name
// the cases use is undeclared, so each stays a plain name in the tree.
// OSVS_CONTROL_ACTUAL=DIR writes what the plug-in makes, to compare with by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Dialect74/test-support/OsvsCases.h"
#include "Dialect85/test-support/ParseFixture.h"
#include "frame/nodes/NodeCasts.h"

namespace {

const d85support::CompactStyle kStyle{{}, true, true, true};

std::string SentenceDump(CNode* sentence) {
  CcobSentence* s = sentence != nullptr && sentence->IsKindOf(McobSentence()) ? ToCcobSentence(sentence) : nullptr;
  return s != nullptr ? d85support::Compact(s->GetBody(), kStyle) : "<no sentence>";
}

std::vector<std::string> Actual(const d85support::GoldenCase& c, int index) {
  osvstest::AnalysisExport analyse = osvstest::Export();
  if (analyse == nullptr) return {};
  const std::filesystem::path path = osvstest::SourcePath("osvs-control", "case" + std::to_string(index) + ".cbl");
  {
    std::ofstream out(path);
    out << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. T.\n       PROCEDURE DIVISION.\n";
    for (const std::string& line : c.source) {
      // Columns 73 on are the identification area, which the preprocessor drops.
      if (line.size() > 61) ADD_FAILURE() << "past column 72: " << line;
      out << osvstest::ProcedureLine(line) << "\n";
    }
  }
  CNode* program = osvstest::Analyse(analyse, path);
  std::vector<std::string> out;
  CSequence* body = osvstest::FirstParagraphBody(program);
  CNode* sentence = body != nullptr && body->First() != nullptr ? body->First()->GetNode() : nullptr;
  CNode* first = sentence != nullptr && sentence->IsKindOf(McobSentence())
                     ? d85support::FirstOf(ToCcobSentence(sentence)->GetBody())
                     : nullptr;
  if (c.part == "phrase span") {
    auto* add = dynamic_cast<CcobAdd*>(first);
    const CNode* list = add != nullptr ? add->GetOnSizeError() : nullptr;
    out.push_back(list == nullptr ? "no phrase" : osvstest::NodeSpan(list));
  } else if (c.part == "call handlers") {
    CcobCall* call = first != nullptr && first->IsKindOf(McobCall()) ? ToCcobCall(first) : nullptr;
    if (call == nullptr) {
      out.push_back("no CALL");
    } else {
      for (NodeRef* link : {call->OverflowHandler, call->NotOverflowHandler})
        out.push_back(link != nullptr ? d85support::Compact(link->GetNode(), kStyle) : "no link");
    }
  } else if (c.part == "sentences") {
    for (NodeRef* r = body != nullptr ? body->First() : nullptr; r != nullptr; r = r->Next())
      out.push_back(SentenceDump(r->GetNode()));
  } else {
    out.push_back(SentenceDump(sentence));
  }
  out.push_back(osvstest::ErrorCodes());
  std::filesystem::remove(path);
  return out;
}

class OsvsControl : public ::testing::TestWithParam<const char*> {};

TEST_P(OsvsControl, TreesMatchTheRules) {
  d85support::CheckGoldenCases(OSVS_CONTROL_GOLDEN_DIR, GetParam(), d85support::BlankSourceLines::kDropped,
                               "OSVS_CONTROL_ACTUAL", Actual);
}

INSTANTIATE_TEST_SUITE_P(Parts, OsvsControl,
                         ::testing::Values("conditions.txt", "arithmetic.txt", "control.txt", "conditional.txt",
                                           "recovery.txt"));

}  // namespace

/*
 * Turns each golden case into a source file, has the plug-in analyse it as a program or a
 * copybook, and renders the part of the tree the case names as lines of text, with the error codes
 * last. CheckCases passes Actual to the shared golden-case check as the producer of those lines.
 * The currency sign travels through the global cfg rather than the tree, so it is set before each
 * analysis and read back after it.
 */
#include "DivisionCases.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Dialect74/test-support/OsvsCases.h"
#include "Dialect85/test-support/ParseFixture.h"
#include "corelib/Config.h"
#include "frame/nodes/NodeCasts.h"

namespace osvsdivisions {
namespace {

const d85support::CompactStyle kStyle{{}, true, true, true};

std::vector<std::string> EachElement(CNode* list) {
  std::vector<std::string> out;
  CSequence* s = list != nullptr && list->IsKindOf(MSequence()) ? static_cast<CSequence*>(list) : nullptr;
  for (NodeRef* r = s != nullptr ? s->First() : nullptr; r != nullptr; r = r->Next())
    out.push_back(d85support::Compact(r->GetNode(), kStyle));
  if (s == nullptr) out.push_back(list == nullptr ? "<none>" : d85support::Compact(list, kStyle));
  return out;
}

// Every node of one class under the node, in the order of the tree, with its span in node form
// (lines and columns from 0).
void SpansOf(CNode* node, const std::string& cls, std::vector<std::string>& out) {
  if (node == nullptr) return;
  // The class name must match exactly. A match is still descended into, so nested nodes of the
  // same class follow their parent.
  if (cls == node->Name()) out.push_back(cls + " " + osvstest::NodeSpan(node));
  node->ForEachSubNode([&](CNode* sub) { SpansOf(sub, cls, out); });
}

std::vector<std::string> Actual(const d85support::GoldenCase& c, int index) {
  const bool copybook = c.part == "copybook";
  osvstest::AnalysisExport analyse = osvstest::Export(copybook ? "CobolCopyBookSyntaxAnalysis" : "CobolSyntaxAnalysis");
  if (analyse == nullptr) return {};
  const std::filesystem::path path =
      osvstest::SourcePath("osvs-divisions", "case" + std::to_string(index) + (copybook ? ".cpy" : ".cbl"));
  {
    // The inner block closes the stream, so the text is on disk before the analysis opens the
    // file.
    std::ofstream out(path);
    if (!copybook) out << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. T.\n";
    for (const std::string& line : c.source) {
      // Columns 73 on are the identification area, which the preprocessor drops.
      if (line.size() > 65) ADD_FAILURE() << "past column 72: " << line;
      // Seven blanks put the first character in column 8, so a line of 65 characters ends in
      // column 72.
      out << "       " << line << "\n";
    }
    if (!copybook) out << "       PROCEDURE DIVISION.\n           STOP RUN.\n";
  }
  // Without this, a sign set by an earlier case would show up in a later one.
  cfg.CurrencySign = String("$");
  CNode* tree = osvstest::Analyse(analyse, path);
  CcobProgram* program = tree != nullptr && tree->IsKindOf(McobProgram()) ? ToCcobProgram(tree) : nullptr;
  std::vector<std::string> out;
  if (copybook) {
    out = EachElement(tree);
  } else if (c.part == "environment") {
    out.push_back(program != nullptr ? d85support::Compact(program->GetEnvDiv(), kStyle) : "<no program>");
  } else if (c.part == "data") {
    out = EachElement(program != nullptr ? program->GetDataDivision() : nullptr);
  } else if (c.part == "settings") {
    out.push_back(program == nullptr ? "<no program>"
                                     : "decimal-point-is-comma=" + std::to_string(program->DecimalPointIsComma) +
                                           " collating-sequence=" + program->CollatingSequence.str() +
                                           " currency=" + cfg.CurrencySign.str());
  } else if (c.part.rfind("spans ", 0) == 0 && program != nullptr) {
    // "spans " has six characters, so "spans CcobVar" leaves "CcobVar".
    SpansOf(program->GetEnvDiv(), c.part.substr(6), out);
    SpansOf(program->GetDataDivision(), c.part.substr(6), out);
  } else {
    ADD_FAILURE() << "unknown part " << c.part;
  }
  out.push_back(osvstest::ErrorCodes());
  std::filesystem::remove(path);
  return out;
}

}  // namespace

// The directory is a parameter because the data and environment tests keep their golden files
// apart.
void CheckCases(const std::string& goldenDir, const std::string& file) {
  d85support::CheckGoldenCases(goldenDir, file, d85support::BlankSourceLines::kDroppedAtEnd, "OSVS_DIVISIONS_ACTUAL",
                               Actual);
}

}  // namespace osvsdivisions

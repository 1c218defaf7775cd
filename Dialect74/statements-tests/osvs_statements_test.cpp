// The data-movement, file, sort, table and COBOL-74 statements of the OSVS plug-in: small programs
// through the plug-in, against trees typed from the statement rules. Each golden file holds cases:
//   === name            the case
//   source lines        procedure-division lines, each in area B (a line "A: text" in area A);
//                       a line "H: text" goes before the procedure division header, from area A
//   --- sentence        the statements of the first sentence
//   --- handlers        instead: the first statement of the first sentence, then each handler link
//                       of it that leads somewhere, as Link=what it leads to
//   --- spans C1 C2 ..  instead: each node of the classes named, in tree order under the first
//                       sentence, with its span (line.column-line.column of the source, from 1, as
//                       the text dump writes it) or "-" when it has none
//   --- first C         instead: the first node of class C anywhere in the program
// and then "errors:" with the codes posted (code@line.column of the message position). The
// harness writes the identification division and the procedure division header in front of the
// lines; every name the cases use is undeclared, so that each stays a plain name in the tree.
// OSVS_STATEMENTS_ACTUAL=DIR writes what the plug-in makes, to compare with by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Dialect74/test-support/OsvsCases.h"
#include "Dialect85/test-support/ParseFixture.h"
#include "frame/nodes/NodeCasts.h"

namespace {

// Zeros and null members left out, so that a tree shows what the statement set.
const d85support::CompactStyle kStyle{{}, true, false, true};

// Every node under `node` (itself included), depth first in member order.
void Walk(CNode* node, const std::function<void(CNode*)>& visit) {
  if (node == nullptr) return;
  visit(node);
  node->ForEachSubNode([&](CNode* child) { Walk(child, visit); });
}

std::string Span(const CNode* node) {
  if (node->Start.IsDefault()) return "-";
  std::ostringstream out;
  out << node->Start.Line() + 1 << "." << node->Start.Column() + 1 << "-" << node->End.Line() + 1 << "."
      << node->End.Column() + 1;
  return out.str();
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The handler links of the file statements, in member order.
std::vector<std::pair<const char*, NodeRef*>> HandlerLinks(CNode* statement) {
  if (auto* s = dynamic_cast<CcobRead*>(statement))
    return {{"AtEndRef", s->AtEndRef.get()}, {"NotAtEndRef", s->NotAtEndRef.get()},
            {"InvalidKeyRef", s->InvalidKeyRef.get()}, {"NotInvalidKeyRef", s->NotInvalidKeyRef.get()}};
  if (auto* s = dynamic_cast<CcobWrite*>(statement))
    return {{"EndOfPageRef", s->EndOfPageRef.get()}, {"NotEndOfPageRef", s->NotEndOfPageRef.get()},
            {"InvalidKeyRef", s->InvalidKeyRef.get()}, {"NotInvalidKeyRef", s->NotInvalidKeyRef.get()}};
  if (auto* s = dynamic_cast<CcobRewrite*>(statement))
    return {{"InvalidKeyRef", s->InvalidKeyRef.get()}, {"NotInvalidKeyRef", s->NotInvalidKeyRef.get()}};
  if (auto* s = dynamic_cast<CcobDelete*>(statement))
    return {{"InvalidKeyRef", s->InvalidKeyRef.get()}, {"NotInvalidKeyRef", s->NotInvalidKeyRef.get()}};
  if (auto* s = dynamic_cast<CcobStart*>(statement))
    return {{"InvalidKeyRef", s->InvalidKeyRef.get()}, {"NotInvalidKeyRef", s->NotInvalidKeyRef.get()}};
  if (auto* s = dynamic_cast<CcobReturn*>(statement))
    return {{"AtEndRef", s->AtEndRef.get()}, {"NotAtEndRef", s->NotAtEndRef.get()}};
  return {};
}

std::vector<std::string> Actual(const d85support::GoldenCase& c, int index) {
  osvstest::AnalysisExport analyse = osvstest::Export();
  if (analyse == nullptr) return {};
  const std::filesystem::path path = osvstest::SourcePath("osvs-statements", "case" + std::to_string(index) + ".cbl");
  {
    std::ofstream out(path);
    out << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. T.\n";
    for (const std::string& line : c.source)
      if (line.rfind("H: ", 0) == 0) out << "       " << line.substr(3) << "\n";
    out << "       PROCEDURE DIVISION.\n";
    for (const std::string& line : c.source) {
      if (line.rfind("H: ", 0) != 0) out << osvstest::ProcedureLine(line) << "\n";
    }
  }
  CNode* program = osvstest::Analyse(analyse, path);
  std::vector<std::string> out;
  CSequence* body = osvstest::FirstSentenceBody(program);
  const std::vector<std::string> part = Words(c.part);
  if (!part.empty() && part[0] == "handlers") {
    CNode* first = d85support::FirstOf(body);
    out.push_back(d85support::Compact(first, kStyle));
    for (const auto& [name, link] : HandlerLinks(first))
      if (link != nullptr && link->GetNode() != nullptr)
        out.push_back(std::string(name) + "=" + d85support::Compact(link->GetNode(), kStyle));
  } else if (!part.empty() && part[0] == "spans") {
    const std::set<std::string> classes(part.begin() + 1, part.end());
    Walk(body, [&](CNode* node) {
      if (classes.count(node->Name()) != 0) out.push_back(std::string(node->Name()) + " " + Span(node));
    });
  } else if (part.size() == 2 && part[0] == "first") {
    CNode* found = nullptr;
    Walk(program, [&](CNode* node) {
      if (found == nullptr && node->Name() == part[1]) found = node;
    });
    out.push_back(d85support::Compact(found, kStyle));
  } else {
    out.push_back(d85support::Compact(body, kStyle));
  }
  out.push_back(osvstest::ErrorCodes());
  std::filesystem::remove(path);
  return out;
}

class OsvsStatements : public ::testing::TestWithParam<const char*> {};

TEST_P(OsvsStatements, TreesMatchTheRules) {
  d85support::CheckGoldenCases(OSVS_STATEMENTS_GOLDEN_DIR, GetParam(), d85support::BlankSourceLines::kDropped,
                               "OSVS_STATEMENTS_ACTUAL", Actual);
}

INSTANTIATE_TEST_SUITE_P(Parts, OsvsStatements,
                         ::testing::Values("moves_strings.txt", "inspect.txt", "files.txt", "sort_search.txt",
                                           "osvs.txt", "declaratives.txt", "recovery.txt"));

}  // namespace

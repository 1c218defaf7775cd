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
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Dialect85/test-support/GoldenCases.h"
#include "Dialect85/test-support/ParseFixture.h"
#include "corelib/ErrorTable.h"
#include "frame/nodes/NodeCasts.h"
#include "nodemodel/NodeModelCfg.h"
#include "plugins/tests/PluginDir.h"

namespace {

// Zeros and null members left out, so that a tree shows what the statement set.
const d85support::CompactStyle kStyle{{}, true, false, true};

using AnalysisExport = CNode* (*)(void*, const char*);

AnalysisExport Export() {
  static AnalysisExport analyse = [] {
    void* plugin = dlopen((LibDir() + "libDialectOsvs.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (plugin == nullptr) return AnalysisExport(nullptr);
    return reinterpret_cast<AnalysisExport>(dlsym(plugin, "CobolSyntaxAnalysis"));
  }();
  return analyse;
}

std::filesystem::path SourceDir() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path d = std::filesystem::temp_directory_path() / ("osvs-statements-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

CNode* FirstOfList(CSequence* list) {
  return list != nullptr && list->First() != nullptr ? list->First()->GetNode() : nullptr;
}

// The statements of the first sentence of the first paragraph of the first section.
CSequence* FirstSentenceBody(CNode* program) {
  CcobProgram* p = program != nullptr && program->IsKindOf(McobProgram()) ? ToCcobProgram(program) : nullptr;
  CcobProcedureDivision* division = p != nullptr ? p->GetProcedureDivision() : nullptr;
  CNode* section = FirstOfList(division != nullptr ? division->GetSections() : nullptr);
  CcobSection* s = section != nullptr && section->IsKindOf(McobSection()) ? ToCcobSection(section) : nullptr;
  CNode* paragraph = FirstOfList(s != nullptr ? s->GetParagraphs() : nullptr);
  CcobParagraph* para = paragraph != nullptr && paragraph->IsKindOf(McobParagraph()) ? ToCcobParagraph(paragraph) : nullptr;
  CNode* sentence = FirstOfList(para != nullptr ? para->GetBody() : nullptr);
  return sentence != nullptr && sentence->IsKindOf(McobSentence()) ? ToCcobSentence(sentence)->GetBody() : nullptr;
}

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

struct Case {
  std::string name;
  std::string part;
  std::vector<std::string> lines;
  std::vector<std::string> expected;
};

std::vector<Case> ReadCases(const std::string& file) {
  std::vector<Case> cases;
  for (const d85support::GoldenCase& g :
       d85support::ReadGoldenCases(std::string(OSVS_STATEMENTS_GOLDEN_DIR) + "/" + file)) {
    std::vector<std::string> lines;
    for (const std::string& line : g.source)
      if (!line.empty()) lines.push_back(line);
    cases.push_back(Case{g.name, g.part, lines, g.expected});
  }
  return cases;
}

std::vector<std::string> Actual(const Case& c, int index) {
  AnalysisExport analyse = Export();
  if (analyse == nullptr) {
    ADD_FAILURE() << "libDialectOsvs.so does not load from " << LibDir() << ": " << dlerror();
    return {};
  }
  const std::filesystem::path path = SourceDir() / ("case" + std::to_string(index) + ".cbl");
  {
    std::ofstream out(path);
    out << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. T.\n";
    for (const std::string& line : c.lines)
      if (line.rfind("H: ", 0) == 0) out << "       " << line.substr(3) << "\n";
    out << "       PROCEDURE DIVISION.\n";
    for (const std::string& line : c.lines) {
      if (line.rfind("H: ", 0) == 0) continue;
      if (line.rfind("A: ", 0) == 0)
        out << "       " << line.substr(3) << "\n";
      else
        out << "           " << line << "\n";
    }
  }
  NodeModelCfg.DialectName = String("OSVS");
  ErrorTable->Clear();
  testing::internal::CaptureStdout();
  CNode* program = analyse(nullptr, path.c_str());
  testing::internal::GetCapturedStdout();
  std::vector<std::string> out;
  CSequence* body = FirstSentenceBody(program);
  const std::vector<std::string> part = Words(c.part);
  if (!part.empty() && part[0] == "handlers") {
    CNode* first = FirstOfList(body);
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
  std::string codes = "errors:";
  for (const ErrorEntry& e : ErrorTable->Entries())
    codes += " " + std::to_string(e.code) + "@" + std::to_string(e.position.Line()) + "." +
             std::to_string(e.position.Column());
  out.push_back(codes);
  std::filesystem::remove(path);
  return out;
}

class OsvsStatements : public ::testing::TestWithParam<const char*> {};

TEST_P(OsvsStatements, TreesMatchTheRules) {
  const std::vector<Case> cases = ReadCases(GetParam());
  ASSERT_FALSE(cases.empty()) << GetParam();
  const char* dir = std::getenv("OSVS_STATEMENTS_ACTUAL");
  std::ofstream actualFile;
  if (dir != nullptr) actualFile.open(std::string(dir) + "/" + GetParam());
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> actual = Actual(c, index++);
    EXPECT_EQ(actual, c.expected);
    if (!actualFile.is_open()) continue;
    actualFile << "=== " << c.name << "\n";
    for (const std::string& line : c.lines) actualFile << line << "\n";
    actualFile << "--- " << c.part << "\n";
    for (const std::string& line : actual) actualFile << line << "\n";
    actualFile << "\n";
  }
}

INSTANTIATE_TEST_SUITE_P(Parts, OsvsStatements,
                         ::testing::Values("moves_strings.txt", "inspect.txt", "files.txt", "sort_search.txt",
                                           "osvs.txt", "declaratives.txt", "recovery.txt"));

}  // namespace

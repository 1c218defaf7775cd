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
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Dialect85/test-support/GoldenCases.h"
#include "Dialect85/test-support/ParseFixture.h"
#include "corelib/ErrorTable.h"
#include "frame/nodes/NodeCasts.h"
#include "nodemodel/NodeModelCfg.h"
#include "plugins/tests/PluginDir.h"

namespace {

const d85support::CompactStyle kStyle{{}, true, true, true};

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
    std::filesystem::path d = std::filesystem::temp_directory_path() / ("osvs-control-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// The sentences of the first paragraph of the first section.
CSequence* FirstBody(CNode* program) {
  CcobProgram* p = program != nullptr && program->IsKindOf(McobProgram()) ? ToCcobProgram(program) : nullptr;
  CcobProcedureDivision* division = p != nullptr ? p->GetProcedureDivision() : nullptr;
  CSequence* sections = division != nullptr ? division->GetSections() : nullptr;
  CcobSection* section =
      sections != nullptr && sections->First() != nullptr ? ToCcobSection(sections->First()->GetNode()) : nullptr;
  if (section == nullptr || section->GetParagraphs() == nullptr || section->GetParagraphs()->First() == nullptr)
    return nullptr;
  CcobParagraph* paragraph = ToCcobParagraph(section->GetParagraphs()->First()->GetNode());
  return paragraph != nullptr ? paragraph->GetBody() : nullptr;
}

std::string SentenceDump(CNode* sentence) {
  CcobSentence* s = sentence != nullptr && sentence->IsKindOf(McobSentence()) ? ToCcobSentence(sentence) : nullptr;
  return s != nullptr ? d85support::Compact(s->GetBody(), kStyle) : "<no sentence>";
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
       d85support::ReadGoldenCases(std::string(OSVS_CONTROL_GOLDEN_DIR) + "/" + file)) {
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
    out << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. T.\n       PROCEDURE DIVISION.\n";
    for (const std::string& line : c.lines) {
      // Columns 73 on are the identification area, which the preprocessor drops.
      if (line.size() > 61) ADD_FAILURE() << "past column 72: " << line;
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
  CSequence* body = FirstBody(program);
  CNode* sentence = body != nullptr && body->First() != nullptr ? body->First()->GetNode() : nullptr;
  CNode* first = sentence != nullptr && sentence->IsKindOf(McobSentence())
                     ? d85support::FirstOf(ToCcobSentence(sentence)->GetBody())
                     : nullptr;
  if (c.part == "phrase span") {
    auto* add = dynamic_cast<CcobAdd*>(first);
    const CNode* list = add != nullptr ? add->GetOnSizeError() : nullptr;
    out.push_back(list == nullptr ? "no phrase"
                                  : std::to_string(list->Start.Line()) + "." + std::to_string(list->Start.Column()) + "-" +
                                        std::to_string(list->End.Line()) + "." + std::to_string(list->End.Column()));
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
  std::string codes = "errors:";
  for (const ErrorEntry& e : ErrorTable->Entries())
    codes += " " + std::to_string(e.code) + "@" + std::to_string(e.position.Line()) + "." +
             std::to_string(e.position.Column());
  out.push_back(codes);
  std::filesystem::remove(path);
  return out;
}

class OsvsControl : public ::testing::TestWithParam<const char*> {};

TEST_P(OsvsControl, TreesMatchTheRules) {
  const std::vector<Case> cases = ReadCases(GetParam());
  ASSERT_FALSE(cases.empty()) << GetParam();
  const char* dir = std::getenv("OSVS_CONTROL_ACTUAL");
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

INSTANTIATE_TEST_SUITE_P(Parts, OsvsControl,
                         ::testing::Values("conditions.txt", "arithmetic.txt", "control.txt", "conditional.txt",
                                           "recovery.txt"));

}  // namespace

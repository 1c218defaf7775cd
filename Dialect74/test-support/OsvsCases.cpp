#include "Dialect74/test-support/OsvsCases.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "corelib/ErrorTable.h"
#include "frame/nodes/NodeCasts.h"
#include "nodemodel/NodeModelCfg.h"
#include "plugins/tests/PluginDir.h"

namespace osvstest {
namespace {

CNode* FirstOfList(CSequence* list) {
  return list != nullptr && list->First() != nullptr ? list->First()->GetNode() : nullptr;
}

std::vector<std::string> SourceLines(const std::vector<std::string>& source, BlankSourceLines blanks) {
  std::vector<std::string> lines;
  switch (blanks) {
    case BlankSourceLines::kKept:
      return source;
    case BlankSourceLines::kDropped:
      for (const std::string& line : source)
        if (!line.empty()) lines.push_back(line);
      return lines;
    case BlankSourceLines::kDroppedAtEnd:
      lines = source;
      while (!lines.empty() && lines.back().empty()) lines.pop_back();
      return lines;
  }
  return lines;
}

}  // namespace

AnalysisExport Export(const char* name) {
  static void* plugin = dlopen((LibDir() + "libDialectOsvs.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  const auto analyse = plugin != nullptr ? reinterpret_cast<AnalysisExport>(dlsym(plugin, name)) : nullptr;
  if (analyse == nullptr) ADD_FAILURE() << "libDialectOsvs.so does not load from " << LibDir() << ": " << dlerror();
  return analyse;
}

std::filesystem::path SourcePath(const std::string& prefix, const std::string& file) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir / file;
}

CNode* Analyse(AnalysisExport analyse, const std::filesystem::path& source) {
  NodeModelCfg.DialectName = String("OSVS");
  ErrorTable->Clear();
  testing::internal::CaptureStdout();
  CNode* tree = analyse(nullptr, source.c_str());
  testing::internal::GetCapturedStdout();
  return tree;
}

std::string ProcedureLine(const std::string& line) {
  if (line.rfind("A: ", 0) == 0) return "       " + line.substr(3);
  return "           " + line;
}

std::string NodeSpan(const CNode* node) {
  return std::to_string(node->Start.Line()) + "." + std::to_string(node->Start.Column()) + "-" +
         std::to_string(node->End.Line()) + "." + std::to_string(node->End.Column());
}

std::string ErrorCodes() {
  std::string codes = "errors:";
  for (const ErrorEntry& e : ErrorTable->Entries())
    codes += " " + std::to_string(e.code) + "@" + std::to_string(e.position.Line()) + "." +
             std::to_string(e.position.Column());
  return codes;
}

CSequence* FirstParagraphBody(CNode* program) {
  CcobProgram* p = program != nullptr && program->IsKindOf(McobProgram()) ? ToCcobProgram(program) : nullptr;
  CcobProcedureDivision* division = p != nullptr ? p->GetProcedureDivision() : nullptr;
  CNode* section = FirstOfList(division != nullptr ? division->GetSections() : nullptr);
  CcobSection* s = section != nullptr && section->IsKindOf(McobSection()) ? ToCcobSection(section) : nullptr;
  CNode* paragraph = FirstOfList(s != nullptr ? s->GetParagraphs() : nullptr);
  CcobParagraph* para = paragraph != nullptr && paragraph->IsKindOf(McobParagraph()) ? ToCcobParagraph(paragraph) : nullptr;
  return para != nullptr ? para->GetBody() : nullptr;
}

CSequence* FirstSentenceBody(CNode* program) {
  CNode* sentence = FirstOfList(FirstParagraphBody(program));
  return sentence != nullptr && sentence->IsKindOf(McobSentence()) ? ToCcobSentence(sentence)->GetBody() : nullptr;
}

void CheckCases(const std::string& dir, const std::string& file, BlankSourceLines blanks,
                const char* actualVariable, const CaseRun& run) {
  const std::vector<d85support::GoldenCase> cases = d85support::ReadGoldenCases(dir + "/" + file);
  ASSERT_FALSE(cases.empty()) << file;
  const char* actualDir = std::getenv(actualVariable);
  std::ofstream actualFile;
  if (actualDir != nullptr) actualFile.open(std::string(actualDir) + "/" + file);
  int index = 0;
  for (const d85support::GoldenCase& golden : cases) {
    SCOPED_TRACE(golden.name);
    d85support::GoldenCase c = golden;
    c.source = SourceLines(golden.source, blanks);
    const std::vector<std::string> actual = run(c, index++);
    EXPECT_EQ(actual, c.expected);
    if (!actualFile.is_open()) continue;
    actualFile << "=== " << c.name << "\n";
    for (const std::string& line : c.source) actualFile << line << "\n";
    actualFile << "--- " << c.part << "\n";
    for (const std::string& line : actual) actualFile << line << "\n";
    actualFile << "\n";
  }
}

}  // namespace osvstest

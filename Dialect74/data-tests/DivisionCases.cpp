#include "DivisionCases.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Dialect85/test-support/GoldenCases.h"
#include "Dialect85/test-support/ParseFixture.h"
#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "frame/nodes/NodeCasts.h"
#include "nodemodel/NodeModelCfg.h"
#include "plugins/tests/PluginDir.h"

namespace osvsdivisions {
namespace {

const d85support::CompactStyle kStyle{{}, true, true, true};

using AnalysisExport = CNode* (*)(void*, const char*);

AnalysisExport Export(const char* name) {
  static void* plugin = dlopen((LibDir() + "libDialectOsvs.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  return plugin != nullptr ? reinterpret_cast<AnalysisExport>(dlsym(plugin, name)) : nullptr;
}

std::filesystem::path SourceDir() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path d = std::filesystem::temp_directory_path() / ("osvs-divisions-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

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
  if (cls == node->Name())
    out.push_back(cls + " " + std::to_string(node->Start.Line()) + "." + std::to_string(node->Start.Column()) + "-" +
                  std::to_string(node->End.Line()) + "." + std::to_string(node->End.Column()));
  node->ForEachSubNode([&](CNode* sub) { SpansOf(sub, cls, out); });
}

std::vector<std::string> Actual(const d85support::GoldenCase& c, int index) {
  const bool copybook = c.part == "copybook";
  AnalysisExport analyse = Export(copybook ? "CobolCopyBookSyntaxAnalysis" : "CobolSyntaxAnalysis");
  if (analyse == nullptr) {
    ADD_FAILURE() << "libDialectOsvs.so does not load from " << LibDir() << ": " << dlerror();
    return {};
  }
  const std::filesystem::path path = SourceDir() / ("case" + std::to_string(index) + (copybook ? ".cpy" : ".cbl"));
  {
    std::ofstream out(path);
    if (!copybook) out << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. T.\n";
    for (const std::string& line : c.source) {
      // Columns 73 on are the identification area, which the preprocessor drops.
      if (line.size() > 65) ADD_FAILURE() << "past column 72: " << line;
      out << "       " << line << "\n";
    }
    if (!copybook) out << "       PROCEDURE DIVISION.\n           STOP RUN.\n";
  }
  NodeModelCfg.DialectName = String("OSVS");
  cfg.CurrencySign = String("$");
  ErrorTable->Clear();
  testing::internal::CaptureStdout();
  CNode* tree = analyse(nullptr, path.c_str());
  testing::internal::GetCapturedStdout();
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
    SpansOf(program->GetEnvDiv(), c.part.substr(6), out);
    SpansOf(program->GetDataDivision(), c.part.substr(6), out);
  } else {
    ADD_FAILURE() << "unknown part " << c.part;
  }
  std::string codes = "errors:";
  for (const ErrorEntry& e : ErrorTable->Entries())
    codes += " " + std::to_string(e.code) + "@" + std::to_string(e.position.Line()) + "." +
             std::to_string(e.position.Column());
  out.push_back(codes);
  std::filesystem::remove(path);
  return out;
}

}  // namespace

void CheckCases(const std::string& goldenDir, const std::string& file) {
  const std::vector<d85support::GoldenCase> cases = d85support::ReadGoldenCases(goldenDir + "/" + file);
  ASSERT_FALSE(cases.empty()) << file;
  const char* dir = std::getenv("OSVS_DIVISIONS_ACTUAL");
  std::ofstream actualFile;
  if (dir != nullptr) actualFile.open(std::string(dir) + "/" + file);
  int index = 0;
  for (const d85support::GoldenCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> source = c.source;
    while (!source.empty() && source.back().empty()) source.pop_back();
    d85support::GoldenCase trimmed = c;
    trimmed.source = source;
    const std::vector<std::string> actual = Actual(trimmed, index++);
    EXPECT_EQ(actual, c.expected);
    if (!actualFile.is_open()) continue;
    actualFile << "=== " << c.name << "\n";
    for (const std::string& line : source) actualFile << line << "\n";
    actualFile << "--- " << c.part << "\n";
    for (const std::string& line : actual) actualFile << line << "\n";
    actualFile << "\n";
  }
}

}  // namespace osvsdivisions

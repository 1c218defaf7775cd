// Whole ICL programs (grammars/icl/tests/programs) through the ICL plug-in: each gives a tree, and
// no diagnostic of error level. The accepted phrases the ICL rules report (a language word after
// CALL, the I-O-CONTROL paragraph, ...) are warnings and pass.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "NistCorpus.h"
#include "corelib/CNode.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/DialectCoreCfg.h"
#include "PluginDir.h"

namespace {

namespace fs = std::filesystem;
using AnalysisExport = CNode* (*)(void*, const char*);

TEST(IclPrograms, EachGivesATreeWithoutErrors) {
  void* plugin = dlopen((LibDir() + "libDialectIcl.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(plugin, nullptr) << dlerror();
  auto analyse = reinterpret_cast<AnalysisExport>(dlsym(plugin, "CobolSyntaxAnalysis"));
  ASSERT_NE(analyse, nullptr);
  const fs::path dir = cobol_testing::SourceDir() / "grammars" / "icl" / "tests" / "programs";
  std::vector<fs::path> programs;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".cbl") programs.push_back(e.path());
  std::sort(programs.begin(), programs.end());
  ASSERT_GE(programs.size(), 2u);
  DialectCoreCfg.CopybookDirs = {dir.string()};
  for (const fs::path& p : programs) {
    SCOPED_TRACE(p.filename().string());
    ErrorTable->Clear();
    testing::internal::CaptureStdout();
    CNode* tree = analyse(nullptr, p.c_str());
    testing::internal::GetCapturedStdout();
    EXPECT_NE(tree, nullptr);
    for (const ErrorEntry& e : ErrorTable->Entries())
      EXPECT_LT(e.severity, kSeverityError) << e.position.Line() << ":" << e.position.Column() << ": "
                                            << CErrorTable::FormatMessage(e) << " [" << e.code << "]";
    NodeHeap::ReleaseAll();
  }
  DialectCoreCfg = DialectCoreConfiguration();
  dlclose(plugin);
}

}  // namespace

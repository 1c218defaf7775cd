#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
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

// Every program of the NIST suite runs the whole road through the Siemens plug-in, with copy/ and
// copyalt/ as libraries: a tree comes back, and neither the preprocessor nor the copybook search
// reports anything. Syntax errors are not judged here.
TEST(NistRoad, EveryProgramIsPreprocessedWithAllItsCopybooks) {
  SKIP_WITHOUT_NIST_CORPUS();
  const fs::path nist = cobol_testing::NistCorpusDir();
  std::vector<fs::path> programs;
  for (const auto& e : fs::recursive_directory_iterator(nist)) {
    const std::string ext = e.path().extension().string();
    const std::string dir = e.path().parent_path().filename().string();
    if (e.is_regular_file() && (ext == ".CBL" || ext == ".SUB") && dir != "copy" && dir != "copyalt")
      programs.push_back(e.path());
  }
  std::sort(programs.begin(), programs.end());
  ASSERT_GT(programs.size(), 300u);

  void* plugin = dlopen((LibDir() + "libDialectSiemens.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(plugin, nullptr) << dlerror();
  auto analyse = reinterpret_cast<AnalysisExport>(dlsym(plugin, "CobolSyntaxAnalysis"));
  ASSERT_NE(analyse, nullptr);
  DialectCoreCfg.CopybookDirs = {(nist / "copy").string(), (nist / "copyalt").string()};

  for (const fs::path& p : programs) {
    ErrorTable->Clear();
    testing::internal::CaptureStdout();
    CNode* tree = analyse(nullptr, p.c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(tree, nullptr) << p;
    EXPECT_EQ(out.rfind("\nLines to parse: ", 0), 0u) << p;
    for (const ErrorEntry& e : ErrorTable->Entries())
      EXPECT_FALSE(e.code >= 7001 && e.code <= 7016) << p << ":" << e.position.Line() << ": "
                                                      << CErrorTable::FormatMessage(e);
    NodeHeap::ReleaseAll();
  }
  DialectCoreCfg = DialectCoreConfiguration();
  dlclose(plugin);
}

}  // namespace

// The Siemens plug-in over the NIST programs of the modules whose features the Siemens grammar
// has: every program analyses without an error-level diagnostic, but for the few listed below,
// each for what it holds that the Siemens grammar rejects. Warnings (phrases read and not kept,
// level numbers 02-49 in area A) do not count.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "NistCorpus.h"
#include "corelib/CNode.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/DialectCoreCfg.h"
#include "dialectcore/ExceptionHandlers.h"
#include "PluginDir.h"

namespace {

namespace fs = std::filesystem;
using AnalysisExport = CNode* (*)(void*, const char*);

const char* const kModules[] = {"NC", "SQ", "RL", "IX", "IC", "ST", "SG", "SM", "IF"};

const char* const kSeveralPrograms =
    "a second program follows END PROGRAM; a Siemens source holds one program";
const char* const kValueOfName =
    "VALUE OF with the implementor-name OCLABELID; the Siemens VALUE OF takes only ID and IDENTIFICATION";

// Program -> why the Siemens grammar rejects it. Checked by hand against each source.
const std::map<std::string, std::string> kExceptions = {
    {"IC222A", kSeveralPrograms},
    {"IC223A", kSeveralPrograms},
    {"IC224A", kSeveralPrograms},
    {"IC225A", kSeveralPrograms},
    {"IC227A", kSeveralPrograms},
    {"IC228A", kSeveralPrograms},
    {"IC233A", kSeveralPrograms},
    {"IC234A", kSeveralPrograms},
    {"IC235A", kSeveralPrograms},
    {"IC237A", kSeveralPrograms},
    // The obsolete-feature tests: besides VALUE OF OCLABELID, an I-O-CONTROL entry that is only the
    // placeholder word XXXXX053.
    {"IX302M", kValueOfName},
    {"RL302M", kValueOfName},
    {"SQ302M", kValueOfName},
    {"SG204A", kValueOfName},
    // Besides VALUE OF OCLABELID, the unreplaced text "**** X-CARD UNDEFINED ****" for a PICTURE.
    {"SQ401M", kValueOfName},
};

TEST(NistAcceptance, SiemensAnalysesEveryProgramOfItsModulesWithoutAnError) {
  SKIP_WITHOUT_NIST_CORPUS();
  const fs::path nist = cobol_testing::NistCorpusDir();
  std::vector<fs::path> programs;
  for (const char* module : kModules) {
    for (const auto& e : fs::directory_iterator(nist / module)) {
      if (e.is_regular_file() && e.path().extension() == ".CBL") programs.push_back(e.path());
    }
  }
  std::sort(programs.begin(), programs.end());
  ASSERT_GT(programs.size(), 300u);
  // At most one program in twenty may be an exception.
  EXPECT_LE(kExceptions.size() * 20, programs.size());

  void* plugin = dlopen((LibDir() + "libDialectSiemens.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(plugin, nullptr) << dlerror();
  auto analyse = reinterpret_cast<AnalysisExport>(dlsym(plugin, "CobolSyntaxAnalysis"));
  ASSERT_NE(analyse, nullptr);
  DialectCoreCfg.CopybookDirs = {(nist / "copy").string(), (nist / "copyalt").string()};

  std::set<std::string> seen;
  for (const fs::path& p : programs) {
    const std::string name = p.stem().string();
    ErrorTable->Clear();
    testing::internal::CaptureStdout();
    CNode* tree = analyse(nullptr, p.c_str());
    testing::internal::GetCapturedStdout();
    EXPECT_NE(tree, nullptr) << p;
    std::ostringstream errors;
    int count = 0;
    for (const ErrorEntry& e : ErrorTable->Entries()) {
      if (e.severity < kSeverityError) continue;
      if (++count <= 3) errors << "\n  " << e.position.Line() << ":" << e.position.Column() << ": "
                               << CErrorTable::FormatMessage(e) << " [" << e.code << "]";
    }
    const auto exception = kExceptions.find(name);
    if (exception == kExceptions.end()) {
      EXPECT_EQ(count, 0) << p << errors.str();
      // Every exception phrase went onto its statement.
      EXPECT_TRUE(ExceptionHandlersInfo.Pending().empty()) << p;
    } else {
      seen.insert(name);
      // An exception that no longer fails is taken off the list.
      EXPECT_GT(count, 0) << name << " analyses cleanly now; it was listed because: " << exception->second;
    }
    NodeHeap::ReleaseAll();
  }
  for (const auto& [name, reason] : kExceptions) EXPECT_TRUE(seen.count(name)) << name << " is not in the suite";
  DialectCoreCfg = DialectCoreConfiguration();
  dlclose(plugin);
}

}  // namespace

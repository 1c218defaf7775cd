#pragma once
// A dialect plug-in loaded as the host loads it, for the acceptance tests: analyses one program
// through the plug-in's export and counts its error-level diagnostics.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "NistCorpus.h"
#include "PluginDir.h"
#include "corelib/CNode.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/DialectCoreCfg.h"
#include "dialectcore/ExceptionHandlers.h"

class AcceptancePlugin {
 public:
  using AnalysisExport = CNode* (*)(void*, const char*);

  explicit AcceptancePlugin(const std::string& file)
      : handle_(dlopen((LibDir() + file).c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (handle_) analyse_ = reinterpret_cast<AnalysisExport>(dlsym(handle_, "CobolSyntaxAnalysis"));
  }
  ~AcceptancePlugin() {
    DialectCoreCfg = DialectCoreConfiguration();
    if (handle_) dlclose(handle_);
  }
  AcceptancePlugin(const AcceptancePlugin&) = delete;
  AcceptancePlugin& operator=(const AcceptancePlugin&) = delete;
  bool loaded() const { return analyse_ != nullptr; }

  // The tree of one program, or null; the diagnostics are in ErrorTable.
  CNode* Analyse(const std::filesystem::path& program) {
    ErrorTable->Clear();
    testing::internal::CaptureStdout();
    CNode* tree = analyse_(nullptr, program.c_str());
    testing::internal::GetCapturedStdout();
    return tree;
  }

  // The error-level diagnostics of one program (the first three written out) and whether it
  // gave a tree.
  int Errors(const std::filesystem::path& program, std::string& text, bool& tree) {
    ErrorTable->Clear();
    testing::internal::CaptureStdout();
    tree = analyse_(nullptr, program.c_str()) != nullptr;
    testing::internal::GetCapturedStdout();
    std::ostringstream out;
    int count = 0;
    for (const ErrorEntry& e : ErrorTable->Entries()) {
      if (e.severity < kSeverityError) continue;
      if (++count <= 3)
        out << "\n  " << e.position.Line() << ":" << e.position.Column() << ": " << CErrorTable::FormatMessage(e)
            << " [" << e.code << "]";
    }
    text = out.str();
    return count;
  }

 private:
  void* handle_;
  AnalysisExport analyse_ = nullptr;
};

// The files of the folder with that extension (".cbl", ".CBL"), in name order.
inline std::vector<std::filesystem::path> ProgramsIn(const std::filesystem::path& dir, const char* extension) {
  std::vector<std::filesystem::path> programs;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == extension) programs.push_back(e.path());
  std::sort(programs.begin(), programs.end());
  return programs;
}

// Each program gives a tree and analyses without an error-level diagnostic, but for those listed
// in `gaps` (file name -> what of it the grammar does not read yet), which must still fail: a gap
// that closes is taken off the list. With `handlersSettled`, a clean program leaves no exception
// handler pending either.
inline void CheckPrograms(AcceptancePlugin& plugin, const std::vector<std::filesystem::path>& programs,
                          const std::map<std::string, std::string>& gaps, bool handlersSettled) {
  for (const std::filesystem::path& p : programs) {
    std::string errors;
    bool tree = false;
    const int count = plugin.Errors(p, errors, tree);
    EXPECT_TRUE(tree) << p;
    const auto gap = gaps.find(p.filename().string());
    if (gap == gaps.end()) {
      EXPECT_EQ(count, 0) << p << errors;
      if (handlersSettled) {
        EXPECT_TRUE(ExceptionHandlersInfo.Pending().empty()) << p;
      }
    } else {
      EXPECT_GT(count, 0) << p << " analyses cleanly now; it was listed because: " << gap->second;
    }
    NodeHeap::ReleaseAll();
  }
}

// A program written with one fault, and its diagnostics of error level and above: code, line and
// column as the host prints them ("8060 at 5:28").
struct WrongProgram {
  const char* file;
  std::vector<std::string> diagnostics;
};

// Each wrong program of the folder gives a tree and exactly its diagnostics.
inline void CheckWrongPrograms(AcceptancePlugin& plugin, const std::filesystem::path& dir,
                               const std::vector<WrongProgram>& cases) {
  for (const WrongProgram& c : cases) {
    std::string errors;
    bool tree = false;
    plugin.Errors(dir / c.file, errors, tree);
    std::vector<std::string> got;
    for (const ErrorEntry& e : ErrorTable->Entries())
      if (e.severity >= kSeverityError)
        got.push_back(std::to_string(e.code) + " at " + std::to_string(e.position.Line()) + ":" +
                      std::to_string(e.position.Column()));
    EXPECT_EQ(got, c.diagnostics) << c.file << errors;
    EXPECT_TRUE(tree) << c.file;
    NodeHeap::ReleaseAll();
  }
}

// The NIST modules whose features a COBOL-85 dialect has: every program gives a tree and no
// internal or kit error; each analyses without an error-level diagnostic, but for the listed ones
// (program -> the dialect rule that rejects what it holds), which must still fail and be in the
// suite.
inline void CheckNistModules(AcceptancePlugin& plugin, const std::map<std::string, std::string>& exceptions) {
  namespace fs = std::filesystem;
  const fs::path nist = cobol_testing::NistCorpusDir();
  std::vector<fs::path> programs;
  for (const char* module : {"NC", "SQ", "RL", "IX", "ST", "SG", "SM", "IC"})
    for (const fs::path& p : ProgramsIn(nist / module, ".CBL")) programs.push_back(p);
  std::sort(programs.begin(), programs.end());
  ASSERT_GT(programs.size(), 250u);
  ASSERT_TRUE(plugin.loaded()) << dlerror();
  DialectCoreCfg.CopybookDirs = {(nist / "copy").string(), (nist / "copyalt").string()};
  std::set<std::string> seen;
  for (const fs::path& p : programs) {
    const std::string name = p.stem().string();
    std::string errors;
    bool tree = false;
    const int count = plugin.Errors(p, errors, tree);
    EXPECT_TRUE(tree) << p;
    // No internal or kit error, listed or not.
    for (const ErrorEntry& e : ErrorTable->Entries()) EXPECT_LT(e.severity, kSeverityInternal) << p;
    const auto exception = exceptions.find(name);
    if (exception == exceptions.end()) {
      EXPECT_EQ(count, 0) << p << errors;
      EXPECT_TRUE(ExceptionHandlersInfo.Pending().empty()) << p;
    } else {
      seen.insert(name);
      EXPECT_GT(count, 0) << name << " analyses cleanly now; it was listed because: " << exception->second;
    }
    NodeHeap::ReleaseAll();
  }
  for (const auto& [name, reason] : exceptions) EXPECT_TRUE(seen.count(name)) << name << " is not in the suite";
}


#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>

#include "corelib/CNode.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/DialectCoreCfg.h"

namespace {

using AnalysisExport = CNode* (*)(void*, const char*);
using ExpansionExport = CNode* (*)(CNode*, const char*, const char*);

std::string LibDir() {
  char buf[PATH_MAX] = {};
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string exe(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  return exe.substr(0, exe.rfind('/')) + "/../lib/";
}

class Plugin {
 public:
  explicit Plugin(const std::string& file) : handle_(dlopen((LibDir() + file).c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  ~Plugin() {
    if (handle_) dlclose(handle_);
  }
  void* handle() const { return handle_; }
  template <class F>
  F Get(const char* name) const {
    return reinterpret_cast<F>(dlsym(handle_, name));
  }

 private:
  void* handle_;
};

const char* const kPlugins[] = {"libDialectSiemens.so", "libDialectIcl.so", "libDialectHp.so", "libDialectAcu.so",
                                "libDialectOsvs.so"};

TEST(Plugins, EachExportsExactlyTheThreeEntryPoints) {
  for (const char* file : kPlugins) {
    Plugin p(file);
    ASSERT_NE(p.handle(), nullptr) << file << ": " << dlerror();
    EXPECT_NE(p.Get<void*>("CobolSyntaxAnalysis"), nullptr) << file;
    EXPECT_NE(p.Get<void*>("CobolCopyBookSyntaxAnalysis"), nullptr) << file;
    EXPECT_NE(p.Get<void*>("CopybookExpansion"), nullptr) << file;
    // The frame's own functions stay inside the plug-in.
    EXPECT_EQ(p.Get<void*>("_Z11RunAnalysisPKci"), nullptr) << file;
    EXPECT_EQ(p.Get<void*>("_Z21ExportProgramAnalysisPKc"), nullptr) << file;
    const std::string cmd = "nm -D --defined-only '" + LibDir() + file + "' | grep -c ' [TDBWV] '";
    FILE* out = popen(cmd.c_str(), "r");
    ASSERT_NE(out, nullptr);
    int count = -1;
    ASSERT_EQ(fscanf(out, "%d", &count), 1);
    pclose(out);
    EXPECT_EQ(count, 3) << file;
  }
}

TEST(Plugins, PluginWithoutTablesSaysSoAndReturnsNoTree) {
  char dir[] = "/tmp/plugin-test-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string src = std::string(dir) + "/P.cbl";
  std::ofstream(src) << "000100 IDENTIFICATION DIVISION.\n";
  for (const char* file : {"libDialectHp.so", "libDialectAcu.so", "libDialectOsvs.so"}) {
    Plugin p(file);
    ASSERT_NE(p.handle(), nullptr) << file;
    ErrorTable->Clear();
    EXPECT_EQ(p.Get<AnalysisExport>("CobolSyntaxAnalysis")(nullptr, src.c_str()), nullptr) << file;
    EXPECT_EQ(p.Get<AnalysisExport>("CobolCopyBookSyntaxAnalysis")(nullptr, src.c_str()), nullptr) << file;
    ASSERT_EQ(ErrorTable->Entries().size(), 2u) << file;
    EXPECT_EQ(ErrorTable->Entries()[0].code, 7060);
  }
  std::system(("rm -rf '" + std::string(dir) + "'").c_str());
}

TEST(Plugins, SiemensRunsTheRoadOnAProgram) {
  Plugin p("libDialectSiemens.so");
  ASSERT_NE(p.handle(), nullptr) << dlerror();
  char dir[] = "/tmp/plugin-test-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string src = std::string(dir) + "/P.cbl";
  std::ofstream(src) << "000100 IDENTIFICATION DIVISION.\n000200 PROGRAM-ID. P.\n000300 PROCEDURE DIVISION.\n"
                        "000400     STOP RUN.\n";
  ErrorTable->Clear();
  testing::internal::CaptureStdout();
  CNode* tree = p.Get<AnalysisExport>("CobolSyntaxAnalysis")(nullptr, src.c_str());
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("\nLines to parse: 4.\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Relaxed parsing: No\n\n"), std::string::npos) << out;
  EXPECT_NE(tree, nullptr);
  for (const ErrorEntry& e : ErrorTable->Entries()) ADD_FAILURE() << CErrorTable::FormatMessage(e);
  EXPECT_EQ(p.Get<ExpansionExport>("CopybookExpansion")(nullptr, "", ""), nullptr);
  std::system(("rm -rf '" + std::string(dir) + "'").c_str());
}

TEST(Plugins, SiemensParsesAddedCopybooksAndLeavesNoTextBehind) {
  Plugin p("libDialectSiemens.so");
  ASSERT_NE(p.handle(), nullptr) << dlerror();
  char dir[] = "/tmp/plugin-test-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  char work[] = "/tmp/plugin-work-XXXXXX";
  ASSERT_NE(mkdtemp(work), nullptr);
  const std::string d(dir);
  std::ofstream(d + "/BOOK") << "000100 01  ADDED-ITEM PIC X.\n";
  std::ofstream(d + "/P.cbl") << "000100 IDENTIFICATION DIVISION.\n000200 PROGRAM-ID. P.\n";
  DialectCoreCfg.CopybookDirs = {d};
  DialectCoreCfg.AddedCopybooks = {"BOOK", "NOSUCH"};
  DialectCoreCfg.WorkDirRoot = work;
  ErrorTable->Clear();
  testing::internal::CaptureStdout();
  CNode* tree = p.Get<AnalysisExport>("CobolSyntaxAnalysis")(nullptr, (d + "/P.cbl").c_str());
  testing::internal::GetCapturedStdout();
  EXPECT_NE(tree, nullptr);
  ASSERT_EQ(ErrorTable->Entries().size(), 1u);
  EXPECT_EQ(ErrorTable->Entries()[0].code, 7008);  // NOSUCH, reported once
  // Every preprocessed text of the run is gone, and its private directory with them.
  EXPECT_EQ(std::system(("test -z \"$(ls -A '" + std::string(work) + "')\"").c_str()), 0);
  DialectCoreCfg = DialectCoreConfiguration();
  std::system(("rm -rf '" + d + "' '" + std::string(work) + "'").c_str());
}

}  // namespace

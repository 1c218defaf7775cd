/*
 * Opens the dialect plug-ins as shared libraries and checks them through exports looked up by
 * name. Most tests follow one path: write a small COBOL source into a fresh temporary directory,
 * clear ErrorTable, call an analysis export with standard output captured, then judge the returned
 * tree, the captured text and the diagnostics. ErrorTable and DialectCoreCfg are shared with the
 * loaded plug-in and outlive a test, so the table is cleared before a run whose entries are read,
 * and changed settings are put back. A plug-in must stay loaded while its exports are in use.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "corelib/CNode.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/DialectCoreCfg.h"
#include "PluginDir.h"

namespace {

using AnalysisExport = CNode* (*)(void*, const char*);
using ExpansionExport = CNode* (*)(CNode*, const char*, const char*);

// Owns one library handle for the length of a scope. Function pointers taken from Get point into
// the library and must not be used after the object is gone.
class Plugin {
 public:
  // RTLD_NOW resolves the undefined functions at load time, so a missing one gives a null handle
  // here and not a crash at the first call. RTLD_LOCAL keeps the plug-in's symbols from serving
  // libraries loaded later, which matters because the plug-ins export the same names.
  explicit Plugin(const std::string& file) : handle_(dlopen((LibDir() + file).c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  ~Plugin() {
    // A failed load leaves the handle null, and dlclose must not be given that.
    if (handle_) dlclose(handle_);
  }
  void* handle() const { return handle_; }
  // F has to be named by the caller and must be the export's real pointer type, since nothing
  // checks the cast. The result is null when the symbol is not found. With glibc a null handle
  // means a search of the global scope, so the tests assert handle() before they look anything up.
  template <class F>
  F Get(const char* name) const {
    return reinterpret_cast<F>(dlsym(handle_, name));
  }

 private:
  void* handle_;
};

const char* const kPlugins[] = {"libDialectSiemens.so", "libDialectIcl.so", "libDialectHp.so", "libDialectAcu.so",
                                "libDialectOsvs.so"};

// Checks the export list from two sides: the three names can be looked up, and the count of
// defined dynamic symbols is three, so nothing else has become visible.
TEST(Plugins, EachExportsExactlyTheThreeEntryPoints) {
  for (const char* file : kPlugins) {
    Plugin p(file);
    ASSERT_NE(p.handle(), nullptr) << file << ": " << dlerror();
    EXPECT_NE(p.Get<void*>("CobolSyntaxAnalysis"), nullptr) << file;
    EXPECT_NE(p.Get<void*>("CobolCopyBookSyntaxAnalysis"), nullptr) << file;
    EXPECT_NE(p.Get<void*>("CopybookExpansion"), nullptr) << file;
    // The frame's own functions stay inside the plug-in.
    EXPECT_EQ(p.Get<void*>("_Z11RunAnalysisPKci"), nullptr) << file;
    // dlsym takes the literal symbol, so C++ functions are looked up by their mangled names, here
    // ExportProgramAnalysis(char const*). The parameter types are part of the name: a changed
    // signature needs a new string, because a name that does not exist gives null as well.
    EXPECT_EQ(p.Get<void*>("_Z21ExportProgramAnalysisPKc"), nullptr) << file;
    // nm lists the dynamic symbols and --defined-only drops the imports. The letters cover code,
    // data and weak symbols, so an exported variable or an inline function that leaks out raises
    // the count too.
    const std::string cmd = "nm -D --defined-only '" + LibDir() + file + "' | grep -c ' [TDBWV] '";
    FILE* out = popen(cmd.c_str(), "r");
    ASSERT_NE(out, nullptr);
    int count = -1;
    // grep -c prints 0 when nothing matches, so one number can be read even then, and the
    // comparison below reports it.
    ASSERT_EQ(fscanf(out, "%d", &count), 1);
    pclose(out);
    EXPECT_EQ(count, 3) << file;
  }
}

TEST(Plugins, PluginWithoutTablesSaysSoAndReturnsNoTree) {
  // mkdtemp writes the chosen name over the six X characters, so this must be a writable array and
  // not a pointer to a literal.
  char dir[] = "/tmp/plugin-test-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string src = std::string(dir) + "/P.cbl";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the plug-in opens it.
  std::ofstream(src) << "000100 IDENTIFICATION DIVISION.\n";
  for (const char* file : {"libDialectWithoutTables.so"}) {
    Plugin p(file);
    ASSERT_NE(p.handle(), nullptr) << file;
    ErrorTable->Clear();
    EXPECT_EQ(p.Get<AnalysisExport>("CobolSyntaxAnalysis")(nullptr, src.c_str()), nullptr) << file;
    EXPECT_EQ(p.Get<AnalysisExport>("CobolCopyBookSyntaxAnalysis")(nullptr, src.c_str()), nullptr) << file;
    // The table is not cleared between the two calls, so two entries stand for one report from
    // each export. The assertion also guards the index below.
    ASSERT_EQ(ErrorTable->Entries().size(), 2u) << file;
    EXPECT_EQ(ErrorTable->Entries()[0].code, 7060);
  }
  std::system(("rm -rf '" + std::string(dir) + "'").c_str());
}

TEST(Plugins, SiemensHpAndAcuRunTheRoadOnAProgram) {
  for (const char* file : {"libDialectSiemens.so", "libDialectHp.so", "libDialectAcu.so"}) {
    SCOPED_TRACE(file);
    Plugin p(file);
    ASSERT_NE(p.handle(), nullptr) << dlerror();
    // Declared inside the loop because mkdtemp has used up the X characters of the previous
    // round's array.
    char dir[] = "/tmp/plugin-test-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string src = std::string(dir) + "/P.cbl";
    std::ofstream(src) << "000100 IDENTIFICATION DIVISION.\n000200 PROGRAM-ID. P.\n000300 PROCEDURE DIVISION.\n"
                          "000400     STOP RUN.\n";
    ErrorTable->Clear();
    testing::internal::CaptureStdout();
    CNode* tree = p.Get<AnalysisExport>("CobolSyntaxAnalysis")(nullptr, src.c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    // The source written above has four lines, and the banner must give that number.
    EXPECT_NE(out.find("\nLines to parse: 4.\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Relaxed parsing: No\n\n"), std::string::npos) << out;
    EXPECT_NE(tree, nullptr);
    // Any entry fails the test, whatever its severity.
    for (const ErrorEntry& e : ErrorTable->Entries()) ADD_FAILURE() << CErrorTable::FormatMessage(e);
    EXPECT_EQ(p.Get<ExpansionExport>("CopybookExpansion")(nullptr, "", ""), nullptr);
    std::system(("rm -rf '" + std::string(dir) + "'").c_str());
  }
}

// The HP plug-in has its sources' compiler-command lines read by the preprocessor: $PAGE is no
// text, and the lines an $IF leaves out are not parsed. The Siemens plug-in reads `$` as an
// unknown indicator.
TEST(Plugins, HpReadsCompilerCommandLines) {
  char dir[] = "/tmp/plugin-test-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string src = std::string(dir) + "/P.cbl";
  std::ofstream(src) << "000100 IDENTIFICATION DIVISION.\n000200$PAGE\n000300 PROGRAM-ID. P.\n"
                        "000400 PROCEDURE DIVISION.\n000500$IF X1=ON\n000600     NOT COBOL.\n000700$IF\n"
                        "000800     STOP RUN.\n";
  for (const char* file : {"libDialectHp.so", "libDialectSiemens.so"}) {
    SCOPED_TRACE(file);
    Plugin p(file);
    ASSERT_NE(p.handle(), nullptr) << dlerror();
    ErrorTable->Clear();
    testing::internal::CaptureStdout();
    CNode* tree = p.Get<AnalysisExport>("CobolSyntaxAnalysis")(nullptr, src.c_str());
    testing::internal::GetCapturedStdout();
    EXPECT_NE(tree, nullptr);
    std::vector<int> codes;
    for (const ErrorEntry& e : ErrorTable->Entries()) codes.push_back(e.code);
    // The conversion to std::string makes this compare the text and not two pointers. Comparing
    // the whole vector prints the unexpected codes on a failure.
    if (std::string(file) == "libDialectHp.so")
      EXPECT_EQ(codes, std::vector<int>{});
    else
      EXPECT_FALSE(codes.empty());
  }
  std::system(("rm -rf '" + std::string(dir) + "'").c_str());
}

// The ICL plug-in parses with its own tables: ICL forms give a tree and no diagnostics.
TEST(Plugins, IclRunsTheRoadOnAProgramWithIclForms) {
  Plugin p("libDialectIcl.so");
  ASSERT_NE(p.handle(), nullptr) << dlerror();
  char dir[] = "/tmp/plugin-test-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string src = std::string(dir) + "/P.cbl";
  std::ofstream(src) << "000100 IDENTIFICATION DIVISION.\n000200 PROGRAM-ID. P.\n000300 ENVIRONMENT DIVISION.\n"
                        "000400 CONFIGURATION SECTION.\n000500 SPECIAL-NAMES.\n000600     QUOTE IS APOSTROPHE.\n"
                        "000700 DATA DIVISION.\n000800 WORKING-STORAGE SECTION.\n000900 01 A PIC 9 COMP-6.\n"
                        "001000 PROCEDURE DIVISION.\n001100     IF A NUMERIC-1 MOVE 1 TO A ELSE.\n"
                        "001200     STOP RUN.\n";
  ErrorTable->Clear();
  testing::internal::CaptureStdout();
  CNode* tree = p.Get<AnalysisExport>("CobolSyntaxAnalysis")(nullptr, src.c_str());
  const std::string out = testing::internal::GetCapturedStdout();
  // Twelve lines are written above, the ENVIRONMENT and DATA DIVISION among them.
  EXPECT_NE(out.find("\nLines to parse: 12.\n"), std::string::npos) << out;
  EXPECT_NE(tree, nullptr);
  for (const ErrorEntry& e : ErrorTable->Entries()) ADD_FAILURE() << CErrorTable::FormatMessage(e);
  std::system(("rm -rf '" + std::string(dir) + "'").c_str());
}

// A source that ends inside a statement or the declaratives: "unexpected end of the source" on
// the last line of its text (a comment line counts, blank lines after it do not), just after the
// text, however the rules come to report it.
TEST(Plugins, SiemensEndOfSourceIsReportedAtTheEndOfTheLastLine) {
  Plugin p("libDialectSiemens.so");
  ASSERT_NE(p.handle(), nullptr) << dlerror();
  char dir[] = "/tmp/plugin-test-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string head = "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. P.\n       PROCEDURE DIVISION.\n";
  const struct {
    std::string rest;
    int line;
    int column;
  } cases[] = {
      {"       P1.\n           MOVE\n", 5, 16},
      {"       P1.\n           IF\n", 5, 14},
      {"       P1.\n           MOVE\n      * trailing comment\n\n\n", 6, 25},
      {"       DECLARATIVES.\n       D1 SECTION.\n           USE AFTER ERROR PROCEDURE ON INPUT.\n"
       "       P1.\n           DISPLAY \"A\".\n",
       8, 24},
  };
  for (const auto& c : cases) {
    const std::string src = std::string(dir) + "/P.cbl";
    // Opening the stream truncates the file, so each case replaces the source of the one before
    // under the same path.
    std::ofstream(src) << head << c.rest;
    ErrorTable->Clear();
    testing::internal::CaptureStdout();
    p.Get<AnalysisExport>("CobolSyntaxAnalysis")(nullptr, src.c_str());
    testing::internal::GetCapturedStdout();
    int reports = 0;
    for (const ErrorEntry& e : ErrorTable->Entries()) {
      // A source cut off in mid-statement may bring other diagnostics too; they are not judged
      // here.
      if (e.code != 8084) continue;
      ++reports;
      EXPECT_EQ(e.position.Line(), c.line) << c.rest;
      EXPECT_EQ(e.position.Column(), c.column) << c.rest;
    }
    // Catches a missing report as well as a doubled one: with no report the position checks above
    // never run.
    EXPECT_EQ(reports, 1) << c.rest;
  }
  std::system(("rm -rf '" + std::string(dir) + "'").c_str());
}

// The Siemens dialect forms: each action must be mapped (an unmapped action is kit error 401,
// printed with the banner) and leave the parse able to go on, so the program gives no diagnostic
// at all.
TEST(Plugins, SiemensFormsParseWithoutDiagnostics) {
  Plugin p("libDialectSiemens.so");
  ASSERT_NE(p.handle(), nullptr) << dlerror();
  char dir[] = "/tmp/plugin-test-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string src = std::string(dir) + "/P.cbl";
  std::ofstream(src) << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. P.\n       ENVIRONMENT DIVISION.\n"
                        "       CONFIGURATION SECTION.\n       SPECIAL-NAMES. TERMINAL IS TERM.\n"
                        "       INPUT-OUTPUT SECTION.\n       FILE-CONTROL.\n"
                        "           SELECT F ASSIGN TO \"X\" ORGANIZATION LINE SEQUENTIAL\n"
                        "               ACCESS MODE IS SEQUENTIAL.\n       DATA DIVISION.\n       FILE SECTION.\n"
                        "       FD F RECORDING MODE F.\n       01 R PIC X(10).\n"
                        "       WORKING-STORAGE SECTION.\n       01 A PIC 9(4) VALUE 1 THRU 5.\n"
                        "       01 B PIC X(20).\n       01 C REDEFINES B PIC X(20).\n       01 T.\n"
                        "           05 E PIC X OCCURS 10.\n       PROCEDURE DIVISION.\n       P1.\n"
                        "           ACCEPT B FROM DAY-OF-WEEK.\n"
                        "           DISPLAY A UPON TERM B WITH NO ADVANCING.\n"
                        "           MOVE FUNCTION LENGTH (B) TO A.\n           MOVE E (2) TO B (3:2).\n"
                        "           MOVE CORRESPONDING T TO T B.\n"
                        "           EVALUATE A WHEN > 5 AND < 9 DISPLAY A WHEN OTHER CONTINUE\n"
                        "           END-EVALUATE.\n"
                        "           IF A IS NUMERIC THEN DISPLAY A ELSE DISPLAY B END-IF.\n"
                        "           SET A TO FALSE.\n           START F KEY IS LESS THAN A.\n"
                        "           READ F NEXT RECORD WITH NO LOCK INTO B.\n"
                        "           SORT F ON ASCENDING KEY A.\n"
                        "           CALL UPON SYSTEM USING \"ls\" B STATUS A.\n"
                        "           CALL \"X\" USING BY VALUE A B.\n           ENTRY \"Y\".\n"
                        "           EXIT PERFORM.\n           GOBACK.\n";
  ErrorTable->Clear();
  testing::internal::CaptureStdout();
  CNode* tree = p.Get<AnalysisExport>("CobolSyntaxAnalysis")(nullptr, src.c_str());
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("kit error"), std::string::npos) << out;
  EXPECT_NE(tree, nullptr);
  for (const ErrorEntry& e : ErrorTable->Entries()) ADD_FAILURE() << CErrorTable::FormatMessage(e);
  std::system(("rm -rf '" + std::string(dir) + "'").c_str());
}

// Runs with two added copybooks, one present and one not, and checks both the diagnostics and what
// remains on disk.
TEST(Plugins, SiemensParsesAddedCopybooksAndLeavesNoTextBehind) {
  Plugin p("libDialectSiemens.so");
  ASSERT_NE(p.handle(), nullptr) << dlerror();
  char dir[] = "/tmp/plugin-test-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  // The work root is kept apart from the source directory, so whatever is found under it
  // afterwards was left by the run.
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
  // One entry in all also means that BOOK was found in the copybook directory and gave no
  // diagnostic.
  ASSERT_EQ(ErrorTable->Entries().size(), 1u);
  EXPECT_EQ(ErrorTable->Entries()[0].code, 7008);  // NOSUCH, reported once
  // Every preprocessed text of the run is gone; the process's private directory, which the next
  // run would use, is left empty.
  EXPECT_EQ(std::system(("test -z \"$(find '" + std::string(work) + "' -mindepth 1 ! -type d)\"").c_str()), 0);
  // -mindepth 1 leaves the root itself out of the count, so none or one directory below it passes.
  // The shell's exit status 0 is what system() hands back as 0.
  EXPECT_EQ(std::system(("test \"$(find '" + std::string(work) + "' -mindepth 1 -type d | wc -l)\" -le 1").c_str()), 0);
  // The settings are global to the process; the defaults are restored so that later tests do not
  // look for copybooks in the directories removed below.
  DialectCoreCfg = DialectCoreConfiguration();
  std::system(("rm -rf '" + d + "' '" + std::string(work) + "'").c_str());
}

}  // namespace

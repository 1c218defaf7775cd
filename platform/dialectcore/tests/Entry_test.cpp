/*
 * Runs whole analyses through the entry points and checks what a run sets up, reports and cleans
 * up. A test writes its sources, stores a lambda in Body and starts a run, which calls back
 * through Callback. The lambda sees the state that exists only during the run, such as the project
 * path, Program and the preprocessed texts, and copies what the test needs into locals. After the
 * run the test checks the tree, the error table and what is left on disk. Settings and the work
 * directory outlive a run, so tests that change them put them back or call Finish.
 */
#include <functional>
#include <new>
#include <stdexcept>

#include "RunTestSupport.h"
#include "corelib/Config.h"
#include "corelib/FileTable.h"
#include "dialectcore/Entry.h"
#include "dialectcore/Files.h"
#include "dialectcore/PrepDiagnostics.h"
#include "dialectcore/RunState.h"
#include "dialectcore/ScannerState.h"
#include "dialectcore/WorkDirectory.h"
#include "dialectcore/Extensions.h"
#include "nodemodel/Nodes.h"

namespace {

// The body of the callback the test hands to DialectCore.
std::function<void(const char*)> Body;
// The entry points take a plain function pointer, which a lambda with captures cannot become, so
// the call is passed on through Body. Body still refers to the locals of the last test that set
// it, so it must be set anew before a run is started.
void Callback(const char* name) { Body(name); }

using AnalysisRun = SourceDir;

TEST_F(AnalysisRun, ProgramRunPreparesAFreshWorkDirectoryAndCleansUp) {
  const std::string src = Write("PROG.cbl", {"IDENTIFICATION DIVISION.", "PROGRAM-ID. P."});
  cfg.ProjectPath = "/host/project/";
  std::string seenPath, seenName, outPath;
  bool programReady = false;
  Body = [&](const char* name) {
    seenName = name;
    seenPath = cfg.GetProjectPath().str();
    programReady = Program && Program->IsKindOf(McobProgram());
    EXPECT_EQ(CalledMethod, 2);
    String out = CPreprocessor::OutName(name);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(CPreprocessor::OutName(name), out);  // one text per source and run
    outPath = seenPath + out.str();
    std::string text;
    ASSERT_TRUE(TakePreprocessedText(outPath, text));
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(text.rfind("{connection:", 0), 0u);
    EXPECT_EQ(FileTable.size(), 1);
    EXPECT_EQ(FileTable[0].FileName, String(src));
    // Two is the number of lines written to PROG.cbl above.
    EXPECT_EQ(cfg.LinesToParse, 2);
  };
  CNode* tree = BaseCobolSyntaxAnalysis(Callback, src.c_str());

  EXPECT_EQ(seenName, src);
  EXPECT_TRUE(programReady);
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(tree->IsKindOf(McobProgram()));
  EXPECT_EQ(seenPath.rfind("/tmp/cobol-run-", 0), 0u) << seenPath;
  std::string text;
  // The directory lives on after the run, but the text made in it must not.
  EXPECT_FALSE(TakePreprocessedText(outPath, text));  // gone with its run
  // During the run the project path named the work directory; the caller's value has to be back
  // afterwards.
  EXPECT_EQ(cfg.ProjectPath, String("/host/project/"));
  cfg.ProjectPath = "";

  // The next run works in the same directory, with names of its own; the directory goes when
  // the process ends (Finish).
  std::string secondPath, secondOut;
  Body = [&](const char* name) {
    secondPath = cfg.GetProjectPath().str();
    secondOut = secondPath + CPreprocessor::OutName(name).str();
  };
  BaseCobolSyntaxAnalysis(Callback, src.c_str());
  EXPECT_EQ(secondPath, seenPath);
  EXPECT_NE(secondOut, outPath);
  RunWorkDirectory().Finish();
  EXPECT_FALSE(Exists(seenPath));
}

// A dump written during a run is kept for whoever looks into the failure: its directory survives
// Finish, and the following run gets another one.
TEST_F(AnalysisRun, RunThatLeavesADumpKeepsItsDirectory) {
  const std::string src = Write("PROG.cbl", {"IDENTIFICATION DIVISION.", "PROGRAM-ID. P."});
  std::string firstPath, secondPath;
  Body = [&](const char*) {
    firstPath = cfg.GetProjectPath().str();
    ASSERT_TRUE(ExtensionsStorage.GetStatements()->Dump("exts.error.dmp"));
  };
  BaseCobolSyntaxAnalysis(Callback, src.c_str());
  Body = [&](const char*) { secondPath = cfg.GetProjectPath().str(); };
  BaseCobolSyntaxAnalysis(Callback, src.c_str());
  RunWorkDirectory().Finish();

  EXPECT_NE(secondPath, firstPath);
  EXPECT_FALSE(Exists(secondPath));
  EXPECT_TRUE(Exists(firstPath + "exts.error.dmp"));
  // Finish leaves this directory alone, so the test removes it by hand, the file first because
  // rmdir takes only an empty directory.
  std::remove((firstPath + "exts.error.dmp").c_str());
  rmdir(firstPath.c_str());
}

// A copybook is no whole program: Program is a sequence instead of a program node, and
// CalledMethod is 1 where a program run has 2.
TEST_F(AnalysisRun, CopybookRunStartsWithAnEmptyList) {
  const std::string src = Write("copy/BOOK", {"01 A PIC X."});
  Body = [&](const char*) {
    ASSERT_NE(Program, nullptr);
    EXPECT_TRUE(Program->IsKindOf(MSequence()));
    EXPECT_EQ(CalledMethod, 1);
  };
  CNode* tree = BaseCobolCopyBookSyntaxAnalysis(Callback, src.c_str());
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(tree->IsKindOf(MSequence()));
}

TEST_F(AnalysisRun, MissingOrJunkSourcesGiveNothingToParseAndSayWhy) {
  const std::string junk = root_ + "/JUNK.cbl";
  // The length is given because the text begins with a zero byte, which would otherwise end it at
  // once: three control bytes and the nine letters of PROCEDURE make 12.
  std::ofstream(junk) << std::string("\x00\x01\x02PROCEDURE", 12);
  struct Case {
    std::string name;
    int code;
  };
  const Case cases[] = {
      {root_ + "/NOPE.cbl", CodeOfPrepDiagnostic(prep::Code::UnreadableFile)},
      {root_, CodeOfPrepDiagnostic(prep::Code::UnreadableFile)},  // a directory
      {junk, CodeOfPrepDiagnostic(prep::Code::BinaryFile)},
  };
  for (const Case& c : cases) {
    ErrorTable->Clear();
    // The start value is not empty, so the check below also fails when the callback was never
    // called.
    String out = "unset";
    Body = [&](const char* name) { out = CPreprocessor::OutName(name); };
    BaseCobolSyntaxAnalysis(Callback, c.name.c_str());
    EXPECT_TRUE(out.empty()) << c.name;
    EXPECT_EQ(CountCode(c.code), 1) << c.name;
  }
  Body = [&](const char*) { EXPECT_TRUE(CPreprocessor::OutName("").empty()); };
  BaseCobolSyntaxAnalysis(Callback, "");
  // Without a source name or without a callback there is no run and no tree.
  EXPECT_EQ(BaseCobolSyntaxAnalysis(Callback, nullptr), nullptr);
  EXPECT_EQ(BaseCobolSyntaxAnalysis(nullptr, "x"), nullptr);
}

TEST_F(AnalysisRun, CopyStatementsRegisterTheirCopybooksWithTheirInclusion) {
  Write("copy/REC", {"01 R PIC X."});
  const std::string src = Write("P.cbl", {"DATA DIVISION.", "WORKING-STORAGE SECTION.", "COPY REC.",
                                          "COPY NOSUCH.", "PROCEDURE DIVISION."});
  Body = [&](const char* name) {
    ASSERT_FALSE(CPreprocessor::OutName(name).empty());
    // Only the main source and REC are entered; NOSUCH, which was not found, gets no row.
    ASSERT_EQ(FileTable.size(), 2);
    EXPECT_EQ(FileTable[1].InclusionStart.File(), 0);
    EXPECT_EQ(FileTable[1].InclusionStart.Line(), 3);
    EXPECT_EQ(FileTable[1].InclusionEnd.Line(), 3);
    EXPECT_TRUE(FileTable[0].InclusionStart.IsDefault());
  };
  BaseCobolSyntaxAnalysis(Callback, src.c_str());
  ASSERT_EQ(CountCode(CodeOfPrepDiagnostic(prep::Code::CopybookNotFound)), 1);
  for (const ErrorEntry& e : ErrorTable->Entries()) {
    if (e.code != CodeOfPrepDiagnostic(prep::Code::CopybookNotFound)) continue;
    EXPECT_EQ(e.position.File(), 0);
    EXPECT_EQ(e.position.Line(), 4);
    EXPECT_NE(CErrorTable::FormatMessage(e).find("NOSUCH"), std::string::npos);
  }
}

TEST_F(AnalysisRun, AddedCopybookIsFoundInTheLibrariesAndRemovedOnlyByItsOwnName) {
  Write("copy/ADDED", {"01 A PIC X."});
  const std::string src = Write("P.cbl", {"IDENTIFICATION DIVISION."});
  Body = [&](const char* name) {
    const String main = CPreprocessor::OutName(name);
    const String out = RunPrep("ADDED", "", "COPYBOOK", GetCopybookErrorConnection("ADDED"));
    ASSERT_FALSE(out.empty());
    EXPECT_NE(out, main);
    // The driver removes an added copybook's text by OutName of its name: the same file.
    EXPECT_EQ(CPreprocessor::OutName("ADDED"), out);
    const std::string path = cfg.GetProjectPath().str() + out.str();
    std::string text;
    EXPECT_TRUE(TakePreprocessedText(path, text));
    // Neither an empty name nor one that leads out of the directory may delete anything.
    RemoveFile("");
    RemoveFile("../P.cbl");
    EXPECT_TRUE(Exists(root_ + "/P.cbl"));
    RemoveFile(out);
    EXPECT_FALSE(TakePreprocessedText(path, text));
    // Removing the added copybook's text leaves that of the main source in place.
    EXPECT_TRUE(TakePreprocessedText(cfg.GetProjectPath().str() + main.str(), text));

    const core::FileCoordinate where(0, 9, 8);
    EXPECT_TRUE(RunPrep("MISSING", "", "COPYBOOK", where).empty());
    // Asked again by the driver's clean-up: nothing more is read or reported.
    EXPECT_TRUE(CPreprocessor::OutName("MISSING").empty());
  };
  BaseCobolSyntaxAnalysis(Callback, src.c_str());
  // MISSING was asked for twice, by RunPrep and by OutName, yet is reported once.
  ASSERT_EQ(CountCode(CodeOfPrepDiagnostic(prep::Code::CopybookNotFound)), 1);
  EXPECT_TRUE(Exists(root_ + "/copy/ADDED"));
}

TEST_F(AnalysisRun, CopybookExpansionAppendsTheCopybookDeclarationsToTheTree) {
  const std::string book = Write("copy/BOOK", {"01 A PIC X."});
  CNode* declaration = nullptr;
  Body = [&](const char*) {
    // The callback plays the parser here: it appends one declaration to the sequence the copybook
    // run starts with.
    declaration = new CNode();
    static_cast<CSequence*>(Program)->AddNext(declaration);
  };
  SetCopybookAnalysis(Callback);
  FileTable.Clear();
  FileTable.Add("MAIN");
  auto* tree = new CSequence(new CNode());
  EXPECT_EQ(DialectCoreCopybookExpansion(tree, book.c_str(), ""), tree);
  // One node was there before and one came from the callback, at index 1.
  ASSERT_EQ(tree->GetCount(), 2);
  EXPECT_EQ(tree->At(1), declaration);
  EXPECT_EQ(FileTable[0].FileName, String("MAIN"));  // the tree's files stay where they were
  // An empty copybook name, and below a missing callback, give the tree back as it was, so the
  // count stays at 2.
  EXPECT_EQ(DialectCoreCopybookExpansion(tree, "", ""), tree);
  SetCopybookAnalysis(nullptr);
  EXPECT_EQ(DialectCoreCopybookExpansion(tree, book.c_str(), ""), tree);
  EXPECT_EQ(tree->GetCount(), 2);
}

TEST_F(AnalysisRun, ARunThatCannotEndHandsOutNoTreeAndSaysWhy) {
  const std::string src = Write("PROG.cbl", {"IDENTIFICATION DIVISION.", "PROGRAM-ID. P."});
  cfg.ProjectPath = "/host/project/";
  struct Case {
    const char* name;
    std::function<void()> fail;
    int code;
    std::string message;
  };
  // Each way of failing has its own message: memory exhaustion has a code of its own, a standard
  // exception adds its text, and anything else is named as unknown.
  const Case cases[] = {
      {"out of memory", [] { throw std::bad_alloc(); }, kOutOfMemoryCode, "out of memory: the analysis was abandoned"},
      {"exception", [] { throw std::runtime_error("broken"); }, kAnalysisAbandonedCode,
       "the analysis was abandoned: broken"},
      {"thrown int", [] { throw 5; }, kAnalysisAbandonedCode, "the analysis was abandoned: an exception of unknown type"},
  };
  for (const Case& c : cases) {
    ErrorTable->Clear();
    std::string outPath;
    Body = [&](const char* name) {
      outPath = cfg.GetProjectPath().str() + CPreprocessor::OutName(name).str();
      // The tree already has contents when the exception comes, so the null result shows that a
      // half-built tree is not handed out.
      static_cast<CcobProgram*>(Program)->GetContents()->AddNext(new CNode());
      c.fail();
    };
    EXPECT_EQ(BaseCobolSyntaxAnalysis(Callback, src.c_str()), nullptr) << c.name;
    EXPECT_EQ(Program, nullptr) << c.name;
    ASSERT_EQ(ErrorTable->Entries().size(), 1u) << c.name;
    EXPECT_EQ(ErrorTable->Entries()[0].code, c.code) << c.name;
    EXPECT_EQ(CErrorTable::FormatMessage(ErrorTable->Entries()[0]), c.message) << c.name;
    std::string text;
    EXPECT_FALSE(TakePreprocessedText(outPath, text)) << c.name;  // the run's texts are gone
    EXPECT_EQ(cfg.ProjectPath, String("/host/project/")) << c.name;
  }
  cfg.ProjectPath = "";
  RunWorkDirectory().Finish();
}

TEST_F(AnalysisRun, AWorkDirectoryThatCannotBeMadeIsReportedWithItsPlaceAndReason) {
  const std::string src = Write("PROG.cbl", {"IDENTIFICATION DIVISION."});
  // A directory left by an earlier run would be used again and the new root never tried, so it is
  // ended first.
  RunWorkDirectory().Finish();
  DialectCoreCfg.WorkDirRoot = root_ + "/nosuch";
  bool called = false;
  Body = [&](const char*) { called = true; };
  EXPECT_EQ(BaseCobolSyntaxAnalysis(Callback, src.c_str()), nullptr);
  DialectCoreCfg.WorkDirRoot.clear();
  EXPECT_FALSE(called);
  // This has to stop the test on failure, since back() on an empty list is undefined.
  ASSERT_EQ(CountCode(kNoWorkDirectoryCode), 1);
  EXPECT_EQ(CErrorTable::FormatMessage(ErrorTable->Entries().back()),
            "cannot create the work directory of the analysis: in " + root_ + "/nosuch: No such file or directory");
}

TEST(PrepDiagnosticCodes, EveryPreprocessorDiagnosticHasItsMessageRow) {
  // The list is built from the definition file itself, one code for each PREP_DIAGNOSTIC row, so a
  // diagnostic added there is checked without a change here.
  const prep::Code codes[] = {
#define PREP_DIAGNOSTIC(name, severity, text) prep::Code::name,
#include "dialectcore/prep/Diagnostics.def"
#undef PREP_DIAGNOSTIC
  };
  for (prep::Code code : codes) {
    const char* row = CErrorTable::MessageText(CodeOfPrepDiagnostic(code));
    ASSERT_NE(row, nullptr) << static_cast<int>(code);
    // The message table and the preprocessor each supply a text for the code; the characters are
    // compared, not the pointers.
    EXPECT_STREQ(row, prep::TextOf(code));
  }
}

}  // namespace

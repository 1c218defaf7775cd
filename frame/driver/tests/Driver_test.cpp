/*
 * Runs the driver through DialectCore's entry functions with a fake engine in place of the scanner
 * and parser. The fixture points Script at its own EngineScript; the engine logs its calls there
 * and runs the onMain hook as the main parse. In that hook a test plays the grammar: it queues
 * copybooks, builds a tree or throws. Afterwards the log, the error table, the returned tree and
 * the files on disk are compared. Script must be set before an analysis starts, since MakeFake
 * dereferences it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "FakeEngine.h"
#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "corelib/FileTable.h"
#include "dialectcore/AddedCopybooks.h"
#include "dialectcore/DialectCoreCfg.h"
#include "dialectcore/Entry.h"
#include "dialectcore/Extensions.h"
#include "dialectcore/RunState.h"
#include "dialectcore/tests/RunTestSupport.h"
#include "frame/driver/Driver.h"
#include "nodemodel/NodeModelCfg.h"
#include "nodemodel/Nodes.h"

EngineScript* Script = nullptr;

namespace {

// The goal is ignored here because a test sees it through onMain. The count of engines made is
// held against the count destroyed to show that a run releases its engine.
std::unique_ptr<RunEngine> MakeFake(int) {
  ++Script->made;
  return std::make_unique<FakeEngine>();
}

// Each test gets a fresh script and a grammar that makes fake engines. Both are withdrawn in
// TearDown, so Script does not point into a fixture that is gone.
class DriverRun : public SourceDir {
 protected:
  void SetUp() override {
    SourceDir::SetUp();
    // A fatal failure in the base set-up returns only from that function, so it has to be tested
    // here before going on.
    if (HasFatalFailure()) return;
    Script = &script_;
    DriverGrammar g;
    g.dialect = "Test";
    g.copybookEntry = 724;
    g.makeEngine = MakeFake;
    SetDriverGrammar(g);
    // Differs from the grammar's "Test", so the expected banner shows that the name comes from
    // NodeModelCfg.
    NodeModelCfg.DialectName = "Siemens";
    cfg.RelaxedParsing = false;
    cfg.EncodingMode = 0;
  }
  void TearDown() override {
    Script = nullptr;
    SetDriverGrammar(DriverGrammar());
    SourceDir::TearDown();
  }
  // The sequence number and the blank fill columns 1 to 7, so the text starts in column 8. The
  // folder must exist already, since the stream creates none.
  std::string Write(const std::string& relative, const std::string& line) {
    std::ofstream(root_ + "/" + relative) << "000100 " << line << "\n";
    return root_ + "/" + relative;
  }
  std::vector<std::string> Events() const {
    // The main input's path is a fresh directory each run: only its file name is compared.
    std::vector<std::string> out = script_.events;
    for (std::string& e : out)
      if (e.rfind("open ", 0) == 0) e = "open";
    return out;
  }
  EngineScript script_;
};

using Strings = std::vector<std::string>;

// A missing source has no output name, and RunAnalysis returns on that before it prints or makes
// an engine.
TEST_F(DriverRun, EmptyOutputNameEndsTheRunBeforeTheBanner) {
  testing::internal::CaptureStdout();
  BaseCobolSyntaxAnalysis(AnalyseProgramCallback, (root_ + "/MISSING.cbl").c_str());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(script_.made, 0);
  EXPECT_TRUE(script_.events.empty());
}

TEST_F(DriverRun, PlainRunPrintsTheBannerParsesOnceAndRemovesItsText) {
  const std::string src = Write("P.cbl", "IDENTIFICATION DIVISION.");
  cfg.RelaxedParsing = true;
  cfg.EncodingMode = 2;
  std::string mainPath;
  // Drops the five characters of "open ", so "open /a/P" gives "/a/P". The path is taken during
  // the parse and checked after the run, when the file must be gone.
  script_.onMain = [&](int) { mainPath = script_.events.front().substr(5); };
  testing::internal::CaptureStdout();
  CNode* tree = BaseCobolSyntaxAnalysis(AnalyseProgramCallback, src.c_str());
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\nLines to parse: 1.\nDialect: Siemens\nEncoding: ASCII - DBCS_SOSI\nRelaxed parsing: Yes\n\n");
  EXPECT_EQ(Events(), (Strings{"open", "main 0", "clear", "close"}));
  EXPECT_FALSE(mainPath.empty());
  EXPECT_FALSE(Exists(mainPath));
  EXPECT_EQ(script_.destroyed, script_.made);  // the engine objects are released with the run
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(tree->IsKindOf(McobProgram()));
}

TEST_F(DriverRun, AddedCopybooksBeforeAndAfterTheSourceInOrder) {
  Write("copy/FIRST", "01 A PIC X.");
  Write("copy/SECOND", "01 B PIC X.");
  Write("copy/AFTER", "01 C PIC X.");
  const std::string src = Write("P.cbl", "IDENTIFICATION DIVISION.");
  DialectCoreCfg.AddedCopybooks = {"FIRST", "SECOND"};
  std::vector<std::string> leftOver;
  script_.onMain = [&](int) {
    // The texts of the copybooks parsed before the source are gone by now.
    for (const char* n : {"FIRST", "SECOND"})
      if (!CPreprocessor::OutName(n).empty()) leftOver.push_back(n);
    // Queued while the main parse runs, so the driver's second pass over the added copybooks takes
    // them up.
    AddCopybookToParse("AFTER");
    AddCopybookToParse("NOSUCH");
  };
  BaseCobolSyntaxAnalysis(AnalyseProgramCallback, src.c_str());
  // No "run" follows NOSUCH: nothing was started for it, and running the scanner would go on in
  // the main input.
  EXPECT_EQ(Events(), (Strings{"open", "added FIRST", "run", "added SECOND", "run", "main 0", "added AFTER", "run",
                               "added NOSUCH (nothing)", "clear", "close"}));
  EXPECT_TRUE(leftOver.empty());
  // The run sets the count to 0 first, so 4 covers FIRST, SECOND, AFTER and NOSUCH; the missing
  // one counts too.
  EXPECT_EQ(WereAddedCopybooks, 4);
  EXPECT_EQ(CountCode(7008), 1);  // the missing one is reported once, and nothing is removed for it
  EXPECT_TRUE(Exists(root_ + "/copy/FIRST"));
}

TEST_F(DriverRun, UnconsumedExtensionStatementIsDumpedOnceAfterTheAddedCopybooks) {
  Write("copy/AFTER", "01 C PIC X.");
  const std::string src = Write("P.cbl", "IDENTIFICATION DIVISION.");
  script_.onMain = [&](int) {
    auto* statement = new CNode();
    statement->Start = core::FileCoordinate(0, 4, 11);
    statement->End = core::FileCoordinate(0, 4, 30);
    // Added inside the parse because RunAnalysis sets this pointer when it starts. Nothing
    // consumes the statement, so it is still pending after the last copybook.
    PendingExtensionStatements->Add(statement);
    AddCopybookToParse("AFTER");
  };
  BaseCobolSyntaxAnalysis(AnalyseProgramCallback, src.c_str());
  EXPECT_EQ(CountCode(kUnusedExtensions), 1);
  const std::string dump = PendingExtensionStatements->LastDumpPath();
  ASSERT_FALSE(dump.empty());
  EXPECT_EQ(dump.substr(dump.rfind('/') + 1), "exts.error.dmp");
  EXPECT_TRUE(Exists(dump));
  // The dump is written in the run's work directory, never the current one.
  EXPECT_FALSE(Exists("exts.error.dmp"));
  std::remove(dump.c_str());
  rmdir(dump.substr(0, dump.rfind('/')).c_str());
  // The storage outlives the run, so the leftover statement is dropped before another test.
  ExtensionsStorage.Reset();
}

TEST_F(DriverRun, ThrownMinus37KeepsOnlyTheIdentificationDivision) {
  const std::string src = Write("P.cbl", "IDENTIFICATION DIVISION.");
  CcobIdentificationDivision* id = nullptr;
  std::string mainPath;
  script_.onMain = [&](int) {
    mainPath = script_.events.front().substr(5);
    id = new CcobIdentificationDivision("PROG");
    auto* body = new CSequence(new CNode());
    // The contents and the procedure division each hold a node, so finding them empty afterwards
    // proves that a new program was built around the same id.
    Program = new CcobProgram(body, new CcobProcedureDivision(new CSequence(new CNode())), id);
    throw kMinimalProgram;
  };
  CNode* tree = BaseCobolSyntaxAnalysis(AnalyseProgramCallback, src.c_str());
  EXPECT_EQ(CountCode(kParseAbandoned), 1);
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->Mark(), McobProgram());
  auto* program = static_cast<CcobProgram*>(tree);
  EXPECT_EQ(program->GetIdDiv(), id);
  ASSERT_NE(program->GetContents(), nullptr);
  EXPECT_TRUE(program->GetContents()->IsEmpty());
  ASSERT_NE(program->GetProcedureDivision(), nullptr);
  EXPECT_TRUE(program->GetProcedureDivision()->GetSections()->IsEmpty());
  EXPECT_EQ(program->GetEnvDiv(), nullptr);
  // The throw skips the second copybook pass, but clear and close come after the catch and still
  // run.
  EXPECT_EQ(Events(), (Strings{"open", "main 0", "clear", "close"}));
  EXPECT_FALSE(Exists(mainPath));
}

TEST_F(DriverRun, ThrownMinus37DuringACopybookGivesANewEmptyList) {
  const std::string src = Write("BOOK", "01 A PIC X.");
  CNode* before = nullptr;
  script_.onMain = [&](int goal) {
    EXPECT_EQ(goal, 724);
    before = Program;
    // Makes the list non-empty, so an empty result cannot be the old list handed back.
    static_cast<CSequence*>(Program)->AddNext(new CNode());
    throw kMinimalProgram;
  };
  CNode* tree = BaseCobolCopyBookSyntaxAnalysis(AnalyseCopybookCallback, src.c_str());
  EXPECT_EQ(CountCode(kParseAbandoned), 1);
  ASSERT_NE(tree, nullptr);
  EXPECT_NE(tree, before);
  ASSERT_EQ(tree->Mark(), MSequence());
  EXPECT_TRUE(static_cast<CSequence*>(tree)->IsEmpty());
}

TEST_F(DriverRun, OtherThrownIntIsSwallowedAndTheCleanUpRuns) {
  const std::string src = Write("P.cbl", "IDENTIFICATION DIVISION.");
  CNode* program = nullptr;
  script_.onMain = [&](int) {
    program = Program;
    // RunAnalysis catches any int but acts only on -37, so 5 adds no message and leaves the tree
    // as it was.
    throw 5;
  };
  const auto before = ErrorTable->Entries().size();
  CNode* tree = BaseCobolSyntaxAnalysis(AnalyseProgramCallback, src.c_str());
  EXPECT_EQ(ErrorTable->Entries().size(), before);
  EXPECT_EQ(tree, program);
  EXPECT_EQ(Events(), (Strings{"open", "main 0", "clear", "close"}));
}

TEST_F(DriverRun, GrammarWithoutTablesSaysSoAndMakesNoTree) {
  // The null makeEngine stops the callback before RunAnalysis, hence no banner. The name "OSVS"
  // returns in the message below.
  SetDriverGrammar(DriverGrammar{"OSVS", 641, nullptr, nullptr});
  const std::string src = Write("P.cbl", "IDENTIFICATION DIVISION.");
  testing::internal::CaptureStdout();
  CNode* tree = BaseCobolSyntaxAnalysis(AnalyseProgramCallback, src.c_str());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(tree, nullptr);
  ASSERT_EQ(CountCode(kGrammarNotBuilt), 1);
  EXPECT_EQ(CErrorTable::FormatMessage(ErrorTable->Entries().back()),
            "the OSVS grammar is not built yet: no analysis is made");
}

TEST_F(DriverRun, ExportsLetNothingEscape) {
  // Not an int, so it passes RunAnalysis's own catch and is stopped only by the export.
  script_.onMain = [&](int) { throw std::runtime_error("engine failure"); };
  const std::string src = Write("P.cbl", "IDENTIFICATION DIVISION.");
  testing::internal::CaptureStdout();
  EXPECT_NO_THROW(ExportProgramAnalysis(src.c_str()));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(ExportProgramAnalysis(nullptr), nullptr);
}

}  // namespace

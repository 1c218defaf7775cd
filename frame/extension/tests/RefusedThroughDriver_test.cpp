#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "dialectcore/DialectCoreScannerCalls.h"
#include "dialectcore/Entry.h"
#include "dialectcore/Extensions.h"
#include "dialectcore/tests/RunTestSupport.h"
#include "frame/driver/Driver.h"
#include "frame/extension/ExtensionChecker.h"
#include "nodemodel/Nodes.h"

namespace {

// An engine that parses nothing; it is made after DialectCore has reset the run and before the
// driver hands the found statements to the checker, the moment DialectCore's preprocessing
// would have found them.
class SilentEngine : public RunEngine {
 public:
  void OpenMainInput(const std::string&) override {}
  bool ParseAddedCopybook(const char*) override { return false; }
  void RunToEnd() override {}
  // Set by a test: the source reaches the statement that starts at this line, as the scanner
  // would ask for it at the statement's first token.
  static inline int reachedLine = 0;
  void ParseMain(int) override {
    if (reachedLine && DialectCoreScannerCalls.GetExtensionStatement)
      DialectCoreScannerCalls.GetExtensionStatement(core::FileCoordinate(0, reachedLine, 11));
  }
  void ClearMainSyntaxError() override {}
  void CloseMainInput() override {}
  void PositionHostScanner(int, int, int) override {}
  void ParseHostIdentifier(const char*) override {}
  bool HostSyntaxError() const override { return false; }
  void ClearHostSyntaxError() override {}
};

CNode* StatementAt(int line) {
  auto* n = new CNode();
  n->Start = core::FileCoordinate(0, line, 11);
  n->End = core::FileCoordinate(0, line, 30);
  return n;
}

// READY of the area TRACE (refused) on line 3, READY of a real area (accepted) on line 4.
CcobExtension* Ready(const char* area) {
  auto* var = new CcobVar(new NodeRef(nullptr));
  auto* info = new CcobIdentifierInfo(3);
  info->Names.Add(area);
  auto* extension = new CcobExtension(new CidmsReady(var));
  extension->Identifiers[var] = info;
  return extension;
}

std::unique_ptr<RunEngine> FindTwoReadyStatements(int) {
  ExtensionsStorage.AddFound(Ready("TRACE"), StatementAt(3));
  ExtensionsStorage.AddFound(Ready("AREA-1"), StatementAt(4));
  return std::make_unique<SilentEngine>();
}

class RefusedExtension : public SourceDir {
 protected:
  void SetUp() override {
    SourceDir::SetUp();
    SetDriverGrammar(DriverGrammar{"Test", 724, FindTwoReadyStatements, nullptr});
    SetExtensionCheck(CheckExtension);
  }
  void TearDown() override {
    SetDriverGrammar(DriverGrammar());
    SetExtensionCheck(nullptr);
    ExtensionsStorage.Reset();
    ExtensionsStorage.SetExtensionChecker(nullptr);
    SourceDir::TearDown();
  }
};

TEST_F(RefusedExtension, NeverReachesTheStatementsTheScannerReads) {
  const std::string src = root_ + "/P.cbl";
  std::ofstream(src) << "000100 IDENTIFICATION DIVISION.\n";
  testing::internal::CaptureStdout();
  BaseCobolSyntaxAnalysis(AnalyseProgramCallback, src.c_str());
  testing::internal::GetCapturedStdout();

  EXPECT_EQ(ExtensionsStorage.GetExtensionChecker(), &CheckExtension);
  CExtensionStatements* statements = ExtensionsStorage.GetStatements();
  EXPECT_EQ(statements->GetStatement(core::FileCoordinate(0, 3, 11)), nullptr);
  EXPECT_NE(statements->GetStatement(core::FileCoordinate(0, 4, 11)), nullptr);
  EXPECT_EQ(statements->Count(), 1);

  // No rule consumed the accepted one: it is dumped with its error, as any other would be.
  EXPECT_EQ(CountCode(kUnusedExtensions), 1);
  const std::string dump = statements->LastDumpPath();
  if (!dump.empty()) {
    std::remove(dump.c_str());
    rmdir(dump.substr(0, dump.rfind('/')).c_str());
  }
}

TEST_F(RefusedExtension, StatementTheScannerReachedIsNotReportedAsUnused) {
  const std::string src = root_ + "/P.cbl";
  std::ofstream(src) << "000100 IDENTIFICATION DIVISION.\n";
  SilentEngine::reachedLine = 4;
  testing::internal::CaptureStdout();
  BaseCobolSyntaxAnalysis(AnalyseProgramCallback, src.c_str());
  testing::internal::GetCapturedStdout();
  SilentEngine::reachedLine = 0;

  CExtensionStatements* statements = ExtensionsStorage.GetStatements();
  EXPECT_EQ(statements->Count(), 0);
  EXPECT_EQ(statements->GetStatement(core::FileCoordinate(0, 4, 11)), nullptr);
  EXPECT_EQ(CountCode(kUnusedExtensions), 0);
}

}  // namespace

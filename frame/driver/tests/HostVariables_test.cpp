/*
 * Tests the pass that parses host variables collected during the main parse and points their links
 * at the resulting nodes. Each test runs a whole analysis on a one-line program with FakeEngine:
 * Run installs a main-parse callback, which fills HostVarsToProcess and calls
 * ProcessHostVariables, and that reaches the test's onHost for the text of a variable. The checks
 * afterwards look at the links and at the error table's maximum severity.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "FakeEngine.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Entry.h"
#include "dialectcore/RunState.h"
#include "frame/driver/Driver.h"

namespace {

std::unique_ptr<RunEngine> MakeHostFake(int) { return std::make_unique<FakeEngine>(); }

class HostVariablePass : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/hostvar-test-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir_ = templ;
    src_ = dir_ + "/P.cbl";
    std::ofstream(src_) << "000100 IDENTIFICATION DIVISION.\n";
    Script = &script_;
    SetDriverGrammar(DriverGrammar{"Test", 724, MakeHostFake, nullptr});
    // The table is shared by the process, so entries of an earlier test would otherwise still be
    // there.
    ErrorTable->Clear();
  }
  void TearDown() override {
    // FakeEngine's destructor writes through Script, so an engine must be gone before this point.
    Script = nullptr;
    SetDriverGrammar(DriverGrammar());
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  // Runs the analysis; during the main parse `during` registers host variables and runs the pass.
  void Run(const std::function<void()>& during) {
    // Holds a reference to the caller's function, so this callback must not be called once Run has
    // returned.
    script_.onMain = [&](int) { during(); };
    testing::internal::CaptureStdout();
    BaseCobolSyntaxAnalysis(AnalyseProgramCallback, src_.c_str());
    testing::internal::GetCapturedStdout();
  }
  std::string dir_, src_;
  EngineScript script_;
};

TEST_F(HostVariablePass, EachVariableIsJudgedByItsOwnParse) {
  // A failed variable sets the error flag and leaves a stale item behind; neither may reach the
  // variables parsed after it, whatever the map's order.
  std::map<std::string, CNode*> parsed;
  script_.onHost = [&](const char* text) {
    auto* item = new CNode();
    parsed[text] = item;
    HostVariable = item;
    // The item is stored before the flag is raised, so a BAD name leaves both behind for the next
    // variable to trip over.
    if (std::string(text).rfind("BAD", 0) == 0) script_.hostError = true;
  };
  std::vector<HostVarInfo> infos = {
      {"BAD1", core::FileCoordinate(0, 3, 20), core::FileCoordinate(0, 3, 23)},
      {"GOOD1", core::FileCoordinate(0, 4, 20), core::FileCoordinate(0, 4, 24)},
      {"BAD2", core::FileCoordinate(0, 5, 20), core::FileCoordinate(0, 5, 23)},
      {"GOOD2", core::FileCoordinate(1, 6, 21), core::FileCoordinate(1, 6, 25)},
  };
  std::vector<CNode*> old;
  std::vector<NodeRef*> links;
  int severityDuringPass = 0;
  Run([&] {
    for (HostVarInfo& info : infos) {
      old.push_back(new CNode());
      links.push_back(new NodeRef(old.back()));
      HostVarsToProcess.Insert(links.back(), &info);
    }
    // Wraps the callback set above, copied into `inner` first, to read the severity limit while a
    // host parse is under way.
    script_.onHost = [&, inner = script_.onHost](const char* text) {
      severityDuringPass = ErrorTable->GetMaxSeverity();
      inner(text);
    };
    ProcessHostVariables();
  });
  EXPECT_EQ(severityDuringPass, kSeverityWarning);
  EXPECT_EQ(ErrorTable->GetMaxSeverity(), kSeverityMax);
  for (std::size_t i = 0; i < infos.size(); ++i) {
    const bool bad = infos[i].Text.str().rfind("BAD", 0) == 0;
    CNode* target = links[i]->GetNode();
    // A failed parse must leave the link on its old node, although onHost did produce an item for
    // it.
    if (bad) {
      EXPECT_EQ(target, old[i]) << infos[i].Text.str();
      continue;
    }
    EXPECT_EQ(target, parsed[infos[i].Text.str()]) << infos[i].Text.str();
    EXPECT_EQ(target->Start, infos[i].Start);
    EXPECT_EQ(target->End, infos[i].End);
  }
  EXPECT_NE(std::find(script_.events.begin(), script_.events.end(), "host at 1,6,21"), script_.events.end());
}

TEST_F(HostVariablePass, NoItemKeepsTheOldNode) {
  HostVarInfo info{"X", core::FileCoordinate(0, 3, 20), core::FileCoordinate(0, 3, 20)};
  CNode* old = new CNode();
  NodeRef link(old);
  script_.onHost = [&](const char*) {};  // the parse leaves no item
  Run([&] {
    // Since onHost leaves HostVariable alone, the link would end up on this node if the pass did
    // not clear it before parsing.
    HostVariable = new CNode();  // a stale item of an earlier parse
    HostVarsToProcess.Insert(&link, &info);
    ProcessHostVariables();
  });
  EXPECT_EQ(link.GetNode(), old);
}

TEST_F(HostVariablePass, SeverityIsRestoredWhenTheParseIsAbandoned) {
  HostVarInfo info{"X", core::FileCoordinate(0, 3, 20), core::FileCoordinate(0, 3, 20)};
  NodeRef link(nullptr);
  // The exception leaves ProcessHostVariables in mid-pass, yet Run returns normally, so the
  // lowered limit has to be undone on that path too.
  script_.onHost = [&](const char*) { throw 5; };
  Run([&] {
    HostVarsToProcess.Insert(&link, &info);
    ProcessHostVariables();
  });
  EXPECT_EQ(ErrorTable->GetMaxSeverity(), kSeverityMax);
  // A new error must again be recorded at its full severity and not held down to a warning.
  ErrorTable->Error(core::FileCoordinate(), 8084);
  EXPECT_EQ(ErrorTable->Entries().back().severity, kSeverityError);
}

}  // namespace

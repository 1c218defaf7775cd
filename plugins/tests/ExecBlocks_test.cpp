// EXEC ... END-EXEC blocks end to end through the Siemens plug-in: in the data and the procedure
// division, in SQL, CICS and DLI, with and without host variables. Each tree is released the way
// the host releases it, which the sanitizer build checks node by node.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "NistCorpus.h"
#include "corelib/CNode.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/DialectCoreCfg.h"
#include "embedkit/Embedment.h"
#include "PluginDir.h"

namespace {

using AnalysisExport = CNode* (*)(void*, const char*);

struct Block {
  std::string language;
  std::string text;                    // the statement text, as EmbedKit keeps it
  // A name and its indicator count as two entries, so :WS-NAME:WS-NAME-IND gives WS-NAME and then
  // WS-NAME-IND. The colon is not part of the name.
  std::vector<std::string> hostNames;  // the host variables in text order
};

struct ExecCase {
  const char* program;  // in plugins/tests/programs
  std::vector<Block> blocks;
};

// GoogleTest finds this overload by argument type and names the program in a failure message,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const ExecCase& c, std::ostream* os) { *os << c.program; }

// The embedded statements of a tree in the order of the source.
void CollectBlocks(CNode* node, std::vector<CEmbeddedStatement*>& out, int depth = 0) {
  // Null children are passed in and end here. The depth limit bounds the recursion; a statement
  // deeper than 200 levels would be left out and show up as a wrong block count.
  if (node == nullptr || depth > 200) return;
  // The walk goes on below a match, so a statement nested in another one is collected too.
  if (auto* statement = dynamic_cast<CEmbeddedStatement*>(node)) out.push_back(statement);
  node->ForEachSubNode([&](CNode* child) { CollectBlocks(child, out, depth + 1); });
}

// The plug-in is loaded once and shared by all cases of the suite, so each case has to clear the
// diagnostics and release its tree itself.
class ExecBlocks : public ::testing::TestWithParam<ExecCase> {
 protected:
  static void SetUpTestSuite() {
    plugin_ = dlopen((LibDir() + "libDialectSiemens.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    // A failed assertion leaves only this function. The export pointer then stays null, which the
    // test body checks before it calls through it.
    ASSERT_NE(plugin_, nullptr) << dlerror();
    analyse_ = reinterpret_cast<AnalysisExport>(dlsym(plugin_, "CobolSyntaxAnalysis"));
  }
  static void TearDownTestSuite() {
    if (plugin_) dlclose(plugin_);
    plugin_ = nullptr;
  }
  static void* plugin_;
  static AnalysisExport analyse_;
};

void* ExecBlocks::plugin_ = nullptr;
AnalysisExport ExecBlocks::analyse_ = nullptr;

TEST_P(ExecBlocks, KeepTheirTextAndHostVariablesAndAreReleasedWithTheTree) {
  const ExecCase& c = GetParam();
  ASSERT_NE(analyse_, nullptr);
  const std::string path = (cobol_testing::SourceDir() / "plugins" / "tests" / "programs" / c.program).string();
  // The table is shared between the cases; without this, diagnostics of the previous program would
  // count against this one.
  ErrorTable->Clear();
  testing::internal::CaptureStdout();
  CNode* tree = analyse_(nullptr, path.c_str());
  testing::internal::GetCapturedStdout();
  ASSERT_NE(tree, nullptr) << path;
  for (const ErrorEntry& e : ErrorTable->Entries())
    EXPECT_LT(e.severity, kSeverityError) << e.position.Line() << ":" << e.position.Column() << ": "
                                          << CErrorTable::FormatMessage(e) << " [" << e.code << "]";

  std::vector<CEmbeddedStatement*> found;
  CollectBlocks(tree, found);
  // The walk yields tree order, while the expected blocks are listed in source order. Comparing
  // line first and column second puts 8:40 before 9:12.
  std::sort(found.begin(), found.end(), [](const CNode* a, const CNode* b) {
    return std::make_pair(a->Start.Line(), a->Start.Column()) < std::make_pair(b->Start.Line(), b->Start.Column());
  });
  // This must stop the test on a mismatch, because the loop uses one index for both lists.
  ASSERT_EQ(found.size(), c.blocks.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    const Block& want = c.blocks[i];
    CEmbeddedStatement* got = found[i];
    EXPECT_EQ(got->GetLanguage().str(), want.language) << i;
    EXPECT_EQ(got->GetText().str(), want.text) << i;
    ASSERT_EQ(got->HostVarInfos().size(), want.hostNames.size()) << i;
    CSequence* vars = got->GetHostVariables();
    ASSERT_EQ(vars->GetCount(), static_cast<int>(want.hostNames.size())) << i;
    for (std::size_t k = 0; k < want.hostNames.size(); ++k) {
      EXPECT_EQ(got->HostVarInfos()[k].Text.str(), want.hostNames[k]) << i << "/" << k;
      // The second parse put the identifier it read in place of the name's stand-in.
      CNode* var = vars->At(static_cast<int>(k));
      // A null node has to be caught first: the cast below also gives null for it, and a missing
      // variable would pass as parsed.
      ASSERT_NE(var, nullptr) << i << "/" << k;
      EXPECT_EQ(dynamic_cast<CHostVariableName*>(var), nullptr) << want.hostNames[k] << " was not parsed";
    }
  }
  // The collected pointers are dead after this, so it comes after the last look at the tree. The
  // count then shows that no node outlived the release.
  NodeHeap::ReleaseAll();
  EXPECT_EQ(NodeHeap::LiveCount(), 0u);
}

// The expected text keeps the line break and indentation of a continued statement. A colon inside
// a quoted literal, as in ':NOT-A-VAR', names no host variable, nor do the CICS and DLI operands
// written without a colon.
INSTANTIATE_TEST_SUITE_P(Programs, ExecBlocks, ::testing::Values(
    ExecCase{"exec-sql-paragraph.cbl", {{"SQL", "SELECT 1", {}}}},
    ExecCase{"exec-sql-working-storage.cbl",
             {{"SQL", "INCLUDE SQLCA", {}},
              {"SQL", "DECLARE C1 CURSOR FOR\n        SELECT NAME FROM CUSTOMER WHERE ID = :WS-ID", {"WS-ID"}},
              {"SQL",
               "SELECT NAME INTO :WS-NAME:WS-NAME-IND\n        FROM CUSTOMER WHERE ID = :WS-ID AND NAME <> "
               "':NOT-A-VAR'",
               {"WS-NAME", "WS-NAME-IND", "WS-ID"}}}},
    ExecCase{"exec-cics-dli.cbl",
             {{"CICS", "SEND TEXT FROM(WS-MESSAGE) LENGTH(WS-LENGTH)\n        ERASE", {}},
              {"DLI", "GU USING PCB(1) SEGMENT(ROOT) INTO(WS-SEGMENT)", {}},
              {"CICS", "RETURN", {}}}}),
    [](const ::testing::TestParamInfo<ExecCase>& info) {
      std::string name;
      // Test names may hold only letters, digits and underscores, so exec-cics-dli.cbl becomes
      // exec_cics_dli. Programs that differ only in punctuation or extension would collide.
      for (const char* p = info.param.program; *p && *p != '.'; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

}  // namespace

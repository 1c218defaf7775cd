/*
 * Tests the shared ExtensionsStorage: what it reports without extension languages, which found
 * statements stay once a checker has been asked, and how its statement list is dumped through the
 * run's work directory. Storage, checker and work directory all outlive a single test, so the
 * fixture empties the storage before each one and afterwards also drops the checker and ends the
 * run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "dialectcore/DialectCoreCfg.h"
#include "dialectcore/Extensions.h"
#include "dialectcore/WorkDirectory.h"

namespace {

class ExtensionStorage : public ::testing::Test {
 protected:
  void SetUp() override { ExtensionsStorage.Reset(); }
  void TearDown() override {
    ExtensionsStorage.Reset();
    ExtensionsStorage.SetExtensionChecker(nullptr);
    RunWorkDirectory().Finish();
  }
  static CNode* Statement(int line) {
    auto* n = new CNode();
    n->Start = core::FileCoordinate(0, line, 11);
    n->End = core::FileCoordinate(0, line, 40);
    return n;
  }
};

TEST_F(ExtensionStorage, WithoutExtensionLanguagesHoldsNoneAndSaysSo) {
  ASSERT_TRUE(DialectCoreCfg.ExtensionLanguages.empty());
  EXPECT_EQ(ExtensionsStorage.Count(), 0);
  EXPECT_EQ(ExtensionsStorage.GetStatements()->Count(), 0);
  EXPECT_EQ(ExtensionsStorage.GetStatements()->GetStatement(core::FileCoordinate(0, 3, 11)), nullptr);
  EXPECT_NE(ExtensionsStorage.Describe().find("no extension languages configured"), std::string::npos);
}

bool RefuseAll(CcobExtension*) { return false; }

TEST_F(ExtensionStorage, RemoveExtensionsKeepsOnlyWhatTheCheckerAccepts) {
  CNode* s = Statement(3);
  ExtensionsStorage.AddFound(nullptr, s);
  // With no checker set the statement stays in the list, while Count() is still 0: the two counts
  // measure different things.
  ExtensionsStorage.RemoveExtensions();
  EXPECT_EQ(ExtensionsStorage.Count(), 0);
  EXPECT_EQ(ExtensionsStorage.GetStatements()->GetStatement(core::FileCoordinate(0, 3, 11)), s);

  ExtensionsStorage.Reset();
  ExtensionsStorage.SetExtensionChecker(RefuseAll);
  ExtensionsStorage.AddFound(nullptr, Statement(4));
  ExtensionsStorage.RemoveExtensions();
  EXPECT_EQ(ExtensionsStorage.GetStatements()->Count(), 0);
}

TEST_F(ExtensionStorage, DumpGoesToTheWorkDirectoryOnlyAndOutlivesTheRun) {
  CExtensionStatements* list = ExtensionsStorage.GetStatements();
  list->Add(Statement(7));
  // Without a run there is no work directory, and the current directory is never written.
  EXPECT_FALSE(list->Dump("exts.error.dmp"));

  // Create alone makes no directory; Made() turns true only with the first accepted dump.
  ASSERT_TRUE(RunWorkDirectory().Create(""));
  EXPECT_FALSE(list->Dump("../exts.error.dmp"));
  EXPECT_FALSE(RunWorkDirectory().Made()) << "a refused name makes no directory";
  ASSERT_TRUE(list->Dump("exts.error.dmp"));
  EXPECT_TRUE(RunWorkDirectory().Made());
  const std::string path = list->LastDumpPath();
  EXPECT_EQ(path, RunWorkDirectory().Prefix() + "exts.error.dmp");
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("1 extension statement(s)"), std::string::npos);
  EXPECT_NE(text.str().find("0:7:11 - 0:7:40"), std::string::npos);

  RunWorkDirectory().Finish();
  EXPECT_TRUE(std::ifstream(path).good());
  // Finish leaves the dump behind, so the test deletes it, file first because rmdir takes only an
  // empty directory.
  std::remove(path.c_str());
  rmdir(path.substr(0, path.rfind('/')).c_str());
}

}  // namespace

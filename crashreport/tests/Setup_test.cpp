// CCrashReportSetup objects built directly in the test program, which is a module of its own with
// its own instance count.
#include "CrashTestSupport.h"

#include <algorithm>

namespace {

using namespace crashtest;
using crashreport::CCrashReportSetup;
using crashreport::CrashReportInstanceCount;

TEST(MutexName, IsZeroPaddedDecimalProcessId) {
  // Five digits are the least width, not a limit: 7 becomes 00007, while 123456 and the largest
  // 32-bit value keep all their digits.
  const std::pair<unsigned, const char*> cases[] = {
      {7, "z__dbg_util__mutex_00007"},
      {0, "z__dbg_util__mutex_00000"},
      {12345, "z__dbg_util__mutex_12345"},
      {123456, "z__dbg_util__mutex_123456"},
      {4294967295u, "z__dbg_util__mutex_4294967295"},
  };
  for (auto [pid, name] : cases) EXPECT_EQ(crashreport::MutexNameForProcess(pid), name);
}

class SetupObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CrashReportInstanceCount, 0);
    ExpectNoEngineAndNoMarker();
    // Options outlive the engine's cleanup, so those set by an earlier test would still be there
    // and the option checks would pass without the object under test doing anything.
    debugsym::SymSetOptions(0);
  }
  // Runs after the test body has ended, when the set-up objects built there are already destroyed,
  // so the count must be back to 0 and the engine gone.
  void TearDown() override {
    EXPECT_EQ(CrashReportInstanceCount, 0);
    ExpectNoEngineAndNoMarker();
  }

  SymbolPathVariablesUnset variables;
  std::string hostProgram = debugsym::HostProgramFileName().value();
};

TEST_F(SetupObjectTest, FirstObjectOwnsEngineAndLastDestroyedReleasesIt) {
  // Held in an optional so that the test can end this object's life itself, after the later object
  // has come and gone in its own block.
  std::optional<CCrashReportSetup> first(std::in_place);
  EXPECT_EQ(CrashReportInstanceCount, 1);
  EXPECT_TRUE(debugsym::NamedMutexExists(OwnMutexName()));
  ASSERT_TRUE(debugsym::SymIsInitialized());
  EXPECT_EQ(debugsym::SymGetOptions(), debugsym::SYMOPT_DEFERRED_LOADS | debugsym::SYMOPT_LOAD_LINES);
  EXPECT_TRUE(RegisteredModule(hostProgram)) << "the engine registers the modules loaded at initialisation";
  std::string path = debugsym::SymGetSearchPath();

  {
    CCrashReportSetup later;
    EXPECT_EQ(CrashReportInstanceCount, 2);
    EXPECT_EQ(debugsym::SymGetSearchPath(), path);
  }
  EXPECT_EQ(CrashReportInstanceCount, 1);
  EXPECT_TRUE(debugsym::SymIsInitialized()) << "only the last object destroyed releases the engine";
  EXPECT_TRUE(debugsym::NamedMutexExists(OwnMutexName()));

  // TearDown then checks that this last destruction released both engine and marker.
  first.reset();
}

TEST_F(SetupObjectTest, OwnerPathHoldsHostDirectoryEnvironmentThenSortedModuleDirectories) {
  ScratchDirectory scratch;
  // The symbol server entry voids the whole first value, so "ok" is missing from the expected path
  // although it would be accepted by itself.
  ScopedVariable symbolPath("_NT_SYMBOL_PATH", (scratch / "ok").string() + ";symsrv*symsrv.dll*/cache");
  ScopedVariable alternatePath("_NT_ALTERNATE_SYMBOL_PATH",
                               ".;relative;srv*/cache*https://msdl.microsoft.com/download/symbols;" +
                                   (scratch / "cases" / "a").string() + ";" + (scratch / "open").string());
  ScopedVariable systemRoot("SYSTEMROOT", (scratch / "cases" / "B").string());

  CCrashReportSetup owner;
  std::vector<std::string> elements = SplitPath(debugsym::SymGetSearchPath());
  std::string hostDirectory = CanonicalDirectory(fs::path(hostProgram).parent_path());
  ASSERT_GE(elements.size(), 4u);
  EXPECT_EQ(elements[0], hostDirectory);
  // Directories from the environment keep the order of their variables: "a" comes from the
  // alternate path and stands before "B" from SYSTEMROOT, although sorting would put "B" first.
  EXPECT_EQ(elements[1], CanonicalDirectory(scratch / "cases" / "a"));
  EXPECT_EQ(elements[2], CanonicalDirectory(scratch / "cases" / "B"));

  // Three elements are skipped, the host directory and the two from the environment; what follows
  // comes from the loaded modules.
  std::vector<std::string> moduleDirectories(elements.begin() + 3, elements.end());
  EXPECT_TRUE(std::is_sorted(moduleDirectories.begin(), moduleDirectories.end()));
  // In a sorted list equal elements stand next to each other, so finding no equal neighbours means
  // that there are no duplicates at all.
  EXPECT_EQ(std::adjacent_find(moduleDirectories.begin(), moduleDirectories.end()), moduleDirectories.end());
  EXPECT_NE(std::find(moduleDirectories.begin(), moduleDirectories.end(), hostDirectory), moduleDirectories.end())
      << "the host directory comes again among the module directories";
  for (const std::string& element : elements) {
    SCOPED_TRACE(element);
    EXPECT_TRUE(element.starts_with('/'));
    EXPECT_TRUE(fs::is_directory(element));
    EXPECT_EQ(element.find('*'), std::string::npos);
  }
}

TEST_F(SetupObjectTest, OwnerPathIsMadeWhenTheEngineIsFirstAskedForIt) {
  ScratchDirectory scratch;
  // Must be built before the variable is set, and nothing may ask for the path in between, or the
  // path would be made without that variable.
  CCrashReportSetup owner;
  ASSERT_TRUE(debugsym::SymIsInitialized());
  // Set after the module's set-up and before the first look: the path is made from it.
  ScopedVariable systemRoot("SYSTEMROOT", (scratch / "cases" / "B").string());
  std::vector<std::string> elements = SplitPath(debugsym::SymGetSearchPath());
  ASSERT_GE(elements.size(), 2u);
  EXPECT_EQ(elements[1], CanonicalDirectory(scratch / "cases" / "B"));
  EXPECT_TRUE(RegisteredModule(hostProgram));
}

TEST_F(SetupObjectTest, ModuleFindingAnotherOwnerOnlyRegistersItselfAndLeavesEngineAtUnload) {
  // The test itself plays the owner by holding the marker and initialising the engine, so the
  // object built below finds both in place.
  debugsym::NamedMutexResult otherOwner = debugsym::CreateNamedMutex(OwnMutexName());
  ASSERT_FALSE(otherOwner.alreadyExisted);
  // Passing false keeps the module list empty, so the single module counted below can only be the
  // one that the later object registered.
  ASSERT_TRUE(debugsym::SymInitialize("/usr/lib/debug/", false));

  {
    // On the stack: the module is found by its own image, not by where the object lies.
    CCrashReportSetup later;
    // SetUp cleared the options, so these come from the later object: it sets them although it
    // does not own the engine, while the path stays as the owner made it.
    EXPECT_EQ(debugsym::SymGetOptions(), debugsym::SYMOPT_DEFERRED_LOADS | debugsym::SYMOPT_LOAD_LINES);
    EXPECT_EQ(debugsym::SymGetSearchPath(), "/usr/lib/debug/");
    std::optional<debugsym::ModuleRecord> own = RegisteredModule(hostProgram);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->moduleName, fs::path(hostProgram).filename().string());
    EXPECT_EQ(debugsym::SymGetModules().size(), 1u);
  }
  // The last object of this module is gone, yet the engine stays, because releasing it is left to
  // the owner.
  EXPECT_TRUE(debugsym::SymIsInitialized());
  EXPECT_TRUE(RegisteredModule(hostProgram));
  EXPECT_TRUE(debugsym::NamedMutexExists(OwnMutexName()));

  // The test took the owner's part, so it must release engine and marker itself; otherwise the
  // check in TearDown would fail.
  debugsym::SymCleanup();
  debugsym::CloseNamedMutex(otherOwner.handle);
}

TEST_F(SetupObjectTest, ModuleFindingMarkerWithoutEngineSetsNothingUp) {
  // The marker is held without any engine behind it. The object must neither initialise an engine
  // in the absent owner's place nor register a module.
  debugsym::NamedMutexResult squatter = debugsym::CreateNamedMutex(OwnMutexName());
  {
    CCrashReportSetup later;
    EXPECT_FALSE(debugsym::SymIsInitialized());
    EXPECT_TRUE(debugsym::SymGetModules().empty());
  }
  // The marker must outlast the object, which did not create it and so has no claim on it.
  EXPECT_TRUE(debugsym::NamedMutexExists(OwnMutexName()));
  debugsym::CloseNamedMutex(squatter.handle);
}

}  // namespace

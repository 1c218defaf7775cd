// Probe plug-ins loaded and unloaded with dlopen/dlclose, each carrying its own set-up objects.
#include "CrashTestSupport.h"

#include <dlfcn.h>

#include <algorithm>
#include <map>

namespace {

using namespace crashtest;

// Keeps the handles of the open probes by path and checks before and after each test that neither
// engine nor marker exists. A leftover is thus reported by the test that caused it and not by a
// later one.
class PluginLoadTest : public ::testing::Test {
 protected:
  void SetUp() override { ExpectNoEngineAndNoMarker(); }
  void TearDown() override {
    while (!open_.empty()) Close(open_.begin()->first);
    ExpectNoEngineAndNoMarker();
  }

  void Open(const char* path, int flags = RTLD_NOW | RTLD_LOCAL) {
    void* handle = dlopen(path, flags);
    ASSERT_NE(handle, nullptr) << dlerror();
    open_[path] = handle;
  }
  // The path is taken by value because TearDown passes the key of the very entry that is erased
  // here; a reference would dangle by the time the last check uses it.
  void Close(std::string path) {
    auto it = open_.find(path);
    ASSERT_NE(it, open_.end());
    EXPECT_EQ(dlclose(it->second), 0);
    open_.erase(it);
    // Otherwise the set-up destructors would only run at exit.
    EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << path << " stayed loaded after dlclose";
  }
  // Minus one means that the probe exports no counter, which cannot be mistaken for a real count.
  // The path must be open, since at() throws for an unknown key.
  int InstanceCount(const char* path) {
    auto count = reinterpret_cast<int (*)()>(dlsym(open_.at(path), "CrashProbeInstanceCount"));
    return count != nullptr ? count() : -1;
  }
  void* handleOf(const char* path) { return open_.at(path); }
  // The probes export the marker under the same name, so it is looked up through the handle of one
  // probe and not in the whole process.
  std::uintptr_t Marker(const char* path) {
    return reinterpret_cast<std::uintptr_t>(dlsym(open_.at(path), "CrashProbeMarker"));
  }

  // The owner builds its path partly from environment variables, so values set on the machine that
  // runs the tests would otherwise change the expected paths.
  SymbolPathVariablesUnset variables;
  std::string probeDirectory = CanonicalDirectory(fs::path(CRASH_PROBE_A).parent_path());
  std::string otherProbeDirectory = CanonicalDirectory(fs::path(CRASH_PROBE_C).parent_path());

 private:
  std::map<std::string, void*> open_;
};

TEST_F(PluginLoadTest, FirstLoadedPluginOwnsEngineAndLaterOnesOnlyRegister) {
  Open(CRASH_PROBE_A);
  EXPECT_EQ(InstanceCount(CRASH_PROBE_A), 1);
  ASSERT_TRUE(debugsym::SymIsInitialized());
  EXPECT_TRUE(debugsym::NamedMutexExists(OwnMutexName()));
  EXPECT_EQ(debugsym::SymGetOptions(), debugsym::SYMOPT_DEFERRED_LOADS | debugsym::SYMOPT_LOAD_LINES);
  EXPECT_EQ(RegistrationsOf(CRASH_PROBE_A), 1) << "the owner's engine registers the loading plug-in itself";
  std::string path = debugsym::SymGetSearchPath();
  std::vector<std::string> elements = SplitPath(path);
  EXPECT_EQ(std::count(elements.begin(), elements.end(), probeDirectory), 1);

  Open(CRASH_PROBE_B);
  // The count is 2 and not 3 because B does not count on from A's object. Two objects still make
  // one registration, since a plug-in registers itself once.
  EXPECT_EQ(InstanceCount(CRASH_PROBE_B), 2) << "two set-up objects in B";
  EXPECT_EQ(RegistrationsOf(CRASH_PROBE_B), 1);
  // A later plug-in must not rebuild or extend the path that the owner's engine already holds.
  EXPECT_EQ(debugsym::SymGetSearchPath(), path);

  Close(CRASH_PROBE_B);
  EXPECT_TRUE(debugsym::SymIsInitialized()) << "a plug-in that does not own the engine leaves it alone";
  EXPECT_TRUE(debugsym::NamedMutexExists(OwnMutexName()));
  EXPECT_EQ(debugsym::SymGetSearchPath(), path);

  Close(CRASH_PROBE_A);
  ExpectNoEngineAndNoMarker();
}

TEST_F(PluginLoadTest, OwnerUnloadedFirstTearsEngineDownAndNextPluginOwnsIt) {
  Open(CRASH_PROBE_A);
  Open(CRASH_PROBE_B);
  // B is still loaded when the owner goes, but it does not take the engine over: both engine and
  // marker disappear with A.
  Close(CRASH_PROBE_A);
  ExpectNoEngineAndNoMarker();

  // C finds no marker and becomes the new owner. Its engine takes in the modules loaded at that
  // time, so B is registered again although B itself does nothing here.
  Open(CRASH_PROBE_C);
  ASSERT_TRUE(debugsym::SymIsInitialized());
  EXPECT_TRUE(debugsym::NamedMutexExists(OwnMutexName()));
  std::vector<std::string> elements = SplitPath(debugsym::SymGetSearchPath());
  EXPECT_NE(std::find(elements.begin(), elements.end(), otherProbeDirectory), elements.end());
  EXPECT_NE(std::find(elements.begin(), elements.end(), probeDirectory), elements.end()) << "B is still loaded";
  EXPECT_EQ(RegistrationsOf(CRASH_PROBE_B), 1);
  EXPECT_EQ(RegistrationsOf(CRASH_PROBE_C), 1);

  Close(CRASH_PROBE_C);
  ExpectNoEngineAndNoMarker();
  // B outlives two engines and is unloaded when there is none, so its set-up objects must cope
  // with that.
  Close(CRASH_PROBE_B);
}

// Loaded with RTLD_GLOBAL, a default-visibility instance count of B would bind to A's copy: B
// would count on from A's object and never register itself.
TEST_F(PluginLoadTest, PluginsLoadedGloballyKeepTheirOwnSetupState) {
  Open(CRASH_PROBE_A, RTLD_NOW | RTLD_GLOBAL);
  Open(CRASH_PROBE_B, RTLD_NOW | RTLD_GLOBAL);
  EXPECT_EQ(InstanceCount(CRASH_PROBE_A), 1);
  // With a counter shared between the two plug-ins, A's one object and B's two would give 3 for
  // both; separate counters give 1 and 2.
  EXPECT_EQ(InstanceCount(CRASH_PROBE_B), 2);
  EXPECT_EQ(RegistrationsOf(CRASH_PROBE_B), 1);
  Close(CRASH_PROBE_B);
  EXPECT_TRUE(debugsym::SymIsInitialized());
}

TEST_F(PluginLoadTest, OwnerSearchPathComesFromEnvironmentWithoutUnsafeEntries) {
  ScratchDirectory scratch;
  // The value ends in an acceptable directory, but the symbol server entry makes the whole value
  // count for nothing. The next variable loses only its bad elements and is the one that supplies
  // "ok".
  ScopedVariable symbolPath("_NT_SYMBOL_PATH", "symsrv*symsrv.dll*" + (scratch / "ok").string());
  ScopedVariable alternatePath("_NT_ALTERNATE_SYMBOL_PATH",
                               ".;probes;srv*/cache*https://msdl.microsoft.com/download/symbols;" +
                                   (scratch / "ok").string());
  ScopedVariable systemRoot("SYSTEMROOT", (scratch / "open").string());
  // A second module from the same directory is loaded before the owner, so the count of 1 further
  // down shows that a shared directory is listed once.
  Open(CRASH_PROBE_PLAIN);  // same directory as A
  Open(CRASH_PROBE_A);

  std::vector<std::string> elements = SplitPath(debugsym::SymGetSearchPath());
  std::string hostDirectory = CanonicalDirectory(fs::path(debugsym::HostProgramFileName().value()).parent_path());
  ASSERT_GE(elements.size(), 3u);
  EXPECT_EQ(elements[0], hostDirectory);
  EXPECT_EQ(elements[1], CanonicalDirectory(scratch / "ok"));
  std::vector<std::string> moduleDirectories(elements.begin() + 2, elements.end());
  EXPECT_TRUE(std::is_sorted(moduleDirectories.begin(), moduleDirectories.end()));
  EXPECT_EQ(std::count(moduleDirectories.begin(), moduleDirectories.end(), probeDirectory), 1);
  // The main program is a module too, so its directory appears a second time here, besides being
  // the first element of the path.
  EXPECT_EQ(std::count(moduleDirectories.begin(), moduleDirectories.end(), hostDirectory), 1);
  for (const std::string& element : elements) {
    SCOPED_TRACE(element);
    EXPECT_TRUE(element.starts_with('/'));
    EXPECT_TRUE(fs::is_directory(element));
    EXPECT_EQ(element.find('*'), std::string::npos);
  }
}

TEST_F(PluginLoadTest, EngineResolvesAddressesOfLoadedPluginsOnly) {
  Open(CRASH_PROBE_A);
  Open(CRASH_PROBE_B);
  std::uintptr_t markerOfB = Marker(CRASH_PROBE_B);
  std::optional<debugsym::ResolvedAddress> resolved = debugsym::SymFromAddress(markerOfB);
  ASSERT_TRUE(resolved);
  EXPECT_EQ(resolved->moduleName, "libCrashProbeB.so");
  EXPECT_EQ(resolved->symbol, "CrashProbeMarker");
  EXPECT_EQ(resolved->displacement, 0u);

  // B hands out the address of a function it does not export. The dynamic symbols cannot name it,
  // so the name has to come from the symbol table in the file.
  auto hiddenOfB = reinterpret_cast<void* (*)()>(dlsym(handleOf(CRASH_PROBE_B), "CrashProbeHiddenFunction"));
  ASSERT_NE(hiddenOfB, nullptr);
  resolved = debugsym::SymFromAddress(reinterpret_cast<std::uintptr_t>(hiddenOfB()) + 2);
  ASSERT_TRUE(resolved);
  EXPECT_EQ(resolved->symbol, "CrashProbeHiddenWork") << "hidden functions are named from the file";
  EXPECT_EQ(resolved->displacement, 2u);

  Close(CRASH_PROBE_B);
  EXPECT_FALSE(debugsym::SymFromAddress(markerOfB));
  // Unloading B must leave the owner's engine able to answer for A, here one byte past A's marker.
  resolved = debugsym::SymFromAddress(Marker(CRASH_PROBE_A) + 1);
  ASSERT_TRUE(resolved);
  EXPECT_EQ(resolved->moduleName, "libCrashProbeA.so");
}

}  // namespace

// The process-wide facilities: owner marker, module list and symbol engine.
#include "CrashTestSupport.h"

#include "crashreport/debugsym/ElfSymbols.h"

#include <dlfcn.h>
#include <sys/auxv.h>
#include <unistd.h>

namespace {

using namespace crashtest;

// A name lives by count of open handles, not by its first creator. Two handles are opened on one
// name, so closing the first leaves the name and closing the second removes it. The creation after
// that must report a new name.
TEST(NamedMutex, NameLivesWhileAnyHandleIsOpen) {
  const std::string name = "z__dbg_util__mutex_test";
  debugsym::NamedMutexResult first = debugsym::CreateNamedMutex(name);
  ASSERT_NE(first.handle, 0u);
  EXPECT_FALSE(first.alreadyExisted);
  debugsym::NamedMutexResult second = debugsym::CreateNamedMutex(name);
  ASSERT_NE(second.handle, 0u);
  EXPECT_NE(second.handle, first.handle);
  EXPECT_TRUE(second.alreadyExisted);

  EXPECT_TRUE(debugsym::CloseNamedMutex(first.handle));
  EXPECT_TRUE(debugsym::NamedMutexExists(name));
  // A repeated close must not use up the hold of the second handle. If it did, the name would
  // vanish while that handle is still open, and the check below that the second handle closes
  // would fail.
  EXPECT_FALSE(debugsym::CloseNamedMutex(first.handle)) << "a handle closes once";
  EXPECT_TRUE(debugsym::CloseNamedMutex(second.handle));
  EXPECT_FALSE(debugsym::NamedMutexExists(name));

  debugsym::NamedMutexResult again = debugsym::CreateNamedMutex(name);
  EXPECT_FALSE(again.alreadyExisted);
  debugsym::CloseNamedMutex(again.handle);
  // Zero is the value a refused creation returns, so closing it must fail rather than touch some
  // real entry.
  EXPECT_FALSE(debugsym::CloseNamedMutex(0));
}

TEST(NamedMutex, EmptyOrOverlongNameGivesNoHandle) {
  EXPECT_EQ(debugsym::CreateNamedMutex("").handle, 0u);
  // The limit lies between 259 and 260 characters: 260 gives handle 0, while 259 still gives a
  // usable one.
  EXPECT_EQ(debugsym::CreateNamedMutex(std::string(260, 'x')).handle, 0u);
  debugsym::NamedMutexResult longest = debugsym::CreateNamedMutex(std::string(259, 'x'));
  EXPECT_NE(longest.handle, 0u);
  debugsym::CloseNamedMutex(longest.handle);
}

TEST(SymbolEngine, RefusesModulesBeforeInitialiseAndSecondInitialise) {
  // The engine is state of the whole process, so the test stops here if something earlier left it
  // initialised; each later expectation assumes an empty start.
  ASSERT_FALSE(debugsym::SymIsInitialized());
  EXPECT_FALSE(debugsym::SymLoadModule("/lib/libx.so", "libx.so", 0x10000, 0x1000));
  EXPECT_FALSE(debugsym::SymCleanup());

  ASSERT_TRUE(debugsym::SymInitialize("/first/", false));
  // The refused call must change nothing. It differs from the first in both arguments, so a wrong
  // takeover would show as "/second/" in the path or as a list filled with the loaded modules.
  EXPECT_FALSE(debugsym::SymInitialize("/second/", true));
  EXPECT_EQ(debugsym::SymGetSearchPath(), "/first/");
  EXPECT_TRUE(debugsym::SymGetModules().empty());

  EXPECT_TRUE(debugsym::SymLoadModule("/lib/libx.so", "libx.so", 0x10000, 0x1000));
  // Registering the same file at the same base again succeeds but adds no second record, which is
  // why the size below is 1 and not 2.
  EXPECT_TRUE(debugsym::SymLoadModule("/lib/libx.so", "libx.so", 0x10000, 0x1000));
  // A module needs a file name. The base 0x30000 is free, so the empty name is the reason for the
  // refusal, and the size check shows that nothing was recorded.
  EXPECT_FALSE(debugsym::SymLoadModule("", "empty", 0x30000, 0x1000));
  ASSERT_EQ(debugsym::SymGetModules().size(), 1u);
  // Two modules cannot be loaded at one base: the first has gone.
  EXPECT_TRUE(debugsym::SymLoadModule("/lib/liby.so", "liby.so", 0x10000, 0x2000));
  ASSERT_EQ(debugsym::SymGetModules().size(), 1u);
  EXPECT_EQ(debugsym::SymGetModules()[0].moduleName, "liby.so");

  // Options are set before the cleanup and read after it: cleanup drops the path and the module
  // list, but the options outlive it.
  debugsym::SymSetOptions(debugsym::SYMOPT_LOAD_LINES);
  EXPECT_TRUE(debugsym::SymCleanup());
  EXPECT_FALSE(debugsym::SymIsInitialized());
  EXPECT_TRUE(debugsym::SymGetModules().empty());
  EXPECT_EQ(debugsym::SymGetSearchPath(), "");
  EXPECT_EQ(debugsym::SymGetOptions(), debugsym::SYMOPT_LOAD_LINES);
}

// The owner's set-up, counted; what it gives stands for a path and a snapshot.
int deferredSetUps = 0;
void CountedSetUp(std::string& path, std::vector<debugsym::ModuleInfo>& modules) {
  ++deferredSetUps;
  path = "/deferred/";
  // No module name is given, only a file name; the engine's record is later expected to be called
  // "libdeferred.so", the last part of this path.
  modules.push_back({"/lib/libdeferred.so", 0x40000, 0x1000, {}});
}
// The path is written before the throw, so a half-made result would be visible as "/half/" if the
// engine kept it.
void FailingSetUp(std::string& path, std::vector<debugsym::ModuleInfo>&) {
  ++deferredSetUps;
  path = "/half/";
  throw std::bad_alloc();
}

TEST(SymbolEngine, DeferredSetUpRunsOnceAtFirstUseAndNeverAfterCleanup) {
  // The counter is shared by all runs in the process, so it is reset here to keep the exact counts
  // below true when the test is repeated.
  deferredSetUps = 0;
  ASSERT_TRUE(debugsym::SymInitializeDeferred(&CountedSetUp));
  // The engine counts as initialised as soon as a set-up is handed over, before that set-up has
  // run. Both ways of initialising must therefore be refused from here on.
  EXPECT_TRUE(debugsym::SymIsInitialized());
  EXPECT_FALSE(debugsym::SymInitializeDeferred(&CountedSetUp)) << "already initialised";
  EXPECT_FALSE(debugsym::SymInitialize("/second/", false));
  EXPECT_EQ(deferredSetUps, 0) << "nothing asked for the path or the modules yet";

  // A module registered before the first look comes after the set-up's snapshot.
  EXPECT_TRUE(debugsym::SymLoadModule("/lib/libx.so", "libx.so", 0x10000, 0x1000));
  EXPECT_EQ(deferredSetUps, 1);
  EXPECT_EQ(debugsym::SymGetSearchPath(), "/deferred/");
  std::vector<debugsym::ModuleRecord> modules = debugsym::SymGetModules();
  ASSERT_EQ(modules.size(), 2u);
  EXPECT_EQ(modules[0].moduleName, "libdeferred.so");
  EXPECT_EQ(modules[1].moduleName, "libx.so");
  // The address 0x90000 lies outside both modules, which cover 0x40000 to 0x40fff and 0x10000 to
  // 0x10fff, so there is no answer. The lookup must not run the set-up a second time either.
  EXPECT_FALSE(debugsym::SymFromAddress(0x90000));
  EXPECT_EQ(deferredSetUps, 1);
  EXPECT_TRUE(debugsym::SymCleanup());

  // Cleaned up before any use: the set-up, code of a module that may be gone, never runs.
  ASSERT_TRUE(debugsym::SymInitializeDeferred(&CountedSetUp));
  EXPECT_TRUE(debugsym::SymCleanup());
  EXPECT_EQ(debugsym::SymGetSearchPath(), "");
  EXPECT_TRUE(debugsym::SymGetModules().empty());
  EXPECT_EQ(deferredSetUps, 1);

  // A set-up that fails leaves the engine initialised with nothing, and is not tried again.
  ASSERT_TRUE(debugsym::SymInitializeDeferred(&FailingSetUp));
  EXPECT_EQ(debugsym::SymGetSearchPath(), "");
  EXPECT_EQ(debugsym::SymGetSearchPath(), "");
  EXPECT_TRUE(debugsym::SymIsInitialized());
  // The successful run earlier counted 1 and the failing run makes it 2. A retry at the second
  // look at the path would have made it 3.
  EXPECT_EQ(deferredSetUps, 2);
  EXPECT_TRUE(debugsym::SymCleanup());
  EXPECT_FALSE(debugsym::SymInitializeDeferred(nullptr));
  EXPECT_FALSE(debugsym::SymIsInitialized());
}

TEST(LoadedModules, MainProgramComesFirstAndEveryNameIsAbsolute) {
  std::vector<debugsym::ModuleInfo> modules = debugsym::LoadedModules();
  ASSERT_FALSE(modules.empty());
  // If the host program's name is unknown, value() throws and the test fails, rather than
  // comparing with an empty name.
  EXPECT_EQ(modules[0].fileName, debugsym::HostProgramFileName().value());
  for (const debugsym::ModuleInfo& module : modules) {
    SCOPED_TRACE(module.fileName);
    // An empty name is allowed because a module need not have a file, as the kernel image in the
    // next test shows.
    EXPECT_TRUE(module.fileName.empty() || module.fileName.starts_with('/'));
    EXPECT_GT(module.size, 0u);
  }
  // A static variable lies in the data of the program's own image, so its address must lead to the
  // first module. A local variable lies on the stack, which belongs to no module.
  static int inThisProgram;
  std::optional<debugsym::ModuleInfo> holder = debugsym::ModuleContaining(&inThisProgram);
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->base, modules[0].base);
  EXPECT_EQ(debugsym::ModuleFileName(modules[0].base), modules[0].fileName);
  int onTheStack = 0;
  EXPECT_FALSE(debugsym::ModuleContaining(&onTheStack));
}

// The loader names the kernel's vDSO image ("linux-vdso.so.1"), but no file holds it.
TEST(LoadedModules, KernelImageIsListedWithoutAFile) {
  const auto vdso = static_cast<std::uintptr_t>(getauxval(AT_SYSINFO_EHDR));
  if (vdso == 0) GTEST_SKIP() << "no vDSO in this process";
  std::optional<debugsym::ModuleInfo> module = debugsym::ModuleContaining(reinterpret_cast<const void*>(vdso));
  ASSERT_TRUE(module);
  EXPECT_EQ(module->fileName, "");
  EXPECT_EQ(debugsym::ModuleFileName(module->base), std::nullopt);
}

// The loader records "./lib..." as given; the current directory may since hold another file of
// that name, so the name must come from the mapping itself.
TEST(LoadedModules, ModuleLoadedByRelativeNameIsNamedByItsRealFile) {
  ScratchDirectory scratch;
  fs::path plain = CRASH_PROBE_PLAIN;
  // The decoy has the probe's file name and lies in the directory that becomes current after the
  // load, so "./" plus that name then leads to the wrong file.
  std::ofstream(scratch / plain.filename().c_str()) << "decoy\n";
  fs::path before = fs::current_path();

  fs::current_path(plain.parent_path());
  // The slash in the name makes dlopen take it relative to the current directory instead of
  // searching the library directories, so the directory must be changed first.
  void* handle = dlopen(("./" + plain.filename().string()).c_str(), RTLD_NOW | RTLD_LOCAL);
  fs::current_path(scratch.Root());
  ASSERT_NE(handle, nullptr) << dlerror();

  void* marker = dlsym(handle, "CrashProbePlainMarker");
  std::optional<debugsym::ModuleInfo> module = debugsym::ModuleContaining(marker);
  ASSERT_TRUE(module);
  EXPECT_EQ(module->fileName, CanonicalFile(plain));
  EXPECT_EQ(debugsym::ModuleFileName(module->base), CanonicalFile(plain));

  dlclose(handle);
  fs::current_path(before);
}

TEST(SymbolEngine, ResolvesExportedSymbolOnlyWhileItsModuleIsLoaded) {
  void* handle = dlopen(CRASH_PROBE_PLAIN, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  auto marker = reinterpret_cast<std::uintptr_t>(dlsym(handle, "CrashProbePlainMarker"));
  ASSERT_NE(marker, 0u);
  EXPECT_FALSE(debugsym::SymFromAddress(marker)) << "no engine, no answer";

  // The probe is opened before this call because passing true registers the modules loaded at that
  // moment.
  ASSERT_TRUE(debugsym::SymInitialize("", true));
  // An address inside the symbol, not just its start, must resolve: 3 bytes past the marker gives
  // the marker's name and displacement 3.
  std::optional<debugsym::ResolvedAddress> resolved = debugsym::SymFromAddress(marker + 3);
  ASSERT_TRUE(resolved);
  EXPECT_EQ(resolved->moduleName, "libCrashProbePlain.so");
  EXPECT_EQ(CanonicalFile(resolved->fileName), CanonicalFile(CRASH_PROBE_PLAIN));
  EXPECT_EQ(resolved->symbol, "CrashProbePlainMarker");
  EXPECT_EQ(resolved->displacement, 3u);
  int onTheStack = 0;
  EXPECT_FALSE(debugsym::SymFromAddress(reinterpret_cast<std::uintptr_t>(&onTheStack)));

  dlclose(handle);
  // RTLD_NOLOAD gives a handle only for a library that is already loaded. Null proves the unload,
  // without which the stale record checks would mean nothing.
  ASSERT_EQ(dlopen(CRASH_PROBE_PLAIN, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the module really went away";
  EXPECT_TRUE(RegisteredModule(CRASH_PROBE_PLAIN)) << "the engine keeps the record of the unloaded module";
  EXPECT_FALSE(debugsym::SymFromAddress(marker + 3)) << "a stale record never answers";
  debugsym::SymCleanup();
}

// A module file replaced on disk after it was loaded (a plug-in updated while the host runs)
// must not lend its symbols to the image still in memory.
TEST(SymbolEngine, ReplacedModuleFileIsNotTrustedForSymbols) {
  ScratchDirectory scratch;
  fs::path copy = scratch / "libCrashProbeCopy.so";
  fs::copy_file(CRASH_PROBE_C, copy);
  void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  ASSERT_TRUE(debugsym::SymIsInitialized()) << "the copy owns the engine";
  // The exported function is called to obtain the address of a hidden one, which dlsym could not
  // find by name.
  auto hidden = reinterpret_cast<std::uintptr_t>(reinterpret_cast<void* (*)()>(dlsym(handle, "CrashProbeHiddenFunction"))());

  fs::copy_file(CRASH_PROBE_A, scratch / "replacement.so");
  // Renaming puts a new file under the old name and leaves the mapped one untouched. Writing into
  // the old file instead could alter the image in memory.
  fs::rename(scratch / "replacement.so", copy);
  std::optional<debugsym::elf::SymbolTable> onDisk = debugsym::elf::ReadSymbolTable(copy.string());
  std::optional<debugsym::ModuleInfo> inMemory = debugsym::ModuleContaining(reinterpret_cast<const void*>(hidden));
  ASSERT_TRUE(onDisk && inMemory);
  // The two build ids are what tells the file from the image; if they were equal, the test would
  // prove nothing.
  ASSERT_NE(onDisk->buildId, inMemory->buildId);

  std::optional<debugsym::ResolvedAddress> resolved = debugsym::SymFromAddress(hidden);
  ASSERT_TRUE(resolved);
  EXPECT_EQ(resolved->moduleName, "libCrashProbeCopy.so");
  EXPECT_EQ(resolved->symbol, "");
  // Without a symbol the displacement counts from the module's base: a function at 0x7120 in an
  // image at 0x7000 gives 0x120.
  EXPECT_EQ(resolved->displacement, hidden - inMemory->base);
  dlclose(handle);
  EXPECT_FALSE(debugsym::SymIsInitialized());
}

}  // namespace

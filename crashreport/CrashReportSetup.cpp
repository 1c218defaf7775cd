#include "crashreport/CrashReportSetup.h"

#include <cstdio>

namespace crashreport {

int CrashReportInstanceCount = 0;

namespace {
constexpr std::uint32_t kEngineOptions = debugsym::SYMOPT_DEFERRED_LOADS | debugsym::SYMOPT_LOAD_LINES;
}

std::string MutexNameForProcess(unsigned processId) {
  char name[40];
  std::snprintf(name, sizeof name, "z__dbg_util__mutex_%05u", processId);
  return name;
}

// Runs while the platform loads the module: nothing may escape, since an exception here would
// end the host process inside dlopen. Any failure leaves the module without symbol set-up.
CCrashReportSetup::CCrashReportSetup() noexcept {
  int before = CrashReportInstanceCount++;
  if (before != 0) return;
  try {
    InitSymbolEngine();
  } catch (...) {
    // The engine takes its state all at once, so a failure came before it was initialised.
    if (MutexHandle != 0) debugsym::CloseNamedMutex(MutexHandle);
    MutexHandle = 0;
  }
}

CCrashReportSetup::~CCrashReportSetup() {
  --CrashReportInstanceCount;
  if (CrashReportInstanceCount == 0 && MutexHandle != 0) debugsym::SymCleanup();
  if (MutexHandle != 0) debugsym::CloseNamedMutex(MutexHandle);
}

void CCrashReportSetup::InitSymbolEngine() {
  debugsym::SymSetOptions(kEngineOptions);
  if (ClaimEngine()) debugsym::SymInitializeDeferred(&CCrashReportSetup::BuildSymbolSearchPath);
}

bool CCrashReportSetup::ClaimEngine() {
  debugsym::NamedMutexResult marker = debugsym::CreateNamedMutex(MutexNameForProcess(debugsym::CurrentProcessId()));
  MutexHandle = marker.handle;
  if (marker.alreadyExisted) {
    debugsym::CloseNamedMutex(MutexHandle);
    MutexHandle = 0;
    LoadOwnModuleSymbols();
    return false;
  }
  // Without a marker this module could never tell later modules that it owns the engine, nor
  // clean the engine up at unload (which drops a set-up of this module's not yet run): it leaves
  // the engine alone.
  return MutexHandle != 0;
}

void CCrashReportSetup::BuildSymbolSearchPath(std::string& path, std::vector<debugsym::ModuleInfo>& modules) {
  const std::optional<std::string> host = debugsym::HostProgramFileName();
  std::optional<std::string> hostDirectory = StartSearchPath(path, host);

  AppendEnvironmentPath(path, "_NT_SYMBOL_PATH");
  AppendEnvironmentPath(path, "_NT_ALTERNATE_SYMBOL_PATH");
  AppendEnvironmentPath(path, "SYSTEMROOT");

  // One snapshot of the modules gives their directories here and the engine its modules.
  modules = debugsym::LoadedModules();
  ModuleDirectorySet directories;
  if (host) directories.Checked(DirectoryOfPath(host->data(), host->size()), std::move(hostDirectory));
  for (const debugsym::ModuleInfo& module : modules)
    CollectModuleDirectory(module.fileName.c_str(), module.base, module.size, &directories);
  for (const std::string& directory : directories) AppendPathElement(path, directory);
}

// The module is found by the address of its own instance count, which lies in its image
// wherever the set-up object itself was placed.
void CCrashReportSetup::LoadOwnModuleSymbols() {
  std::optional<debugsym::ModuleInfo> module = debugsym::ModuleContaining(&CrashReportInstanceCount);
  if (!module || module->fileName.empty()) return;
  const std::string& file = module->fileName;
  debugsym::SymLoadModule(file, FileNameOfPath(file.data(), file.size()), module->base, module->size);
}

}  // namespace crashreport

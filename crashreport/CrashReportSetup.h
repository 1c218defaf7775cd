#pragma once
// Load-time and unload-time set-up of the process's debug-symbol engine. Every plug-in carries
// its own copy of this class and of the instance count (hidden: one plug-in never binds to
// another's), and at least one static object (CrashReportObject.cpp). Which module owns the
// shared engine is told by the process-wide owner marker of crashreport/debugsym.

#include "crashreport/SymbolSearchPath.h"
#include "crashreport/debugsym/DebugSymbols.h"

#include <string>
#include <vector>

namespace crashreport COBOL_CRASHREPORT_INTERNAL {

// The live set-up objects of this module. A plain integer: constructors and destructors of
// static objects run one at a time while the module is loaded or unloaded.
extern int CrashReportInstanceCount;

// "z__dbg_util__mutex_%05u" with the process id.
std::string MutexNameForProcess(unsigned processId);

class CCrashReportSetup {
 public:
  CCrashReportSetup() noexcept;
  ~CCrashReportSetup();
  CCrashReportSetup(const CCrashReportSetup&) = delete;
  CCrashReportSetup& operator=(const CCrashReportSetup&) = delete;

 private:
  void InitSymbolEngine();
  // True when this object made the owner marker: this module then owns the engine.
  bool ClaimEngine();
  // The owner's search path and the loaded modules, made when the engine first needs them
  // (debugsym::SymInitializeDeferred). The owner's SymCleanup at unload drops it unrun.
  static void BuildSymbolSearchPath(std::string& path, std::vector<debugsym::ModuleInfo>& modules);
  void LoadOwnModuleSymbols();

  // Set only in the object that created the marker, which then owns the engine.
  debugsym::NamedMutexHandle MutexHandle = 0;
};

}  // namespace crashreport

#pragma once
// The process-wide debug-symbol facilities that the crash report set-up of every plug-in uses: a
// named owner marker, the loaded-module list, the environment and a symbol engine.
//
// This is one shared library (libCobolDebugSymbols.so) that every plug-in links, so the dynamic
// linker maps it once per process however the plug-ins are loaded (RTLD_LOCAL or RTLD_GLOBAL): the
// marker table and the engine below are the same objects for all of them. The set-up objects
// themselves are compiled into each plug-in (crashreport/CrashReportSetup.h).
//
// The owner marker stands in for a Windows named mutex. Without security attributes such a mutex
// lives in the session namespace, where any process of the session may create the name first and
// so decide which module believes it owns the engine. The protocol only needs the scope "modules
// of this process", so the names live in a table inside the process: no other process or user can
// create, open or remove them, and they vanish with the process (no stale name after a crash, no
// clash when a process id is reused). Kernel-named objects were rejected for that reason: an
// abstract socket name can be bound first by any process of the network namespace, and POSIX
// semaphores and lock files outlive a crashed process and are open to other users' processes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#define COBOL_DEBUGSYM_API __attribute__((visibility("default")))

namespace debugsym {

// ---- owner marker (named mutex) ----------------------------------------------------------------

using NamedMutexHandle = std::uint64_t;  // 0 = no handle

struct NamedMutexResult {
  NamedMutexHandle handle = 0;
  bool alreadyExisted = false;  // the name was there before; handle is still a new handle to it
};

// Creates the name or opens it when it exists; a name lives while any handle to it is open.
// Fails (handle 0) for an empty name or one longer than 259 bytes, the limit of the original.
COBOL_DEBUGSYM_API NamedMutexResult CreateNamedMutex(std::string_view name);
// False for a handle that is not open.
COBOL_DEBUGSYM_API bool CloseNamedMutex(NamedMutexHandle handle);
COBOL_DEBUGSYM_API bool NamedMutexExists(std::string_view name);

COBOL_DEBUGSYM_API unsigned CurrentProcessId();

// ---- environment -------------------------------------------------------------------------------

// secure_getenv: in a set-user-id or set-group-id process the variables are not trusted at all.
COBOL_DEBUGSYM_API std::optional<std::string> ReadEnvironment(const char* name);

// ---- loaded modules ----------------------------------------------------------------------------

struct ModuleInfo {
  std::string fileName;  // absolute path of the mapped file; empty when unavailable (vdso)
  std::uintptr_t base = 0;  // lowest address of the module's loadable segments
  std::size_t size = 0;     // span from base through the end of the highest loadable segment
  std::string buildId;      // raw bytes of the module's GNU build-id note; empty without one
};

// Snapshot of the modules of this process (dl_iterate_phdr), the main program first.
// A module loaded by a relative name gets the path the kernel mapped, not one resolved against
// the current directory of this moment (which may have changed since, or hold another file).
COBOL_DEBUGSYM_API std::vector<ModuleInfo> LoadedModules();
// What /proc/self/exe links to, as the kernel gives it (absolute, " (deleted)" after the file
// was removed); none when it cannot be read whole. Read once per process.
COBOL_DEBUGSYM_API const std::optional<std::string>& ProgramLink();
// ProgramLink when it names a file that is there: absolute, not deleted.
COBOL_DEBUGSYM_API std::optional<std::string> HostProgramFileName();
COBOL_DEBUGSYM_API std::optional<std::string> ModuleFileName(std::uintptr_t base);
// The module one of whose loadable segments holds the address.
COBOL_DEBUGSYM_API std::optional<ModuleInfo> ModuleContaining(const void* address);

// Called with each module's file name ("" when unavailable), base and size; returning false ends
// the enumeration.
using ModuleCallback = bool (*)(const char* moduleName, std::uintptr_t base, std::size_t size, void* context);
COBOL_DEBUGSYM_API bool EnumerateLoadedModules(ModuleCallback callback, void* context);

// ---- symbol engine -----------------------------------------------------------------------------

inline constexpr std::uint32_t SYMOPT_DEFERRED_LOADS = 0x4;
inline constexpr std::uint32_t SYMOPT_LOAD_LINES = 0x10;

struct ModuleRecord {
  std::string fileName;
  std::string moduleName;
  std::uintptr_t base = 0;
  std::size_t size = 0;
};

struct ResolvedAddress {
  std::string moduleName;
  std::string fileName;
  std::string symbol;            // empty when no symbol covers the address
  std::uintptr_t displacement = 0;  // from the symbol, or from the module base without one
};

// The engine keeps its options across SymCleanup, as the original does; everything else goes.
COBOL_DEBUGSYM_API std::uint32_t SymSetOptions(std::uint32_t options);  // returns the new options
COBOL_DEBUGSYM_API std::uint32_t SymGetOptions();
// invadeProcess registers every module loaded now. False, with nothing changed, when the engine
// is already initialised.
COBOL_DEBUGSYM_API bool SymInitialize(std::string_view searchPath, bool invadeProcess);
// SymInitialize with invadeProcess, for the modules of a snapshot the caller has just taken
// (LoadedModules), so that the modules are not walked a second time.
COBOL_DEBUGSYM_API bool SymInitializeWith(std::string_view searchPath, std::vector<ModuleInfo> modules);
// The owner's search path and module snapshot, made when the engine is first asked for them.
// Most runs never resolve an address, and the path's checks of every directory cost a start
// more system calls than loading a library does.
using EngineSetUp = void (*)(std::string& searchPath, std::vector<ModuleInfo>& modules);
// SymInitializeWith for what `setUp` gives, run once, at the first SymGetSearchPath,
// SymGetModules, SymLoadModule or SymFromAddress (under the engine's lock: it must not call the
// engine). SymCleanup before then drops it unrun, so code of a module that is unloaded after its
// SymCleanup is never called. False, with nothing changed, when the engine is already
// initialised.
COBOL_DEBUGSYM_API bool SymInitializeDeferred(EngineSetUp setUp);
// False when the engine is not initialised. The same file registered again at its base changes
// nothing; another file at a registered base replaces the record, whose module must have gone.
COBOL_DEBUGSYM_API bool SymLoadModule(std::string_view fileName, std::string_view moduleName,
                                      std::uintptr_t base, std::size_t size);
COBOL_DEBUGSYM_API bool SymCleanup();
COBOL_DEBUGSYM_API bool SymIsInitialized();
COBOL_DEBUGSYM_API std::string SymGetSearchPath();
COBOL_DEBUGSYM_API std::vector<ModuleRecord> SymGetModules();
// Only a registered module that is still loaded at its registered base and from its registered
// file answers: a record left behind by an unloaded module never names whatever is mapped there
// later. Symbols come from the module file's symbol table, read at the first address of that
// module (hidden functions included), used only when its build-id matches the loaded image;
// otherwise from the dynamic symbol table in memory.
COBOL_DEBUGSYM_API std::optional<ResolvedAddress> SymFromAddress(std::uintptr_t address);

}  // namespace debugsym

#include "crashreport/debugsym/DebugSymbols.h"
#include "crashreport/debugsym/ElfSymbols.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

namespace debugsym {
namespace {

std::string FileNamePart(std::string_view path) {
  std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Records what the owner set up; a module's symbols are read when an address in it is first
// resolved, so deferred loading is the only mode. Line numbers would need the debugging
// information: the option is kept for callers that ask for it.
class SymbolEngine {
 public:
  std::uint32_t SetOptions(std::uint32_t options) {
    std::lock_guard guard(lock_);
    options_ = options;
    return options_;
  }
  std::uint32_t Options() {
    std::lock_guard guard(lock_);
    return options_;
  }

  // The modules registered are those given that have a file.
  bool Initialize(std::string_view searchPath, std::vector<ModuleInfo> modules) {
    // Everything is prepared before the lock and committed by swaps that cannot fail, so the
    // engine is either initialised completely or not at all.
    std::string path(searchPath);
    std::vector<ModuleRecord> records = Records(std::move(modules));
    std::lock_guard guard(lock_);
    if (initialized_) return false;
    searchPath_.swap(path);
    modules_.swap(records);
    symbols_.clear();
    initialized_ = true;
    return true;
  }

  bool InitializeDeferred(EngineSetUp setUp) {
    std::lock_guard guard(lock_);
    if (initialized_ || setUp == nullptr) return false;
    searchPath_.clear();
    modules_.clear();
    symbols_.clear();
    pending_ = setUp;
    initialized_ = true;
    return true;
  }

  bool LoadModule(std::string_view fileName, std::string_view moduleName, std::uintptr_t base, std::size_t size) {
    std::lock_guard guard(lock_);
    Settle();
    if (!initialized_ || fileName.empty() || size == 0) return false;
    if (AddModule(modules_, std::string(fileName), std::string(moduleName), base, size)) symbols_.erase(base);
    return true;
  }

  bool Cleanup() {
    std::lock_guard guard(lock_);
    if (!initialized_) return false;
    initialized_ = false;
    pending_ = nullptr;
    searchPath_.clear();
    modules_.clear();
    symbols_.clear();
    return true;
  }

  bool IsInitialized() {
    std::lock_guard guard(lock_);
    return initialized_;
  }
  std::string SearchPath() {
    std::lock_guard guard(lock_);
    Settle();
    return searchPath_;
  }
  std::vector<ModuleRecord> Modules() {
    std::lock_guard guard(lock_);
    Settle();
    return modules_;
  }

  std::optional<ResolvedAddress> Resolve(std::uintptr_t address) {
    std::optional<ModuleRecord> record;
    {
      std::lock_guard guard(lock_);
      Settle();
      if (!initialized_) return std::nullopt;
      for (const ModuleRecord& module : modules_)
        if (address >= module.base && address - module.base < module.size) record = module;
    }
    if (!record) return std::nullopt;
    std::optional<ModuleInfo> live = ModuleContaining(reinterpret_cast<const void*>(address));
    if (!live || live->base != record->base || live->fileName != record->fileName) return std::nullopt;

    ResolvedAddress result{record->moduleName, record->fileName, {}, address - record->base};
    if (std::shared_ptr<const elf::SymbolTable> table = SymbolsOf(*record);
        table != nullptr && (table->buildId.empty() || live->buildId.empty() || table->buildId == live->buildId)) {
      std::uint64_t linkAddress = address - record->base + table->lowestLoadAddress;
      if (const elf::Symbol* symbol = table->Find(linkAddress)) {
        result.symbol = symbol->name;
        result.displacement = linkAddress - symbol->value;
        return result;
      }
    }
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(address), &info) != 0 && info.dli_sname != nullptr &&
        info.dli_saddr != nullptr) {
      result.symbol = info.dli_sname;
      result.displacement = address - reinterpret_cast<std::uintptr_t>(info.dli_saddr);
    }
    return result;
  }

 private:
  static std::vector<ModuleRecord> Records(std::vector<ModuleInfo> modules) {
    std::vector<ModuleRecord> records;
    for (ModuleInfo& module : modules)
      if (!module.fileName.empty()) {
        std::string name = FileNamePart(module.fileName);
        AddModule(records, std::move(module.fileName), std::move(name), module.base, module.size);
      }
    return records;
  }

  // Runs a deferred set-up, with the lock held. It is taken first: one that fails leaves the
  // engine initialised with what it had made by then, here nothing, and is not tried again.
  void Settle() {
    if (pending_ == nullptr) return;
    const EngineSetUp setUp = pending_;
    pending_ = nullptr;
    std::string path;
    std::vector<ModuleInfo> modules;
    try {
      setUp(path, modules);
      modules_ = Records(std::move(modules));
      searchPath_.swap(path);
    } catch (...) {
      searchPath_.clear();
      modules_.clear();
    }
  }

  // True when a record was added or replaced.
  static bool AddModule(std::vector<ModuleRecord>& modules, std::string fileName, std::string moduleName,
                        std::uintptr_t base, std::size_t size) {
    for (ModuleRecord& module : modules)
      if (module.base == base) {
        if (module.fileName == fileName) return false;
        module = {std::move(fileName), std::move(moduleName), base, size};
        return true;
      }
    modules.push_back({std::move(fileName), std::move(moduleName), base, size});
    return true;
  }

  // Null when the file gives no table. Shared, so that a Cleanup meanwhile cannot free it.
  std::shared_ptr<const elf::SymbolTable> SymbolsOf(const ModuleRecord& record) {
    std::lock_guard guard(lock_);
    CachedSymbols& cached = symbols_[record.base];
    if (!cached.read || cached.fileName != record.fileName) {
      std::optional<elf::SymbolTable> table = elf::ReadSymbolTable(record.fileName);
      cached.fileName = record.fileName;
      cached.table = table ? std::make_shared<const elf::SymbolTable>(std::move(*table)) : nullptr;
      cached.read = true;
    }
    return cached.table;
  }

  std::mutex lock_;
  std::uint32_t options_ = 0;
  bool initialized_ = false;
  EngineSetUp pending_ = nullptr;  // the owner's set-up, not yet run
  std::string searchPath_;
  std::vector<ModuleRecord> modules_;
  struct CachedSymbols {
    bool read = false;
    std::string fileName;
    std::shared_ptr<const elf::SymbolTable> table;
  };
  std::map<std::uintptr_t, CachedSymbols> symbols_;  // by module base
};

// Built on first use inside a set-up object's constructor, so it outlives every such object.
SymbolEngine& Engine() {
  static SymbolEngine engine;
  return engine;
}

}  // namespace

std::uint32_t SymSetOptions(std::uint32_t options) { return Engine().SetOptions(options); }
std::uint32_t SymGetOptions() { return Engine().Options(); }
bool SymInitialize(std::string_view searchPath, bool invadeProcess) {
  return Engine().Initialize(searchPath, invadeProcess ? LoadedModules() : std::vector<ModuleInfo>());
}
bool SymInitializeWith(std::string_view searchPath, std::vector<ModuleInfo> modules) {
  return Engine().Initialize(searchPath, std::move(modules));
}
bool SymInitializeDeferred(EngineSetUp setUp) { return Engine().InitializeDeferred(setUp); }
bool SymLoadModule(std::string_view fileName, std::string_view moduleName, std::uintptr_t base, std::size_t size) {
  return Engine().LoadModule(fileName, moduleName, base, size);
}
bool SymCleanup() { return Engine().Cleanup(); }
bool SymIsInitialized() { return Engine().IsInitialized(); }
std::string SymGetSearchPath() { return Engine().SearchPath(); }
std::vector<ModuleRecord> SymGetModules() { return Engine().Modules(); }
std::optional<ResolvedAddress> SymFromAddress(std::uintptr_t address) { return Engine().Resolve(address); }

}  // namespace debugsym

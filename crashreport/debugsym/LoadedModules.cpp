#include "crashreport/debugsym/DebugSymbols.h"
#include "crashreport/debugsym/ElfSymbols.h"

#include <link.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <utility>

namespace debugsym {
namespace {

struct RawModule {
  std::string loaderName;  // as the dynamic linker recorded it: may be empty or relative
  bool isMainProgram = false;
  bool isVdso = false;  // the kernel's image, which has no file (the loader names it all the same)
  ModuleInfo info;
  std::vector<std::pair<std::uintptr_t, std::uintptr_t>> segments;  // [begin, end)
};

struct Collection {
  std::vector<RawModule> modules;
  std::uintptr_t vdso = 0;  // where the kernel's image lies, 0 when the kernel does not say
};

int CollectRawModule(dl_phdr_info* phdr, size_t, void* context) {
  auto& collection = *static_cast<Collection*>(context);
  auto& modules = collection.modules;
  RawModule module;
  module.loaderName = phdr->dlpi_name != nullptr ? phdr->dlpi_name : "";
  module.isMainProgram = modules.empty();
  module.segments.reserve(phdr->dlpi_phnum);
  std::uintptr_t low = UINTPTR_MAX, high = 0;
  for (ElfW(Half) i = 0; i < phdr->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = phdr->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || segment.p_memsz == 0) continue;
    std::uintptr_t begin = phdr->dlpi_addr + segment.p_vaddr;
    std::uintptr_t end = begin + segment.p_memsz;
    module.segments.emplace_back(begin, end);
    if (begin < low) low = begin;
    if (end > high) high = end;
  }
  if (module.segments.empty()) return 0;
  // Known by the address the kernel gives, so that no map list is read to learn it has no file.
  if (const std::uintptr_t vdso = collection.vdso; vdso != 0)
    for (auto [begin, end] : module.segments)
      if (vdso >= begin && vdso < end) module.isVdso = true;
  // Notes are read in place only where a readable loadable segment maps them.
  for (ElfW(Half) i = 0; i < phdr->dlpi_phnum && module.info.buildId.empty(); ++i) {
    const ElfW(Phdr)& note = phdr->dlpi_phdr[i];
    if (note.p_type != PT_NOTE || note.p_memsz == 0) continue;
    std::uintptr_t begin = phdr->dlpi_addr + note.p_vaddr;
    for (ElfW(Half) j = 0; j < phdr->dlpi_phnum; ++j) {
      const ElfW(Phdr)& load = phdr->dlpi_phdr[j];
      std::uintptr_t loadBegin = phdr->dlpi_addr + load.p_vaddr;
      if (load.p_type == PT_LOAD && (load.p_flags & PF_R) != 0 && begin >= loadBegin &&
          begin - loadBegin <= load.p_memsz && note.p_memsz <= load.p_memsz - (begin - loadBegin)) {
        module.info.buildId =
            elf::FindBuildId(std::string_view(reinterpret_cast<const char*>(begin), note.p_memsz));
        break;
      }
    }
  }
  module.info.base = low;
  module.info.size = high - low;
  modules.push_back(std::move(module));
  return 0;
}

// The file the kernel has mapped at an address, from the process's own map list. Deleted or
// pseudo files ("[vdso]", "/x (deleted)") count as unavailable.
std::string MappedFileAt(std::uintptr_t address) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    std::uintptr_t begin = 0, end = 0;
    int pathStart = 0;
    if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " %*s %*s %*s %*s %n", &begin, &end, &pathStart) < 2)
      continue;
    if (address < begin || address >= end) continue;
    if (pathStart <= 0 || static_cast<std::size_t>(pathStart) >= line.size() || line[pathStart] != '/') return {};
    std::string path = line.substr(pathStart);
    if (path.ends_with(" (deleted)")) return {};
    return path;
  }
  return {};
}

std::vector<RawModule> Snapshot() {
  Collection collection;
  collection.vdso = getauxval(AT_SYSINFO_EHDR);
  // Room for the modules of a usual run: the host, its libraries and a plug-in's.
  collection.modules.reserve(16);
  dl_iterate_phdr(CollectRawModule, &collection);
  std::vector<RawModule>& modules = collection.modules;
  // Resolved after the walk: the loader's list lock is held during dl_iterate_phdr.
  for (RawModule& module : modules) {
    if (module.isMainProgram)
      module.info.fileName = HostProgramFileName().value_or("");
    else if (module.loaderName.starts_with('/'))
      module.info.fileName = std::move(module.loaderName);
    else if (!module.loaderName.empty() && !module.isVdso)
      module.info.fileName = MappedFileAt(module.info.base);
  }
  return std::move(collection.modules);
}

}  // namespace

namespace {

std::optional<std::string> ReadProgramLink() {
  char buffer[4096];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  // A full buffer may be a truncated name.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return std::nullopt;
  return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace

// Read once: the host asks for it to find its plug-ins, the set-up of every plug-in several
// times, and each reading of /proc/self/exe costs the kernel a path walk back to the root.
const std::optional<std::string>& ProgramLink() {
  static const std::optional<std::string> link = ReadProgramLink();
  return link;
}

std::optional<std::string> HostProgramFileName() {
  const std::optional<std::string>& link = ProgramLink();
  if (!link || link->front() != '/' || link->ends_with(" (deleted)")) return std::nullopt;
  return link;
}

std::vector<ModuleInfo> LoadedModules() {
  std::vector<RawModule> modules = Snapshot();
  std::vector<ModuleInfo> result;
  result.reserve(modules.size());
  for (RawModule& module : modules) result.push_back(std::move(module.info));
  return result;
}

std::optional<std::string> ModuleFileName(std::uintptr_t base) {
  for (RawModule& module : Snapshot())
    if (module.info.base == base) {
      if (module.info.fileName.empty()) return std::nullopt;
      return std::move(module.info.fileName);
    }
  return std::nullopt;
}

std::optional<ModuleInfo> ModuleContaining(const void* address) {
  auto wanted = reinterpret_cast<std::uintptr_t>(address);
  for (RawModule& module : Snapshot())
    for (auto [begin, end] : module.segments)
      if (wanted >= begin && wanted < end) return std::move(module.info);
  return std::nullopt;
}

bool EnumerateLoadedModules(ModuleCallback callback, void* context) {
  if (callback == nullptr) return false;
  for (const ModuleInfo& module : LoadedModules())
    if (!callback(module.fileName.c_str(), module.base, module.size, context)) break;
  return true;
}

}  // namespace debugsym

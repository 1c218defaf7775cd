#include "Plugin.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "HostOptions.h"
#include "crashreport/debugsym/DebugSymbols.h"
#include "dialectcore/WorkDirectory.h"

namespace fs = std::filesystem;

std::string LibraryDirectoryBeside(const std::string& executable) {
  if (executable.empty() || executable[0] != '/') return "../lib";
  const std::string_view exe(executable);
  const std::string_view dir = exe.substr(0, exe.rfind('/'));  // "" for a program in the root
  const std::size_t up = dir.rfind('/');
  return std::string(up == std::string_view::npos ? std::string_view() : dir.substr(0, up)) + "/lib";
}

std::string DirectoryOfLibrary(std::string_view library) {
  if (library.empty() || library[0] != '/') return {};
  std::vector<std::string_view> names;
  std::string_view rest = library.substr(0, library.rfind('/'));
  while (!rest.empty()) {
    rest.remove_prefix(1);
    const std::size_t end = std::min(rest.find('/'), rest.size());
    const std::string_view name = rest.substr(0, end);
    rest.remove_prefix(end);
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
  }
  std::string directory;
  for (std::string_view name : names) (directory += '/') += name;
  return directory.empty() ? "/" : directory;
}

namespace {
// Where the loader found the program's own libraries, by the name it opened one of them by.
// That name starts with the program's canonical directory ($ORIGIN, which the loader read from
// /proc/self/exe) or with a run path element; empty when the loader gives no absolute name, or
// when the function's address is the program's own (a program linked without position-independent
// code calls a library function through an entry of its own, and the loader names the program by
// its argv[0]).
std::string OwnLibraryDirectory() {
  Dl_info library{};
  Dl_info program{};
  if (dladdr(reinterpret_cast<const void*>(&PrepareWorkDirectory), &library) == 0 || library.dli_fname == nullptr ||
      dladdr(reinterpret_cast<const void*>(&OwnLibraryDirectory), &program) == 0 ||
      library.dli_fbase == program.dli_fbase)
    return {};
  return DirectoryOfLibrary(library.dli_fname);
}
}  // namespace

std::string PluginDirectory(const std::string& option) {
  std::error_code ec;
  if (!option.empty()) {
    const fs::path dir = fs::absolute(option, ec);
    return ec ? option : dir.lexically_normal().string();
  }
  // The plug-ins lie beside the program's own libraries. The loader has already found those, by
  // a name that starts with the program's canonical directory: asking it costs no reading of
  // /proc/self/exe, which a process pays for again after the loader's.
  if (std::string directory = OwnLibraryDirectory(); !directory.empty()) return directory;
  const std::optional<std::string>& link = debugsym::ProgramLink();
  if (!link) return "../lib";
  return LibraryDirectoryBeside(*link);
}

namespace {
std::string LoaderError(const std::string& fallback) {
  const char* text = dlerror();
  return text ? text : fallback;
}
}  // namespace

bool LoadPlugin(const std::string& path, PluginExports& exports, std::string& error) {
  if (path.empty() || path[0] != '/') {
    error = path + ": the plug-in path is not absolute";
    return false;
  }
  dlerror();
  // Lazily: the plug-in calls some 300 functions of the other libraries, and a short analysis
  // calls about a third of them. Loaded with RTLD_NOW, each would be looked up by name at the start of
  // every run; loaded lazily, only a function called is, at its first call. (Its data references
  // are bound at load either way, and it is linked with --no-undefined against the libraries
  // beside it.)
  void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!handle) {
    error = LoaderError(path + ": cannot be loaded");
    return false;
  }
  struct Symbol {
    const char* name;
    void** slot;
  };
  void* found[3] = {};
  const Symbol symbols[] = {
      {"CobolSyntaxAnalysis", &found[0]},
      {"CobolCopyBookSyntaxAnalysis", &found[1]},
      {"CopybookExpansion", &found[2]},
  };
  for (const Symbol& s : symbols) {
    dlerror();
    *s.slot = dlsym(handle, s.name);
    if (!*s.slot) {
      error = LoaderError(path + ": undefined symbol: " + s.name);
      dlclose(handle);
      return false;
    }
  }
  exports.CobolSyntaxAnalysis = reinterpret_cast<SyntaxAnalysisExport>(found[0]);
  exports.CobolCopyBookSyntaxAnalysis = reinterpret_cast<SyntaxAnalysisExport>(found[1]);
  exports.CopybookExpansion = reinterpret_cast<CopybookExpansionExport>(found[2]);
  return true;
}

std::string DialectPluginPath(const HostOptions& options) {
  return PluginDirectory(options.pluginDir) + "/" + options.dialect->pluginFile;
}

bool LoadDialectPlugin(const HostOptions& options, PluginExports& exports, std::string& error) {
  if (LoadPlugin(DialectPluginPath(options), exports, error)) return true;
  error = std::string("cannot load the ") + options.dialect->option + " plug-in: " + error;
  return false;
}

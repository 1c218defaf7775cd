#pragma once
// The symbol search path of the debug-symbol engine: ";"-separated directories, in the order
// host program directory, environment values, directories of the loaded modules.
//
// A process-wide engine follows this path for symbol data, so every element is checked here:
// only absolute, existing directories on a local file system that not everyone may write to,
// each written in canonical form with its trailing "/". Not accepted: relative elements and "."
// (they mean the current directory), symbol-store and symbol-server forms (any element with "*",
// such as "srv*...", "symsrv*...", "cache*..."), URLs and network file systems.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#define COBOL_CRASHREPORT_INTERNAL __attribute__((visibility("hidden")))

namespace crashreport COBOL_CRASHREPORT_INTERNAL {

// Environment values that fill the buffer of the original (260 bytes with the terminator) or
// more add nothing.
inline constexpr std::size_t kEnvironmentBufferSize = 260;

// Split at the last "\" or "/"; the directory keeps the separator. No separator: empty directory
// and the whole text as file name.
std::string DirectoryOfPath(const char* fileName, std::size_t length);
std::string FileNameOfPath(const char* fileName, std::size_t length);

// The canonical form of an acceptable search directory, or nothing.
std::optional<std::string> SafeSearchDirectory(std::string_view element);

// Appends one element, with ";" in front unless the path is still empty.
void AppendPathElement(std::string& path, std::string_view element);

// The first element: the host program's directory when its name is known. The original fell back
// to ".", the current directory, which is left out here. Returns what the check of that directory
// gave (nothing for an unknown name), for ModuleDirectorySet::Checked.
std::optional<std::string> StartSearchPath(std::string& path, const std::optional<std::string>& hostProgramFileName);

// Appends the acceptable elements of one environment value. Unset, empty or too long values and
// any value naming a symbol server ("symsrv*") add nothing.
void AppendEnvironmentPath(std::string& path, const char* name);

// The acceptable directories of the loaded modules, each once, in byte order (upper case before
// lower case). Most modules share a directory with others; each directory as named is checked
// once.
class ModuleDirectorySet {
 public:
  // Inserts the canonical form of `directory` when it is acceptable. A directory accepted is
  // also taken as checked under its canonical name: the loader names the libraries it found
  // along the program's run path "bin/../lib/", the plug-in beside them "lib/", one directory
  // checked once.
  void Add(std::string_view directory);
  // What SafeSearchDirectory has just given for `directory`, taken by a later Add of that
  // directory (or of the canonical name given) instead of a check of its own: the host
  // program's directory is the main program's, checked once for both.
  void Checked(const std::string& directory, std::optional<std::string> safe);
  std::set<std::string>::const_iterator begin() const { return directories_.begin(); }
  std::set<std::string>::const_iterator end() const { return directories_.end(); }

 private:
  std::set<std::string> directories_;
  std::map<std::string, std::optional<std::string>> checked_;  // as named by the modules, and canonical
  std::string last_;  // the directory Add was last given
  bool added_ = false;
};

// Callback of the module enumeration: adds the module's directory to the ModuleDirectorySet
// `context`. Always true, so that the enumeration goes on.
bool CollectModuleDirectory(const char* moduleName, std::uintptr_t base, std::size_t size, void* context);

}  // namespace crashreport

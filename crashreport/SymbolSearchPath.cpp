#include "crashreport/SymbolSearchPath.h"

#include "crashreport/debugsym/DebugSymbols.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace crashreport {
namespace {

// f_type values of file systems whose contents come from another machine.
constexpr unsigned long kNetworkFileSystems[] = {
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x5346414F,  // AFS
    0x73757245,  // CODA
    0x01021997,  // 9P
    0x00C36400,  // CEPH
    0x47504653,  // GPFS
    0x013111A8,  // IBRIX
    0x0BD00BD0,  // LUSTRE
};

bool IsNetworkFileSystem(int directory) {
  struct statfs info {};
  if (fstatfs(directory, &info) != 0) return true;  // cannot tell: do not trust it
  auto type = static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFul;
  for (unsigned long network : kNetworkFileSystems)
    if (type == network) return true;
  return false;
}

// The canonical name of an open directory from the kernel's record of it: one lookup of the path
// instead of one per component, as realpath makes. Without /proc, realpath of the name given.
std::optional<std::string> CanonicalName(int directory, const std::string& requested) {
  char link[32];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", directory);
  char buffer[PATH_MAX];
  const ssize_t length = readlink(link, buffer, sizeof buffer);
  if (length > 0 && static_cast<std::size_t>(length) < sizeof buffer && buffer[0] == '/') {
    std::string name(buffer, static_cast<std::size_t>(length));
    // Removed since it was opened: not a place to search.
    if (name.ends_with(" (deleted)")) return std::nullopt;
    return name;
  }
  std::unique_ptr<char, decltype(&std::free)> canonical(realpath(requested.c_str(), nullptr), &std::free);
  if (!canonical) return std::nullopt;
  return std::string(canonical.get());
}

std::size_t LastSeparator(const char* fileName, std::size_t length) {
  for (std::size_t i = length; i > 0; --i)
    if (fileName[i - 1] == '/' || fileName[i - 1] == '\\') return i;
  return 0;  // one past the separator; 0 = none
}

}  // namespace

std::string DirectoryOfPath(const char* fileName, std::size_t length) {
  if (fileName == nullptr) return {};
  return std::string(fileName, LastSeparator(fileName, length));
}

std::string FileNameOfPath(const char* fileName, std::size_t length) {
  if (fileName == nullptr) return {};
  std::size_t start = LastSeparator(fileName, length);
  return std::string(fileName + start, length - start);
}

std::optional<std::string> SafeSearchDirectory(std::string_view element) {
  if (element.empty() || element.front() != '/') return std::nullopt;
  if (element.find('*') != std::string_view::npos) return std::nullopt;
  if (element.find('\0') != std::string_view::npos) return std::nullopt;
  std::string requested(element);
  // The checks look at the directory opened here, whatever its name may come to mean meanwhile.
  const int directory = open(requested.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return std::nullopt;
  std::optional<std::string> result = CanonicalName(directory, requested);
  struct stat status {};
  if (result && (fstat(directory, &status) != 0 || !S_ISDIR(status.st_mode) || (status.st_mode & S_IWOTH) != 0 ||
                 IsNetworkFileSystem(directory)))
    result.reset();
  close(directory);
  if (result && !result->ends_with('/')) *result += '/';
  return result;
}

void AppendPathElement(std::string& path, std::string_view element) {
  if (element.empty()) return;
  if (!path.empty()) path += ';';
  path += element;
}

std::optional<std::string> StartSearchPath(std::string& path, const std::optional<std::string>& hostProgramFileName) {
  path.clear();
  if (!hostProgramFileName) return std::nullopt;
  std::string directory = DirectoryOfPath(hostProgramFileName->data(), hostProgramFileName->size());
  std::optional<std::string> safe = SafeSearchDirectory(directory);
  if (safe) AppendPathElement(path, *safe);
  return safe;
}

void AppendEnvironmentPath(std::string& path, const char* name) {
  std::optional<std::string> value = debugsym::ReadEnvironment(name);
  if (!value || value->empty() || value->size() >= kEnvironmentBufferSize) return;
  if (value->find("symsrv*") != std::string::npos) return;
  std::string_view rest = *value;
  while (!rest.empty()) {
    std::size_t end = rest.find(';');
    std::string_view element = rest.substr(0, end);
    if (auto safe = SafeSearchDirectory(element)) AppendPathElement(path, *safe);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
}

void ModuleDirectorySet::Add(std::string_view directory) {
  // The loader lists the libraries of one directory one after the other: a repeat of the last
  // directory would find what it found.
  if (added_ && directory == last_) return;
  last_.assign(directory);
  added_ = true;
  auto [it, fresh] = checked_.try_emplace(last_);
  if (fresh) {
    it->second = SafeSearchDirectory(directory);
    if (it->second) checked_.try_emplace(*it->second, it->second);
  }
  if (it->second) directories_.insert(*it->second);
}

void ModuleDirectorySet::Checked(const std::string& directory, std::optional<std::string> safe) {
  if (safe) checked_.try_emplace(*safe, safe);
  checked_.try_emplace(directory, std::move(safe));
}

bool CollectModuleDirectory(const char* moduleName, std::uintptr_t, std::size_t, void* context) {
  if (moduleName == nullptr || *moduleName == '\0' || context == nullptr) return true;
  static_cast<ModuleDirectorySet*>(context)->Add(
      std::string_view(moduleName, LastSeparator(moduleName, std::strlen(moduleName))));
  return true;
}

}  // namespace crashreport

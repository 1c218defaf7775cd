// Finding a copybook: the library is a directory, absolute or below one of the search
// directories; the name is tried as written, in capitals and in small letters, each with every
// extension of the options.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

#include "Text.h"

namespace prep::detail {
namespace {

namespace fs = std::filesystem;

std::string Mapped(const std::string& s, int (*map)(int)) {
  std::string r = s;
  std::transform(r.begin(), r.end(), r.begin(),
                 [map](char c) { return static_cast<char>(map(static_cast<unsigned char>(c))); });
  return r;
}

void AddUnique(std::vector<std::string>& list, const std::string& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

std::string FindCopybook(const std::string& name, const std::string& library,
                         const std::string& includingDir, const Options& options) {
  if (name.empty()) return "";
  std::vector<std::string> bases;
  AddUnique(bases, includingDir.empty() ? std::string(".") : includingDir);
  for (const std::string& dir : options.copyDirs) AddUnique(bases, dir);

  std::vector<std::string> dirs;
  if (library.empty()) {
    dirs = bases;
  } else if (fs::path(library).is_absolute()) {
    dirs.push_back(library);
  } else {
    std::vector<std::string> libraryNames;
    AddUnique(libraryNames, library);
    AddUnique(libraryNames, Mapped(library, std::toupper));
    AddUnique(libraryNames, Mapped(library, std::tolower));
    for (const std::string& base : bases) {
      for (const std::string& lib : libraryNames) AddUnique(dirs, (fs::path(base) / lib).string());
    }
  }

  std::vector<std::string> names;
  AddUnique(names, name);
  AddUnique(names, Mapped(name, std::toupper));
  AddUnique(names, Mapped(name, std::tolower));

  const bool absolute = fs::path(name).is_absolute();
  // Most candidates are missing: each is asked of the file system by its plain name, which is
  // what joining it to its directory gives, and only the one found becomes a path.
  std::string candidate;
  for (const std::string& dir : dirs) {
    for (const std::string& n : names) {
      for (const std::string& ext : options.extensions) {
        candidate.clear();
        if (!absolute && !dir.empty()) {
          candidate = dir;
          if (dir.back() != '/') candidate += '/';
        }
        candidate += n;
        candidate += ext;
        struct stat st {};
        if (::stat(candidate.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const fs::path found = absolute ? fs::path(n + ext) : fs::path(dir) / (n + ext);
        return found.lexically_normal().string();
      }
    }
  }
  return "";
}

const std::string& CopybookLookup::Find(const std::string& name, const std::string& library,
                                        const std::string& includingDir) {
  auto [it, added] = found_.try_emplace({name, library, includingDir});
  if (added) it->second = FindCopybook(name, library, includingDir, options_);
  return it->second;
}

}  // namespace prep::detail

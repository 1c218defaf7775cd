// The private work directory of a run.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "Preprocessor.h"

namespace prep {
namespace {

namespace fs = std::filesystem;

// Keeps only the last path component and turns each character outside letters, digits, '.', '_'
// and '-' into '_': "../MY COPY.cbl" gives "MY_COPY.cbl".
std::string Sanitized(const std::string& hint) {
  std::string name = fs::path(hint).filename().string();
  for (char& c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '_' || c == '-';
    if (!plain) c = '_';
  }
  if (name.empty() || name == "." || name == "..") name = "text";
  return name;
}

}  // namespace

// When mkdtemp fails, path_ stays empty; NewFile then returns "", Remove returns false and the
// destructor does nothing.
WorkDir::WorkDir(const std::string& parent) {
  std::string base = parent;
  if (base.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    base = tmp && *tmp ? tmp : "/tmp";
  }
  std::string pattern = (fs::path(base) / "cobol-prep-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) {
    std::error_code ec;
    // Remove compares normalized paths with the names built from path_, so path_ must hold no "."
    // or ".." parts.
    const fs::path made = fs::canonical(pattern, ec);
    path_ = ec ? pattern : made.string();
  }
}

WorkDir::~WorkDir() {
  if (path_.empty()) return;
  std::error_code ec;
  for (const std::string& file : created_) fs::remove(file, ec);
  // Only when empty: anything someone else put there stays.
  fs::remove(path_, ec);
}

// Reserves a name without creating the file; the counter keeps equal hints apart, as in
// "1-A.cbl.prep" and "2-A.cbl.prep".
std::string WorkDir::NewFile(const std::string& hint) {
  if (path_.empty()) return "";
  std::error_code ec;
  for (;;) {
    const std::string name = std::to_string(++counter_) + "-" + Sanitized(hint) + ".prep";
    const std::string file = (fs::path(path_) / name).string();
    if (!fs::exists(file, ec)) {
      created_.push_back(file);
      return file;
    }
  }
}

// Deletes only paths that NewFile handed out.
bool WorkDir::Remove(const std::string& path) {
  if (path.empty() || path_.empty()) return false;
  const std::string normal = fs::path(path).lexically_normal().string();
  const auto it = std::find(created_.begin(), created_.end(), normal);
  if (it == created_.end()) return false;
  if (fs::path(normal).parent_path() != fs::path(path_)) return false;
  std::error_code ec;
  const bool removed = fs::remove(normal, ec);
  // The entry goes whatever the removal gave, so a second call for the path returns false.
  created_.erase(it);
  return removed && !ec;
}

}  // namespace prep

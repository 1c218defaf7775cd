/*
 * Builds the surroundings a crash report test needs and queries what the symbol engine has
 * registered. ScratchDirectory and ScopedVariable make their change in the constructor and undo it
 * in the destructor, so a test cleans up even when an assertion returns early. The module queries
 * compare canonical paths, so a file reached through a symbolic link counts as the same file.
 */
#pragma once
// Helpers shared by the crash report tests: scratch directories, environment, path elements.

#include "crashreport/CrashReportSetup.h"
#include "crashreport/debugsym/DebugSymbols.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace crashtest {

namespace fs = std::filesystem;

// Empty elements are kept: "a;;b;" gives "a", "", "b" and "", while an empty path gives no
// elements at all.
inline std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> elements;
  std::size_t start = 0;
  while (start <= path.size() && !path.empty()) {
    std::size_t end = path.find(';', start);
    if (end == std::string::npos) end = path.size();
    elements.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return elements;
}

// Canonical directory form, as the search path writes it.
inline std::string CanonicalDirectory(const fs::path& directory) {
  // canonical throws for a path that does not exist, so the directory must be there already.
  std::string text = fs::canonical(directory).string();
  if (!text.ends_with('/')) text += '/';
  return text;
}

inline std::string CanonicalFile(const fs::path& file) { return fs::canonical(file).string(); }

inline std::string OwnMutexName() { return crashreport::MutexNameForProcess(debugsym::CurrentProcessId()); }

// A private scratch directory with the entries the path tests need:
// ok/, upper/B/, lower/a/, open/ (writable by everyone), link -> ok, file.txt.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (fs::temp_directory_path() / "crashreport-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, which is why it gets the string's own
    // buffer and root_ is set only afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    fs::create_directory(root_ / "ok");
    fs::create_directories(root_ / "cases" / "B");
    fs::create_directories(root_ / "cases" / "a");
    fs::create_directory(root_ / "open");
    // Set explicitly because the umask usually strips write permission from a newly created
    // directory.
    chmod((root_ / "open").c_str(), 0777);
    fs::create_directory_symlink(root_ / "ok", root_ / "link");
    std::ofstream(root_ / "file.txt") << "not a directory\n";
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    // The overload with an error code is used because an exception leaving a destructor would end
    // the test program. Symbolic links are removed, not followed.
    fs::remove_all(root_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  fs::path operator/(const char* name) const { return root_ / name; }
  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
};

// Sets (or, with nullopt, removes) one variable and puts the old state back afterwards.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copied before Apply runs, since changing the environment may invalidate the pointer from
    // getenv. A variable that was not set leaves old_ empty, and the destructor then removes it
    // again.
    if (const char* old = std::getenv(name)) old_ = old;
    Apply(value);
  }
  ~ScopedVariable() { Apply(old_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    // An empty string sets the variable to an empty value, which differs from removing it.
    if (value)
      setenv(name_.c_str(), value->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  std::string name_;
  std::optional<std::string> old_;
};

// The three variables of the search path, all removed for the duration of a test.
struct SymbolPathVariablesUnset {
  ScopedVariable symbolPath{"_NT_SYMBOL_PATH", std::nullopt};
  ScopedVariable alternatePath{"_NT_ALTERNATE_SYMBOL_PATH", std::nullopt};
  ScopedVariable systemRoot{"SYSTEMROOT", std::nullopt};
};

inline void ExpectNoEngineAndNoMarker() {
  EXPECT_FALSE(debugsym::SymIsInitialized());
  EXPECT_FALSE(debugsym::NamedMutexExists(OwnMutexName()));
}

// The wanted file must exist, or CanonicalFile throws. Registered files that are gone are skipped
// by the exists check for the same reason. The record is returned as a copy because the list is a
// temporary.
inline std::optional<debugsym::ModuleRecord> RegisteredModule(const std::string& fileName) {
  std::string wanted = CanonicalFile(fileName);
  for (const debugsym::ModuleRecord& module : debugsym::SymGetModules())
    if (fs::exists(module.fileName) && CanonicalFile(module.fileName) == wanted) return module;
  return std::nullopt;
}

// Counts rather than stops at the first match, so one file registered at several bases or under
// several spellings shows up as more than 1.
inline int RegistrationsOf(const std::string& fileName) {
  std::string wanted = CanonicalFile(fileName);
  int count = 0;
  for (const debugsym::ModuleRecord& module : debugsym::SymGetModules())
    if (fs::exists(module.fileName) && CanonicalFile(module.fileName) == wanted) ++count;
  return count;
}

}  // namespace crashtest

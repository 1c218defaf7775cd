#include "dialectcore/WorkDirectory.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

namespace {

// The path of the run directory for a signal handler, which may neither allocate nor take locks:
// a fixed buffer that is valid only while the flag says so.
char SignalPath[4096];
volatile std::sig_atomic_t SignalPathValid = 0;
// Only the run directory is published; set when it is made.
const WorkDirectory* RunDirectory = nullptr;

void PublishForSignals(const WorkDirectory& dir) {
  if (&dir != RunDirectory) return;
  SignalPathValid = 0;
  if (!dir.Made() || dir.Path().size() >= sizeof SignalPath) return;
  std::memcpy(SignalPath, dir.Path().c_str(), dir.Path().size() + 1);
  SignalPathValid = 1;
}

// Twelve letters and digits from the system's random source: a name nobody can foresee, since
// it is not reserved on the disk until the directory is made.
std::string RandomName() {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[12];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got < sizeof bytes) {
    std::random_device device;
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(device());
  }
  std::string name;
  for (unsigned char byte : bytes) name += kLetters[byte % (sizeof kLetters - 1)];
  return name;
}

}  // namespace

bool WorkDirectory::Create(const std::string& root, std::string* reason) {
  Finish();
  std::string base = root;
  const char* tmp = std::getenv("TMPDIR");
  const bool fromTmpdir = base.empty() && tmp && *tmp;
  if (base.empty()) base = fromTmpdir ? tmp : "/tmp";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  // The place is checked now, although nothing may ever be made there: a host hears of an
  // unusable one before its first source. One call asks both whether it is a directory (through
  // its "." entry, which only a directory has: ENOTDIR otherwise, ENOENT when it is not there)
  // and whether this process may make directories in it.
  int error = 0;
  if (faccessat(AT_FDCWD, (base + "/.").c_str(), W_OK | X_OK, AT_EACCESS) != 0) error = errno;
  if (error != 0) {
    if (reason) *reason = "in " + base + (fromTmpdir ? " ($TMPDIR)" : "") + ": " + std::strerror(error);
    return false;
  }
  root_ = root;
  path_ = base + "/cobol-run-" + RandomName();
  counter_ = 0;
  kept_ = false;
  made_ = false;
  spoiled_ = false;
  return true;
}

bool WorkDirectory::Open(const std::string& root, std::string* reason) {
  if (Active() && !kept_ && !spoiled_ && root == root_) {
    if (!made_) return true;
    struct stat st {};
    // Someone may have cleaned the temporary directory since the last run.
    if (lstat(path_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    path_.clear();
    made_ = false;
    PublishForSignals(*this);
  }
  return Create(root, reason);
}

bool WorkDirectory::MakeForWriting(std::string* reason) {
  if (!Active()) {
    if (reason) *reason = "no work directory is open";
    return false;
  }
  if (made_) return true;
  if (!spoiled_ && mkdir(path_.c_str(), 0700) == 0) {
    made_ = true;
    PublishForSignals(*this);
    return true;
  }
  // Whoever made it first, the directory is not this process's.
  const int error = spoiled_ ? EEXIST : errno;
  if (error == EEXIST) spoiled_ = true;
  if (reason) *reason = path_ + ": " + std::strerror(error);
  return false;
}

std::string WorkDirectory::NewName(const std::string& stem, const std::string& extension) {
  std::string base = stem.substr(stem.find_last_of('/') == std::string::npos ? 0 : stem.find_last_of('/') + 1);
  std::string safe;
  for (char c : base) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '.';
    safe += ok ? c : '_';
    if (safe.size() >= 64) break;
  }
  if (safe.empty() || safe[0] == '.') safe.insert(safe.begin(), 'f');
  return std::to_string(++counter_) + "-" + safe + extension;
}

void WorkDirectory::EndRun() {
  if (!kept_ && !spoiled_) return;
  path_.clear();
  kept_ = false;
  made_ = false;
  spoiled_ = false;
  PublishForSignals(*this);
}

void WorkDirectory::Finish() {
  if (!Active()) return;
  const std::string path = std::move(path_);
  const bool made = made_;
  path_.clear();
  kept_ = false;
  made_ = false;
  spoiled_ = false;
  PublishForSignals(*this);
  if (made) rmdir(path.c_str());
}

WorkDirectory& RunWorkDirectory() {
  static WorkDirectory dir;
  RunDirectory = &dir;
  return dir;
}

bool PrepareWorkDirectory(const std::string& root, std::string& reason) {
  return RunWorkDirectory().Open(root, &reason);
}

void RemoveWorkDirectoryInSignalHandler() noexcept {
  if (SignalPathValid) rmdir(SignalPath);
}

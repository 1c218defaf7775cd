#include "dialectcore/WorkDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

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
  if (!dir.Active() || dir.Path().size() >= sizeof SignalPath) return;
  std::memcpy(SignalPath, dir.Path().c_str(), dir.Path().size() + 1);
  SignalPathValid = 1;
}

}  // namespace

bool WorkDirectory::Create(const std::string& root, std::string* reason) {
  Finish();
  std::string base = root;
  const char* tmp = std::getenv("TMPDIR");
  const bool fromTmpdir = base.empty() && tmp && *tmp;
  if (base.empty()) base = fromTmpdir ? tmp : "/tmp";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  std::string templ = base + "/cobol-run-XXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) {
    if (reason) *reason = "in " + base + (fromTmpdir ? " ($TMPDIR)" : "") + ": " + std::strerror(errno);
    return false;
  }
  root_ = root;
  path_ = buf.data();
  counter_ = 0;
  kept_ = false;
  PublishForSignals(*this);
  return true;
}

bool WorkDirectory::Open(const std::string& root, std::string* reason) {
  if (Active() && !kept_ && root == root_) {
    struct stat st {};
    // Someone may have cleaned the temporary directory since the last run.
    if (lstat(path_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    path_.clear();
  }
  return Create(root, reason);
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
  if (!kept_) return;
  path_.clear();
  kept_ = false;
  PublishForSignals(*this);
}

void WorkDirectory::Finish() {
  if (!Active()) return;
  const std::string path = std::move(path_);
  path_.clear();
  kept_ = false;
  PublishForSignals(*this);
  rmdir(path.c_str());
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

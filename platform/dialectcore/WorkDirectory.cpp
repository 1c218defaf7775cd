#include "dialectcore/WorkDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

bool WorkDirectory::Create(const std::string& root) {
  Finish();
  std::string base = root;
  if (base.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    base = tmp && *tmp ? tmp : "/tmp";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  std::string templ = base + "/cobol-run-XXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return false;
  root_ = root;
  path_ = buf.data();
  counter_ = 0;
  kept_ = false;
  return true;
}

bool WorkDirectory::Open(const std::string& root) {
  if (Active() && !kept_ && root == root_) {
    struct stat st {};
    // Someone may have cleaned the temporary directory since the last run.
    if (lstat(path_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    path_.clear();
  }
  return Create(root);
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
}

void WorkDirectory::Finish() {
  if (!Active()) return;
  rmdir(path_.c_str());
  path_.clear();
  kept_ = false;
}

WorkDirectory& RunWorkDirectory() {
  static WorkDirectory dir;
  return dir;
}

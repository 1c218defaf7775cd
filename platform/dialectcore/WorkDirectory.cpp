#include "dialectcore/WorkDirectory.h"

#include <unistd.h>

#include <cstdio>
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
  path_ = buf.data();
  counter_ = 0;
  return true;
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

bool WorkDirectory::Remove(const std::string& name) {
  if (name.empty() || !Active() || !Owns(name)) return false;
  created_.erase(name);
  return std::remove((Prefix() + name).c_str()) == 0;
}

void WorkDirectory::Finish() {
  if (!Active()) return;
  for (const std::string& name : created_) std::remove((Prefix() + name).c_str());
  created_.clear();
  rmdir(path_.c_str());
  path_.clear();
}

WorkDirectory& RunWorkDirectory() {
  static WorkDirectory dir;
  return dir;
}

#include "crashreport/debugsym/DebugSymbols.h"

#include <map>
#include <mutex>

namespace debugsym {
namespace {

constexpr std::size_t kMaxNameLength = 259;

struct MarkerTable {
  std::mutex lock;
  std::map<std::string, unsigned, std::less<>> openCount;  // name -> open handles
  std::map<NamedMutexHandle, std::string> names;
  NamedMutexHandle nextHandle = 1;
};

// Built on first use, which is always inside the constructor of a set-up object that closes its
// handle in its destructor: the table is therefore destroyed after every such object.
MarkerTable& Markers() {
  static MarkerTable table;
  return table;
}

}  // namespace

NamedMutexResult CreateNamedMutex(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return {};
  MarkerTable& table = Markers();
  std::lock_guard guard(table.lock);
  auto [it, created] = table.openCount.try_emplace(std::string(name), 0u);
  ++it->second;
  NamedMutexHandle handle = table.nextHandle++;
  table.names.emplace(handle, it->first);
  return {handle, !created};
}

bool CloseNamedMutex(NamedMutexHandle handle) {
  MarkerTable& table = Markers();
  std::lock_guard guard(table.lock);
  auto named = table.names.find(handle);
  if (named == table.names.end()) return false;
  auto count = table.openCount.find(named->second);
  if (--count->second == 0) table.openCount.erase(count);
  table.names.erase(named);
  return true;
}

bool NamedMutexExists(std::string_view name) {
  MarkerTable& table = Markers();
  std::lock_guard guard(table.lock);
  return table.openCount.find(name) != table.openCount.end();
}

}  // namespace debugsym

#pragma once
// Where the plug-in tests load the plug-ins from: build/lib, beside the test program's bin/, as the
// host finds them.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <map>
#include <string>

inline std::string LibDir() {
  char buf[PATH_MAX] = {};
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string exe(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  return exe.substr(0, exe.rfind('/')) + "/../lib/";
}

// An export of a plug-in of the build (libDialectAcu.so), the plug-in opened once for the test
// process and kept open; null when it does not load or has no such export, and dlerror() says why.
inline void* PluginExport(const std::string& file, const char* name) {
  static std::map<std::string, void*> plugins;
  auto it = plugins.find(file);
  if (it == plugins.end()) it = plugins.emplace(file, dlopen((LibDir() + file).c_str(), RTLD_NOW | RTLD_LOCAL)).first;
  return it->second != nullptr ? dlsym(it->second, name) : nullptr;
}

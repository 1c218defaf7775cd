#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "crashreport/debugsym/DebugSymbols.h"
#include "PluginDir.h"

namespace {

int RecordsOf(const std::string& file) {
  int n = 0;
  for (const auto& m : debugsym::SymGetModules())
    if (m.fileName.size() >= file.size() && m.fileName.compare(m.fileName.size() - file.size(), file.size(), file) == 0)
      ++n;
  return n;
}

bool Loaded(const std::string& file) {
  void* h = dlopen((LibDir() + file).c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (h) dlclose(h);
  return h != nullptr;
}

// The real plug-ins carry the set-up objects: the first one loaded sets the symbol engine up,
// a later one only registers itself, and the engine goes when its owner is unloaded.
TEST(PluginCrashReport, TwoPluginsShareTheEngineOfTheFirstAndItGoesWithItsOwner) {
  ASSERT_FALSE(debugsym::SymIsInitialized());
  void* siemens = dlopen((LibDir() + "libDialectSiemens.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(siemens, nullptr) << dlerror();
  EXPECT_TRUE(debugsym::SymIsInitialized());
  EXPECT_EQ(RecordsOf("/libDialectSiemens.so"), 1);

  void* icl = dlopen((LibDir() + "libDialectIcl.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(icl, nullptr) << dlerror();
  EXPECT_TRUE(debugsym::SymIsInitialized());
  EXPECT_EQ(RecordsOf("/libDialectSiemens.so"), 1);
  EXPECT_EQ(RecordsOf("/libDialectIcl.so"), 1);

  // A later module leaves the engine alone when it goes.
  dlclose(icl);
  EXPECT_FALSE(Loaded("libDialectIcl.so"));
  EXPECT_TRUE(debugsym::SymIsInitialized());

  dlclose(siemens);
  EXPECT_FALSE(Loaded("libDialectSiemens.so"));
  EXPECT_FALSE(debugsym::SymIsInitialized());
}

}  // namespace

// libFuzzer target: the fuzzer's input is analysed as a source program by one dialect plug-in,
// loaded, configured, run and released by the host's own code (AnalyseFile), as cobol-syntax
// does for every file it is given. FUZZ_DIALECT is the --dialect name of the plug-in;
// in the environment, FUZZ_COPYBOOK_DIRS gives the copybook directories (separated by ':') and
// FUZZ_SETTINGS a settings file.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <streambuf>
#include <string>

#include "Analysis.h"
#include "Dialects.h"
#include "HostOptions.h"
#include "HostSettings.h"
#include "Plugin.h"
#include "settings/Settings.h"

namespace {

// Swallows the diagnostics: a fuzz input gets them by the thousand, and the fuzzer's own report is
// what counts.
class Discard : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct Target {
  HostOptions options;
  HostSettings settings;
  PluginExports plugin;
  std::string dir;     // private to this process
  std::string source;  // dir + the source file every input is written to
};

Target* target = nullptr;

void RemoveSourceDir() {
  if (!target) return;
  unlink(target->source.c_str());
  rmdir(target->dir.c_str());
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "fuzz-%s: %s\n", FUZZ_DIALECT, why.c_str());
  std::exit(2);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  target = new Target;
  target->options.dialect = FindDialect(FUZZ_DIALECT);
  if (!target->options.dialect) Fail("no such dialect");
  std::string error;
  // A settings file, read as --settings reads it: encodings, extensions and keyword sets.
  if (const char* file = std::getenv("FUZZ_SETTINGS"); file && *file) {
    target->options.settingsFile = file;
    if (!LoadSettingsFile(file, error)) Fail(std::string(file) + ": " + error);
  }
  if (!ReadHostSettings(*target->options.dialect, target->options.settingsFile, target->settings, error))
    Fail("settings: " + error);
  if (!LoadDialectPlugin(target->options, target->plugin, error)) Fail(error);
  // Copybook directories, as -I gives them to cobol-syntax, so that COPY statements of the
  // inputs find texts to expand.
  if (const char* dirs = std::getenv("FUZZ_COPYBOOK_DIRS")) {
    std::string list = dirs;
    for (std::size_t from = 0; from <= list.size();) {
      std::size_t to = list.find(':', from);
      if (to == std::string::npos) to = list.size();
      if (to > from) target->options.includeDirs.push_back(list.substr(from, to - from));
      from = to + 1;
    }
  }
  const char* tmp = std::getenv("TMPDIR");
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/cobol-fuzz-XXXXXX";
  if (!mkdtemp(templ.data())) Fail("cannot make a directory for the source file");
  target->dir = templ;
  target->source = templ + "/input.cbl";
  std::atexit(RemoveSourceDir);
  // The plug-in's banner goes to standard output once per input; the fuzzer reports on standard
  // error.
  const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devNull >= 0) {
    std::fflush(stdout);
    dup2(devNull, STDOUT_FILENO);
    close(devNull);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FILE* f = std::fopen(target->source.c_str(), "wb");
  if (!f) Fail("cannot write " + target->source);
  if (size > 0 && std::fwrite(data, 1, size, f) != size) Fail("cannot write " + target->source);
  if (std::fclose(f) != 0) Fail("cannot write " + target->source);
  Discard discard;
  std::ostream diagnostics(&discard);
  AnalyseFile(target->source, target->options, target->settings, target->plugin, nullptr, diagnostics);
  return 0;
}

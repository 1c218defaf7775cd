#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "Dialects.h"

enum class TreeFormat { None, Text, Json };

struct HostOptions {
  const DialectInfo* dialect = &DefaultDialect();
  std::string settingsFile;
  std::vector<std::string> includeDirs;
  TreeFormat tree = TreeFormat::None;
  std::string outputFile;
  std::string pluginDir;
  bool copybooks = false;
  std::vector<std::string> files;
};

// The outcome of reading the command line: either options to run with, or an exit status after
// --help or --version (printed to `out`) or a usage error (printed to `err`).
struct CommandLine {
  bool run = false;
  int exitStatus = 0;
  HostOptions options;
};

// GNU conventions: options and files in any order, "--opt value" and "--opt=value", "-I DIR" and
// "-IDIR", "--" ends the options; --help and --version act where they stand.
CommandLine ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kProgramName;

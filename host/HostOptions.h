#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CommandLineOptions.h"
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

using CommandLine = ParsedCommandLine<HostOptions>;

// GNU conventions: options and files in any order, "--opt value" and "--opt=value", "-I DIR" and
// "-IDIR", "--" ends the options; --help and --version act where they stand.
CommandLine ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kProgramName;

// The rows of the options that cobol-bench takes with the host's meaning, under the caller's id.
OptionSpec DialectOption(int id);
OptionSpec PluginDirOption(int id);
OptionSpec IncludeOption(int id);

// Sets `dialect` from the argument of --dialect, or refuses it, naming the dialects, and returns 2.
std::optional<int> SelectDialect(const std::string& value, const char* program, const DialectInfo*& dialect,
                                 std::ostream& err);

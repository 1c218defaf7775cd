#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "HostOptions.h"

struct BenchOptions {
  // The dialect, copybook directories and plug-in directory, as the host takes them; `files`
  // holds the sources and directories named on the command line.
  HostOptions host;
  int repeat = 1;
  bool quiet = false;
};

using BenchCommandLine = ParsedCommandLine<BenchOptions>;

// The host's conventions: options and sources in any order, "--opt value" and "--opt=value",
// "-I DIR" and "-IDIR", "--" ends the options.
BenchCommandLine ParseBenchCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kBenchName;

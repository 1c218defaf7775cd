#include "Host.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

#include "Analysis.h"
#include "HostOptions.h"
#include "HostSettings.h"
#include "Plugin.h"
#include "ProgramExit.h"
#include "settings/Settings.h"

namespace {

// Opening the output truncates it: an output that is one of the sources would lose that source.
bool IsOneOf(const std::string& output, const std::vector<std::string>& files) {
  struct stat out {};
  if (stat(output.c_str(), &out) != 0) return false;
  for (const std::string& f : files) {
    struct stat in {};
    if (stat(f.c_str(), &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino) return true;
  }
  return false;
}

int Run(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLine command = ParseCommandLine(args, std::cout, std::cerr);
  if (!command.run) return CheckedStdout(kProgramName, command.exitStatus);
  const HostOptions& options = command.options;

  std::string error;
  if (!options.settingsFile.empty() && !LoadSettingsFile(options.settingsFile, error))
    return Refuse(kProgramName, options.settingsFile + ": " + error);
  HostSettings settings;
  if (!ReadHostSettings(*options.dialect, options.settingsFile, settings, error))
    return Refuse(kProgramName, (options.settingsFile.empty() ? std::string("settings") : options.settingsFile) + ": " + error);

  PluginExports plugin;
  if (!LoadDialectPlugin(options, plugin, error)) return Refuse(kProgramName, error);

  std::ofstream outputFile;
  std::ostream* out = &std::cout;
  if (!options.outputFile.empty()) {
    if (IsOneOf(options.outputFile, options.files))
      return Refuse(kProgramName, options.outputFile + ": the output file is one of the input files");
    outputFile.open(options.outputFile, std::ios::binary | std::ios::trunc);
    if (!outputFile) return Refuse(kProgramName, options.outputFile + ": " + std::strerror(errno));
    out = &outputFile;
  }

  TreeWriter writer(*out, options.tree, options.files.size() > 1);
  TreeWriter* trees = options.tree == TreeFormat::None ? nullptr : &writer;
  if (trees) trees->Begin();
  int status = 0;
  for (const std::string& file : options.files)
    status = std::max(status, AnalyseFile(file, options, settings, plugin, trees, std::cerr));
  if (trees) trees->End();

  if (outputFile.is_open()) {
    outputFile.close();
    if (!outputFile) return Refuse(kProgramName, options.outputFile + ": write error");
  }
  return CheckedStdout(kProgramName, status);
}

}  // namespace

int RunHost(int argc, char** argv) { return RunGuarded(kProgramName, Run, argc, argv); }

#include "Host.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>

#include "Analysis.h"
#include "HostOptions.h"
#include "HostSettings.h"
#include "Plugin.h"
#include "Printable.h"
#include "settings/Settings.h"

namespace {

int Refuse(const std::string& message) {
  std::cerr << kProgramName << ": " << Printable(message) << '\n';
  return 2;
}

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

// GNU tools report a failed write to standard output instead of exiting 0 with lost output.
int CheckedStdout(int status) {
  std::cout.flush();
  if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout))
    return Refuse(std::string("write error: ") + std::strerror(errno ? errno : EIO));
  return status;
}

int Run(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLine command = ParseCommandLine(args, std::cout, std::cerr);
  if (!command.run) return CheckedStdout(command.exitStatus);
  const HostOptions& options = command.options;

  std::string error;
  if (!options.settingsFile.empty() && !LoadSettingsFile(options.settingsFile, error))
    return Refuse(options.settingsFile + ": " + error);
  HostSettings settings;
  if (!ReadHostSettings(*options.dialect, options.settingsFile, settings, error))
    return Refuse((options.settingsFile.empty() ? std::string("settings") : options.settingsFile) + ": " + error);

  const std::string pluginPath = PluginDirectory(options.pluginDir) + "/" + options.dialect->pluginFile;
  PluginExports plugin;
  if (!LoadPlugin(pluginPath, plugin, error))
    return Refuse(std::string("cannot load the ") + options.dialect->option + " plug-in: " + error);

  std::ofstream outputFile;
  std::ostream* out = &std::cout;
  if (!options.outputFile.empty()) {
    if (IsOneOf(options.outputFile, options.files))
      return Refuse(options.outputFile + ": the output file is one of the input files");
    outputFile.open(options.outputFile, std::ios::binary | std::ios::trunc);
    if (!outputFile) return Refuse(options.outputFile + ": " + std::strerror(errno));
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
    if (!outputFile) return Refuse(options.outputFile + ": write error");
  }
  return CheckedStdout(status);
}

}  // namespace

int RunHost(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    return Refuse(std::string("internal error: ") + e.what());
  } catch (...) {
    return Refuse("internal error");
  }
}

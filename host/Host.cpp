/*
 * Runs the whole program in one pass: command line, settings, plug-in, work directory, output,
 * then each source file in turn. Each step before the analyses can end the run with a refusal, so
 * nothing is analysed until all of them have succeeded. The trees go through one TreeWriter to
 * standard output or to an OutputFile, whose Commit comes last. A return before that leaves the
 * OutputFile destructor to drop the temporary file.
 */
#include "Host.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "Analysis.h"
#include "HostOptions.h"
#include "HostSettings.h"
#include "OutputFile.h"
#include "Plugin.h"
#include "Printable.h"
#include "ProgramExit.h"
#include "Signals.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/WorkDirectory.h"
#include "settings/Settings.h"

namespace {

// A copybook directory that is not there finds nothing; the run goes on, but the user hears of it.
void WarnAboutMissingIncludeDirs(const HostOptions& options) {
  for (const std::string& dir : options.includeDirs) {
    struct stat st {};
    // When stat succeeds on something other than a directory, errno tells nothing, so the ENOTDIR
    // text is used instead.
    const char* problem = stat(dir.c_str(), &st) != 0 ? std::strerror(errno)
                          : !S_ISDIR(st.st_mode)      ? std::strerror(ENOTDIR)
                                                      : nullptr;
    if (problem) std::cerr << kProgramName << ": warning: -I " << Printable(dir) << ": " << problem << '\n';
  }
}

// The output replaces its file only at the end of the run, but an output that is one of the files
// the run reads would still replace that input.
bool ReplacesAnInput(const OutputFile& output, const std::vector<std::string>& inputs) {
  // Files are compared by identity, not spelling, so "a.cbl" and "./a.cbl" count as the same
  // input.
  for (const std::string& input : inputs)
    if (output.Replaces(input)) return true;
  return false;
}

int RefuseOutputOverInput(const HostOptions& options) {
  return Refuse(kProgramName, options.outputFile + ": the output file is one of the input files");
}

int Run(int argc, char** argv) {
  // With an argc of 0 there is no program name to skip, and the range stays empty instead of
  // starting past its end.
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLine command = ParseCommandLine(args, std::cout, std::cerr);
  if (!command.run) return CheckedStdout(kProgramName, command.exitStatus);
  const HostOptions& options = command.options;
  // This comes before OutputFile::Open, which registers its temporary file with the signal code.
  InstallTerminationHandlers();

  std::string error;
  // The file must be loaded before ReadHostSettings, which reads the host's keys from the settings
  // tree.
  if (!options.settingsFile.empty() && !LoadSettingsFile(options.settingsFile, error))
    return Refuse(kProgramName, options.settingsFile + ": " + error);
  HostSettings settings;
  if (!ReadHostSettings(*options.dialect, options.settingsFile, settings, error))
    return Refuse(kProgramName, (options.settingsFile.empty() ? std::string("settings") : options.settingsFile) + ": " + error);

  PluginExports plugin;
  if (!LoadDialectPlugin(options, plugin, error)) return Refuse(kProgramName, error);
  // The analyses make their work directory where ConfigureAnalysis leaves the root: the default.
  if (!PrepareWorkDirectory("", error))
    return Refuse(kProgramName, CErrorTable::FormatMessage({kNoWorkDirectoryCode, kSeverityError, {}, {error}}));
  WarnAboutMissingIncludeDirs(options);

  OutputFile outputFile;
  std::ostream* out = &std::cout;
  if (!options.outputFile.empty()) {
    if (!outputFile.Open(options.outputFile, error)) return Refuse(kProgramName, options.outputFile + ": " + error);
    // The sources and the settings file are known now, so a clash with them is refused before any
    // analysis.
    std::vector<std::string> inputs = options.files;
    if (!options.settingsFile.empty()) inputs.push_back(options.settingsFile);
    if (ReplacesAnInput(outputFile, inputs)) return RefuseOutputOverInput(options);
    out = &outputFile.Stream();
  }
  const std::string outputName = options.outputFile.empty() ? std::string("standard output") : options.outputFile;

  TreeWriter writer(*out, options.tree, options.files.size() > 1);
  // A null pointer stands for "no trees" from here on; the writer itself is built either way.
  TreeWriter* trees = options.tree == TreeFormat::None ? nullptr : &writer;
  const auto writeError = [&] {
    return Refuse(kProgramName, outputName + ": write error: " + std::strerror(writer.WriteError()));
  };
  if (trees) trees->Begin();
  if (trees && trees->Failed()) return writeError();
  int status = 0;
  std::vector<std::string> filesRead;
  for (const std::string& file : options.files) {
    // The worst status wins: a file with status 1 followed by one with 0 leaves 1.
    status = std::max(status, AnalyseFile(file, options, settings, plugin, trees, std::cerr, &filesRead));
    if (trees && trees->Failed()) return writeError();
    // The files an analysis has read are known only afterwards, so the check is repeated after
    // each source, still ahead of Commit.
    if (!options.outputFile.empty() && ReplacesAnInput(outputFile, filesRead))
      return RefuseOutputOverInput(options);
  }
  if (trees) trees->End();
  // A failure in End must be caught here, or Commit could replace the old file with an incomplete
  // tree.
  if (trees && trees->Failed()) return writeError();

  if (!options.outputFile.empty()) {
    // A run that failed leaves the old output as it was.
    if (status >= 2) return status;
    if (!outputFile.Commit(error)) return Refuse(kProgramName, options.outputFile + ": " + error);
  }
  return CheckedStdout(kProgramName, status);
}

}  // namespace

int RunHost(int argc, char** argv) { return RunGuarded(kProgramName, Run, argc, argv); }

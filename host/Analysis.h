#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "HostSettings.h"
#include "Plugin.h"

// Where the trees go, in the format asked for: text dumps one after the other (each under a
// "==> FILE <==" header when there are several files), or one JSON array with an object
// {"file", "diagnostics", "tree"} per analysed file.
class TreeWriter {
 public:
  TreeWriter(std::ostream& out, TreeFormat format, bool severalFiles)
      : out_(out), format_(format), severalFiles_(severalFiles) {}
  void Begin();
  void Write(const std::string& file, const std::string& diagnosticsJson, const class CNode* tree);
  void End();

 private:
  std::ostream& out_;
  TreeFormat format_;
  bool severalFiles_;
  int written_ = 0;
};

// The set-up of the shared libraries for one file, from the options and the settings. Every
// configuration object is rebuilt from its defaults, so that nothing an analysis changed (the
// currency sign of a SPECIAL-NAMES paragraph, for one) leaks into the next.
void ConfigureAnalysis(const HostOptions& options, const HostSettings& settings);

// Why a source cannot be analysed ("No such file or directory", "Is a directory", ...), or "".
std::string SourceFileProblem(const std::string& path);

// Analyses one file with the plug-in and prints its diagnostics to `err`; returns 0, 1 or 2 as the
// exit status for this file.
int AnalyseFile(const std::string& path, const HostOptions& options, const HostSettings& settings,
                const PluginExports& plugin, TreeWriter* trees, std::ostream& err);

#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "HostSettings.h"
#include "Plugin.h"
#include "corelib/ErrorTable.h"

// The number in the "format" member of the JSON output; it changes whenever the layout does.
constexpr int kJsonFormat = 1;

// Where the trees go, in the format asked for: text dumps one after the other (each under a
// "==> FILE <==" header when there are several files), or one JSON object
// {"format": kJsonFormat, "files": [...]} with an object {"file", "fileNames", "diagnostics",
// "tree"} per analysed file. Each tree is written straight to the stream, which is flushed after
// each file, so that a failed write shows at once (Failed).
class TreeWriter {
 public:
  TreeWriter(std::ostream& out, TreeFormat format, bool severalFiles)
      : out_(out), format_(format), severalFiles_(severalFiles) {}
  void Begin();
  // `fileNames` are the files the positions' file indexes name, by index.
  void Write(const std::string& file, const std::vector<std::string>& fileNames,
             const std::vector<const ErrorEntry*>& diagnostics, const CNode* tree);
  void End();
  bool Failed() const { return !out_; }
  // The system's reason for the first failed write (EIO when it gave none).
  int WriteError() const { return writeError_; }

 private:
  void Flush();
  std::ostream& out_;
  TreeFormat format_;
  bool severalFiles_;
  int written_ = 0;
  int writeError_ = 0;
};

// The set-up of the shared libraries for one file, from the options and the settings. Every
// configuration object is rebuilt from its defaults, so that nothing an analysis changed (the
// currency sign of a SPECIAL-NAMES paragraph, for one) leaks into the next.
void ConfigureAnalysis(const HostOptions& options, const HostSettings& settings);

// Why a source cannot be analysed ("No such file or directory", "Is a directory", ...), or "".
std::string SourceFileProblem(const std::string& path);

// Analyses one file with the plug-in and prints its diagnostics to `err`, in the order and with the
// duplicates dropped as ReportedEntries gives them; returns 0, 1 or 2 as the exit status for this
// file. 2 means the file was not analysed: it could not be read, or the analysis did not run to
// its end (the plug-in threw, memory ran out, no work directory, no tree and no reason), which is
// one line "cobol-syntax: FILE: REASON". `filesRead`, when given, receives the names of the files
// the analysis read (the FileTable it left: the source and its copybooks).
int AnalyseFile(const std::string& path, const HostOptions& options, const HostSettings& settings,
                const PluginExports& plugin, TreeWriter* trees, std::ostream& err,
                std::vector<std::string>* filesRead = nullptr);

#include "dialectcore/Files.h"

#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "corelib/FileTable.h"
#include "dialectcore/DialectCoreCfg.h"
#include "dialectcore/PrepDiagnostics.h"
#include "dialectcore/ScannerState.h"
#include "dialectcore/WorkDirectory.h"
#include "dialectcore/prep/Preprocessor.h"

namespace {

// Source name -> preprocessed name, for the run in progress; "" for a source that gave nothing,
// so that asking again neither preprocesses nor reports it twice.
std::map<std::string, std::string> Outputs;

// The file numbers a text was made with, in the order the preprocessor asked for them: a text
// made again is given the same ones.
using FileNumbers = std::vector<int>;

class TableRegistry : public prep::FileRegistry {
 public:
  explicit TableRegistry(FileNumbers& numbers) : numbers_(numbers) {}
  int Register(const std::string& path) override {
    numbers_.push_back(FileTable.Add(String(path)));
    return numbers_.back();
  }
  // Inclusion lines stay 1-based, as the line bits count them (bit base + line - 1).
  void SetInclusion(int file, prep::FilePos start, prep::FilePos end) override {
    if (!FileTable.Contains(file)) return;
    FileTable[file].InclusionStart = core::FileCoordinate(start.file, start.line, start.column);
    FileTable[file].InclusionEnd = core::FileCoordinate(end.file, end.line, end.column);
  }

 private:
  FileNumbers& numbers_;
};

// A text made again: the files it was made from have their numbers and inclusions already, and
// its diagnostics have been reported.
class ReplayRegistry : public prep::FileRegistry {
 public:
  explicit ReplayRegistry(const FileNumbers& numbers) : numbers_(numbers) {}
  int Register(const std::string& path) override {
    // More files than the first time (a source changed meanwhile): the new ones are registered
    // as the first making would have.
    return next_ < numbers_.size() ? numbers_[next_++] : FileTable.Add(String(path));
  }
  void SetInclusion(int, prep::FilePos, prep::FilePos) override {}

 private:
  const FileNumbers& numbers_;
  std::size_t next_ = 0;
};

class QuietSink : public prep::DiagnosticSink {
 public:
  void Report(const prep::Diagnostic&) override {}
};

class TableSink : public prep::DiagnosticSink {
 public:
  void Report(const prep::Diagnostic& d) override { PostPrepDiagnostic(d); }
};

prep::Options RunOptions() {
  prep::Options o;
  o.copyDirs = DialectCoreCfg.CopybookDirs;
  o.freeFormat = DialectCoreCfg.FreeFormat;
  o.debuggingLines = DialectCoreCfg.DebuggingLines;
  o.compilerCommands = DialectCoreCfg.CompilerCommandLines;
  o.listingDirectives = DialectCoreCfg.ListingDirectiveLines;
  return o;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The preprocessed texts of the run by their full work-file path, until removed. The scanners
// read them from here; no file is written for them (creating, writing and removing one file per
// source and copybook cost more than the analysis of a small source).
struct Made {
  std::string text;
  std::string source;
  FileNumbers files;
  // The text was lent (LendPreprocessedText) and is not here: a copy is made again.
  bool lent = false;
};
std::map<std::string, Made> Texts;

// The path whose text an input holds meanwhile; "" when none.
std::string LentPath;

bool MakeText(const std::string& source, prep::FileRegistry& files, prep::DiagnosticSink& sink, std::string& text,
              int* lines) {
  const prep::Result r = prep::PreprocessToText(source, RunOptions(), files, sink, text);
  if (!r.ok) return false;
  // The scanners read a period that is not a separator (a non-blank follows it) as a backquote:
  // the text is marked so once, before it is handed out.
  MarkDecimalPoints(text);
  if (lines) *lines = r.linesRead;
  return true;
}

// Preprocesses `source` into a new text of the work directory; "" on failure.
std::string Preprocess(const std::string& source) {
  WorkDirectory& dir = RunWorkDirectory();
  if (!dir.Active()) return std::string();
  const std::string out = dir.NewName(source, ".prep");
  const std::string path = dir.Prefix() + out;
  Made made;
  made.source = source;
  TableRegistry files(made.files);
  TableSink sink;
  int lines = 0;
  if (!MakeText(source, files, sink, made.text, &lines)) return std::string();
  Texts[path] = std::move(made);
  cfg.LinesToParse = lines;
  return out;
}

std::string FindCopybook(const std::string& name) {
  if (name.find('/') != std::string::npos || IsRegularFile(name)) return IsRegularFile(name) ? name : std::string();
  const prep::Options o = RunOptions();
  for (const std::string& dir : o.copyDirs) {
    if (dir.empty()) continue;
    const std::string base = dir.back() == '/' ? dir + name : dir + "/" + name;
    for (const std::string& ext : o.extensions)
      if (IsRegularFile(base + ext)) return base + ext;
  }
  return std::string();
}

}  // namespace

String CPreprocessor::OutName(String name) {
  if (name.empty()) return String();
  auto it = Outputs.find(name.str());
  if (it != Outputs.end()) return String(it->second);
  const std::string out = Preprocess(name.str());
  Outputs[name.str()] = out;
  return String(out);
}

String RunPrep(String name, String /*options*/, String /*kind*/, core::FileCoordinate position) {
  if (name.empty()) return String();
  auto it = Outputs.find(name.str());
  if (it != Outputs.end()) return String(it->second);
  const std::string path = FindCopybook(name.str());
  if (path.empty()) {
    if (ErrorTable) ErrorTable->Error(position, CodeOfPrepDiagnostic(prep::Code::CopybookNotFound), name);
    Outputs[name.str()] = std::string();
    return String();
  }
  const std::string out = Preprocess(path);
  // Recorded under the name the caller gave, so that OutName of that name finds this text.
  Outputs[name.str()] = out;
  return String(out);
}

core::FileCoordinate GetCopybookErrorConnection(String) { return core::FileCoordinate(); }

bool TakePreprocessedText(const std::string& path, std::string& text) {
  auto it = Texts.find(path);
  if (it == Texts.end()) return false;
  // A copy: the same name may be opened again in the run (an added copybook named twice).
  if (!it->second.lent) {
    text = it->second.text;
    return true;
  }
  // Only the main text is lent, and it is made again only when an added copybook names the
  // source itself: rare enough to be made anew each time rather than held.
  ReplayRegistry files(it->second.files);
  QuietSink sink;
  std::string made;
  if (!MakeText(it->second.source, files, sink, made, nullptr)) return false;
  text = std::move(made);
  return true;
}

bool LendPreprocessedText(const std::string& path, std::string& text, bool& lent) {
  lent = false;
  auto it = Texts.find(path);
  if (it == Texts.end() || !LentPath.empty() || it->second.lent) return TakePreprocessedText(path, text);
  lent = true;
  text = std::move(it->second.text);
  it->second.text = std::string();
  it->second.lent = true;
  LentPath = path;
  return true;
}

void ReturnPreprocessedText(const std::string& path) {
  if (LentPath == path) LentPath.clear();
}

void RemoveFile(String name) {
  if (name.empty()) return;
  const std::string path = RunWorkDirectory().Prefix() + name.str();
  Texts.erase(path);
  if (LentPath == path) LentPath.clear();
  // The source stays known as removed: "" from now on.
  for (auto& [source, out] : Outputs)
    if (out == name.str()) out.clear();
}

void ResetPreprocessedFiles() {
  Outputs.clear();
  Texts.clear();
  LentPath.clear();
}

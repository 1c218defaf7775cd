#include "dialectcore/Files.h"

#include <sys/stat.h>

#include <cstring>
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

class TableRegistry : public prep::FileRegistry {
 public:
  int Register(const std::string& path) override { return FileTable.Add(String(path)); }
  // Inclusion lines stay 1-based, as the line bits count them (bit base + line - 1).
  void SetInclusion(int file, prep::FilePos start, prep::FilePos end) override {
    if (!FileTable.Contains(file)) return;
    FileTable[file].InclusionStart = core::FileCoordinate(start.file, start.line, start.column);
    FileTable[file].InclusionEnd = core::FileCoordinate(end.file, end.line, end.column);
  }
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
std::map<std::string, std::string> Texts;

// The text of Texts that an input holds meanwhile (LendPreprocessedText); its entry there is
// empty until the text comes back.
struct LentText {
  std::string path;
  const char* buffer = nullptr;
  std::size_t size = 0;
  std::vector<std::size_t> underscores;  // offsets of the '_' the text had when it was lent
};
LentText Lent;

void RestoreUnderscores(std::string& text) {
  for (std::size_t at : Lent.underscores)
    if (at < text.size()) text[at] = '_';
}

// Preprocesses `source` into a new text of the work directory; "" on failure.
std::string Preprocess(const std::string& source) {
  WorkDirectory& dir = RunWorkDirectory();
  if (!dir.Active()) return std::string();
  const std::string out = dir.NewName(source, ".prep");
  const std::string path = dir.Prefix() + out;
  TableRegistry files;
  TableSink sink;
  std::string text;
  const prep::Result r = prep::PreprocessToText(source, RunOptions(), files, sink, text);
  if (!r.ok) return std::string();
  // The scanners read a period that is not a separator (a non-blank follows it) as a backquote:
  // the text is marked so once, before it is written.
  MarkDecimalPoints(text);
  Texts[path] = std::move(text);
  cfg.LinesToParse = r.linesRead;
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
  if (!Lent.path.empty() && Lent.path == path) {
    if (Lent.buffer == nullptr) return false;
    text.assign(Lent.buffer, Lent.size);
    RestoreUnderscores(text);
  } else {
    text = it->second;
  }
  return true;
}

bool LendPreprocessedText(const std::string& path, std::string& text, bool& lent) {
  lent = false;
  auto it = Texts.find(path);
  if (it == Texts.end() || !Lent.path.empty()) return TakePreprocessedText(path, text);
  lent = true;
  text = std::move(it->second);
  it->second.clear();
  Lent.path = path;
  Lent.buffer = nullptr;
  Lent.size = 0;
  Lent.underscores.clear();
  for (const char* p = text.data(); (p = static_cast<const char*>(std::memchr(p, '_', text.data() + text.size() - p)));
       ++p)
    Lent.underscores.push_back(static_cast<std::size_t>(p - text.data()));
  return true;
}

void LentTextIsAt(const std::string& path, const char* buffer, std::size_t size) {
  if (Lent.path != path) return;
  Lent.buffer = buffer;
  Lent.size = size;
}

void ReturnPreprocessedText(const std::string& path, std::string text) {
  if (Lent.path.empty() || Lent.path != path) return;
  auto it = Texts.find(path);
  if (it != Texts.end()) {
    RestoreUnderscores(text);
    it->second = std::move(text);
  }
  Lent = LentText();
}

void RemoveFile(String name) {
  if (name.empty()) return;
  const std::string path = RunWorkDirectory().Prefix() + name.str();
  Texts.erase(path);
  if (Lent.path == path) Lent = LentText();
  // The source stays known as removed: "" from now on.
  for (auto& [source, out] : Outputs)
    if (out == name.str()) out.clear();
}

void ResetPreprocessedFiles() {
  Outputs.clear();
  Texts.clear();
  Lent = LentText();
}

#include "Analysis.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <new>

#include "Diagnostics.h"
#include "Printable.h"
#include "StdoutDiversion.h"
#include "corelib/CNode.h"
#include "corelib/Config.h"
#include "corelib/Dump.h"
#include "corelib/ErrorTable.h"
#include "corelib/FileTable.h"
#include "dialectcore/DialectCoreCfg.h"
#include "embedkit/EmbedKitCfg.h"
#include "nodemodel/NodeModelCfg.h"

namespace {

std::string MakeAbsoluteDir(const std::string& dir) {
  std::error_code ec;
  const auto abs = std::filesystem::absolute(dir, ec);
  return ec ? dir : abs.lexically_normal().string();
}

// The copybook directories are made absolute again for every source of a run, the same ones each
// time: the answers are kept while the working directory they were made in stays the current one.
std::string AbsoluteDir(const std::string& dir) {
  static std::string madeIn;
  static std::map<std::string, std::string> made;
  char buffer[4096];
  const char* const cwd = ::getcwd(buffer, sizeof buffer);
  if (cwd == nullptr) return MakeAbsoluteDir(dir);
  if (madeIn != cwd) {
    madeIn = cwd;
    made.clear();
  }
  const auto it = made.find(dir);
  if (it != made.end()) return it->second;
  return made.emplace(dir, MakeAbsoluteDir(dir)).first->second;
}

void WriteJsonDiagnostics(std::ostream& out, const std::vector<const ErrorEntry*>& entries,
                          const std::string& analysedFile) {
  out << '[';
  bool first = true;
  for (const ErrorEntry* e : entries) {
    out << (first ? "" : ",");
    first = false;
    const bool placed = !e->position.IsDefault();
    out << "{\"file\":\"" << JsonEscape(DiagnosticFile(*e, analysedFile)) << "\",\"line\":"
        << (placed ? std::to_string(e->position.Line()) : "null")
        << ",\"column\":" << (placed ? std::to_string(e->position.Column()) : "null") << ",\"severity\":\""
        << SeverityWord(e->severity) << "\",\"code\":" << e->code << ",\"message\":\""
        << JsonEscape(DiagnosticMessage(*e)) << "\"}";
  }
  out << ']';
}

std::vector<std::string> FileTableNames() {
  std::vector<std::string> names;
  for (int i = 0; i < FileTable.size(); ++i) names.push_back(FileTable[i].FileName.str());
  return names;
}

}  // namespace

void TreeWriter::Begin() {
  errno = 0;
  if (format_ == TreeFormat::Json) out_ << "{\"format\":" << kJsonFormat << ",\"files\":[\n";
  Flush();
}

void TreeWriter::Write(const std::string& file, const std::vector<std::string>& fileNames,
                       const std::vector<const ErrorEntry*>& diagnostics, const CNode* tree) {
  errno = 0;
  if (format_ == TreeFormat::Json) {
    out_ << (written_ > 0 ? ",\n" : "") << "{\"file\":\"" << JsonEscape(file) << "\",\"fileNames\":[";
    for (std::size_t i = 0; i < fileNames.size(); ++i)
      out_ << (i > 0 ? "," : "") << '"' << JsonEscape(fileNames[i]) << '"';
    out_ << "],\"diagnostics\":";
    WriteJsonDiagnostics(out_, diagnostics, file);
    out_ << ",\"tree\":";
    DumpJson(out_, tree);
    out_ << '}';
  } else if (format_ == TreeFormat::Text) {
    if (severalFiles_) out_ << (written_ > 0 ? "\n" : "") << "==> " << Printable(file) << " <==\n";
    DumpText(out_, tree);
  }
  Flush();
  ++written_;
}

void TreeWriter::End() {
  errno = 0;
  if (format_ == TreeFormat::Json) out_ << (written_ > 0 ? "\n" : "") << "]}\n";
  Flush();
}

// errno is cleared before each file's text, so that it holds the reason of the write that failed.
void TreeWriter::Flush() {
  out_.flush();
  if (!out_ && writeError_ == 0) writeError_ = errno != 0 ? errno : EIO;
}

void ConfigureAnalysis(const HostOptions& options, const HostSettings& settings) {
  cfg = CoreLibConfiguration{};
  // DialectCore puts its private work directory in the project path for the length of a run.
  cfg.ProjectPath = "";
  cfg.EncodingMode = settings.encodingMode;

  NodeModelCfg = NodeModelConfiguration{};
  NodeModelCfg.DialectName = options.dialect->dialectName;
  NodeModelCfg.Dialect = options.dialect->settingsKey;
  NodeModelCfg.Extensions = settings.extensionOptions;

  EmbedKitCfg = EmbedKitConfiguration{};
  EmbedKitCfg.Options = settings.embeddedOptions;

  DialectCoreCfg = DialectCoreConfiguration{};
  for (const std::string& dir : options.includeDirs) DialectCoreCfg.CopybookDirs.push_back(AbsoluteDir(dir));
  for (const std::string& dir : settings.copybookDirs) DialectCoreCfg.CopybookDirs.push_back(dir);

  ErrorTable->Clear();
  ErrorTable->SetMaxSeverity(kSeverityMax);
  ClearAssertLog();
  FileTable.Clear();
}

std::string SourceFileProblem(const std::string& path) {
  // stat first: opening a FIFO or a device could block for ever.
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  // Whether this process may read it, asked as open would (effective ids), in one call.
  if (faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0) return std::strerror(errno);
  return "";
}

int AnalyseFile(const std::string& path, const HostOptions& options, const HostSettings& settings,
                const PluginExports& plugin, TreeWriter* trees, std::ostream& err,
                std::vector<std::string>* filesRead) {
  const std::string problem = SourceFileProblem(path);
  if (!problem.empty()) {
    err << kProgramName << ": " << Printable(path) << ": " << problem << '\n';
    return 2;
  }
  ConfigureAnalysis(options, settings);

  const SyntaxAnalysisExport analyse =
      options.copybooks ? plugin.CobolCopyBookSyntaxAnalysis : plugin.CobolSyntaxAnalysis;
  CNode* tree = nullptr;
  std::string failure;
  {
    // While the trees go to standard output, the plug-in's output goes to standard error, so
    // that a JSON tree on standard output stays parseable.
    StdoutDiversion divert(trees && options.outputFile.empty(), STDERR_FILENO);
    // A plug-in must not throw; if one does, the host reports it and goes on with the next file.
    try {
      tree = analyse(nullptr, path.c_str());
    } catch (const std::bad_alloc&) {
      failure = "out of memory";
    } catch (const std::exception& e) {
      failure = e.what();
    } catch (...) {
      failure = "an exception of unknown type";
    }
  }
  const std::string failedPlugin = std::string("the ") + options.dialect->option + " plug-in failed: ";
  if (!failure.empty()) failure = failedPlugin + failure;

  int status = 0;
  const std::vector<const ErrorEntry*> entries = ReportedEntries(ErrorTable->Entries());
  for (const ErrorEntry* e : entries) {
    if (IsAnalysisFailure(e->code)) {
      if (failure.empty()) failure = DiagnosticMessage(*e);
      continue;
    }
    // One write a line: the bench formats and counts every diagnostic of a run.
    std::string line = DiagnosticLine(*e, path);
    line += '\n';
    err << line;
    if (e->severity >= kSeverityError) status = 1;
  }
  // A real analysis gives a tree, or says with an error why it gives none.
  if (failure.empty() && !tree && status == 0) failure = failedPlugin + "no tree and no diagnostic";
  if (!failure.empty()) {
    err << kProgramName << ": " << Printable(path) << ": " << Printable(failure) << '\n';
    status = 2;
    tree = nullptr;
  }
  if (trees) trees->Write(path, FileTableNames(), entries, tree);
  if (filesRead) *filesRead = FileTableNames();

  // Everything of this analysis goes, so that one process can analyse any number of files.
  NodeHeap::ReleaseAll();
  FileTable.Clear();
  ErrorTable->Clear();
  return status;
}

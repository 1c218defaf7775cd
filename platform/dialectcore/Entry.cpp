#include "dialectcore/Entry.h"

#include <exception>
#include <new>
#include <string>

#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "corelib/FileTable.h"
#include "dialectcore/Connections.h"
#include "dialectcore/CopyContext.h"
#include "dialectcore/DialectCoreCfg.h"
#include "dialectcore/Extensions.h"
#include "dialectcore/Files.h"
#include "dialectcore/DialectCoreScannerCalls.h"
#include "dialectcore/RunState.h"
#include "dialectcore/ScannerState.h"
#include "dialectcore/WorkDirectory.h"
#include "nodemodel/Nodes.h"

namespace {

enum : int { kReplacingIgnored = 8056 };

AnalysisCallback CopybookAnalysis = nullptr;

enum class Kind { Program, Copybook };

void EnterFile(int file, int line) {
  ddStructInfo::Namespace = GetContextByFile(file < 0 ? 0u : static_cast<unsigned>(file));
  ProgramCopyContext->Process(file, line);
}

// The scanner takes a statement once it has found its first token: from then on it is no longer
// pending, so the end of the run reports (8158) only the statements the source never reached.
CNode* PendingStatementAt(core::FileCoordinate start) {
  CExtensionStatements* pending = ExtensionsStorage.GetStatements();
  CNode* statement = pending->GetStatement(start);
  if (statement) pending->MarkUsed(start);
  return statement;
}

String CopybookPrep(const String& name) {
  return RunPrep(name, "", "COPYBOOK", GetCopybookErrorConnection(name));
}

bool ProgramDecimalPointIsComma() {
  return Program && Program->IsKindOf(McobProgram()) && static_cast<CcobProgram*>(Program)->DecimalPointIsComma;
}

void InstallScannerCalls() {
  DialectCoreScannerCalls.EnterFile = EnterFile;
  DialectCoreScannerCalls.GetExtensionStatement = PendingStatementAt;
  DialectCoreScannerCalls.PendingExtensionCount = ExtensionsStorage.GetStatements()->CountAddress();
  DialectCoreScannerCalls.RunCopybookPrep = CopybookPrep;
  DialectCoreScannerCalls.ProgramDecimalPointIsComma = ProgramDecimalPointIsComma;
}

// The work directory of the run: reused, or made under the configured root; a failure is posted
// with the directory and the system's reason.
bool OpenWorkDirectory(WorkDirectory& dir) {
  std::string reason;
  if (dir.Open(DialectCoreCfg.WorkDirRoot, &reason)) return true;
  if (ErrorTable) ErrorTable->Error(core::FileCoordinate(), kNoWorkDirectoryCode, reason);
  return false;
}

// One run: state reset, the process's private work directory as the project path, the callback,
// and the removal of the run's files on every path. The host's project path is restored afterwards.
// A run that fails (memory runs out, an exception escapes the callback) hands out no tree: a part
// of a tree must not pass for the analysis of the source.
CNode* Run(AnalysisCallback callback, const char* name, Kind kind, bool freshFiles) {
  if (!callback || !name) return nullptr;
  WorkDirectory& dir = RunWorkDirectory();
  const String hostProjectPath = cfg.ProjectPath;
  bool started = false;
  try {
    ResetRunState();
    ResetScannerState();
    InstallScannerCalls();
    CalledMethod = kind == Kind::Program ? 2 : 1;
    ExtensionsStorage.Reset();
    ResetPreprocessedFiles();
    ProgramCopyContext->Reset();
    if (freshFiles) FileTable.Clear();
    if (!OpenWorkDirectory(dir)) {
      Program = nullptr;
      return nullptr;
    }
    started = true;
    cfg.ProjectPath = String(dir.Prefix());
    if (kind == Kind::Program)
      Program = new CcobProgram(new CSequence(), nullptr, nullptr);
    else
      Program = new CSequence();
    callback(name);
  } catch (...) {
    // The preprocessed texts go first: they give back the memory the report needs.
    ResetPreprocessedFiles();
    Program = nullptr;
    ReportAbandonedAnalysis();
  }
  if (started) {
    dir.EndRun();
    cfg.ProjectPath = hostProjectPath;
  }
  ResetPreprocessedFiles();
  return Program;
}

}  // namespace

CNode* BaseCobolSyntaxAnalysis(AnalysisCallback callback, const char* name) {
  return Run(callback, name, Kind::Program, true);
}

CNode* BaseCobolCopyBookSyntaxAnalysis(AnalysisCallback callback, const char* name) {
  return Run(callback, name, Kind::Copybook, true);
}

void SetCopybookAnalysis(AnalysisCallback callback) { CopybookAnalysis = callback; }

CNode* DialectCoreCopybookExpansion(CNode* tree, const char* name, const char* replacing) {
  if (!name || !*name || !CopybookAnalysis) return tree;
  if (replacing && *replacing && ErrorTable)
    ErrorTable->Error(core::FileCoordinate(), kReplacingIgnored, "REPLACING");
  // The tree's file indexes stay valid: the copybook's files are added after them.
  CNode* result = Run(CopybookAnalysis, name, Kind::Copybook, false);
  if (!tree) return result;
  if (tree->IsKindOf(MSequence()) && result && result->IsKindOf(MSequence()))
    AddConnectedList(static_cast<CSequence*>(tree), static_cast<CSequence*>(result));
  return tree;
}

void ReportAbandonedAnalysis() noexcept {
  if (!ErrorTable) return;
  // Posting needs a little memory; when even that is gone, the analysis still returns no tree.
  try {
    try {
      throw;
    } catch (const std::bad_alloc&) {
      ErrorTable->Error(core::FileCoordinate(), kOutOfMemoryCode);
    } catch (const std::exception& e) {
      ErrorTable->Error(core::FileCoordinate(), kAnalysisAbandonedCode, std::string(e.what()));
    } catch (...) {
      ErrorTable->Error(core::FileCoordinate(), kAnalysisAbandonedCode, "an exception of unknown type");
    }
  } catch (...) {
  }
}

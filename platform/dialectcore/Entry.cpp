#include "dialectcore/Entry.h"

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

enum : int { kNoWorkDirectory = 7061, kReplacingIgnored = 8056 };

AnalysisCallback CopybookAnalysis = nullptr;

enum class Kind { Program, Copybook };

void EnterFile(int file, int line) {
  ddStructInfo::Namespace = GetContextByFile(file < 0 ? 0u : static_cast<unsigned>(file));
  ProgramCopyContext->Process(file, line);
}

CNode* PendingStatementAt(core::FileCoordinate start) {
  return ExtensionsStorage.GetStatements()->GetStatement(start);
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

// One run: state reset, the process's private work directory as the project path, the callback,
// and the removal of the run's files on every path. The host's project path is restored afterwards.
CNode* Run(AnalysisCallback callback, const char* name, Kind kind, bool freshFiles) {
  if (!callback || !name) return nullptr;
  ResetRunState();
  ResetScannerState();
  InstallScannerCalls();
  CalledMethod = kind == Kind::Program ? 2 : 1;
  ExtensionsStorage.Reset();
  ResetPreprocessedFiles();
  ProgramCopyContext->Reset();
  if (freshFiles) FileTable.Clear();
  WorkDirectory& dir = RunWorkDirectory();
  if (!dir.Open(DialectCoreCfg.WorkDirRoot)) {
    if (ErrorTable) ErrorTable->Error(kNoWorkDirectory);
    return nullptr;
  }
  const String hostProjectPath = cfg.ProjectPath;
  cfg.ProjectPath = String(dir.Prefix());
  if (kind == Kind::Program)
    Program = new CcobProgram(new CSequence(), nullptr, nullptr);
  else
    Program = new CSequence();
  try {
    callback(name);
  } catch (...) {
    // A plug-in's callback catches its own failures; anything else ends the run here, never in
    // the host.
  }
  dir.EndRun();
  cfg.ProjectPath = hostProjectPath;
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

#include "frame/driver/Driver.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "corelib/FileTable.h"
#include "dialectcore/AddedCopybooks.h"
#include "dialectcore/CopyContext.h"
#include "dialectcore/DialectCoreCfg.h"
#include "dialectcore/ExceptionHandlers.h"
#include "dialectcore/Files.h"
#include "dialectcore/RunState.h"
#include "dialectcore/SyntaxError.h"
#include "frame/nodes/NodeCasts.h"
#include "nodemodel/NodeModelCfg.h"

CCobolParser* MainParser = nullptr;
CCobolParser* HostVariableParser = nullptr;
CExtensionStatements* PendingExtensionStatements = nullptr;

namespace {

DriverGrammar Grammar;
ExtensionCheck Checker = nullptr;
// The engine of the run in progress, for ProcessHostVariables (called from inside the parse).
RunEngine* CurrentEngine = nullptr;

const char* CodePageWord(int codePage) {
  switch (codePage) {
    case 0: return "ASCII";
    case 932: return "SHIFT_JIS";
    default: return "UNKNOWN";
  }
}

const char* EncodingWord(int mode) {
  switch (mode) {
    case 0: return "SBCS";
    case 1: return "DBCS_LEADING_BYTE";
    case 2: return "DBCS_SOSI";
    default: return "UNKNOWN";
  }
}

void PrintBanner() {
  std::printf("\nLines to parse: %d.\n", cfg.LinesToParse);
  std::printf("Dialect: %s\n", NodeModelCfg.DialectName.c_str());
  std::printf("Encoding: %s - %s\n", CodePageWord(LocaleInfo::GetCodePage()), EncodingWord(cfg.EncodingMode));
  std::printf("Relaxed parsing: %s\n\n", cfg.RelaxedParsing ? "Yes" : "No");
  std::fflush(stdout);
}

// Added copybooks, before or after the source: each is parsed to its end only when its parse
// was started, and its preprocessed text is removed through DialectCore, which removes only the
// texts of this run.
void ParseAddedCopybooks(RunEngine& engine) {
  for (String n = GetAddedCopybookName(); !n.empty(); n = GetAddedCopybookName()) {
    if (engine.ParseAddedCopybook(n.c_str())) engine.RunToEnd();
    ProgramCopyContext->Inactivate();
    RemoveFile(CPreprocessor::OutName(n));
  }
}

// The minimal program after a thrown -37: the identification division and nothing else.
void MakeMinimalProgram() {
  if (!Program) return;
  if (Program->Mark() == McobProgram()) {
    CcobIdentificationDivision* id = ToCcobProgram(Program)->GetIdDiv();
    Program = new CcobProgram(new CSequence(), new CcobProcedureDivision(new CSequence()), id, nullptr);
  } else {
    Program = new CSequence();
  }
}

// The error table's maximum severity, put back however the scope is left.
class SeverityCap {
 public:
  explicit SeverityCap(int cap) : saved_(ErrorTable ? ErrorTable->GetMaxSeverity() : kSeverityMax) {
    if (ErrorTable) ErrorTable->SetMaxSeverity(cap);
  }
  ~SeverityCap() {
    if (ErrorTable) ErrorTable->SetMaxSeverity(saved_);
  }
  SeverityCap(const SeverityCap&) = delete;
  SeverityCap& operator=(const SeverityCap&) = delete;

 private:
  int saved_;
};

}  // namespace

void SetDriverGrammar(const DriverGrammar& grammar) { Grammar = grammar; }
const DriverGrammar& GetDriverGrammar() { return Grammar; }
void SetExtensionCheck(ExtensionCheck check) { Checker = check; }

void RunAnalysis(const char* name, int goal) {
  String outName;
  std::unique_ptr<RunEngine> engine;
  bool mainOpened = false;
  try {
    SetSymbolNameProvider(Grammar.symbolName);
    PendingExtensionStatements = ExtensionsStorage.GetStatements();
    ExtensionsStorage.SetExtensionChecker(Checker);
    InitHostVars();
    InitAddedCopybooks();
    DialectCoreCfg.CompilerCommandLines = Grammar.compilerCommands;
    DialectCoreCfg.ListingDirectiveLines = Grammar.listingDirectives;
    outName = CPreprocessor::OutName(String(name));
    if (outName.empty()) return;
    const std::string path = cfg.GetProjectPath().str() + outName.str();
    PrintBanner();
    engine = Grammar.makeEngine ? Grammar.makeEngine(goal) : nullptr;
    if (engine) {
      CurrentEngine = engine.get();
      InitDeclStack();
      engine->OpenMainInput(path);
      mainOpened = true;
      WereAddedCopybooks = 0;
      AddEmbedmentsSpecific();
      if (ExtensionsStorage.Count() != 0) {
        ExtensionsStorage.IncludeExtensionCopybooks();
        ExtensionsStorage.RemoveExtensions();
      }
      ParseAddedCopybooks(*engine);
      engine->ParseMain(goal);
      ExceptionHandlersInfo.ReportRefused();
      ParseAddedCopybooks(*engine);
      if (PendingExtensionStatements->Count() > 0) {
        PendingExtensionStatements->Dump(String("exts.error.dmp"));
        ErrorTable->Error(kUnusedExtensions);
      }
    }
  } catch (int thrown) {
    if (thrown == kMinimalProgram) {
      ErrorTable->Error(kParseAbandoned);
      MakeMinimalProgram();
    }
  }
  if (engine) {
    engine->ClearMainSyntaxError();
    if (mainOpened) engine->CloseMainInput();
  }
  CurrentEngine = nullptr;
  engine.reset();
  MainParser = nullptr;
  HostVariableParser = nullptr;
  if (outName.empty()) return;
  MarkCopybookLines();
  RemoveFile(outName);
}

namespace {
// A grammar without tables cannot analyse anything: one diagnostic, and no tree is handed out
// as if it were the analysis of the source.
bool GrammarIsBuilt() {
  if (Grammar.makeEngine) return true;
  if (ErrorTable) ErrorTable->Error(core::FileCoordinate(), kGrammarNotBuilt, Grammar.dialect);
  Program = nullptr;
  return false;
}
}  // namespace

void AnalyseProgramCallback(const char* name) {
  if (GrammarIsBuilt()) RunAnalysis(name, 0);
}
void AnalyseCopybookCallback(const char* name) {
  if (GrammarIsBuilt()) RunAnalysis(name, Grammar.copybookEntry);
}

void ProcessHostVariables() {
  if (!CurrentEngine) return;
  RunEngine& engine = *CurrentEngine;
  SeverityCap cap(kSeverityWarning);
  HostVarsToProcess.ForEach([&](NodeRef* link, HostVarInfo* info) {
    if (!link || !info) return;
    // Each variable is judged by its own parse: neither an earlier failure nor an earlier item
    // may carry over to it.
    engine.ClearHostSyntaxError();
    HostVariable = nullptr;
    engine.PositionHostScanner(info->Start.File(), info->Start.Line(), info->Start.Column());
    engine.ParseHostIdentifier(info->Text.c_str());
    if (engine.HostSyntaxError() || !HostVariable) return;
    HostVariable->Start = info->Start;
    HostVariable->End = info->End;
    link->SetNode(HostVariable);
  });
}

void MarkCopybookLines() {
  // A range beyond this is no inclusion a source can make; it is cut rather than walked.
  constexpr long long kMaxLines = 1 << 22;
  for (int i = 1; i < FileTable.size(); ++i) {
    const FileDescr& e = FileTable[i];
    if (e.InclusionStart.IsDefault() || e.InclusionEnd.IsDefault()) continue;
    const int pi = e.InclusionStart.File();
    if (!FileTable.Contains(pi)) continue;
    FileDescr& p = FileTable[pi];
    long long first = e.InclusionStart.Line();
    const long long last = std::min<long long>(e.InclusionEnd.Line(), first + kMaxLines);
    // Bits before the start of the line array do not exist.
    first = std::max<long long>(first, 1LL - p.LineBitBase);
    for (long long line = first; line <= last; ++line) p.SetLineBit(p.LineBitBase + line - 1);
  }
}

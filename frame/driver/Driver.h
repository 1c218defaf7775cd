#pragma once
#include "dialectcore/Extensions.h"
#include "frame/driver/RunEngine.h"

class CCobolParser;
class CcobExtension;

// The grammar of this plug-in; the plug-in sets it before any analysis.
void SetDriverGrammar(const DriverGrammar& grammar);
const DriverGrammar& GetDriverGrammar();

// The parsers of the run in progress (null between runs: the engine objects of a run are
// released at its end); the grammar's engine sets them when it builds them.
extern CCobolParser* MainParser;
extern CCobolParser* HostVariableParser;
// The extension statements still waiting to be found in the source.
extern CExtensionStatements* PendingExtensionStatements;

// Error codes of the driver.
enum : int {
  kParseAbandoned = 8061,     // thrown -37: only the identification division is kept
  kUnusedExtensions = 8158,   // extension statements that no rule consumed
  kGrammarNotBuilt = 7060,    // the plug-in's grammar has no tables yet
};
// The thrown int that asks for the minimal program.
constexpr int kMinimalProgram = -37;

// One analysis run of `name` under start symbol `goal` (0: program).
void RunAnalysis(const char* name, int goal);
// The callbacks handed to DialectCore by the exports.
void AnalyseProgramCallback(const char* name);
void AnalyseCopybookCallback(const char* name);

// Re-parses the registered host variables with the second parser pair (called by the EXEC rule).
void ProcessHostVariables();
// Marks, in every including file, the lines covered by copybook inclusions.
void MarkCopybookLines();

// The extension checker handed to DialectCore at the start of every run (the frame's checker,
// installed by the plug-in); without one DialectCore accepts every statement.
using ExtensionCheck = bool (*)(CcobExtension*);
void SetExtensionCheck(ExtensionCheck check);

// The three exports of a plug-in, with the callbacks in place of the host's first argument.
// Nothing thrown inside gets past them: a failure that escapes the analysis gives a null tree.
CNode* ExportProgramAnalysis(const char* name) noexcept;
CNode* ExportCopybookAnalysis(const char* name) noexcept;
CNode* ExportCopybookExpansion(CNode* tree, const char* name, const char* replacing) noexcept;

#include "dialectcore/RunState.h"

#include "dialectcore/AddedCopybooks.h"
#include "dialectcore/DeclarationState.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/ExceptionHandlers.h"
#include "dialectcore/Level78.h"
#include "dialectcore/ProgramEntries.h"
#include "nodemodel/NodeModelCfg.h"

CNode* Program = nullptr;
CNode* HostVariable = nullptr;
LHMap<NodeRef*, HostVarInfo*> HostVarsToProcess;
int WereAddedCopybooks = 0;

CNode* psrResult = nullptr;
ddStructInfo* ddInfo = nullptr;
StackOfDeclarations* DeclStack = nullptr;
StringList* strs = nullptr;
int bsgn = 0;
CcobIOSection* ioSection = nullptr;
CcobSection* CurSect = nullptr;
CcobParagraph* CurPara = nullptr;
CcobSentence* curSentence = nullptr;
CNode* N = nullptr;

namespace {
ddStructInfo TheClauses;
StackOfDeclarations TheStack;
StringList TheNames;
}  // namespace

// The map holds no ownership: each HostVarInfo belongs to the embedded statement that
// registered it.
void InitHostVars() {
  HostVarsToProcess.Clear();
  HostVariable = nullptr;
}

void InitAddedCopybooks() { ResetAddedCopybooks(); }

void InitDeclStack() {
  TheStack.Clear();
  DeclStack = &TheStack;
}

// No embedded language adds statements of its own before a parse: the EXEC rule hands each
// embedded statement to EmbedKit while the parse runs.
void AddEmbedmentsSpecific() {}

void InitParser() {
  psrResult = nullptr;
  N = nullptr;
  curSentence = nullptr;
  bsgn = 0;
  ExceptionHandlersInfo.Reset();
  TheClauses = ddStructInfo();
  ddInfo = &TheClauses;
  TheNames = StringList();
  strs = &TheNames;
}

void ResetRunState() {
  Program = nullptr;
  ClearDeclarationTable();
  ClearConst78();
  ClearCopybookDeclarations();
  WereAddedCopybooks = 0;
  ioSection = nullptr;
  CurSect = nullptr;
  CurPara = nullptr;
  ddStructInfo::Namespace = 0;
  NodeModelCfg.EntrySeen = 0;
  InitHostVars();
  InitDeclStack();
  InitParser();
}

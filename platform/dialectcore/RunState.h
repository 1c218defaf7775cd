#pragma once
#include "corelib/CNode.h"
#include "corelib/Containers.h"
#include "corelib/String.h"
#include "embedkit/HostVariables.h"

// The results of an analysis and the state the reduction actions share. DialectCore owns every
// object these globals point at; the plug-ins read and write them but free nothing.

class CcobIOSection;
class CcobSection;
class CcobParagraph;
class CcobSentence;
class ddStructInfo;
class StackOfDeclarations;

// The result of the parse: the program node (made before the parse) or a copybook's declaration list.
extern CNode* Program;
// The item of the last host-variable parse.
extern CNode* HostVariable;
// Host variables that embedded statements registered for the second parse, keyed by the link
// that refers to the node standing for each.
extern LHMap<NodeRef*, HostVarInfo*> HostVarsToProcess;
// Copybooks taken by GetAddedCopybookName during this run.
extern int WereAddedCopybooks;

extern CNode* psrResult;
extern ddStructInfo* ddInfo;
extern StackOfDeclarations* DeclStack;
using StringList = ArrayOf<StringEntry, String>;
extern StringList* strs;
// The sign of a relative subscript: 0 for +, 1 for -.
extern int bsgn;
extern CcobIOSection* ioSection;
extern CcobSection* CurSect;
extern CcobParagraph* CurPara;
extern CcobSentence* curSentence;
extern CNode* N;

// Set-up calls of a run, in the order the driver makes them.
void InitHostVars();
void InitAddedCopybooks();
void InitDeclStack();
void AddEmbedmentsSpecific();
// Called by every parser constructor: the rule state of one parse starts empty.
void InitParser();

// Clears every value above; the entry points call it before a run.
void ResetRunState();

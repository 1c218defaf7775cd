#pragma once
#include "corelib/CNode.h"

// The analysis of one source, as a plug-in hands it over: DialectCore prepares the run and calls
// the plug-in back with the source name.
using AnalysisCallback = void (*)(const char* name);

// A program: `Program` holds a new CcobProgram while the callback runs; the result is the tree
// it leaves there. The result is null, with an entry that says why (kNoWorkDirectoryCode,
// kOutOfMemoryCode, kAnalysisAbandonedCode), when the run could not be prepared or did not end:
// no exception leaves these functions.
CNode* BaseCobolSyntaxAnalysis(AnalysisCallback callback, const char* name);
// A copybook: `Program` starts as an empty list; the copybook rules leave the declaration list.
CNode* BaseCobolCopyBookSyntaxAnalysis(AnalysisCallback callback, const char* name);
// Analyses the copybook `name` with the copybook analysis set by SetCopybookAnalysis and appends
// its declarations to `tree` (a list), which it returns; a tree that is not a list is returned as
// it is, with the declarations dropped. `replacing` is not applied (COPY ... REPLACING belongs to
// the preprocessor); a non-empty one is reported.
CNode* DialectCoreCopybookExpansion(CNode* tree, const char* name, const char* replacing);
// The copybook analysis DialectCoreCopybookExpansion uses; a plug-in sets it around its call and
// clears it afterwards, so that DialectCore never keeps a function of an unloaded plug-in.
void SetCopybookAnalysis(AnalysisCallback callback);
// Called inside a catch block: posts the exception being handled as the reason an analysis was
// abandoned (kOutOfMemoryCode for std::bad_alloc, else kAnalysisAbandonedCode with its text).
void ReportAbandonedAnalysis() noexcept;

#pragma once
#include "corelib/CNode.h"
#include "corelib/FileCoordinate.h"
#include "corelib/String.h"

// The PROGRAM-ID name and the declarations of added copybooks.

// The form in which a PROGRAM-ID name is stored: as written.
String RecodeProgID(const String& name);
// Checks a stored PROGRAM-ID name and reports what it finds at the position.
void CheckProgID(const String& name, const core::FileCoordinate& position);
// Keeps the declarations of an added copybook for the program parsed afterwards.
void CollectCopybookDeclarations(CSequence* declarations);
// The declarations collected from the added copybooks of this run, in the order read.
CSequence* CopybookDeclarations();
void ClearCopybookDeclarations();

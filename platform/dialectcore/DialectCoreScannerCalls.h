#pragma once
#include "corelib/CNode.h"
#include "corelib/FileCoordinate.h"
#include "corelib/String.h"

// Calls the scanner makes into the rest of DialectCore and into NodeModel. They are reached
// through this table so that the scanner does not depend on how those parts are built; the
// analysis set-up fills it. A call left null does nothing (or finds nothing).
struct ScannerCalls {
  // ddStructInfo::Namespace := GetContextByFile(file); ProgramCopyContext->Process(file, line).
  void (*EnterFile)(int file, int line) = nullptr;
  // GetStatements()->GetStatement(start): the pending extension statement that begins there.
  CNode* (*GetExtensionStatement)(core::FileCoordinate start) = nullptr;
  // How many statements GetExtensionStatement can still find; the scanner asks it nothing while
  // this is 0. Null when the count is not known (every token asks then).
  const int* PendingExtensionCount = nullptr;
  // RunPrep(name, "", "COPYBOOK", GetCopybookErrorConnection(name)): the preprocessed file name
  // of a copybook (relative to the project path), "" when there is nothing to parse.
  String (*RunCopybookPrep)(const String& name) = nullptr;
  // Program is a CcobProgram whose DecimalPointIsComma is set.
  bool (*ProgramDecimalPointIsComma)() = nullptr;
};

extern ScannerCalls DialectCoreScannerCalls;

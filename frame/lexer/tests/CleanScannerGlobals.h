#pragma once
#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "corelib/FileTable.h"
#include "dialectcore/DialectCoreScannerCalls.h"
#include "dialectcore/ScannerState.h"
#include "frame/lexer/CCobolLexer.h"
#include "nodemodel/NodeModelCfg.h"
#include "settings/Settings.h"

// Every global a scanner reads or writes, back to its start value: scanner tests call it before
// and after each case.
inline void CleanScannerGlobals() {
  ErrorTable->Clear();
  FileTable.Clear();
  cfg = CoreLibConfiguration();
  NodeModelCfg = NodeModelConfiguration();
  Legacy.Clear();
  ResetScannerState();
  DialectCoreScannerCalls = ScannerCalls();
  FixBindActive = false;
}

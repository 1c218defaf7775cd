/*
 * Hands the driver's callbacks to DialectCore and reports whatever is thrown as an abandoned
 * analysis, because an exception leaving a noexcept export would end the process.
 */
#include "dialectcore/Entry.h"
#include "frame/driver/Driver.h"

CNode* ExportProgramAnalysis(const char* name) noexcept {
  try {
    return BaseCobolSyntaxAnalysis(AnalyseProgramCallback, name);
  } catch (...) {
    ReportAbandonedAnalysis();
    return nullptr;
  }
}

CNode* ExportCopybookAnalysis(const char* name) noexcept {
  try {
    return BaseCobolCopyBookSyntaxAnalysis(AnalyseCopybookCallback, name);
  } catch (...) {
    ReportAbandonedAnalysis();
    return nullptr;
  }
}

CNode* ExportCopybookExpansion(CNode* tree, const char* name, const char* replacing) noexcept {
  // DialectCore analyses the copybook with this plug-in's copybook analysis, for this call only.
  SetCopybookAnalysis(AnalyseCopybookCallback);
  // Starts as the caller's tree, so a throw during the expansion returns that tree, not null.
  CNode* result = tree;
  try {
    result = DialectCoreCopybookExpansion(tree, name, replacing);
  } catch (...) {
    ReportAbandonedAnalysis();
  }
  SetCopybookAnalysis(nullptr);
  return result;
}

#include "dialectcore/Entry.h"
#include "frame/driver/Driver.h"

CNode* ExportProgramAnalysis(const char* name) noexcept {
  try {
    return BaseCobolSyntaxAnalysis(AnalyseProgramCallback, name);
  } catch (...) {
    return nullptr;
  }
}

CNode* ExportCopybookAnalysis(const char* name) noexcept {
  try {
    return BaseCobolCopyBookSyntaxAnalysis(AnalyseCopybookCallback, name);
  } catch (...) {
    return nullptr;
  }
}

CNode* ExportCopybookExpansion(CNode* tree, const char* name, const char* replacing) noexcept {
  try {
    // DialectCore analyses the copybook with this plug-in's copybook analysis.
    SetCopybookAnalysis(AnalyseCopybookCallback);
    return DialectCoreCopybookExpansion(tree, name, replacing);
  } catch (...) {
    return tree;
  }
}

// The three exports of every plug-in, with C linkage; the version script hides everything else.
#include "frame/driver/Driver.h"

extern "C" {

__attribute__((visibility("default"))) CNode* CobolSyntaxAnalysis(void* /*callbackSlot*/, const char* name) {
  return ExportProgramAnalysis(name);
}

__attribute__((visibility("default"))) CNode* CobolCopyBookSyntaxAnalysis(void* /*callbackSlot*/, const char* name) {
  return ExportCopybookAnalysis(name);
}

__attribute__((visibility("default"))) CNode* CopybookExpansion(CNode* tree, const char* name, const char* replacing) {
  return ExportCopybookExpansion(tree, name, replacing);
}

}  // extern "C"

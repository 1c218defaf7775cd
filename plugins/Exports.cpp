// The three exports of every plug-in, with C linkage; the version script hides everything else.
#include "frame/driver/Driver.h"
#include "frame/extension/ExtensionChecker.h"

namespace {
// Every plug-in judges extension statements with the frame's checker; the driver installs it in
// DialectCore at the start of each run.
const bool ExtensionCheckHandedOver = [] {
  SetExtensionCheck(CheckExtension);
  return true;
}();
}  // namespace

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

/*
 * Sets up the embedded-statement reader for COBOL, with lines starting at AreaAStart, and stores
 * host variables that have both link and info.
 */
#include "dialectcore/CobolEmbedment.h"

#include "dialectcore/RunState.h"
#include "dialectcore/ScannerState.h"

CobolEmbedment::CobolEmbedment(const String& languageWord) : EmbedmentWrapper(languageWord) {
  SetLineStartColumn(static_cast<int>(AreaAStart));
}

void CobolEmbedment::RegisterHostVariable(NodeRef* link, HostVarInfo* info) {
  if (link && info) HostVarsToProcess.Insert(link, info);
}

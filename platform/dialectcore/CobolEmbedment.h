#pragma once
#include "embedkit/Embedment.h"

// The embedded-statement reader of the EXEC rule: EmbedKit's reader, with the scanner's line
// start column, registering every host variable in HostVarsToProcess for the second parse.
class CobolEmbedment : public EmbedmentWrapper {
 public:
  explicit CobolEmbedment(const String& languageWord);

 protected:
  void RegisterHostVariable(NodeRef* link, HostVarInfo* info) override;
};

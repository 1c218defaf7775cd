#pragma once
#include "corelib/String.h"

// EmbedKit's configuration: options of the embedded languages, e.g. "+SQL".
struct EmbedKitConfiguration {
  String Options;
};

extern EmbedKitConfiguration EmbedKitCfg;

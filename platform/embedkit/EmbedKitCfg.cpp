/*
 * Defines the single global configuration object that the header declares extern.
 */
#include "embedkit/EmbedKitCfg.h"

EmbedKitConfiguration EmbedKitCfg;

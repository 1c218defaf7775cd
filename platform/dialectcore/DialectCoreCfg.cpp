/*
 * Holds the single shared configuration object, which starts with its header's defaults.
 */
#include "dialectcore/DialectCoreCfg.h"

DialectCoreConfiguration DialectCoreCfg;

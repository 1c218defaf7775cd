#pragma once
#include "corelib/String.h"

// Copybooks parsed as "added": their declarations join the program's without a COPY statement.
// The run starts with those of the configuration (parsed before the source); the analysis may
// add more while it runs (parsed after the source, in the order added).
void ResetAddedCopybooks();
void AddCopybookToParse(const String& name);
// The next copybook to parse as added, "" when none is left; counts in WereAddedCopybooks.
String GetAddedCopybookName();

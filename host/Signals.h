#pragma once
#include <string>

// SIGINT, SIGTERM, SIGHUP and SIGPIPE (a reader of the trees that went away) end the program as
// they would without a handler, but first remove what the run made and would have removed at its
// end: the work directory of the analyses (when empty) and the temporary output file. The handler
// is async-signal-safe.
void InstallTerminationHandlers();

// The temporary file the handler removes; "" when there is none.
void SetTemporaryOutput(const std::string& path);

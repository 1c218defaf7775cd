#pragma once

// The whole program: reads the command line, loads the dialect's plug-in, analyses each file and
// returns the exit status (0 no errors, 1 errors in a source, 2 a refusal).
int RunHost(int argc, char** argv);

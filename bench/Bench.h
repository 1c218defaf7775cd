#pragma once

// The whole program: reads the command line, loads the dialect's plug-in once, analyses the
// sources the number of times asked and prints the figures. Returns the exit status.
int RunBench(int argc, char** argv);

/*
 * Passes the command line to RunBench and returns its exit status.
 */
#include "Bench.h"

int main(int argc, char** argv) { return RunBench(argc, argv); }

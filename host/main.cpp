/*
 * Hands the command line to RunHost, whose result becomes the exit status.
 */
#include "Host.h"

int main(int argc, char** argv) { return RunHost(argc, argv); }

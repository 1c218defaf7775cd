#pragma once
#include <string>

// How the host and the benchmark end: a refusal is one line on standard error and exit status 2.

// Prints "PROGRAM: MESSAGE", the message made printable, and returns 2.
int Refuse(const char* program, const std::string& message);

// `status`, unless what went to standard output could not be written: GNU tools report a failed
// write instead of exiting 0 with lost output.
int CheckedStdout(const char* program, int status);

// Runs the program's body; an exception that escapes it becomes a refusal instead of an abort.
int RunGuarded(const char* program, int (*run)(int argc, char** argv), int argc, char** argv);

/*
 * Turns failures at the program's edge into one line on standard error and status 2: a message
 * passed in, output that could not be written, or an exception leaving the body.
 */
#include "ProgramExit.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>

#include "Printable.h"

int Refuse(const char* program, const std::string& message) {
  std::cerr << program << ": " << Printable(message) << '\n';
  return 2;
}

int CheckedStdout(const char* program, int status) {
  std::cout.flush();
  // A stream can report failure while errno is 0, so EIO then supplies the reason.
  if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout))
    return Refuse(program, std::string("write error: ") + std::strerror(errno ? errno : EIO));
  return status;
}

int RunGuarded(const char* program, int (*run)(int argc, char** argv), int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    return Refuse(program, "out of memory");
  } catch (const std::exception& e) {
    return Refuse(program, std::string("internal error: ") + e.what());
  } catch (...) {
    return Refuse(program, "internal error");
  }
}

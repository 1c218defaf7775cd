/*
 * Points descriptor 1 at another descriptor for an object's lifetime, keeping a duplicate of the
 * old one to put back.
 */
#include "StdoutDiversion.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace {
void FlushStdout() {
  std::cout.flush();
  std::fflush(stdout);
}
}  // namespace

StdoutDiversion::StdoutDiversion(bool active, int target) {
  if (!active) return;
  FlushStdout();
  saved_ = dup(STDOUT_FILENO);
  // On failure saved_ returns to -1, so the destructor restores nothing.
  if (saved_ >= 0 && dup2(target, STDOUT_FILENO) < 0) {
    close(saved_);
    saved_ = -1;
  }
}

StdoutDiversion::~StdoutDiversion() {
  if (saved_ < 0) return;
  FlushStdout();
  dup2(saved_, STDOUT_FILENO);
  close(saved_);
}

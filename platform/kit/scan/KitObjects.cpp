/*
 * Counts every reported error even when there is no stream to print it on, and reports a main
 * input that fails to open.
 */
#include "kit/scan/KitObjects.h"

namespace kit {

void ErrorObject::Report(int number, const std::string& text) {
  ++count_;
  if (out_) std::fprintf(out_, "kit error %d: %s\n", number, text.c_str());
}

bool CommandLine::OpenInput(FileInput& input, ErrorObject& errors) const {
  if (input.Open(inputName_, 0)) return true;
  errors.Report(1, "cannot open " + inputName_ + ": " + input.LastError());
  return false;
}

}  // namespace kit

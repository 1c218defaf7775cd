#pragma once
#include <cstdio>
#include <string>

#include "kit/scan/Input.h"

namespace kit {

// The error object of a run: engine reports that have no place in the error table (table
// inconsistencies, out of memory) are written to its stream, standard output by default.
class ErrorObject {
 public:
  explicit ErrorObject(std::FILE* out = stdout) : out_(out) {}
  void Report(int number, const std::string& text);
  int Count() const { return count_; }

 private:
  std::FILE* out_;
  int count_ = 0;
};

// The command-line object of a run: the name of the main input and the opening of it.
class CommandLine {
 public:
  explicit CommandLine(std::string inputName) : inputName_(std::move(inputName)) {}
  const std::string& InputName() const { return inputName_; }
  // Opens the main input; a file that cannot be read is reported on `errors` and leaves the
  // input closed (the scanner then sees an empty text).
  bool OpenInput(FileInput& input, ErrorObject& errors) const;

 private:
  std::string inputName_;
};

}  // namespace kit

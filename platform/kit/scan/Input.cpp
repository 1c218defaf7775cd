#include "kit/scan/Input.h"

#include <cerrno>
#include <cstring>
#include <cstdio>

namespace kit {

bool FileInput::Open(const std::string& name, int /*mode*/) {
  name_ = name;
  error_.clear();
  std::FILE* in = std::fopen(name.c_str(), "rb");
  if (!in) {
    error_ = std::strerror(errno);
    Close();
    return false;
  }
  std::string text;
  char chunk[65536];
  std::size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) text.append(chunk, n);
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) {
    error_ = "read error";
    Close();
    return false;
  }
  SetText(std::move(text));
  return true;
}

}  // namespace kit

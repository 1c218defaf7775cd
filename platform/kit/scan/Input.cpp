#include "kit/scan/Input.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace kit {

bool FileInput::Open(const std::string& name, int /*mode*/) {
  name_ = name;
  error_.clear();
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    error_ = std::strerror(errno);
    Close();
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error_ = "read error";
    Close();
    return false;
  }
  SetText(std::move(text).str());
  return true;
}

}  // namespace kit

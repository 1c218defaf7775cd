// blank-tokens FILE...: reads each file whole and splits it on blanks, as the floor of the
// analysis's speed over the same sources. Prints one line: files, bytes, tokens, and a sum of the
// token lengths that keeps the tokens from being optimised away.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BlankTokens.h"

namespace {

bool ReadWhole(const char* path, std::string& text) {
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return false;
  text.clear();
  char chunk[1 << 16];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, got);
  const bool ok = std::ferror(f) == 0;
  const int error = errno;  // fclose may change it
  std::fclose(f);
  errno = error;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: blank-tokens FILE...\n");
    return 2;
  }
  std::string text;
  std::vector<std::string_view> tokens;
  unsigned long long files = 0, bytes = 0, count = 0, length = 0;
  int status = 0;
  for (int a = 1; a < argc; ++a) {
    if (!ReadWhole(argv[a], text)) {
      std::fprintf(stderr, "blank-tokens: %s: %s\n", argv[a], std::strerror(errno));
      status = 1;
      continue;
    }
    tokens.clear();
    SplitOnBlanks(text, tokens);
    ++files;
    bytes += text.size();
    count += tokens.size();
    for (std::string_view t : tokens) length += t.size();
  }
  std::printf("files: %llu, bytes: %llu, tokens: %llu, token bytes: %llu\n", files, bytes, count, length);
  return status;
}

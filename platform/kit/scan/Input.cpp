#include "kit/scan/Input.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cstdio>

#include <sys/mman.h>
#include <unistd.h>

namespace kit {

namespace {
// Behind the scanner a margin stays, and less than a step is not given back: a large text
// costs a few dozen calls, a small one none.
constexpr std::size_t kReleaseMargin = std::size_t{64} << 10;
constexpr std::size_t kReleaseStep = std::size_t{1} << 20;

std::size_t PageSize() {
  static const std::size_t size = [] {
    const long n = sysconf(_SC_PAGESIZE);
    return n > 0 ? static_cast<std::size_t>(n) : std::size_t{4096};
  }();
  return size;
}
}  // namespace

std::size_t Input::ReleaseBefore(std::size_t offset) {
  if (!releaseAsRead_ || !open_) return kNoRelease;
  if (offset > text_.size()) offset = text_.size();
  const std::size_t page = PageSize();
  const auto base = reinterpret_cast<std::uintptr_t>(text_.data());
  // Only pages wholly inside the text: the allocator's own words before and after it stay.
  const std::uintptr_t from = (base + released_ + page - 1) / page * page;
  const std::uintptr_t to = offset > kReleaseMargin ? (base + offset - kReleaseMargin) / page * page : 0;
  if (to >= from + kReleaseStep) {
    // The pages are the allocator's: madvise leaves them mapped (a later touch reads zeros, the
    // allocator may reuse them once the text is freed) but takes their memory back at once.
    if (madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) == 0) released_ = to - base;
    else releaseAsRead_ = false;
  }
  const std::size_t next = (released_ > from - base ? released_ : from - base) + kReleaseMargin + kReleaseStep;
  return next < text_.size() ? next : kNoRelease;
}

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

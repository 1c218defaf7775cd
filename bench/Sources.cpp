#include "Sources.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Printable.h"

namespace fs = std::filesystem;

namespace {

// .SUB holds the sub-programs of the NIST suite.
constexpr const char* kSourceExtensions[] = {".cbl", ".cob", ".cobol", ".sub"};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool AddDirectory(const fs::path& dir, std::vector<Source>& sources, std::string& error) {
  std::vector<std::string> found;
  std::error_code ec;
  // Symbolic links to directories are not followed, so a link cycle cannot make the walk endless.
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError) && IsSourceName(it->path().filename().string()))
      found.push_back(it->path().string());
  }
  if (ec) {
    error = Printable(dir.string()) + ": " + ec.message();
    return false;
  }
  if (found.empty()) {
    error = Printable(dir.string()) + ": no COBOL sources (.cbl, .cob, .cobol, .sub) in this directory";
    return false;
  }
  std::sort(found.begin(), found.end());
  for (std::string& path : found) sources.push_back(Source{std::move(path), 0});
  return true;
}

}  // namespace

bool IsSourceName(const std::string& fileName) {
  const std::string name = Lower(fileName);
  for (const char* ext : kSourceExtensions) {
    const std::size_t n = std::strlen(ext);
    if (name.size() > n && name.compare(name.size() - n, n, ext) == 0) return true;
  }
  return false;
}

bool CollectSources(const std::vector<std::string>& names, std::vector<Source>& sources, std::string& error) {
  for (const std::string& name : names) {
    std::error_code ec;
    const fs::file_status status = fs::status(name, ec);
    if (ec || !fs::exists(status)) {
      error = Printable(name) + ": " + (ec ? ec.message() : std::strerror(ENOENT));
      return false;
    }
    if (fs::is_directory(status)) {
      if (!AddDirectory(name, sources, error)) return false;
    } else {
      // The analysis itself refuses what is not a regular file, and the run counts it.
      sources.push_back(Source{name, 0});
    }
  }
  for (Source& s : sources) s.lines = CountLines(s.path);
  return true;
}

namespace {
// The line ends of a buffer, 128 bytes a step: a call of memchr per line cost half a percent of
// the analysis it is counted beside, which the bench's figures would carry.
std::uint64_t CountLineEnds(const char* bytes, std::size_t n) {
  std::uint64_t count = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  // A line end is -1 in its byte of the compare. A step adds up to 8 to each byte of the sums:
  // 31 steps are summed per byte, then across.
  const __m128i newline = _mm_set1_epi8('\n');
  const auto ends = [&](std::size_t at) {
    return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at)), newline);
  };
  const auto four = [&](std::size_t at) {
    return _mm_add_epi8(_mm_add_epi8(ends(at), ends(at + 16)), _mm_add_epi8(ends(at + 32), ends(at + 48)));
  };
  while (i + 128 <= n) {
    const std::size_t stop = i + 128 * std::min<std::size_t>(31, (n - i) / 128);
    __m128i sums = _mm_setzero_si128();
    for (; i < stop; i += 128) sums = _mm_sub_epi8(sums, _mm_add_epi8(four(i), four(i + 64)));
    const __m128i total = _mm_sad_epu8(sums, _mm_setzero_si128());
    count += static_cast<std::uint64_t>(_mm_cvtsi128_si32(total)) +
             static_cast<std::uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(total, 8)));
  }
#endif
  for (; i < n; ++i) count += bytes[i] == '\n' ? 1 : 0;
  return count;
}
}  // namespace

std::uint64_t CountLines(const std::string& path) {
  // Asked before the file is opened: opening a FIFO would wait for a writer. The calls of the
  // system go without a stream, whose making cost more than the count of a small source.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return 0;
  std::uint64_t lines = 0;
  char buffer[1 << 16];
  char last = '\n';
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    lines += CountLineEnds(buffer, static_cast<std::size_t>(n));
    last = buffer[n - 1];
  }
  ::close(in);
  return last == '\n' ? lines : lines + 1;
}

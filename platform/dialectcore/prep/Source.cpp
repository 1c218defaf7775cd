// Reading a source file into lines: control bytes, tabs, sequence and indicator areas.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Text.h"

namespace prep::detail {
namespace {

constexpr int kIndicatorColumn = 6;
constexpr int kAreaAColumn = 7;
constexpr int kTextEndColumn = 72;  // columns 73 and up are the identification area

// Tabs are expanded; a form feed (page eject in old sources) is a plain blank.
bool IsControl(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\f') || c == 0x7F; }

// No tab, form feed or control byte: the line is used as it stands.
bool IsPlain(std::string_view raw) {
  // Eight bytes at a time: a byte below 0x20, or one equal to 0x7F, sets its high bit in `low`
  // or `del` (bytes from 0x80 up never do).
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  std::size_t i = 0;
  for (; i + 8 <= raw.size(); i += 8) {
    std::uint64_t x;
    std::memcpy(&x, raw.data() + i, 8);
    const std::uint64_t low = (x - 0x20 * kOnes) & ~x & kHigh;
    const std::uint64_t d = x ^ (0x7F * kOnes);
    const std::uint64_t del = (d - kOnes) & ~d & kHigh;
    if ((low | del) != 0) return false;
  }
  for (; i < raw.size(); ++i) {
    const auto c = static_cast<unsigned char>(raw[i]);
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

// Where the trailing blanks begin. Fixed-format lines are padded to column 72, so the blanks
// are stepped over eight at a time.
std::size_t TrimmedEnd(std::string_view text) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
  std::size_t end = text.size();
  if constexpr (std::endian::native == std::endian::little) {
    for (; end >= 8; end -= 8) {
      std::uint64_t x;
      std::memcpy(&x, text.data() + end - 8, 8);
      x ^= kBlanks;
      // The highest non-zero byte is the last non-blank.
      if (x != 0) return end - static_cast<std::size_t>(std::countl_zero(x)) / 8;
    }
  }
  while (end > 0 && text[end - 1] == ' ') --end;
  return end;
}

// Expands tabs and blanks out control bytes; returns true when a control byte was found.
bool CleanLine(std::string_view raw, int tabWidth, std::string& line) {
  bool control = false;
  line.clear();
  for (char ch : raw) {
    auto c = static_cast<unsigned char>(ch);
    if (c == '\t') {
      const std::size_t width = tabWidth > 0 ? static_cast<std::size_t>(tabWidth) : 1;
      line.append(width - line.size() % width, ' ');
    } else if (IsControl(c) || c == '\f') {
      control = control || c != '\f';
      line.push_back(' ');
    } else {
      line.push_back(ch);
    }
  }
  return control;
}

LineKind IndicatorKind(char indicator, const Options& options, bool& unknown) {
  unknown = false;
  switch (indicator) {
    case ' ':
      return LineKind::Text;
    case '-':
      return LineKind::Continuation;
    case '*':
    case '/':
      return LineKind::Comment;
    case 'D':
    case 'd':
      return options.debuggingLines ? LineKind::Text : LineKind::Comment;
    default:
      unknown = true;
      return LineKind::Text;
  }
}

}  // namespace

bool ReadSourceLines(const std::string& path, int file, const Options& options, Reporter& reporter,
                     TextStore& store, std::vector<SourceLine>& lines) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    reporter.Report(Code::UnreadableFile, file, 0, -1, path);
    return false;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    reporter.Report(Code::UnreadableFile, file, 0, -1, path);
    return false;
  }
  if (size > static_cast<std::uintmax_t>(options.maxFileBytes)) {
    reporter.Report(Code::FileTooLarge, file, 0, -1, path);
    return false;
  }
  std::string& data = store.NewBuffer();
  data.resize(static_cast<std::size_t>(size));
  std::FILE* in = std::fopen(path.c_str(), "rb");
  const bool read = in && std::fread(data.data(), 1, data.size(), in) == data.size();
  if (in) std::fclose(in);
  if (!read) {
    reporter.Report(Code::UnreadableFile, file, 0, -1, path);
    return false;
  }
  if (std::memchr(data.data(), '\0', data.size()) != nullptr) {
    reporter.Report(Code::BinaryFile, file, 0, -1, path);
    return false;
  }

  bool controlReported = false;
  bool indicatorReported = false;
  // Sources run to some 60 bytes a line; counting the newlines first would cost a pass.
  lines.reserve(lines.size() + data.size() / 48 + 1);
  std::string cleaned;
  std::size_t pos = 0;
  int number = 0;
  while (pos < data.size()) {
    std::size_t end = data.find('\n', pos);
    if (end == std::string::npos) end = data.size();
    std::string_view raw(data.data() + pos, end - pos);
    pos = end + 1;
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string_view line = raw;
    if (!IsPlain(raw)) {
      if (CleanLine(raw, options.tabWidth, cleaned) && !controlReported) {
        controlReported = true;
        reporter.Report(Code::ControlCharacter, file, number, -1);
      }
      line = store.Keep(std::move(cleaned));
      cleaned = std::string();
    }

    SourceLine source;
    source.number = number;
    if (options.freeFormat) {
      if (line.size() > static_cast<std::size_t>(options.maxLineLength)) {
        reporter.Report(Code::LineTooLong, file, number, options.maxLineLength);
        line = line.substr(0, static_cast<std::size_t>(options.maxLineLength));
      }
      source.column0 = 0;
      source.text = line;
    } else {
      source.column0 = kAreaAColumn;
      if (line.size() > static_cast<std::size_t>(kIndicatorColumn)) {
        bool unknown = false;
        source.kind = IndicatorKind(line[kIndicatorColumn], options, unknown);
        if (unknown && !indicatorReported) {
          indicatorReported = true;
          reporter.Report(Code::InvalidIndicator, file, number, kIndicatorColumn);
        }
      }
      if (line.size() > static_cast<std::size_t>(kAreaAColumn)) {
        source.text = line.substr(kAreaAColumn, kTextEndColumn - kAreaAColumn);
      }
    }
    source.end = TrimmedEnd(source.text);
    lines.push_back(std::move(source));
  }
  return true;
}

}  // namespace prep::detail

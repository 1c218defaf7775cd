#pragma once
// Fixtures of the preprocessor tests: a file registry and a diagnostics sink that record, and a
// scratch directory with source files written from the test's text.
#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <tuple>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Preprocessor.h"

namespace prep::testing {

struct Inclusion {
  int file;
  FilePos start;
  FilePos end;
};

class RecordingRegistry : public FileRegistry {
 public:
  int Register(const std::string& path) override {
    paths.push_back(path);
    return static_cast<int>(paths.size()) - 1;
  }
  void SetInclusion(int file, FilePos start, FilePos end) override {
    inclusions.push_back({file, start, end});
  }
  std::vector<std::string> paths;
  std::vector<Inclusion> inclusions;
};

class RecordingSink : public DiagnosticSink {
 public:
  void Report(const Diagnostic& d) override { all.push_back(d); }
  int Count(Code code) const {
    int n = 0;
    for (const Diagnostic& d : all) n += d.code == code;
    return n;
  }
  std::string Summary() const {
    std::string s;
    for (const Diagnostic& d : all) {
      s += d.file + ":" + std::to_string(d.line) + ":" + std::to_string(d.column) + ": " + d.text +
           "\n";
    }
    return s;
  }
  std::vector<Diagnostic> all;
};

// One reference-format line: sequence area "000000", the indicator, the text from column 8.
inline std::string Card(char indicator, const std::string& text) {
  return "000000" + std::string(1, indicator) + text;
}

// The program text of a preprocessed text, directive lines left out, words one blank apart.
inline std::string Words(const std::string& text) {
  std::string words;
  std::stringstream ss(text);
  for (std::string line; std::getline(ss, line);) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || line[first] == '{') continue;
    std::stringstream ws(line);
    for (std::string w; ws >> w;) words += (words.empty() ? "" : " ") + w;
  }
  return words;
}

// Reads a preprocessed text the way the scanner counts positions: after a newline the column
// is the line start column and the line one more; a `{connection:F,L,C}` line puts the next
// character at file F, line L, column C; `{long line:...}` entries map joined text.
struct ScannedChar {
  char c;
  int file, line, column;  // line 1-based, column 0-based, mapped through the long lines
};
struct ScannedComment {
  std::string text;
  int file, line, start, end;
};
struct Scan {
  std::vector<ScannedChar> chars;  // every non-blank text character
  std::vector<ScannedComment> comments;
};

inline Scan ScanLikeTheScanner(const std::string& text, int lineStart) {
  Scan scan;
  std::vector<std::string> longLines;
  int file = -1, line = 0, column = 0;
  std::stringstream ss(text);
  for (std::string l; std::getline(ss, l);) {
    const std::size_t first = l.find_first_not_of(' ');
    if (first != std::string::npos && l[first] == '{') {
      const std::string payload = l.substr(first + 1, l.rfind('}') - first - 1);
      if (payload.rfind("connection:", 0) == 0) {
        std::sscanf(payload.c_str(), "connection:%d,%d,%d", &file, &line, &column);
        continue;
      }
      if (payload.rfind("long line:", 0) == 0) longLines.push_back(payload.substr(10));
      if (payload.rfind("comment:", 0) == 0) {
        const int start = column + static_cast<int>(first);
        const int end = column + static_cast<int>(l.rfind('}')) - 10;
        scan.comments.push_back({payload.substr(8), file, line, start, end});
      }
      ++line;
      column = lineStart;
      continue;
    }
    for (char c : l) {
      if (c != ' ') {
        int f = file, sl = line + 1, sc = column;
        MapLongLinePosition(longLines, f, sl, sc);
        scan.chars.push_back({c, f, sl - 1, sc});
      }
      ++column;
    }
    ++line;
    column = lineStart;
  }
  return scan;
}

// The characters of a scan that do not stand at their position in their source file (the files
// by registry index), described; at most `limit` of them.
inline std::vector<std::string> Misplaced(const Scan& scan, const std::vector<std::string>& paths,
                                          std::size_t limit = 5) {
  std::vector<std::vector<std::string>> files;
  for (const std::string& path : paths) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    files.push_back(std::move(lines));
  }
  auto at = [&](int file, int line, int column) -> char {
    if (file < 0 || file >= static_cast<int>(files.size())) return '\0';
    const auto& lines = files[static_cast<std::size_t>(file)];
    if (line < 1 || line > static_cast<int>(lines.size())) return '\0';
    const std::string& l = lines[static_cast<std::size_t>(line - 1)];
    return column >= 0 && column < static_cast<int>(l.size()) ? l[static_cast<std::size_t>(column)]
                                                              : '\0';
  };
  std::vector<std::string> wrong;
  auto where = [](int f, int l, int c) {
    return std::to_string(f) + ":" + std::to_string(l) + ":" + std::to_string(c);
  };
  for (const ScannedChar& c : scan.chars) {
    if (at(c.file, c.line, c.column) != c.c && wrong.size() < limit) {
      wrong.push_back(std::string("'") + c.c + "' at " + where(c.file, c.line, c.column));
    }
  }
  for (const ScannedComment& c : scan.comments) {
    if (c.text.empty()) continue;
    if ((at(c.file, c.line, c.start) != c.text.front() ||
         at(c.file, c.line, c.end) != c.text.back()) &&
        wrong.size() < limit) {
      wrong.push_back("comment '" + c.text + "' at " + where(c.file, c.line, c.start));
    }
  }
  return wrong;
}

// The text words of a preprocessed text as the scanner would cut them (a literal runs to its
// closing quote, blanks and doubled quotes inside; a word runs up to a blank, a quote, a
// parenthesis or a separator; anything else is a word of its own), each with the mapped
// position of its first and of its last character.
struct ScannedWord {
  std::string text;
  int file, line, column;           // its first character
  int endFile, endLine, endColumn;  // its last character
};

inline std::vector<ScannedWord> ScanWords(const std::string& text, int lineStart) {
  std::vector<ScannedWord> words;
  std::vector<std::string> longLines;
  int file = -1, line = 0, column = 0;
  auto mapped = [&](int at, int& f, int& l, int& c) {
    f = file;
    l = line + 1;
    c = column + at;
    MapLongLinePosition(longLines, f, l, c);
    --l;
  };
  std::stringstream ss(text);
  for (std::string l; std::getline(ss, l);) {
    const std::size_t first = l.find_first_not_of(' ');
    if (first != std::string::npos && l[first] == '{') {
      const std::string payload = l.substr(first + 1, l.rfind('}') - first - 1);
      if (payload.rfind("connection:", 0) == 0) {
        std::sscanf(payload.c_str(), "connection:%d,%d,%d", &file, &line, &column);
        continue;
      }
      if (payload.rfind("long line:", 0) == 0) longLines.push_back(payload.substr(10));
      ++line;
      column = lineStart;
      continue;
    }
    const auto separator = [&](std::size_t i) {
      const char c = l[i];
      return c == ' ' || c == '"' || c == '\'' || c == '(' || c == ')' ||
             ((c == '.' || c == ',' || c == ';') && (i + 1 >= l.size() || l[i + 1] == ' '));
    };
    for (std::size_t i = 0; i < l.size();) {
      if (l[i] == ' ') {
        ++i;
        continue;
      }
      std::size_t end = i + 1;
      if (l[i] == '"' || l[i] == '\'') {
        while (end < l.size() && !(l[end] == l[i] && (end + 1 >= l.size() || l[end + 1] != l[i]))) {
          end += l[end] == l[i] ? 2 : 1;
        }
        end = std::min(end + 1, l.size());
      } else if (!separator(i)) {
        while (end < l.size() && !separator(end)) ++end;
      }
      ScannedWord w{l.substr(i, end - i), 0, 0, 0, 0, 0, 0};
      mapped(static_cast<int>(i), w.file, w.line, w.column);
      mapped(static_cast<int>(end - 1), w.endFile, w.endLine, w.endColumn);
      words.push_back(w);
      i = end;
    }
    ++line;
    column = lineStart;
  }
  return words;
}

// The words whose first or last character is not at a place of the file it names (a line of
// it, a column before the line's end), described.
inline std::vector<std::string> OutsideTheirFiles(const std::vector<ScannedWord>& words,
                                                  const std::vector<std::string>& paths) {
  std::vector<std::vector<std::string>> files;
  for (const std::string& path : paths) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    files.push_back(std::move(lines));
  }
  auto real = [&](int file, int line, int column) {
    if (file < 0 || file >= static_cast<int>(files.size())) return false;
    const auto& lines = files[static_cast<std::size_t>(file)];
    if (line < 1 || line > static_cast<int>(lines.size())) return false;
    return column >= 0 && column < static_cast<int>(lines[static_cast<std::size_t>(line - 1)].size());
  };
  std::vector<std::string> wrong;
  for (const ScannedWord& w : words) {
    if (!real(w.file, w.line, w.column) || !real(w.endFile, w.endLine, w.endColumn)) {
      wrong.push_back(w.text + " at " + std::to_string(w.file) + ":" + std::to_string(w.line) + ":" +
                      std::to_string(w.column) + "-" + std::to_string(w.endFile) + ":" +
                      std::to_string(w.endLine) + ":" + std::to_string(w.endColumn));
    }
  }
  return wrong;
}

class PrepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A parameterised test's name holds a '/': as a path it would leave its parent behind.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = std::filesystem::temp_directory_path() /
           ("prep-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& relative, const std::string& content) {
    const auto path = dir_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }
  std::string WriteLines(const std::string& relative, const std::vector<std::string>& lines) {
    std::string content;
    for (const std::string& line : lines) content += line + "\n";
    return Write(relative, content);
  }
  std::string Dir(const std::string& relative = "") const { return (dir_ / relative).string(); }

  // Preprocesses a source and returns the text written.
  std::string Run(const std::string& source) {
    const std::string out = (dir_ / "out.prep").string();
    result = Preprocess(source, out, options, registry, sink);
    std::ifstream in(out, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream ss(text);
    for (std::string line; std::getline(ss, line);) lines.push_back(line);
    return lines;
  }

  std::filesystem::path dir_;
  Options options;
  RecordingRegistry registry;
  RecordingSink sink;
  Result result;
};

}  // namespace prep::testing

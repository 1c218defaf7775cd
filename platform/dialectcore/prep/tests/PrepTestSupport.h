#pragma once
// Fixtures of the preprocessor tests: a file registry and a diagnostics sink that record, and a
// scratch directory with source files written from the test's text.
#include <filesystem>
#include <fstream>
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

class PrepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("prep-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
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

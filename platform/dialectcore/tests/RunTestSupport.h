#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "corelib/ErrorTable.h"
#include "dialectcore/DialectCoreCfg.h"

// A scratch directory of sources and copybooks for one test, removed afterwards.
class SourceDir : public ::testing::Test {
 public:
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 protected:
  void SetUp() override {
    char templ[] = "/tmp/dc-test-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    root_ = templ;
    mkdir((root_ + "/copy").c_str(), 0700);
    DialectCoreCfg = DialectCoreConfiguration();
    DialectCoreCfg.CopybookDirs = {root_ + "/copy"};
    ErrorTable->Clear();
  }
  void TearDown() override {
    DialectCoreCfg = DialectCoreConfiguration();
    std::system(("rm -rf '" + root_ + "'").c_str());
  }
  // Writes reference-format lines: each given text starts in column 8 (area A), or in the
  // indicator column 7 when it begins with '-' (a continuation line).
  std::string Write(const std::string& relative, std::initializer_list<std::string> lines) {
    std::ofstream out(root_ + "/" + relative);
    for (const std::string& l : lines) out << (l.rfind('-', 0) == 0 ? "000100" : "000100 ") << l << "\n";
    return root_ + "/" + relative;
  }
  static bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
  }
  int CountCode(int code) const {
    int n = 0;
    for (const ErrorEntry& e : ErrorTable->Entries()) n += e.code == code;
    return n;
  }
  std::string root_;
};

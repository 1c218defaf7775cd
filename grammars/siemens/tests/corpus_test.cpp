// The NIST suite, preprocessed, scans without a lexical error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "NistCorpus.h"
#include "ScanSupport.h"
#include "dialectcore/prep/Preprocessor.h"

namespace siemens_test {
namespace {

namespace fs = std::filesystem;

fs::path CorpusDir() { return cobol_testing::NistCorpusDir(); }

// Lets the preprocessor register its files in the global FileTable. Inclusions are dropped because
// this test has no use for them.
class TableRegistry : public prep::FileRegistry {
 public:
  int Register(const std::string& path) override { return FileTable.Add(path.c_str()); }
  void SetInclusion(int, prep::FilePos, prep::FilePos) override {}
};

class CountingSink : public prep::DiagnosticSink {
 public:
  int errors = 0;
  void Report(const prep::Diagnostic& d) override { errors += d.severity == prep::Severity::Error; }
};

using NistCorpus = ScannerFixture;

TEST_F(NistCorpus, EveryProgramScansWithoutALexicalError) {
  SKIP_WITHOUT_NIST_CORPUS();
  // The process number in the name keeps test processes that run at the same time apart.
  const fs::path work = fs::temp_directory_path() / ("siemens_scan_" + std::to_string(::getpid()));
  fs::create_directories(work);
  prep::Options options;
  options.copyDirs = {(CorpusDir() / "copy").string(), (CorpusDir() / "copyalt").string()};
  int sources = 0;
  long long tokens = 0;
  for (const auto& entry : fs::recursive_directory_iterator(CorpusDir())) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".CBL" && ext != ".SUB")) continue;
    // These tables are global. Without clearing them, errors of the previous program would be
    // counted against this one.
    FileTable.Clear();
    ErrorTable->Clear();
    ResetScannerState();
    TableRegistry registry;
    CountingSink sink;
    const fs::path out = work / (entry.path().filename().string() + ".prep");
    const prep::Result result = prep::Preprocess(entry.path().string(), out.string(), options, registry, sink);
    ASSERT_TRUE(result.ok) << entry.path();
    std::ifstream file(out, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    std::string text = std::move(bytes).str();
    // The text is changed in place, so this must come before the lexer gets it. In the scanner's
    // own tests the decimal point is written as a backquote.
    MarkDecimalPoints(text);
    StringText in(text);
    kit::SymbolTable symbols;
    siemens::SiemensLexer lx(&in, &symbols, 0, siemens::grammar);
    for (int t = lx.NextToken(); t != sym::yy_eof; t = lx.NextToken()) ++tokens;
    int lexical = 0;
    for (const ErrorEntry& e : ErrorTable->Entries()) {
      // Other codes are left out of the count; 8039 is the one for text that matches no pattern.
      if (e.code == 8039) {
        ++lexical;
        // Details stop after three errors per program, but the count goes on for the check below.
        if (lexical <= 3) ADD_FAILURE() << entry.path() << ":" << e.position.Line() << ":" << e.position.Column() << ": " << ErrorTable->FormatMessage(e);
      }
    }
    EXPECT_EQ(lexical, 0) << entry.path();
    ++sources;
  }
  fs::remove_all(work);
  // A wrong directory or a filter that matches nothing would otherwise pass with no program
  // scanned.
  EXPECT_GE(sources, 390);
  EXPECT_GT(tokens, 1000000);
}

}  // namespace
}  // namespace siemens_test

// A program whose text is several MiB: the plug-in's scanner gives the text behind it back while
// it reads, so every part of such a program must still come out of the text as it was made: a
// COPY near the start, a copybook added before the source, and the last token in the last bytes
// of the source, with no line end after it. A small program of the same form is the measure.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "AcceptancePlugin.h"

namespace {

namespace fs = std::filesystem;

class LargeProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/large-program-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir_ = templ;
    Write("REC", "       01  REC-FIELD PIC X(4).\n");
    Write("ADDED", "       01  ADDED-FIELD PIC X(4).\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream out(dir_ / name, std::ios::binary);
    out << text;
  }
  // `items` data items, then a procedure that moves the first to the last; returns the number
  // of lines.
  int WriteProgram(const std::string& name, int items) {
    std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. LARGE.\n"
        "       DATA DIVISION.\n"
        "       WORKING-STORAGE SECTION.\n"
        "           COPY REC.\n";
    char line[80];
    for (int i = 1; i <= items; ++i) {
      std::snprintf(line, sizeof line, "       01  F%06d PIC X(8) VALUE \"V%06d\".\n", i, i);
      text += line;
    }
    std::snprintf(line, sizeof line, "           MOVE F000001 TO F%06d.\n", items);
    text += "       PROCEDURE DIVISION.\n       P1.\n";
    text += line;
    text += "           STOP RUN.";
    Write(name, text);
    return 5 + items + 3 + 1;
  }

  fs::path dir_;
};

struct Case {
  const char* plugin;
};

TEST_F(LargeProgram, TextGivenBackBehindTheScannerLeavesTheTreeWhole) {
  const int smallLines = WriteProgram("SMALL.cbl", 10);
  // Over 2.5 MiB of text: the scanner gives most of it back before it reaches the end.
  const int largeLines = WriteProgram("LARGE.cbl", 60000);
  ASSERT_GT(fs::file_size(dir_ / "LARGE.cbl"), std::uintmax_t{5} << 19);
  for (const Case& c : {Case{"libDialectSiemens.so"}, Case{"libDialectAcu.so"}}) {
    SCOPED_TRACE(c.plugin);
    AcceptancePlugin plugin(c.plugin);
    ASSERT_TRUE(plugin.loaded()) << dlerror();
    DialectCoreCfg.CopybookDirs = {dir_.string()};
    DialectCoreCfg.AddedCopybooks = {"ADDED"};
    std::string errors;
    bool tree = false;
    ASSERT_EQ(plugin.Errors(dir_ / "SMALL.cbl", errors, tree), 0) << errors;
    ASSERT_TRUE(tree);
    const CNode* small = plugin.Analyse(dir_ / "SMALL.cbl");
    ASSERT_NE(small, nullptr);
    const core::FileCoordinate smallEnd = small->End;
    NodeHeap::ReleaseAll();

    const CNode* large = plugin.Analyse(dir_ / "LARGE.cbl");
    ASSERT_NE(large, nullptr);
    int largeErrors = 0;
    for (const ErrorEntry& e : ErrorTable->Entries()) largeErrors += e.severity >= kSeverityError;
    EXPECT_EQ(largeErrors, 0);
    // The program ends where its last token does: as far past the small one's end as it has
    // lines more, in the same column.
    EXPECT_EQ(large->End.Line() - smallEnd.Line(), largeLines - smallLines);
    EXPECT_EQ(large->End.Column(), smallEnd.Column());
    EXPECT_EQ(large->End.File(), smallEnd.File());
    NodeHeap::ReleaseAll();
  }
}

}  // namespace

// The preprocessed text is written to the work directory and handed to the scanner from memory:
// both must be the same bytes, decimal points marked, and the memory copy goes out once.
#include <functional>

#include "RunTestSupport.h"
#include "corelib/Config.h"
#include "dialectcore/Entry.h"
#include "dialectcore/Files.h"

namespace {

std::function<void(const char*)> Body;
void Callback(const char* name) { Body(name); }

using PreprocessedText = SourceDir;

TEST_F(PreprocessedText, HandedOverOnceWithTheBytesOfTheWrittenFile) {
  const std::string src = Write("P.cbl", {"PROCEDURE DIVISION.", "    MOVE 1.5 TO A."});
  std::string file, taken, again;
  bool first = false, second = false;
  Body = [&](const char* name) {
    const String out = CPreprocessor::OutName(name);
    ASSERT_FALSE(out.empty());
    const std::string path = cfg.GetProjectPath().str() + out.str();
    file = Read(path);
    first = TakePreprocessedText(path, taken);
    second = TakePreprocessedText(path, again);
    // The file stays for any reader of the work directory.
    EXPECT_TRUE(Exists(path));
  };
  BaseCobolSyntaxAnalysis(Callback, src.c_str());
  ASSERT_TRUE(first);
  EXPECT_EQ(taken, file);
  EXPECT_NE(taken.find("1`5"), std::string::npos) << taken;  // the decimal point, marked
  EXPECT_NE(taken.find("A."), std::string::npos) << taken;    // the separator period, kept
  EXPECT_FALSE(second);
  EXPECT_TRUE(again.empty());
}

TEST_F(PreprocessedText, RemovedTextIsNotHandedOver) {
  const std::string src = Write("P.cbl", {"PROCEDURE DIVISION."});
  bool taken = true;
  Body = [&](const char* name) {
    const String out = CPreprocessor::OutName(name);
    ASSERT_FALSE(out.empty());
    const std::string path = cfg.GetProjectPath().str() + out.str();
    RemoveFile(out);
    std::string text;
    taken = TakePreprocessedText(path, text);
  };
  BaseCobolSyntaxAnalysis(Callback, src.c_str());
  EXPECT_FALSE(taken);
}

TEST_F(PreprocessedText, UnknownPathIsNotHandedOver) {
  std::string text = "unchanged";
  EXPECT_FALSE(TakePreprocessedText("/no/such/work/file.prep", text));
  EXPECT_EQ(text, "unchanged");
}

}  // namespace

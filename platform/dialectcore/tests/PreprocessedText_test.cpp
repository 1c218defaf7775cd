// The preprocessed text is held in memory under its work-file name and handed to the scanner
// from there, decimal points marked, as often as it is opened until it is removed; nothing is
// written to the work directory for it.
#include <functional>

#include "RunTestSupport.h"
#include "corelib/Config.h"
#include "dialectcore/Entry.h"
#include "dialectcore/Files.h"
#include "dialectcore/WorkDirectory.h"

namespace {

std::function<void(const char*)> Body;
void Callback(const char* name) { Body(name); }

using PreprocessedText = SourceDir;

TEST_F(PreprocessedText, HandedOverAsOftenAsOpenedWithoutAFile) {
  const std::string src = Write("P.cbl", {"PROCEDURE DIVISION.", "    MOVE 1.5 TO A."});
  std::string taken, again;
  bool first = false, second = false, written = true;
  Body = [&](const char* name) {
    const String out = CPreprocessor::OutName(name);
    ASSERT_FALSE(out.empty());
    const std::string path = cfg.GetProjectPath().str() + out.str();
    first = TakePreprocessedText(path, taken);
    second = TakePreprocessedText(path, again);
    written = Exists(path);
  };
  BaseCobolSyntaxAnalysis(Callback, src.c_str());
  RunWorkDirectory().Finish();
  ASSERT_TRUE(first);
  EXPECT_EQ(taken.rfind("{connection:", 0), 0u) << taken;
  EXPECT_NE(taken.find("1`5"), std::string::npos) << taken;  // the decimal point, marked
  EXPECT_NE(taken.find("A."), std::string::npos) << taken;    // the separator period, kept
  EXPECT_TRUE(second);
  EXPECT_EQ(again, taken);
  EXPECT_FALSE(written);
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

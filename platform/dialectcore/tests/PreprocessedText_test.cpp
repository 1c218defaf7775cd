// The preprocessed text is held in memory under its work-file name and handed to the scanner
// from there, decimal points marked, as often as it is opened until it is removed; nothing is
// written to the work directory for it.
#include <functional>

#include "RunTestSupport.h"
#include "corelib/Config.h"
#include "corelib/FileTable.h"
#include "dialectcore/Entry.h"
#include "dialectcore/Files.h"
#include "dialectcore/PrepDiagnostics.h"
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

// The main input holds its text lent, not copied, and its scanner turns a word's '_' into '-':
// the text handed to anyone else meanwhile, and after it closes, is the text as it was made.
TEST_F(PreprocessedText, LentTextIsHandedOverAsMadeAndComesBack) {
  const std::string src = Write("P.cbl", {"PROCEDURE DIVISION.", "    MOVE A_B TO C_D_E."});
  std::string made, meanwhile, returned;
  bool lent = false, second = true, taken = false, back = false;
  Body = [&](const char* name) {
    const String out = CPreprocessor::OutName(name);
    ASSERT_FALSE(out.empty());
    const std::string path = cfg.GetProjectPath().str() + out.str();
    ASSERT_TRUE(TakePreprocessedText(path, made));
    std::string held, copy;
    ASSERT_TRUE(LendPreprocessedText(path, held, lent));
    for (char& c : held)
      if (c == '_') c = '-';
    EXPECT_TRUE(LendPreprocessedText(path, copy, second));  // one at a time: a copy
    EXPECT_EQ(copy, made);
    taken = TakePreprocessedText(path, meanwhile);
    ReturnPreprocessedText(path);
    back = TakePreprocessedText(path, returned);
  };
  BaseCobolSyntaxAnalysis(Callback, src.c_str());
  ASSERT_NE(made.find("A_B"), std::string::npos) << made;
  EXPECT_TRUE(lent);
  EXPECT_FALSE(second);
  EXPECT_TRUE(taken);
  EXPECT_EQ(meanwhile, made);
  EXPECT_TRUE(back);
  EXPECT_EQ(returned, made);
}

// The holder of the lent text may have given its memory back: a copy asked for meanwhile or
// after is made again from the source, with the same file numbers (each inclusion has its own),
// and neither the file table, the diagnostics nor the line count see a second run.
TEST_F(PreprocessedText, LentTextGoneFromItsHolderIsMadeAgainTheSame) {
  Write("copy/OUTER", {"01  OUTER-REC.", "    COPY INNER."});
  Write("copy/INNER", {"    05  INNER-FIELD PIC X(4)."});
  const std::string src =
      Write("P.cbl", {"WORKING-STORAGE SECTION.", "    COPY OUTER.", "    COPY INNER.", "    COPY NOWHERE."});
  std::string made, meanwhile, after;
  bool lent = false, taken = false, back = false;
  int filesBefore = 0, filesAfter = 0, linesBefore = 0, linesAfter = 0;
  Body = [&](const char* name) {
    const String out = CPreprocessor::OutName(name);
    ASSERT_FALSE(out.empty());
    const std::string path = cfg.GetProjectPath().str() + out.str();
    ASSERT_TRUE(TakePreprocessedText(path, made));
    filesBefore = FileTable.size();
    linesBefore = cfg.LinesToParse;
    std::string held;
    ASSERT_TRUE(LendPreprocessedText(path, held, lent));
    held.assign(held.size(), '\0');  // what a holder that gave its pages back reads
    taken = TakePreprocessedText(path, meanwhile);
    ReturnPreprocessedText(path);
    back = TakePreprocessedText(path, after);
    filesAfter = FileTable.size();
    linesAfter = cfg.LinesToParse;
  };
  BaseCobolSyntaxAnalysis(Callback, src.c_str());
  ASSERT_NE(made.find("{connection:3,1,11}"), std::string::npos) << made;  // the second INNER
  EXPECT_TRUE(lent);
  EXPECT_TRUE(taken);
  EXPECT_EQ(meanwhile, made);
  EXPECT_TRUE(back);
  EXPECT_EQ(after, made);
  EXPECT_EQ(filesAfter, filesBefore);
  EXPECT_EQ(linesAfter, linesBefore);
  EXPECT_EQ(CountCode(CodeOfPrepDiagnostic(prep::Code::CopybookNotFound)), 1);
}

}  // namespace

// The preprocessed text as a run hands it to the scanner: continuation lines, COPY with
// REPLACING, REPLACE, nested and missing copybooks, and the file table behind the directives.
#include "RunTestSupport.h"
#include "corelib/Config.h"
#include "corelib/FileTable.h"
#include "dialectcore/Entry.h"
#include "dialectcore/Files.h"
#include "dialectcore/PrepDiagnostics.h"

namespace {

std::string Preprocessed;
void Capture(const char* name) {
  const String out = CPreprocessor::OutName(name);
  Preprocessed = "<none>";
  if (!out.empty()) TakePreprocessedText(cfg.GetProjectPath().str() + out.str(), Preprocessed);
}

class PreprocessedRun : public SourceDir {
 protected:
  std::string Run(const std::string& src) {
    // Cleared so that a run that never reaches the callback cannot pass off the text of an earlier
    // one.
    Preprocessed.clear();
    BaseCobolSyntaxAnalysis(Capture, src.c_str());
    return Preprocessed;
  }
};

TEST_F(PreprocessedRun, ContinuedLiteralIsJoinedOnOneLineWithItsPositions) {
  // The literal runs to column 72 of its first line and goes on after the quote of the next.
  const std::string first = "01  LIT PIC X(40) VALUE \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD";
  // A literal left open runs on to column 72 in fixed format, so a shorter first line would put
  // spaces before FGHIJ. Here 7 leading columns and 65 characters fill the line exactly.
  ASSERT_EQ(7 + first.size(), 72u);
  const std::string src = Write("P.cbl", {first, "-    \"FGHIJ\"."});
  const std::string text = Run(src);
  EXPECT_NE(text.find("\"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDFGHIJ\""), std::string::npos) << text;
  EXPECT_NE(text.find("{long line:0,1,"), std::string::npos) << text;
  // Searching backwards from position 0 can match only at the very start, so the directive must
  // open the text.
  EXPECT_EQ(text.rfind("{connection:0,1,7}\n", 0), 0u);
}

TEST_F(PreprocessedRun, CopyReplacingAndReplaceChangeTheTextWordByWord) {
  Write("copy/TAGGED", {"01  TAG-ITEM PIC 9."});
  // The pictures tell the two OLD-NAME lines apart: PIC X lies under the REPLACE and becomes
  // RENAMED, PIC Y follows REPLACE OFF and keeps its name.
  const std::string src = Write("P.cbl", {"WORKING-STORAGE SECTION.",
                                          "    COPY TAGGED REPLACING ==TAG-ITEM== BY ==NEW-ITEM==.",
                                          "    REPLACE ==OLD-NAME== BY ==RENAMED==.",
                                          "01  OLD-NAME PIC X.",
                                          "    REPLACE OFF.",
                                          "01  OLD-NAME PIC Y."});
  const std::string text = Run(src);
  EXPECT_NE(text.find("NEW-ITEM PIC 9."), std::string::npos) << text;
  EXPECT_EQ(text.find("TAG-ITEM"), std::string::npos) << text;
  EXPECT_NE(text.find("RENAMED"), std::string::npos) << text;
  EXPECT_NE(text.find("OLD-NAME PIC Y."), std::string::npos) << text;
  EXPECT_EQ(text.find("OLD-NAME PIC X."), std::string::npos) << text;
  EXPECT_EQ(text.find("REPLACE"), std::string::npos) << text;
  EXPECT_TRUE(ErrorTable->Entries().empty());
}

TEST_F(PreprocessedRun, NestedCopybooksAreRegisteredWithTheirIncludingFile) {
  Write("copy/OUTER", {"01  OUTER-REC.", "    COPY INNER."});
  Write("copy/INNER", {"    05  INNER-FIELD PIC X(4)."});
  const std::string src = Write("P.cbl", {"WORKING-STORAGE SECTION.", "    COPY OUTER.", "    COPY NOWHERE."});
  const std::string text = Run(src);
  EXPECT_NE(text.find("{connection:1,1,7}\n01  OUTER-REC."), std::string::npos) << text;
  // The directive gives file, line and column of the text after it: INNER is file 2, and its four
  // leading spaces move the start from column 7 to 11.
  EXPECT_NE(text.find("{connection:2,1,11}\n05  INNER-FIELD PIC X(4)."), std::string::npos) << text;
  ASSERT_EQ(CountCode(CodeOfPrepDiagnostic(prep::Code::CopybookNotFound)), 1);
  const ErrorEntry& missing = ErrorTable->Entries().back();
  EXPECT_EQ(missing.position, core::FileCoordinate(0, 3, 12));
  EXPECT_NE(CErrorTable::FormatMessage(missing).find("NOWHERE"), std::string::npos);
}

TEST_F(PreprocessedRun, FileTableRecordsEachInclusionOfTheRun) {
  Write("copy/OUTER", {"01  OUTER-REC.", "    COPY INNER."});
  Write("copy/INNER", {"    05  INNER-FIELD PIC X(4)."});
  const std::string src = Write("P.cbl", {"WORKING-STORAGE SECTION.", "    COPY OUTER.", "    COPY INNER."});
  struct Seen {
    std::string name;
    int parent, start, end;
  };
  // Static, because a lambda without captures can still reach it; cleared because it would keep
  // its entries if the test were repeated in one process.
  static std::vector<Seen> seen;
  seen.clear();
  BaseCobolSyntaxAnalysis(
      [](const char* name) {
        // The returned name is dropped: the call is made for its effect, before the table is read.
        CPreprocessor::OutName(name);
        for (int i = 0; i < FileTable.size(); ++i)
          seen.push_back({FileTable[i].FileName.str(), FileTable[i].InclusionStart.File(),
                          FileTable[i].InclusionStart.Line(), FileTable[i].InclusionEnd.Line()});
      },
      src.c_str());
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].name, src);
  EXPECT_EQ(seen[1].name, root_ + "/copy/OUTER");
  // Parent file, then first and last line of the COPY statement there; both lines are 2 because
  // the statement fits on one line.
  EXPECT_EQ((std::vector<int>{seen[1].parent, seen[1].start, seen[1].end}), (std::vector<int>{0, 2, 2}));
  EXPECT_EQ(seen[2].name, root_ + "/copy/INNER");
  EXPECT_EQ((std::vector<int>{seen[2].parent, seen[2].start, seen[2].end}), (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(seen[3].name, root_ + "/copy/INNER");  // copied twice: an entry per inclusion
  EXPECT_EQ((std::vector<int>{seen[3].parent, seen[3].start, seen[3].end}), (std::vector<int>{0, 3, 3}));
}

}  // namespace

// The NOT phrase of a statement whose positive phrase ends with a statement that takes exception
// phrases of another kind (READ ... AT END DISPLAY X NOT AT END ...): the nested statement reads
// the NOT phrase first, cannot take it, and the enclosing statement must get it; a phrase that no
// statement can take is reported, never dropped without a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AcceptancePlugin.h"
#include "corelib/Dump.h"
#include "corelib/ErrorTable.h"
#include "nodemodel/Nodes.h"

namespace {

struct PhraseCase {
  const char* name;
  std::vector<std::string> statements;  // the procedure division's lines, in area B
  const char* readNotPhrase;  // what the first READ's NOT AT END list holds ("" for nothing)
  int notAllowedLine;         // the line of the 8000 report, 0 for none
};

void PrintTo(const PhraseCase& c, std::ostream* os) { *os << c.name; }

std::string Program(const std::vector<std::string>& statements) {
  std::string text =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. PHRASES.\n"
      "       ENVIRONMENT DIVISION.\n"
      "       INPUT-OUTPUT SECTION.\n"
      "       FILE-CONTROL.\n"
      "           SELECT F ASSIGN TO \"F\".\n"
      "           SELECT G ASSIGN TO \"G\".\n"
      "       DATA DIVISION.\n"
      "       FILE SECTION.\n"
      "       FD F.\n"
      "       01 R PIC X(10).\n"
      "       FD G.\n"
      "       01 S PIC X(10).\n"
      "       WORKING-STORAGE SECTION.\n"
      "       01 X PIC 9.\n"
      "       PROCEDURE DIVISION.\n";  // line 16
  for (const std::string& line : statements) text += "           " + line + "\n";
  return text;
}

// The texts of the constants displayed in a statement list, in order ("Y Z").
std::string DisplayedConstants(CNode* list) {
  std::string out;
  std::function<void(CNode*)> walk = [&](CNode* node) {
    if (auto* c = dynamic_cast<CcobConst*>(node)) out += (out.empty() ? "" : " ") + std::string(c->Text.c_str());
    node->ForEachSubNode([&](CNode* sub) { if (sub) walk(sub); });
  };
  if (list) walk(list);
  return out;
}

CcobRead* FirstRead(CNode* node) {
  if (auto* read = dynamic_cast<CcobRead*>(node)) return read;
  CcobRead* found = nullptr;
  node->ForEachSubNode([&](CNode* sub) { if (sub && !found) found = FirstRead(sub); });
  return found;
}

class ExceptionPhrases : public testing::TestWithParam<PhraseCase> {};

TEST_P(ExceptionPhrases, GoToTheStatementThatTakesThem) {
  const PhraseCase& c = GetParam();
  AcceptancePlugin siemens("libDialectSiemens.so");
  ASSERT_TRUE(siemens.loaded());
  const auto dir = std::filesystem::temp_directory_path() / ("phrases-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "PHRASES.cbl";
  std::ofstream(file) << Program(c.statements);

  CNode* tree = siemens.Analyse(file);
  ASSERT_NE(tree, nullptr);
  CcobRead* read = FirstRead(tree);
  ASSERT_NE(read, nullptr);
  auto* handlers = dynamic_cast<CcobArithmetic*>(read->GetHandlers());
  ASSERT_NE(handlers, nullptr);
  EXPECT_EQ(DisplayedConstants(handlers->GetOnNotSizeError()), c.readNotPhrase);

  int line = 0;
  for (const ErrorEntry& e : ErrorTable->Entries()) {
    if (e.severity < kSeverityError) continue;
    EXPECT_EQ(e.code, 8000) << CErrorTable::FormatMessage(e);
    line = e.position.Line();
  }
  EXPECT_EQ(line, c.notAllowedLine);
  NodeHeap::ReleaseAll();
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Siemens, ExceptionPhrases,
    testing::Values(
        PhraseCase{"AfterADisplay",
                   {"READ F AT END DISPLAY \"X\"", "  NOT AT END DISPLAY \"Y\" END-READ.", "STOP RUN."}, "Y", 0},
        PhraseCase{"AfterASizeErrorPhrase",
                   {"READ F AT END ADD 1 TO X ON SIZE ERROR DISPLAY \"X\"",
                    "  NOT AT END DISPLAY \"Y\" DISPLAY \"Z\" END-READ.", "STOP RUN."},
                   "Y Z", 0},
        // The innermost statement of the kind takes it: the nested READ, not the outer one.
        PhraseCase{"TheNestedReadTakesIt",
                   {"READ F AT END READ G AT END DISPLAY \"X\"", "  NOT AT END DISPLAY \"Y\".", "STOP RUN."}, "", 0},
        // A NOT phrase of an earlier sentence is no later statement's.
        PhraseCase{"NotTakenFromAnEarlierSentence",
                   {"DISPLAY \"X\"", "  NOT AT END DISPLAY \"Y\".", "READ F AT END DISPLAY \"Z\".", "STOP RUN."}, "",
                   18}),
    [](const testing::TestParamInfo<PhraseCase>& info) { return std::string(info.param.name); });

}  // namespace

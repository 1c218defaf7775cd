// Compiler-command lines (`$` in the indicator area, HP): none reaches the text; $SET and $IF on
// the switches X0 to X9 keep or leave out the lines they govern; a command that cannot be read is
// reported at its position and kept as a comment like every other.
#include "PrepTestSupport.h"

namespace prep::testing {
namespace {

using Strings = std::vector<std::string>;

struct CommandCase {
  const char* name;
  Strings cards;         // the source lines after the sequence area
  std::string words;     // the program text that reaches the scanner
  Strings warnings;      // "line:column" (1-based) of each malformed command
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class CompilerCommandLines : public PrepTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CompilerCommandLines, AreReadAndNeverReachTheText) {
  const CommandCase& c = GetParam();
  options.compilerCommands = true;
  Strings lines;
  for (const std::string& card : c.cards) lines.push_back("000000" + card);
  const std::string text = Run(WriteLines("A.cbl", lines));
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(Words(text), c.words);
  Strings warnings;
  for (const Diagnostic& d : sink.all) {
    EXPECT_EQ(d.code, Code::BadCompilerCommand) << d.text;
    EXPECT_EQ(d.severity, Severity::Warning);
    warnings.push_back(std::to_string(d.line) + ":" + std::to_string(d.column));
  }
  EXPECT_EQ(warnings, c.warnings);
  EXPECT_EQ(result.warnings, static_cast<int>(c.warnings.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Hp, CompilerCommandLines,
    ::testing::Values(
        CommandCase{"OtherCommandsAreComments",
                    {"$PAGE", "$TITLE \"MAIN\"", "$CONTROL LIST,NOMAP", " MOVE A TO B."},
                    "MOVE A TO B.",
                    {}},
        CommandCase{"SwitchesStartOff", {"$IF X3=ON", " MOVE 1 TO B.", "$IF", " MOVE 2 TO B."}, "MOVE 2 TO B.", {}},
        CommandCase{"SetOnKeepsTheLines",
                    {"$SET X1=ON", "$IF X1=ON", " MOVE 1 TO B.", "$IF X1=OFF", " MOVE 2 TO B.", "$IF", " STOP RUN."},
                    "MOVE 1 TO B. STOP RUN.",
                    {}},
        CommandCase{"SetOffLeavesThemOut",
                    {"$SET X1=OFF", "$if x1=on", " MOVE 1 TO B.", "$IF", " STOP RUN."},
                    "STOP RUN.",
                    {}},
        CommandCase{"SeveralSwitchesInOneSet",
                    {"$SET X0=ON, X9=ON", "$IF X9=ON", " MOVE 9 TO B.", "$IF X0=OFF", " MOVE 0 TO B.", "$IF"},
                    "MOVE 9 TO B.",
                    {}},
        // Commands in a part left out are left out with it: the $SET there sets nothing.
        CommandCase{"SetInsideALeftOutPartIsLeftOut",
                    {"$IF X2=ON", "$SET X4=ON", "$IF", "$IF X4=ON", " MOVE 4 TO B.", "$IF", " STOP RUN."},
                    "STOP RUN.",
                    {}},
        CommandCase{"MalformedCommandsAreReportedWhereTheyGoWrong",
                    {"$SET X1=MAYBE", "$SET", "$IF X10=ON", "$IF X1=ON X2=ON", "$", "$123", " STOP RUN."},
                    "STOP RUN.",
                    {"1:12", "2:11", "3:11", "4:17", "5:8", "6:8"}},
        // A malformed $IF leaves the condition as it was.
        CommandCase{"MalformedIfChangesNothing", {"$IF X1=ON", " MOVE 1 TO B.", "$IF X1", " MOVE 2 TO B.", "$IF"}, "",
                    {"3:11"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without the option, `$` is no indicator: the line is text, and the indicator is reported.
TEST_F(PrepTest, DollarLinesAreTextWhenTheDialectHasNoCompilerCommands) {
  const std::string text = Run(WriteLines("A.cbl", {"000000$PAGE", "000000 STOP RUN."}));
  EXPECT_EQ(Words(text), "PAGE STOP RUN.");
  EXPECT_EQ(sink.Count(Code::InvalidIndicator), 1);
}

// A command line is written as a comment of its text, so that the line keeps its place.
TEST_F(PrepTest, CommandLinesBecomeComments) {
  options.compilerCommands = true;
  const Strings lines = Lines(Run(WriteLines("A.cbl", {"000000$CONTROL LIST", "000000 STOP RUN."})));
  const Strings expected{"{connection:0,1,7}", "{comment:CONTROL LIST}", "STOP RUN."};
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace prep::testing

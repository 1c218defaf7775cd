// The ACU SCREEN SECTION, ACCEPT and the screen options, through the ACU plug-in: small programs
// analysed whole, and the part of the tree each case is about. The golden files in golden/ hold
// the diagnostics and that subtree, each checked by hand against the screen rules.
// ACU_GOLDEN_ACTUAL=DIR writes what the code makes to DIR for comparison.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "corelib/CNode.h"
#include "corelib/Dump.h"
#include "corelib/ErrorTable.h"
#include "frame/nodes/NodeCasts.h"
#include "nodemodel/NodeModelCfg.h"
#include "nodemodel/Nodes.h"

namespace {

namespace fs = std::filesystem;
using AnalysisExport = CNode* (*)(void*, const char*);

std::string LibDir() {
  char buf[PATH_MAX] = {};
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string exe(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  return exe.substr(0, exe.rfind('/')) + "/../lib/";
}

// The ACU plug-in, loaded once for the whole test program.
class AcuPlugin {
 public:
  static AcuPlugin& Get() {
    static AcuPlugin plugin;
    return plugin;
  }
  bool Loaded() const { return analyse_ != nullptr; }
  // The program (lines from area A on) written in reference format and analysed.
  CNode* Analyse(const std::vector<std::string>& lines) {
    const fs::path file = fs::temp_directory_path() / ("acu_screens_" + std::to_string(getpid()) + ".cbl");
    {
      std::ofstream out(file);
      for (const std::string& line : lines) out << "       " << line << "\n";
    }
    ErrorTable->Clear();
    testing::internal::CaptureStdout();
    CNode* tree = analyse_(nullptr, file.c_str());
    testing::internal::GetCapturedStdout();
    fs::remove(file);
    return tree;
  }

 private:
  AcuPlugin() : handle_(dlopen((LibDir() + "libDialectAcu.so").c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (handle_) analyse_ = reinterpret_cast<AnalysisExport>(dlsym(handle_, "CobolSyntaxAnalysis"));
  }
  void* handle_;
  AnalysisExport analyse_ = nullptr;
};

std::string Dump(const CNode* node) { return node == nullptr ? "<null>\n" : DumpText(node); }

std::string Diagnostics() {
  std::string out;
  for (const ErrorEntry& e : ErrorTable->Entries()) {
    out += (e.severity >= kSeverityError ? "error " : "warning ") + std::to_string(e.code) + " at " +
           std::to_string(e.position.Line()) + "." + std::to_string(e.position.Column());
    for (const std::string& insert : e.inserts) out += " \"" + insert + "\"";
    out += "\n";
  }
  return out;
}

CNode* FirstOf(CNode* list) {
  CSequence* s = list != nullptr && list->IsKindOf(MSequence()) ? ToCSequence(list) : nullptr;
  return s != nullptr && s->First() != nullptr ? s->First()->GetNode() : nullptr;
}

CcobScreenSectionACU* ScreenSection(CNode* program) {
  CcobProgram* p = ToCcobProgram(program);
  CSequence* sections = p != nullptr ? ToCSequence(p->GetDataDivision()) : nullptr;
  for (NodeRef* link = sections != nullptr ? sections->First() : nullptr; link != nullptr; link = link->Next())
    if (link->GetNode() != nullptr && link->GetNode()->IsKindOf(McobScreenSectionACU()))
      return ToCcobScreenSectionACU(link->GetNode());
  return nullptr;
}

// The statements of the first sentence of the procedure division.
CSequence* FirstSentence(CNode* program) {
  CcobProgram* p = ToCcobProgram(program);
  if (p == nullptr || p->GetProcedureDivision() == nullptr) return nullptr;
  auto* section = ToCcobSection(FirstOf(p->GetProcedureDivision()->GetSections()));
  auto* paragraph = section != nullptr ? ToCcobParagraph(FirstOf(section->GetParagraphs())) : nullptr;
  auto* sentence = paragraph != nullptr ? ToCcobSentence(FirstOf(paragraph->GetBody())) : nullptr;
  return sentence != nullptr ? ToCSequence(sentence->GetBody()) : nullptr;
}

std::string Golden(const std::string& name) {
  std::ifstream in(std::string(ACU_SCREENS_GOLDEN_DIR) + "/" + name + ".txt");
  if (!in) return "";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::vector<std::string> kHead = {"IDENTIFICATION DIVISION.", "PROGRAM-ID. T."};

// A screen section after the working-storage items W1, W2 and W3 (the variables the entries name).
std::vector<std::string> ScreenProgram(const std::vector<std::string>& entries) {
  std::vector<std::string> lines = kHead;
  for (const char* line : {"DATA DIVISION.", "WORKING-STORAGE SECTION.", "01 W1 PIC X(10).", "01 W2 PIC 9(4).",
                           "01 W3 PIC X.", "SCREEN SECTION."})
    lines.push_back(line);
  lines.insert(lines.end(), entries.begin(), entries.end());
  lines.push_back("PROCEDURE DIVISION.");
  lines.push_back("    STOP RUN.");
  return lines;
}

// Statements after working-storage items and, when given, a screen section.
std::vector<std::string> StatementProgram(const std::vector<std::string>& statements,
                                          const std::vector<std::string>& screens = {}) {
  std::vector<std::string> lines = kHead;
  for (const char* line : {"DATA DIVISION.", "WORKING-STORAGE SECTION.", "01 W1 PIC X(10).", "01 W2 PIC 9(4).",
                           "01 W3 PIC X."})
    lines.push_back(line);
  if (!screens.empty()) {
    lines.push_back("SCREEN SECTION.");
    lines.insert(lines.end(), screens.begin(), screens.end());
  }
  lines.push_back("PROCEDURE DIVISION.");
  for (const std::string& s : statements) lines.push_back("    " + s);
  lines.push_back("    .");
  return lines;
}

enum class Part { Screens, Statements };

struct Case {
  const char* name;
  Part part;
  std::vector<std::string> lines;
  std::vector<std::string> screens = {};
  unsigned char screenTypeSwitch = 0;
};

const Case kCases[] = {
    // Screen entries.
    {"screen_group_graphical_spreads_kind", Part::Screens,
     {"01 S1 GRAPHICAL.", "   05 FILLER LINE 2 COL 5 VALUE \"Name\".",
      "   05 F-NAME LINE PLUS 1 COL 20 USING W1.", "01 S2 CHARACTER.", "   05 LINE 3."}},
    {"screen_character_kind_under_switch", Part::Screens,
     {"01 S1 GRAPHICAL.", "   05 FILLER LINE 2.", "01 S2 CHARACTER.", "   05 LINE 3."}, {}, 1},
    {"screen_control_types", Part::Screens,
     {"01 S1.", "   05 EF-1 ENTRY-FIELD LINE 2 SIZE 10 USING W1.",
      "   05 PUSH-BUTTON \"OK\" LINE 4 COL 2."}},
    {"screen_control_styles", Part::Screens,
     {"01 S1.", "   05 PB PUSH-BUTTON TITLE \"OK\" LINE 2 COL 3 NO-TAB TEMPORARY."}},
    {"screen_controls", Part::Screens,
     {"01 S1.", "   05 OBJ OBJECT 12 LINE 2 CCOL 5 SIZE 10 CELLS",
      "         LINES 2 PIXELS FROM W1 TITLE \"T\" LEFT.",
      "   05 OBJECT X1 \"OK\" CLINE 4 COL PLUS 2 ID 7",
      "         ENABLED = TRUE VISIBLE FALSE."}},
    {"screen_field_clauses", Part::Screens,
     {"01 S1.", "   05 F1 LINE 2 COLUMN NUMBER 3 PIC ZZ9 TO W2",
      "         REQUIRED SECURE AUTO BLANK SCREEN.",
      "   05 F2 COL 10 COLOR 4 FOREGROUND-COLOR IS 7 HIGHLIGHT",
      "         ERASE EOL UPPER OCCURS 3 TIMES.",
      "   05 F3 BLANK ZERO ZERO-FILL JUSTIFIED RIGHT",
      "         SIGN IS LEADING SEPARATE USAGE DISPLAY."}},
    // The style words of every control kind. AUTO is the entry field's style in a control
    // entry, which has no AUTO clause, and the AUTO clause in a field entry.
    {"screen_push_button_styles", Part::Screens,
     {"01 S1.", "   05 PB PUSH-BUTTON \"OK\" DEFAULT-BUTTON OK-BUTTON."}},
    {"screen_entry_field_styles", Part::Screens,
     {"01 S1.", "   05 EF ENTRY-FIELD USING W1 MULTILINE AUTO 3-D.", "   05 F1 USING W3 AUTO."}},
    {"screen_grid_styles", Part::Screens, {"01 S1.", "   05 GRID COLUMN-HEADINGS LINE 2."}},
    // The CELL phrases in a field and a control entry; CELL after a size is the size's unit.
    // SEPARATE and OVERLAPPED are reported.
    {"screen_cell_options", Part::Screens,
     {"01 S1.", "   05 F1 CELL SIZE = ENTRY-FIELD SIZE 10 CELL.",
      "   05 PB PUSH-BUTTON CELL WIDTH 8 CELL HEIGHT IS W2 CELL FONT W1.", "   05 F2 CELL W3 CELL SEPARATE.",
      "   05 F3 CELL OVERLAPPED."}},
    // NOT before a style name, beside the styles the control has.
    {"screen_not_styles", Part::Screens, {"01 S1.", "   05 PB PUSH-BUTTON NOT NO-TAB OK-BUTTON NOT 3-D."}},
    {"screen_entry_without_options", Part::Screens, {"01 S1.", "   05 F1."}},
    {"screen_misspelled_clause_recovers", Part::Screens,
     {"01 S1.", "   05 F1 LINE 2 COLOUR-X 4 AUTO.", "   05 F2 COL 3 USING W3."}},
    // ACCEPT.
    {"accept_system_sources", Part::Statements,
     {"ACCEPT W1 FROM DATE", "ACCEPT W1 FROM DATE YYYYMMDD", "ACCEPT W1 FROM DAY YYYYDDD",
      "ACCEPT W1 FROM CENTURY-DATE", "ACCEPT W1 FROM TIME", "ACCEPT W1 FROM LINE NUMBER",
      "ACCEPT W1 FROM ESCAPE KEY", "ACCEPT W1 FROM THREAD HANDLE", "ACCEPT W1 FROM STANDARD OBJECT W2",
      "ACCEPT W1 FROM COMMAND-LINE"}},
    {"accept_more_system_sources", Part::Statements,
     {"ACCEPT W1 FROM DAY", "ACCEPT W1 FROM CENTURY-DAY", "ACCEPT W1 FROM DAY-OF-WEEK",
      "ACCEPT W1 FROM TERMINAL-INFO", "ACCEPT W1 FROM SYSTEM-INFO", "ACCEPT W1 FROM INPUT STATUS",
      "ACCEPT W1 FROM ESCAPE", "ACCEPT W1 FROM THREAD", "ACCEPT W1 FROM WINDOW HANDLE",
      "ACCEPT W1 FROM OBJECT W2", "ACCEPT W1 FROM ENVIRONMENT-VALUE"}},
    {"accept_event_configuration_environment", Part::Statements,
     {"ACCEPT W1 FROM EVENT", "ACCEPT W1 FROM CONFIGURATION \"K\"", "ACCEPT W1 FROM ENVIRONMENT \"PATH\"",
      "ACCEPT OMITTED FROM EVENT", "ACCEPT CONTROL FROM ENVIRONMENT W2", "ACCEPT W1 FROM SCREEN FROM EVENT"}},
    {"accept_mnemonic_names", Part::Statements,
     {"ACCEPT W1 FROM CONSOLE", "ACCEPT W1 FROM SYSIN", "ACCEPT W1 FROM MNEM", "ACCEPT W1 FREE FROM MNEM"}},
    {"accept_screen_options", Part::Statements,
     {"ACCEPT W1 AT LINE 5 COL 10 CELLS", "  WITH NO ECHO PROMPT \"*\" UPDATE",
      "ACCEPT W2 LINE 3 FROM COLUMN NUMBER 7 SIZE 4", "  CONTROL KEY IS W3 BEFORE TIME 100"}},
    // SCROLL in its forms, UNTIL with a condition; the handlers after an UNTIL condition.
    {"accept_scroll_until", Part::Statements,
     {"ACCEPT W1 SCROLL UP 2 LINES UNTIL W2 = 1", "ACCEPT W2 LINE 3 SCROLL DOWN BY W3 LINE",
      "ACCEPT W3 SCROLL UNTIL W1 > W2 ON EXCEPTION CONTINUE", "  NOT ON EXCEPTION CONTINUE END-ACCEPT"}},
    {"accept_event_options", Part::Statements,
     {"ACCEPT EVENT BEFORE TIME 50", "  MESSAGES FROM ANY THREAD"}},
    {"accept_exception_handlers", Part::Statements,
     {"ACCEPT W1 LINE 2 ON EXCEPTION MOVE 1 TO W2", "  NOT ON EXCEPTION MOVE 2 TO W2 END-ACCEPT",
      "ACCEPT W3 ON EXCEPTION CONTINUE"}},
    // A style word before IS or = names a property in MODIFY.
    {"modify_style_property", Part::Statements, {"MODIFY W1 MULTILINE = 1 DEFAULT-BUTTON IS 0"}},
    // MODIFY sets a style by its name and clears one after NOT.
    {"modify_style_names", Part::Statements, {"MODIFY W1 NOT NO-TAB DEFAULT-BUTTON"}},
    // The used variables of a screen group, each entry's list in its place, and of one entry
    // named with its group.
    {"accept_screen_entry_used_variables", Part::Statements, {"ACCEPT S1", "ACCEPT F2 OF S1"},
     {"01 S1.", "   05 F1 LINE 2 USING W1.", "   05 F2 LINE 3 FROM W2 TO W3."}},
};

TEST(AcuScreens, TreesMatchTheirGoldenFiles) {
  AcuPlugin& acu = AcuPlugin::Get();
  ASSERT_TRUE(acu.Loaded()) << dlerror();
  const char* actualDir = std::getenv("ACU_GOLDEN_ACTUAL");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    NodeModelCfg.ScreenTypeSwitch = c.screenTypeSwitch;
    CNode* program = acu.Analyse(c.part == Part::Screens ? ScreenProgram(c.lines) : StatementProgram(c.lines, c.screens));
    NodeModelCfg.ScreenTypeSwitch = 0;
    const std::string got =
        Diagnostics() + Dump(c.part == Part::Screens ? static_cast<CNode*>(ScreenSection(program)) : FirstSentence(program));
    if (actualDir != nullptr) std::ofstream(std::string(actualDir) + "/" + c.name + ".txt") << got;
    const std::string want = Golden(c.name);
    if (want.empty()) {
      ADD_FAILURE() << "no golden file";
    } else {
      EXPECT_EQ(got, want);
    }
    NodeHeap::ReleaseAll();
  }
}

// What one option left on a statement's options: the line and column texts (a constant's text or
// a variable's name), "-" for none, "no options" when the statement has no options node.
std::string Where(CNode* options) {
  if (options == nullptr) return "no options";
  CcobScreenOptions* o = ToCcobScreenOptions(options);
  auto text = [](CNode* n) -> std::string {
    if (n == nullptr) return "-";
    if (n->IsKindOf(McobConst())) return ToCcobConst(n)->Text.str();
    if (n->IsKindOf(McobIdentifierInfo())) {
      CcobIdentifierInfo* info = ToCcobIdentifierInfo(n);
      return info->Names.GetSize() > 0 ? info->Names[0].str() : "?";
    }
    if (n->IsKindOf(McobVar())) return ToCcobVar(n)->Text.str();
    return n->Name();
  };
  return "line " + text(o->GetLine()) + " col " + text(o->GetColumn());
}

// The options of the ACCEPT statements of a list, in the order they are read, the nested ones
// (in exception phrases) after the statement that holds them: "outer | inner".
void Collect(CNode* node, std::vector<std::string>& out) {
  if (node == nullptr) return;
  if (node->IsKindOf(McobACUAccept())) out.push_back(Where(ToCcobACUAccept(node)->GetOptions()));
  node->ForEachSubNode([&out](CNode* sub) { Collect(sub, out); });
}

// An ACCEPT inside the exception phrases of another one opens and closes its own options: the
// outer statement keeps the options it had read before its handlers, whatever the inner one
// reads or leaves out. Each row is typed from that pairing.
TEST(AcuScreens, NestedAcceptKeepsTheOuterOptions) {
  struct Nesting {
    std::vector<std::string> source;
    const char* want;
  };
  const Nesting cases[] = {
      {{"ACCEPT W1 LINE 3 ON EXCEPTION", "  ACCEPT W2 COL 5 END-ACCEPT", "END-ACCEPT"}, "line 3 col - | line - col 5"},
      {{"ACCEPT W1 LINE 3 COL 4 ON EXCEPTION", "  ACCEPT W2 END-ACCEPT"}, "line 3 col 4 | no options"},
      {{"ACCEPT W1 ON EXCEPTION", "  ACCEPT W2 LINE 8 END-ACCEPT"}, "no options | line 8 col -"},
      {{"ACCEPT W1 LINE 1 ON EXCEPTION", "  ACCEPT W2 LINE 2 ON EXCEPTION", "    ACCEPT W3 COL 3"},
       "line 1 col - | line 2 col - | line - col 3"},
      {{"ACCEPT W1 LINE 1 ON EXCEPTION", "  ACCEPT W2 FROM DATE END-ACCEPT", "ACCEPT W3 COL 9"},
       "line 1 col - | no options | line - col 9"},
  };
  AcuPlugin& acu = AcuPlugin::Get();
  ASSERT_TRUE(acu.Loaded()) << dlerror();
  for (const Nesting& c : cases) {
    SCOPED_TRACE(c.source[0]);
    CNode* program = acu.Analyse(StatementProgram(c.source));
    EXPECT_EQ(Diagnostics(), "");
    std::vector<std::string> found;
    Collect(FirstSentence(program), found);
    std::string got;
    for (const std::string& f : found) got += (got.empty() ? "" : " | ") + f;
    EXPECT_EQ(got, c.want);
    NodeHeap::ReleaseAll();
  }
}

// FROM with a position word after ACCEPT identifier: FROM LINE gives the line, every other
// position word the column; FROM LINE NUMBER alone is the source, not an option.
TEST(AcuScreens, FromPositionWordsSetTheLineOrTheColumn) {
  struct Row {
    const char* statement;
    const char* want;
  };
  const Row rows[] = {
      {"ACCEPT W1 FROM LINE 2 FROM COL 3", "line 2 col 3"},  {"ACCEPT W1 FROM CLINE 4", "line - col 4"},
      {"ACCEPT W1 FROM COLUMN NUMBER W2", "line - col W2"},  {"ACCEPT W1 FROM POSITION 5", "line - col 5"},
      {"ACCEPT W1 FROM CCOL 6", "line - col 6"},             {"ACCEPT W1 FROM POS 7", "line - col 7"},
      {"ACCEPT W1 FROM LINE NUMBER 8", "line 8 col -"},      {"ACCEPT W1 FROM LINE NUMBER", "no options"},
  };
  AcuPlugin& acu = AcuPlugin::Get();
  ASSERT_TRUE(acu.Loaded()) << dlerror();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.statement);
    CNode* program = acu.Analyse(StatementProgram({row.statement}));
    EXPECT_EQ(Diagnostics(), "");
    std::vector<std::string> found;
    Collect(FirstSentence(program), found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], row.want);
    NodeHeap::ReleaseAll();
  }
}

}  // namespace

// Whole small ICL programs through the ICL tables, against golden trees typed from the rules.
// Each golden file holds cases:
//   === name                 the case
//   +++ extension L:C L:C READY [AREA]
//                            an extension statement found in the source before the parse: an IDMS
//                            READY (of that area) from its first character to its last, message
//                            form; the extension checker decides whether the scanner gets it
//   source lines             the preprocessed program, from area A (column 8) on
//   --- part                 what is compared: data (the data division), environment, sentence
//                            (the statements of the first sentence), procedure (the
//                            whole procedure division), condition (that of the IF
//                            the first sentence begins with), program (the SPECIAL-NAMES
//                            settings the program node and the configuration keep); a part
//                            followed by "with positions" lists each diagnostic as
//                            "CODE at LINE:COLUMN" (message form: the first source line is 1,
//                            area A column 8), the entries separated by commas
//   expected lines           the part's tree on one line, then "errors:" and the codes posted
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Dialect85/test-support/GoldenCases.h"
#include "Dialect85/test-support/ParseFixture.h"
#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/DialectCoreScannerCalls.h"
#include "dialectcore/Extensions.h"
#include "dialectcore/RunState.h"
#include "dialectcore/ScannerState.h"
#include "frame/extension/ExtensionChecker.h"
#include "frame/nodes/NodeCasts.h"
#include "icl_grammar.h"
#include "icl_symbols.h"
#include "nodemodel/NodeModelCfg.h"
#include "siemens_grammar.h"
#include "siemens_symbols.h"

namespace {

const d85support::CompactStyle kStyle{{}, true, true, true};
CNode* unused = nullptr;

// An extension statement the extension language found, from its first to its last character
// (message form).
struct ExtensionStatement {
  int fromLine = 0, fromColumn = 0, toLine = 0, toColumn = 0;
  std::string area;
};

struct Case {
  std::string name;
  std::string source;
  std::string part;
  bool positions = false;
  std::vector<std::string> expected;
  std::vector<ExtensionStatement> extensions;
};

constexpr std::string_view kWithPositions = " with positions";

std::vector<Case> ReadCases(const std::string& file) {
  std::vector<Case> cases;
  for (const d85support::GoldenCase& g : d85support::ReadGoldenCases(std::string(ICL_GOLDEN_DIR) + "/" + file)) {
    Case c{g.name, "", g.part, false, g.expected, {}};
    if (c.part.ends_with(kWithPositions)) {
      c.part.resize(c.part.size() - kWithPositions.size());
      c.positions = true;
    }
    for (const std::string& line : g.source) {
      if (line.rfind("+++ extension ", 0) != 0) {
        c.source += line + "\n";
        continue;
      }
      ExtensionStatement e;
      char word[64] = "";
      char area[64] = "";
      if (std::sscanf(line.c_str() + 14, "%d:%d %d:%d %63s %63s", &e.fromLine, &e.fromColumn, &e.toLine,
                      &e.toColumn, word, area) < 5 || std::string(word) != "READY")
        ADD_FAILURE() << "bad extension line: " << line;
      e.area = area;
      c.extensions.push_back(e);
    }
    cases.push_back(c);
  }
  return cases;
}

using d85support::FirstOf;

CNode* FirstSentence(CcobProgram* program) {
  if (program == nullptr || program->GetProcedureDivision() == nullptr) return nullptr;
  auto* section = ToCcobSection(FirstOf(program->GetProcedureDivision()->GetSections()));
  auto* paragraph = section != nullptr ? ToCcobParagraph(FirstOf(section->GetParagraphs())) : nullptr;
  auto* sentence = paragraph != nullptr ? ToCcobSentence(FirstOf(paragraph->GetBody())) : nullptr;
  return sentence != nullptr ? sentence->GetBody() : nullptr;
}

// The statements go through the extension checker into DialectCore's list, where the scanner
// looks them up as a run finds them. The scanner asks for a statement by the start of its first
// token in its own counting (lines one more than the message form, columns one less) and closes it
// at the token whose last character is the statement's end (node form: lines from 0).
void RegisterExtensions(const std::vector<ExtensionStatement>& statements) {
  for (const ExtensionStatement& e : statements) {
    auto* area = new CcobVar(new NodeRef(nullptr));
    auto* extension = new CcobExtension(new CidmsReady(e.area.empty() ? nullptr : area));
    if (!e.area.empty()) {
      area->Text = e.area.c_str();
      auto* info = new CcobIdentifierInfo(3);
      info->Names.Add(e.area.c_str());
      extension->Identifiers[area] = info;
    }
    extension->Start = core::FileCoordinate(0, e.fromLine + 1, e.fromColumn - 1);
    extension->End = core::FileCoordinate(0, e.toLine - 1, e.toColumn - 1);
    ExtensionsStorage.AddFound(extension, extension);
  }
  d85support::ConnectFoundExtensions();
}

d85support::ParseResult ParseWith(const kit::GrammarData& grammar, int goal, const std::string& source,
                                  const std::vector<ExtensionStatement>& extensions = {}) {
  const d85support::ParseFixture fixture{grammar, unused, kStyle, [&extensions] {
                                           NodeModelCfg.AreaACheck = false;
                                           ResetRunState();
                                           ClearDeclarationTable();
                                           CalledMethod = 2;
                                           cfg.EbcdicAlphabet = false;
                                           Program = new CcobProgram(new CSequence(), nullptr, nullptr);
                                           ExtensionsStorage.Reset();
                                           RegisterExtensions(extensions);
                                         }};
  d85support::ParseResult result = d85support::ParseText(fixture, goal, source);
  ExtensionsStorage.Reset();
  ExtensionsStorage.SetExtensionChecker(nullptr);
  return result;
}

std::vector<std::string> Actual(const Case& c) {
  const d85support::ParseResult r = ParseWith(icl::grammar, icl::sym::program, c.source, c.extensions);
  auto* program = ToCcobProgram(Program);
  std::vector<std::string> out;
  if (c.part == "data") {
    out.push_back(d85support::Compact(program->GetDataDivision(), kStyle));
  } else if (c.part == "environment") {
    out.push_back(d85support::Compact(program->GetEnvDiv(), kStyle));
  } else if (c.part == "procedure") {
    out.push_back(d85support::Compact(program->GetProcedureDivision(), kStyle));
  } else if (c.part == "sentence") {
    out.push_back(d85support::Compact(FirstSentence(program), kStyle));
  } else if (c.part == "condition") {
    CNode* first = FirstOf(FirstSentence(program));
    CcobIf* node = first != nullptr && first->IsKindOf(McobIf()) ? static_cast<CcobIf*>(first) : nullptr;
    out.push_back(node != nullptr ? d85support::Compact(node->GetCondition(), kStyle) : "no IF");
  } else if (c.part == "program") {
    std::ostringstream s;
    s << "QuoteIsApostrophe=" << int(program->QuoteIsApostrophe) << " SignTrailing=" << program->SignTrailing
      << " SignSeparate=" << int(program->SignSeparate) << " NumericSignTrailing=" << program->NumericSignTrailing
      << " NumericSignSeparate=" << int(program->NumericSignSeparate) << " EbcdicAlphabet=" << int(cfg.EbcdicAlphabet);
    out.push_back(s.str());
  } else {
    out.push_back("unknown part " + c.part);
  }
  std::string codes = "errors:";
  if (c.positions) {
    const char* separator = " ";
    for (const ErrorEntry& e : ErrorTable->Entries()) {
      codes += separator + std::to_string(e.code) + " at " + std::to_string(e.position.Line()) + ":" +
               std::to_string(e.position.Column());
      separator = ", ";
    }
  } else {
    for (int code : r.codes) codes += " " + std::to_string(code);
  }
  out.push_back(codes);
  NodeHeap::ReleaseAll();
  return out;
}

// The IDMS rule set runs under the ICL numbers as under the Siemens ones, and the IDMS handler
// (ON name after a statement) is the Siemens one: each program gives the same tree, and no
// diagnostics, in both grammars.
TEST(IclIdms, IdmsFormsGiveTheSiemensTree) {
  const char* const sources[] = {
      "IDENTIFICATION DIVISION.\nPROGRAM-ID. T.\nPROCEDURE DIVISION.\nP1.\n"
      "    INQUIRE MAP M IF ALL BUT CURRENT DATA IS YES THEN MOVE 1 TO X\n"
      "        ELSE MOVE 2 TO X END-IF.\n",
      "IDENTIFICATION DIVISION.\nPROGRAM-ID. T.\nPROCEDURE DIVISION.\nP1.\n"
      "    READ F ON ST MOVE 1 TO B.\n",
  };
  for (const char* source : sources) {
    SCOPED_TRACE(source);
    const d85support::ParseResult i = ParseWith(icl::grammar, icl::sym::program, source);
    const std::string icl = d85support::Compact(FirstSentence(ToCcobProgram(Program)), kStyle);
    NodeHeap::ReleaseAll();
    const d85support::ParseResult s = ParseWith(siemens::grammar, siemens::sym::program, source);
    const std::string siemens = d85support::Compact(FirstSentence(ToCcobProgram(Program)), kStyle);
    NodeHeap::ReleaseAll();
    EXPECT_NE(icl, "<null>");
    EXPECT_EQ(icl, siemens);
    EXPECT_TRUE(i.codes.empty());
    EXPECT_EQ(i.codes, s.codes);
  }
}

// The data name of SEND spans from its first word to the end of its subscripts: the closing
// parenthesis, never the TO after it.
TEST(IclSend, DataNameSpansUpToItsClosingParenthesis) {
  const char* source =
      "IDENTIFICATION DIVISION.\nPROGRAM-ID. T.\nPROCEDURE DIVISION.\nP1.\n"
      "    SEND MSG (2) TO T.\n";
  const d85support::ParseResult r = ParseWith(icl::grammar, icl::sym::program, source);
  EXPECT_TRUE(r.codes.empty());
  CNode* first = FirstOf(FirstSentence(ToCcobProgram(Program)));
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->IsKindOf(McobSendICL()));
  CNode* what = ToCcobSendICL(first)->GetWhat();
  ASSERT_NE(what, nullptr);
  // Lines and columns as the nodes keep them; the name starts at the column of MSG and ends
  // at that of the parenthesis: "    SEND MSG (2) TO T." has MSG at 10 and ")" at 16 (from 1).
  EXPECT_EQ(what->Start.Line(), what->End.Line());
  EXPECT_EQ(what->End.Column() - what->Start.Column(), 16 - 10);
  NodeHeap::ReleaseAll();
}

class IclGolden : public ::testing::TestWithParam<const char*> {};

TEST_P(IclGolden, TreesMatchTheRules) {
  const std::vector<Case> cases = ReadCases(GetParam());
  ASSERT_FALSE(cases.empty()) << GetParam();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Actual(c), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, IclGolden,
                         ::testing::Values("data.txt", "environment.txt", "conditions.txt", "subscripts.txt",
                                           "if.txt", "recovery.txt", "statements.txt"));

}  // namespace

// The program structure through the OSVS plug-in: small programs, each in a case of the golden
// files beside this test, against the outline of their procedure division typed from the rules
// (sections, paragraphs with their starts, sentences with the kinds of their statements, the
// declaratives and their USE statements) and the diagnostics posted, each as CODE@line.column
// as the host prints it. Source lines are put after the sequence and indicator areas: a line
// written without leading blanks starts in area A (column 8).
// OSVS_GOLDEN_ACTUAL=DIR writes what the code makes to DIR for comparison.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AcceptancePlugin.h"
#include "Dialect74/test-support/OsvsCases.h"
#include "corelib/CNode.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/DialectCoreCfg.h"
#include "dialectcore/ProgramEntries.h"
#include "frame/nodes/NodeCasts.h"
#include "nodemodel/NodeModelCfg.h"

namespace {

namespace fs = std::filesystem;

std::string At(const CNode* n) {
  if (n == nullptr || n->Start.Line() < 0) return "@-";
  return "@" + std::to_string(n->Start.Line() + 1) + "." + std::to_string(n->Start.Column() + 1);
}

template <typename F>
void Each(const CSequence* list, F f) {
  if (list == nullptr) return;
  for (const NodeRef* link = list->First(); link != nullptr; link = link->Next()) f(link->GetNode());
}

std::string Kinds(const CNode* body) {
  std::string out;
  if (const auto* list = dynamic_cast<const CSequence*>(body)) {
    Each(list, [&](CNode* n) { out += std::string(" ") + (n != nullptr ? n->Name() : "null"); });
  }
  return out;
}

// A subscript or a name: a literal's text, a name's, a relative subscript as NAME+N or NAME-N.
std::string Operand(const CNode* n) {
  if (const auto* c = dynamic_cast<const CcobConst*>(n)) return c->Text.str();
  if (const auto* op = dynamic_cast<const CcobBinaryOp*>(n))
    return Operand(op->GetLeft()) + (op->Op == 0 ? "+" : op->Op == 1 ? "-" : "?") + Operand(op->GetRight());
  if (const auto* var = dynamic_cast<const CcobVar*>(n)) {
    std::string text = var->Text.str();
    if (const auto* slice = dynamic_cast<const CcobSlice*>(n)) {
      text += "(";
      bool first = true;
      Each(ToCSequence(slice->GetIndex()), [&](CNode* i) {
        text += (first ? "" : " ") + Operand(i);
        first = false;
      });
      text += ")";
    }
    return text;
  }
  return n != nullptr ? n->Name() : "null";
}

std::string UseText(CNode* use) {
  if (use == nullptr) return "";
  if (!use->IsKindOf(McobUseDebug())) return std::string(" use ") + use->Name();
  std::string out = " use debugging";
  Each(ToCSequence(ToCcobUseDebug(use)->GetWhat()), [&](CNode* n) {
    CcobUseDebugElement* e = ToCcobUseDebugElement(n);
    if (e == nullptr) return;
    if (e->AllProcedures) {
      out += " [all procedures]";
      return;
    }
    out += std::string(" [") + (e->All ? "all " : "") + Operand(e->GetTarget()) + "]";
  });
  return out;
}

void Paragraphs(const CcobSection* section, const std::string& indent, std::vector<std::string>& out) {
  Each(section->GetParagraphs(), [&](CNode* n) {
    CcobParagraph* p = ToCcobParagraph(n);
    if (p == nullptr) return;
    out.push_back(indent + "paragraph " + p->Name.str() + " " + At(p) + (p->Declarative ? " declarative" : ""));
    Each(p->GetBody(), [&](CNode* s) {
      CcobSentence* sentence = ToCcobSentence(s);
      out.push_back(indent + "  sentence " + At(s) + (sentence != nullptr ? Kinds(sentence->GetBody()) : ""));
    });
  });
}

void Sections(const CSequence* sections, const std::string& indent, std::vector<std::string>& out) {
  Each(sections, [&](CNode* n) {
    CcobSection* s = ToCcobSection(n);
    if (s == nullptr) return;
    out.push_back(indent + "section " + s->Name.str() + " " + At(s) + (s->Declarative ? " declarative" : "") +
                  UseText(s->GetUseStmt()));
    Paragraphs(s, indent + "  ", out);
  });
}

std::vector<std::string> Outline(CNode* tree) {
  std::vector<std::string> out;
  CcobProgram* program = tree != nullptr && tree->IsKindOf(McobProgram()) ? ToCcobProgram(tree) : nullptr;
  if (program == nullptr) return {"no program"};
  CcobIdentificationDivision* id = program->GetIdDiv();
  out.push_back("program " + (id != nullptr ? id->ProgramName.str() : std::string("?")));
  CcobProcedureDivision* division = program->GetProcedureDivision();
  if (division == nullptr) return out;
  // The USING list of a parsed division is never null: "using null" would show it.
  std::string using_ = division->GetUsing() != nullptr ? "procedure division using" : "procedure division using null";
  Each(ToCSequence(division->GetUsing()), [&](CNode* n) {
    const auto* var = dynamic_cast<const CcobVar*>(n);
    using_ += " " + (var != nullptr ? var->Text.str() : std::string("?"));
  });
  out.push_back(using_);
  if (CSequence* declaratives = ToCSequence(division->GetDeclaratives())) {
    out.push_back("  declaratives");
    Sections(declaratives, "    ", out);
  }
  Sections(division->GetSections(), "  ", out);
  return out;
}

std::vector<std::string> Analyse(AcceptancePlugin& osvs, const std::string& name, const std::vector<std::string>& source) {
  const fs::path path = osvstest::SourcePath("osvs-program", name + ".cbl");
  {
    std::ofstream out(path);
    for (const std::string& line : source) out << "       " << line << "\n";
  }
  CNode* tree = osvs.Analyse(path);
  std::vector<std::string> lines = Outline(tree);
  lines.push_back(osvstest::ErrorCodes());
  NodeHeap::ReleaseAll();
  return lines;
}

void RunCases(const std::string& file, bool areaACheck) {
  AcceptancePlugin osvs("libDialectOsvs.so");
  ASSERT_TRUE(osvs.loaded()) << dlerror();
  d85support::CheckGoldenCases(OSVS_GOLDEN_DIR, file, d85support::BlankSourceLines::kKept, "OSVS_GOLDEN_ACTUAL",
                               [&](const d85support::GoldenCase& c, int) {
                                 NodeModelCfg.AreaACheck = areaACheck;
                                 std::vector<std::string> got = Analyse(osvs, "P", c.source);
                                 NodeModelCfg = NodeModelConfiguration();
                                 return got;
                               });
}

TEST(OsvsProgram, SectionsParagraphsAndSentences) { RunCases("structure.txt", false); }

TEST(OsvsProgram, DeclarativesAndUseForDebugging) { RunCases("declaratives.txt", false); }

TEST(OsvsProgram, ErrorsOfTheStructure) { RunCases("errors.txt", false); }

// With the area-A check on, a word in area A is a paragraph name and a statement there is
// reported.
TEST(OsvsProgram, AreaARules) { RunCases("area-a.txt", true); }

// A copybook is parsed from copybook_entry: its value is the list of the declarations its entries
// made, and that list is the program result. An empty copybook gives an empty list.
TEST(OsvsProgram, CopybookGivesItsDeclarationList) {
  const osvstest::AnalysisExport copybook = osvstest::Export("CobolCopyBookSyntaxAnalysis");
  ASSERT_NE(copybook, nullptr);
  for (const char* text : {"", "       01  CB-A                 PIC X(4).\n"}) {
    const fs::path path = osvstest::SourcePath("osvs-program", "CB.cpy");
    std::ofstream(path) << text;
    ErrorTable->Clear();
    testing::internal::CaptureStdout();
    CNode* tree = copybook(nullptr, path.c_str());
    testing::internal::GetCapturedStdout();
    ASSERT_NE(tree, nullptr) << text;
    EXPECT_TRUE(tree->IsKindOf(MSequence())) << tree->Name();
    if (*text == '\0') {
      EXPECT_TRUE(ToCSequence(tree)->IsEmpty());
    }
    EXPECT_TRUE(ErrorTable->Entries().empty()) << text;
    NodeHeap::ReleaseAll();
  }
}

// A copybook added before every source is parsed from addedcopybook_entry before the program:
// its declarations are collected for the program, which parses as without it.
TEST(OsvsProgram, AddedCopybookIsParsedBeforeTheProgram) {
  AcceptancePlugin osvs("libDialectOsvs.so");
  ASSERT_TRUE(osvs.loaded()) << dlerror();
  const fs::path added = osvstest::SourcePath("osvs-program", "ADDED.cpy");
  std::ofstream(added) << "       01  ADDED-A              PIC X(4).\n";
  DialectCoreCfg.AddedCopybooks = {added.string()};
  const std::vector<std::string> got =
      Analyse(osvs, "P", {"IDENTIFICATION DIVISION.", "PROGRAM-ID. P.", "PROCEDURE DIVISION.", "    STOP RUN."});
  EXPECT_NE(CopybookDeclarations(), nullptr);
  DialectCoreCfg = DialectCoreConfiguration();
  const std::vector<std::string> expected = {"program P", "procedure division using", "  section _S1 @-",
                                             "    paragraph _Par_S1 @4.8", "      sentence @4.12 CcobStop", "errors:"};
  EXPECT_EQ(got, expected);
}

}  // namespace

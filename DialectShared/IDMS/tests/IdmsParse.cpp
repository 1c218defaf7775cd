/*
 * Wraps test statements in a complete COBOL program, parses it with the siemens grammar tables and
 * reads the statements back out of the global Program. ParseProgram returns those of the first
 * paragraph. SecondParagraph looks at the same global later, so it needs a ParseProgram call
 * before it and reflects the latest one.
 */
#include "IdmsParse.h"

#include "dialectcore/RunState.h"
#include "frame/nodes/NodeCasts.h"
#include "siemens_grammar.h"

namespace idms_test {
namespace {

// No member shown at 0 is about the IDMS forms except the four states and the scope, whose 0
// values mean something.
const d85support::CompactStyle kStyle{{"Rounded", "Qualified", "Declarative", "ParsedFlag"}};

// ParseFixture needs a variable to bind its reference to, but the results here are taken from
// Program instead.
CNode* unusedCapture = nullptr;

const char* const kProgramHead[] = {
    "IDENTIFICATION DIVISION.",
    "PROGRAM-ID. IDMSTEST.",
    "ENVIRONMENT DIVISION.",
    "CONFIGURATION SECTION.",
    "SPECIAL-NAMES.",
    "    CLASS MY-CLASS IS \"A\" THRU \"Z\".",
    "DATA DIVISION.",
    "WORKING-STORAGE SECTION.",
    "01 A PIC 9.",
    "01 X PIC X.",
    "01 M PIC X.",
    "01 F PIC X.",
    "01 SET-A PIC X.",
    "PROCEDURE DIVISION.",
};

// Looks only in the first section. A missing level or an index past the end gives null, so with
// two paragraphs index 1 is found and index 2 is not.
CcobParagraph* Paragraph(int index) {
  auto* program = ToCcobProgram(Program);
  if (program == nullptr || program->GetProcedureDivision() == nullptr) return nullptr;
  CSequence* sections = program->GetProcedureDivision()->GetSections();
  if (sections == nullptr || sections->IsEmpty()) return nullptr;
  auto* section = ToCcobSection(sections->First()->GetNode());
  if (section == nullptr || section->GetParagraphs() == nullptr || section->GetParagraphs()->GetCount() <= index)
    return nullptr;
  return ToCcobParagraph(section->GetParagraphs()->At(index));
}

// Flattens sentences into one list, so "CONTINUE. CONTINUE." gives two nodes. Statements nested in
// an IF stay inside its node. A null paragraph gives an empty list.
std::vector<CNode*> StatementsOf(CcobParagraph* paragraph) {
  std::vector<CNode*> out;
  if (paragraph == nullptr || paragraph->GetBody() == nullptr) return out;
  for (NodeRef* s = paragraph->GetBody()->First(); s != nullptr; s = s->Next()) {
    auto* sentence = ToCcobSentence(s->GetNode());
    if (sentence == nullptr || sentence->GetBody() == nullptr) continue;
    for (NodeRef* st = sentence->GetBody()->First(); st != nullptr; st = st->Next()) out.push_back(st->GetNode());
  }
  return out;
}

std::string Joined(const std::vector<CNode*>& nodes) {
  std::string out;
  for (const CNode* n : nodes) {
    if (!out.empty()) out += " | ";
    out += Compact(n);
  }
  return out;
}

}  // namespace

std::string Compact(const CNode* node) { return d85support::Compact(node, kStyle); }

ProgramParse ParseProgram(const std::vector<std::string>& statements, const std::vector<std::string>& after) {
  std::string text;
  for (const char* line : kProgramHead) text += std::string(line) + "\n";
  text += "P1.\n";
  for (const std::string& line : statements) text += "    " + line + "\n";
  text += "P2.\n";
  for (const std::string& line : after) text += "    " + line + "\n";
  // Gives P2 a statement when the caller supplies none.
  if (after.empty()) text += "    CONTINUE.\n";
  const d85support::ParseFixture fixture{siemens::grammar, unusedCapture, kStyle, [] {
                                           ResetRunState();
                                           // A fresh program for each parse keeps Paragraph from
                                           // finding the paragraphs of an earlier one.
                                           Program = new CcobProgram(new CSequence(), nullptr, nullptr);
                                         }};
  const d85support::ParseResult r = d85support::ParseText(fixture, siemens::sym::program, text);
  ProgramParse out;
  out.codes = r.codes;
  out.syntaxError = r.syntaxError;
  // These point into the tree under Program and are not copies.
  out.nodes = StatementsOf(Paragraph(0));
  out.statements = Joined(out.nodes);
  return out;
}

std::string SecondParagraph() { return Joined(StatementsOf(Paragraph(1))); }

}  // namespace idms_test

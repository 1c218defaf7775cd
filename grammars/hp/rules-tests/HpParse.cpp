/*
 * Parses HP source text and turns the resulting tree and error list into plain text that tests
 * compare with golden files. ParseProgram resets global parser state, runs the parse and gathers
 * the outcome in a Parsed; the other functions start from that Parsed and walk down to one part of
 * the tree. A part that is not there comes back as null, which Dump writes as text.
 */
#include "HpParse.h"

#include <fstream>
#include <sstream>

#include "Dialect85/test-support/ParseFixture.h"
#include "corelib/Dump.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/RunState.h"
#include "dialectcore/ScannerState.h"
#include "frame/nodes/NodeCasts.h"
#include "grammars/hp/HpScanner.h"
#include "hp_grammar.h"
#include "nodemodel/NodeModelCfg.h"

namespace hprules {
namespace {

const d85support::CompactStyle kStyle{{}, true, true, true};
CNode* unused = nullptr;

using d85support::FirstOf;

}  // namespace

Parsed ParseProgram(const std::string& text, const std::vector<std::string>& macros) {
  const d85support::ParseFixture fixture{hp::grammar, unused, kStyle,
                                         [&macros] {
                                           for (const std::string& m : macros) MacroNames.insert(m);
                                           NodeModelCfg.AreaACheck = false;
                                           ResetRunState();
                                           ClearDeclarationTable();
                                           CalledMethod = 2;
                                           Program = new CcobProgram(new CSequence(), nullptr, nullptr);
                                         },
                                         &hp::kScannerVariant};
  const d85support::ParseResult r = d85support::ParseText(fixture, hp::sym::program, text);
  // The error entries are held by value in the result, while the tree is only the pointer that the
  // global Program holds after the parse.
  return Parsed{Program, ErrorTable->Entries(), r.syntaxError};
}

std::string Dump(const CNode* node) { return node == nullptr ? "<null>\n" : DumpText(node); }

// Returns an empty string only when there are no entries and no syntax error, so a test can
// compare with "" to demand a clean parse.
std::string Diagnostics(const Parsed& parsed) {
  std::string out;
  for (const ErrorEntry& e : parsed.errors) {
    out += "error " + std::to_string(e.code) + " at " + std::to_string(e.position.Line()) + "." +
           std::to_string(e.position.Column());
    for (const std::string& insert : e.inserts) out += " \"" + insert + "\"";
    out += "\n";
  }
  if (parsed.syntaxError) out += "syntax error\n";
  return out;
}

CNode* EnvironmentDivision(const Parsed& parsed) {
  CcobProgram* program = ToCcobProgram(parsed.program);
  return program != nullptr ? program->GetEnvDiv() : nullptr;
}

CNode* DataDivision(const Parsed& parsed) {
  CcobProgram* program = ToCcobProgram(parsed.program);
  return program != nullptr ? program->GetDataDivision() : nullptr;
}

// Goes through the first section, paragraph and sentence in turn, checking each cast before using
// its result.
CNode* FirstSentence(const Parsed& parsed) {
  CcobProgram* program = ToCcobProgram(parsed.program);
  if (program == nullptr || program->GetProcedureDivision() == nullptr) return nullptr;
  auto* section = ToCcobSection(FirstOf(program->GetProcedureDivision()->GetSections()));
  if (section == nullptr) return nullptr;
  auto* paragraph = ToCcobParagraph(FirstOf(section->GetParagraphs()));
  if (paragraph == nullptr) return nullptr;
  auto* sentence = ToCcobSentence(FirstOf(paragraph->GetBody()));
  return sentence != nullptr ? sentence->GetBody() : nullptr;
}

namespace {

// Writes a parent before its subordinate entries and without indentation: for 01 G with 02 E below
// it, the line of G precedes that of E. A null list ends the recursion.
void Items(CNode* list, std::string& out) {
  CSequence* s = ToCSequence(list);
  if (s == nullptr) return;
  for (NodeRef* r = s->First(); r != nullptr; r = r->Next()) {
    CcobDeclare* d = ToCcobDeclare(r->GetNode());
    if (d == nullptr) continue;
    out += d->GetStrName().str();
    // The kind check is what makes the static_cast below valid; an entry of another kind gets its
    // name line alone.
    if (d->TypeNode != nullptr && d->TypeNode->IsKindOf(McobDataItem())) {
      auto* item = static_cast<CcobDataItem*>(d->TypeNode);
      if (!item->Usage.empty()) out += " usage " + item->Usage.str();
      out += "\n";
      if (item->GetValues() != nullptr) out += Dump(item->GetValues());
      if (item->GetOccurs() != nullptr) out += Dump(item->GetOccurs());
    } else {
      out += "\n";
    }
    Items(d->SubDeclarations, out);
  }
}

}  // namespace

// Looks at the first section only, so a program that opens with FILE SECTION gives "<null>". A
// working-storage section without entries gives an empty string instead.
std::string DataItems(const Parsed& parsed) {
  CSequence* sections = ToCSequence(DataDivision(parsed));
  if (sections == nullptr || sections->First() == nullptr) return "<null>\n";
  auto* ws = ToCcobWorkingStorage(sections->First()->GetNode());
  if (ws == nullptr) return "<null>\n";
  std::string out;
  Items(ws->GetDataDescription(), out);
  return out;
}

std::string Golden(const std::string& name) {
  std::ifstream in(std::string(HP_GOLDEN_DIR) + "/" + name + ".txt");
  // A missing file and an empty one look the same to the caller.
  if (!in) return "";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace hprules

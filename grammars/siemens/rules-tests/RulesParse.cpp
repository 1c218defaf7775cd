/*
 * Wraps test fragments in small COBOL programs, parses them with the Siemens tables and gives
 * access to parts of the result. ParseStatements and ParseWorkingStorage build the text and hand
 * it to ParseProgram, whose setup step renews the global parser state. FirstSentence and
 * FileControl walk the tree held in a Parsed, while Declaration and ValuesOf look in the global
 * declaration table, so they must be called before another parse clears it.
 */
#include "RulesParse.h"

#include <algorithm>

#include "dialectcore/Declarations.h"
#include "dialectcore/RunState.h"
#include "dialectcore/ScannerState.h"
#include "frame/nodes/NodeCasts.h"
#include "nodemodel/NodeModelCfg.h"
#include "siemens_grammar.h"
#include "siemens_symbols.h"

namespace srules {

namespace {

const d85support::CompactStyle kStyle{{}, true, true, true};

CNode* unused = nullptr;

using d85support::FirstOf;

std::string Join(const std::vector<std::string>& lines, const char* indent) {
  std::string text;
  for (const std::string& line : lines) text += indent + line + "\n";
  return text;
}

}  // namespace

std::string Compact(const CNode* node) { return d85support::Compact(node, kStyle); }

Parsed ParseProgram(const std::string& text, bool areaACheck) {
  // The declaration table is cleared along with the run state, or names from an earlier parse
  // could still be found by FindDeclaration.
  const d85support::ParseFixture fixture{siemens::grammar, unused, kStyle, [areaACheck] {
                                           NodeModelCfg.AreaACheck = areaACheck;
                                           ResetRunState();
                                           ClearDeclarationTable();
                                           CalledMethod = 2;
                                           Program = new CcobProgram(new CSequence(), nullptr, nullptr);
                                         }};
  const d85support::ParseResult r = d85support::ParseText(fixture, siemens::sym::program, text);
  return Parsed{Program, r.codes, ErrorTable->Entries(), r.syntaxError};
}

Parsed ParseStatements(const std::vector<std::string>& lines) {
  return ParseProgram(
      "IDENTIFICATION DIVISION.\n"
      "PROGRAM-ID. T.\n"
      "ENVIRONMENT DIVISION.\n"
      "CONFIGURATION SECTION.\n"
      "SPECIAL-NAMES.\n"
      "    CONSOLE IS CONS\n"
      "    SYSOPT IS PRINTER.\n"
      "PROCEDURE DIVISION.\n"
      "P1.\n" +
      Join(lines, "    ") + "    .\n");
}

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

Parsed ParseWorkingStorage(const std::vector<std::string>& lines) {
  return ParseProgram(
      "IDENTIFICATION DIVISION.\n"
      "PROGRAM-ID. T.\n"
      "DATA DIVISION.\n"
      "WORKING-STORAGE SECTION.\n" +
      Join(lines, "") + "PROCEDURE DIVISION.\n    STOP RUN.\n");
}

CNode* Declaration(const char* name) { return FindDeclaration(name); }

// A data item keeps its values and a condition name its ranges; an unknown name or another type
// gives null.
CNode* ValuesOf(const char* name) {
  CcobDeclare* d = FindDeclaration(name);
  if (d == nullptr || d->TypeNode == nullptr) return nullptr;
  if (d->TypeNode->IsKindOf(McobDataItem())) return static_cast<CcobDataItem*>(d->TypeNode)->GetValues();
  if (d->TypeNode->IsKindOf(McobConditionalName())) return static_cast<CcobConditionalName*>(d->TypeNode)->GetRanges();
  return nullptr;
}

CNode* FileControl(const Parsed& parsed) {
  CcobProgram* program = ToCcobProgram(parsed.program);
  if (program == nullptr) return nullptr;
  auto* env = ToCcobEnvironmentDivision(program->GetEnvDiv());
  return env != nullptr ? env->GetIOSection() : nullptr;
}

bool HasCode(const Parsed& parsed, int code) {
  return std::find(parsed.codes.begin(), parsed.codes.end(), code) != parsed.codes.end();
}

// The pointer leads into parsed.errors, so the Parsed must outlive it.
const ErrorEntry* FirstError(const Parsed& parsed, int code) {
  for (const ErrorEntry& e : parsed.errors)
    if (e.code == code) return &e;
  return nullptr;
}

}  // namespace srules

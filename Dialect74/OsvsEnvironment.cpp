// The environment division actions that COBOL-74 has of its own: implementor names tested
// against the OS/VS names, the ASSIGN list built name by name, PASSWORD, the I-O-CONTROL entries
// MULTIPLE FILE, RERUN and SAME AREA, OBJECT-COMPUTER with MEMORY SIZE and SEGMENT-LIMIT, and
// the extension statement as the division's control section.
#include "Dialect85/Conventions.h"
#include "Dialect85/DataActions.h"
#include "Dialect85/RuleAccess.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Connections.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/VSCobolEnvNames.h"
#include "frame/nodes/NodeCasts.h"

namespace osvs {
namespace {

using d85::Rule;
using d85::operator""_sym;

constexpr int kNotAllowedHere = 8000;
constexpr int kUnknownImplementorName = 8051;

CNode* Spanned(Rule& r, CNode* node, int a, int b) {
  auto s = r.span(a, b);
  return SetNodeConnection(node, s.first, s.second);
}

// The name an implementor-name word stands for: the compiler knows its names in upper case.
String CheckedEnvironmentName(Rule& r, String name) {
  if (!IsVSCobolEnvName(name)) ErrorTable->Error(r.at(1), kUnknownImplementorName);
  return name;
}

void AppendSystemName(Rule& r, CcobSystemName* name) {
  CSequence* list = ToCSequence(r.resultNode());
  if (list == nullptr) return;
  list->AddNext(name);
  Spanned(r, name, r.length(), r.length());
}

CcobIORerun* Rerun(Rule& r) { return ToCcobIORerun(r.resultNode()); }
CcobObjectComputerParagraph* ObjectComputer(Rule& r) { return ToCcobObjectComputerParagraph(r.resultNode()); }

void MemorySize(CCobolParser& p, CcobSizeIs::eSizeType unit) {
  Rule r(p);
  if (auto* paragraph = ObjectComputer(r)) paragraph->SetMemorySize(new CcobSizeIs(unit, r.lastNode(1)));
}

void AppendFile(CNode* list, CNode* file) {
  if (CSequence* files = ToCSequence(list)) files->AddNext(file);
}

}  // namespace

// --- SPECIAL-NAMES ----------------------------------------------------------------------------

// A word is upper-cased before the test, a literal is tested as written. A figurative constant
// in the literal's place names nothing (7082 from the shared test) and is not tested.
void ImplementorNameDeclared(CCobolParser& p) {
  Rule r(p);
  String name;
  if (r.is(1, "literal"_sym)) {
    if (d85::LiteralIsName(p, 1)) {
      if (CcobConst* literal = ToCcobConst(r.node(1))) name = CheckedEnvironmentName(r, literal->Text);
    }
  } else {
    name = CheckedEnvironmentName(r, r.text(1).Upper());
  }
  auto* d = new CcobDeclare(new CcobSpecialName(name));
  r.Set(d);
  if (CcobConst* mnemonic = ToCcobConst(r.lastNode())) d->SetStrNameAndLegacyName(mnemonic->Text);
  AddInDeclarationTable(d);
}

void ImplementorNameChecked(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobSpecialName(CheckedEnvironmentName(r, r.lastText().Upper())));
}

void AlphabetDropped(CCobolParser& p) { d85::DropPhrase(p, "ALPHABET_NAME"); }

void SourceComputerNamed(CCobolParser& p) {
  Rule r(p);
  if (auto* paragraph = ToCcobSourceComputerParagraph(r.resultNode())) paragraph->SetName(r.lastNode());
}

// --- FILE-CONTROL -----------------------------------------------------------------------------

void AssignWord(CCobolParser& p) {
  Rule r(p);
  AppendSystemName(r, new CcobSystemName(r.lastText(), false));
}

// A figurative constant is no file name: reported (7082) and left out of the list.
void AssignLiteral(CCobolParser& p) {
  Rule r(p);
  if (!d85::LiteralIsName(p, r.length())) return;
  CcobConst* literal = ToCcobConst(r.lastNode());
  AppendSystemName(r, new CcobSystemName(literal != nullptr ? literal->Text : String(), true));
}

void PasswordDropped(CCobolParser& p) { d85::DropPhrase(p, "PASSWORD"); }

// --- I-O-CONTROL ------------------------------------------------------------------------------

void MultipleFileStart(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobIOMultipleFile(new CSequence(r.lastNode())));
}

void MultipleFileNext(CCobolParser& p) {
  Rule r(p);
  if (auto* entry = ToCcobIOMultipleFile(r.resultNode())) AppendFile(entry->GetFileList(), r.lastNode());
}

void FileWithPositionStart(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobIOFileWithPosition(r.lastNode()));
}

void FilePosition(CCobolParser& p) {
  Rule r(p);
  if (auto* file = ToCcobIOFileWithPosition(r.resultNode())) file->Position = d85::LastCount(p);
}

void RerunStart(CCobolParser& p) { Rule(p).Set(new CcobIORerun()); }

void RerunOnFile(CCobolParser& p) {
  Rule r(p);
  if (auto* rerun = Rerun(r)) rerun->SetSeqFile(r.lastNode());
}

void RerunOnImplementorName(CCobolParser& p) {
  Rule r(p);
  if (auto* rerun = Rerun(r)) rerun->SetImpName(r.lastNode());
}

void RerunRecordCount(CCobolParser& p) {
  Rule r(p);
  if (auto* rerun = Rerun(r)) rerun->RecordCount = d85::LastCount(p);
}

void RerunEndOfUnit(CCobolParser& p) {
  Rule r(p);
  if (auto* rerun = Rerun(r)) rerun->EndOfUnit = 1;
}

void RerunOfFile(CCobolParser& p) {
  Rule r(p);
  if (auto* rerun = Rerun(r)) rerun->SetOfFile(r.lastNode());
}

void RerunCondition(CCobolParser& p) {
  Rule r(p);
  if (auto* rerun = Rerun(r)) rerun->SetCondName(r.lastNode());
}

void SameAreaStart(CCobolParser& p) { Rule(p).Set(new CcobIOSameArea(0)); }

void SameAreaFirstFile(CCobolParser& p) {
  Rule r(p);
  if (auto* same = ToCcobIOSameArea(r.resultNode())) same->SetFileList(new CSequence(r.lastNode()));
}

void SameAreaNextFile(CCobolParser& p) {
  Rule r(p);
  if (auto* same = ToCcobIOSameArea(r.resultNode())) AppendFile(same->GetFileList(), r.lastNode());
}

// --- Division, sections and OBJECT-COMPUTER ---------------------------------------------------

// Only a control section belongs to the division; another extension statement is reported on
// its own node and left out.
void EnvironmentExtension(CCobolParser& p) {
  Rule r(p);
  CNode* statement = r.lastNode();
  if (statement != nullptr && statement->IsKindOf(KindControlSection())) {
    if (auto* division = ToCcobEnvironmentDivision(r.resultNode())) division->SetControlSection(statement);
  } else {
    ErrorTable->Error(statement, kNotAllowedHere);
  }
}

void IOSectionIOControl(CCobolParser& p) {
  Rule r(p);
  if (auto* io = ToCcobIOSection(r.resultNode())) io->SetIOControl(r.lastNode());
}

void ObjectComputerStart(CCobolParser& p) { Rule(p).Set(new CcobObjectComputerParagraph()); }

void ObjectComputerName(CCobolParser& p) {
  Rule r(p);
  if (auto* paragraph = ObjectComputer(r)) paragraph->SetName(r.lastNode());
}

void MemorySizeInWords(CCobolParser& p) { MemorySize(p, CcobSizeIs::Words); }
void MemorySizeInCharacters(CCobolParser& p) { MemorySize(p, CcobSizeIs::Characters); }
void MemorySizeInModules(CCobolParser& p) { MemorySize(p, CcobSizeIs::Modules); }

// The size spans from its integer to its unit word.
void MemorySizeSpan(CCobolParser& p) {
  Rule r(p);
  if (auto* paragraph = ObjectComputer(r)) Spanned(r, paragraph->GetMemorySize(), r.length() - 1, r.length());
}

void SegmentLimit(CCobolParser& p) {
  Rule r(p);
  if (auto* paragraph = ObjectComputer(r)) paragraph->SegmentLimit = d85::LastCount(p);
}

}  // namespace osvs

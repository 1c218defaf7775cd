// Rules that the COBOL-85 dialect grammars write beside the shared productions, each grammar
// under action numbers of its own: the dialects' maps bind those numbers here, so that a dialect
// runs them without the tables of the grammar that first had them.
#include "Dialect85/RuleAccess.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Connections.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/ExceptionHandlers.h"
#include "dialectcore/ExtensionFinalize.h"
#include "dialectcore/NameResolution.h"
#include "Dialect85/DialectRules.h"
#include "dialectcore/ProgramEntries.h"
#include "dialectcore/RunState.h"
#include "frame/nodes/NodeCasts.h"
#include "frame/parser/ReduceStep.h"
#include "nodemodel/NodeModelCfg.h"

namespace d85 {

// fd_entry: after the RECORDING MODE clause.
void RecordingMode(CCobolParser& p) {
  Rule r(p);
  if (auto* fd = ToCcobFileDescriptionEntry(r.resultNode())) fd->SetMode(r.lastNode());
}

// env_name <- identifier_lex: the implementor name, in upper case.
void EnvironmentName(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobSpecialName(r.text(1).Upper()));
}

// fc_alternate_key: WITH DUPLICATES.
void AlternateKeyDuplicates(CCobolParser& p) {
  if (auto* key = ToCcobAlternateKey(Rule(p).resultNode())) key->Duplicates = 1;
}

// identifier: a plain data name is looked up; a function call passes through as it is.
void DeclaredIdentifier(CCobolParser& p) {
  Rule r(p);
  if (r.is(1, "identifier_nonidentified"_sym))
    r.Set(GetDeclareConsumingInfo(ToCcobIdentifierInfo(r.lastNode())));
  else
    r.SetValueOf(r.last());
}

// extension_stmt_cond: an extension statement with exception phrases.
void ExtensionWithHandlers(CCobolParser& p) {
  Rule r(p);
  CoordinateMode = 1;
  CNode* held = r.node(1);
  if (held == nullptr || !held->IsKindOf(McobExtension())) {
    r.Set(nullptr);
    return;
  }
  CcobExtension* extension = ToCcobExtension(held);
  r.Set(extension->GetNode());
  FinalizeExtension(extension);
  ExceptionHandlersInfo.SetCurrentHandler(ToCcobArithmetic(r.lastNode()));
  ExceptionHandlersInfo.TryToPlaceHandler(r.resultNode());
}

// entry_stmt <- ENTRY literal {EntryStatement} [using_phrase {EntryUsing}]
void EntryStatement(CCobolParser& p) {
  Rule r(p);
  CNode* literal = r.lastNode();
  const String name = literal != nullptr && literal->IsKindOf(McobConst()) ? ToCcobConst(literal)->Text : String();
  auto* entry = new CcobEntry(name, new CSequence());
  r.Set(entry);
  NodeModelCfg.EntrySeen = 1;
  if (Program != nullptr && Program->IsKindOf(McobProgram())) ToCcobProgram(Program)->Entries.AddToTail(new NodeRef(entry));
}
void EntryUsing(CCobolParser& p) {
  Rule r(p);
  if (auto* entry = ToCcobEntry(r.resultNode())) entry->SetUsing(ToCSequence(r.lastNode()));
}

// use_label_stmt: USE AFTER ... LABEL PROCEDURE: a USE without the GLOBAL phrase.
void UseLabelStatement(CCobolParser& p) { Rule(p).Set(new CcobUse(false)); }

// goback_stmt <- GOBACK
void GobackStatement(CCobolParser& p) { Rule(p).Set(new CcobGoBack()); }

// MOVE CORRESPONDING with a list of receiving items.
void MoveCorrespondingToList(CCobolParser& p) { Rule(p).Set(new CcobMoveCorresponding(nullptr, new CSequence())); }
void MoveCorrespondingReceiver(CCobolParser& p) {
  Rule r(p);
  if (auto* move = ToCcobMoveCorresponding(r.resultNode())) move->GetTo()->AddNext(r.lastNode());
}

// set_cond_names: one pair is a CcobSetCondName; several pairs are a CcobSetExternalSwitches
// holding one element per pair.
void SetConditionNamesToFalse(CCobolParser& p) {
  Rule r(p);
  auto* set = new CcobSetCondName(r.node(2));
  set->ToFalse = 1;
  r.Set(set);
}
void SetFurtherTargets(CCobolParser& p) {
  Rule r(p);
  CNode* first = r.resultNode();
  if (first == nullptr || !first->IsKindOf(McobSetCondName())) return;
  CcobSetCondName* single = ToCcobSetCondName(first);
  // The first pair keeps all of its targets, as every later pair does.
  auto* element = new CcobSetElem(single->GetWhat(), single->ToFalse == 0);
  element->CondName = 1;
  r.Set(new CSequence(element));
}
void SetFurtherValue(CCobolParser& p) {
  Rule r(p);
  auto* element = new CcobSetElem(r.lastNode(2), r.lastIs("TRUE"_sym));
  element->CondName = 1;
  if (CSequence* elements = ToCSequence(r.resultNode())) elements->AddNext(element);
}
void SetSeveralPairs(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobSetExternalSwitches(r.resultNode()));
}

// environment_division <- ENVIRONMENT {EnvironmentDivisionStart} DIVISION dot_separator
//     [configuration_section {DivisionConfigurationSection}] [io_section {DivisionIOSection}]
void EnvironmentDivisionStart(CCobolParser& p) { Rule(p).Set(new CcobEnvironmentDivision()); }
void DivisionConfigurationSection(CCobolParser& p) {
  Rule r(p);
  if (auto* division = ToCcobEnvironmentDivision(r.resultNode())) division->SetConfigurationSection(r.lastNode());
}
// The input-output section may be left out after the configuration section; only the section
// itself is taken.
void DivisionIOSection(CCobolParser& p) {
  Rule r(p);
  if (!r.lastIs("io_section"_sym)) return;
  if (auto* division = ToCcobEnvironmentDivision(r.resultNode())) division->SetIOSection(r.lastNode());
}

// prog_id_entry: the name is a word (ProgramIdWord) or a literal (ProgramIdLiteral), recoded into
// the identification division of the program; ProgramIdChecked judges it at the end of the entry.
namespace {
CcobIdentificationDivision* ProgramIdentificationDivision() {
  CcobProgram* program = ToCcobProgram(Program);
  return program != nullptr ? program->GetIdDiv() : nullptr;
}
}  // namespace
void ProgramIdWord(CCobolParser& p) {
  Rule r(p);
  CcobIdentificationDivision* division = ProgramIdentificationDivision();
  r.Set(division);
  if (division != nullptr) division->ProgramName = RecodeProgID(r.lastText());
}
// A literal that makes no constant (a figurative constant) leaves the name as it was.
void ProgramIdLiteral(CCobolParser& p) {
  Rule r(p);
  CcobIdentificationDivision* division = ProgramIdentificationDivision();
  r.Set(division);
  CNode* literal = r.lastNode();
  if (literal != nullptr && literal->IsKindOf(McobConst())) {
    if (division != nullptr) division->ProgramName = RecodeProgID(ToCcobConst(literal)->Text);
  } else {
    ErrorTable->Error(r.at(1), 8077);
  }
}
void ProgramIdChecked(CCobolParser& p) {
  Rule r(p);
  if (CcobIdentificationDivision* division = ToCcobIdentificationDivision(r.resultNode()))
    CheckProgID(division->ProgramName, r.at(1));
}

}  // namespace d85

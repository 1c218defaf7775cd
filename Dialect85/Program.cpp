// Program structure, the entry symbols of the other kinds of parse, and ENTER.
#include "Dialect85/RuleAccess.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Connections.h"
#include "dialectcore/DeclarationState.h"
#include "dialectcore/ProgramEntries.h"
#include "dialectcore/RunState.h"
#include "frame/nodes/NodeCasts.h"
#include "frame/parser/ReduceStep.h"

namespace d85 {
namespace {

// Builds the program tree held in the shared Program: the division actions attach each division to
// it as it is reduced, and CompleteProgram settles the identification division, the placeholder
// name and the USING list at the end. The other entry symbols leave their result in shared state
// too. A copybook parse puts a declaration list into Program, and the host variable actions refine
// HostVariable step by step, from name to subscripts to reference modifier to length, so they
// depend on that order.
CcobProgram* TheProgram() { return ToCcobProgram(Program); }

// A program made without its identification division gets one here, named as a program without
// a usable PROGRAM-ID until the paragraph is read.
CcobIdentificationDivision* IdentificationDivision() {
  CcobProgram* program = TheProgram();
  if (program == nullptr) return nullptr;
  // The name "_" marks a program still without a PROGRAM-ID: ProgramIdName overwrites it, and
  // CompleteProgram reports 8077 if the name still begins with an underscore.
  if (program->GetIdDiv() == nullptr) program->SetIdDiv(new CcobIdentificationDivision("_"));
  return program->GetIdDiv();
}

// The divisions after an identification division in error are attached to the program, whose
// identification division stays the one it had.
void TakeIdentificationDivision(Rule& r) {
  CcobProgram* program = TheProgram();
  if (program == nullptr || r.is(1, "yy_error"_sym)) return;
  program->SetIdDiv(ToCcobIdentificationDivision(r.node(1)));
}

}  // namespace

// 222
void IdentificationDivisionHeader(CCobolParser& p) { Rule(p).Set(IdentificationDivision()); }

// 223
void CommonOrInitialProgram(CCobolParser&) {
  if (CcobIdentificationDivision* id = IdentificationDivision()) id->CommonInitial = 1;
}

// 224
void ProgramIdName(CCobolParser& p) {
  Rule r(p);
  CcobIdentificationDivision* id = IdentificationDivision();
  r.Set(id);
  if (id == nullptr) return;
  // The recoded name is stored first, so the check sees the form the tree keeps, not the source
  // text.
  id->ProgramName = RecodeProgID(r.text(1));
  CheckProgID(id->ProgramName, r.at(1));
}

// 274
void ProgramOfIdentificationDivision(CCobolParser& p) {
  Rule r(p);
  TakeIdentificationDivision(r);
  r.Set(Program);
}

// 275
void ProgramEnvironmentDivision(CCobolParser& p) {
  Rule r(p);
  TakeIdentificationDivision(r);
  if (CcobProgram* program = TheProgram()) program->SetEnvDiv(r.lastNode());
  r.Set(Program);
}

// 276
void ProgramDataDivision(CCobolParser& p) {
  Rule r(p);
  // Only attaches the division; the identification division was taken by the action that reduced
  // the program's first division.
  if (CcobProgram* program = TheProgram()) program->SetDataDivision(r.lastNode());
}

// 278
void ProgramFirstDataDivision(CCobolParser& p) {
  Rule r(p);
  TakeIdentificationDivision(r);
  if (CcobProgram* program = TheProgram()) program->SetDataDivision(r.lastNode());
  r.Set(Program);
}

// 279
void ProgramFirstProcedureDivision(CCobolParser& p) {
  Rule r(p);
  TakeIdentificationDivision(r);
  if (CcobProgram* program = TheProgram()) program->SetProcedureDivision(ToCcobProcedureDivision(r.lastNode()));
  r.Set(Program);
}

// 277
void ProgramProcedureDivision(CCobolParser& p) {
  Rule r(p);
  if (CcobProgram* program = TheProgram()) program->SetProcedureDivision(ToCcobProcedureDivision(r.lastNode()));
}

// 280
void CompleteProgram(CCobolParser& p) {
  Rule r(p);
  CcobProgram* program = TheProgram();
  if (program == nullptr) return;
  // With no other division, nothing has attached the identification division yet, so it is done
  // here.
  if (r.is(1, "identification_division"_sym)) {
    program->SetIdDiv(ToCcobIdentificationDivision(r.node(1)));
  } else if (r.is(1, "yy_error"_sym) && r.length() >= 2) {
    CoordinateMode = 1;
    // The span starts at the second value, which keeps the text in error out of the program's
    // coordinates.
    auto [start, end] = r.span(2, r.length());
    SetNodeConnection(program, start, end);
  }
  CcobIdentificationDivision* id = IdentificationDivision();
  // After a critical error the missing name is not reported as well, since it may just follow from
  // that error.
  if (!ErrorTable->WereCriticals() && id != nullptr && !id->ProgramName.empty() && id->ProgramName[0] == '_')
    ErrorTable->Error(8077);
  // A procedure division without USING ends up with an empty list, so later readers need not tell
  // null from no parameters.
  if (CcobProcedureDivision* division = program->GetProcedureDivision())
    if (division->GetUsing() == nullptr) division->SetUsing(new CSequence());
}

// 1
void EnterStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CSequence());
  p.ReportPhraseError(0, "ENTER", 1);
}

// 83
void CopybookDeclarationList(CCobolParser& p) {
  // Without a declaration stack the result is an empty list, never null.
  CSequence* declarations = DeclStack != nullptr ? DeclStack->Result() : new CSequence();
  Program = declarations;
  Rule(p).Set(declarations);
  CoordinateMode = 1;
}

// 84
void HostVariableName(CCobolParser& p) {
  Rule r(p);
  HostVariable = r.lastNode();
  r.Set(nullptr);
}

// 85
void HostVariableSubscripts(CCobolParser& p) {
  Rule r(p);
  CcobVar* var = ToCcobVar(r.node(1));
  r.Set(nullptr);
  if (var == nullptr) return;
  auto* subscripts = new CSequence();
  // Subscripts start at the third value: with a length of 5, values 3, 4 and 5 are added in source
  // order.
  for (int k = 3; k <= r.length(); ++k) subscripts->AddNext(r.node(k));
  auto* slice = new CcobSlice(var->DeclRef, subscripts);
  slice->Text = var->Text;
  slice->SetAttributes(var->GetAttributes());
  HostVariable = slice;
}

// 86
void HostVariableReferenceModifier(CCobolParser& p) {
  Rule r(p);
  CcobVar* var = ToCcobVar(r.node(1));
  r.Set(nullptr);
  // The base is whatever the earlier actions left in HostVariable; without one there is nothing to
  // modify.
  if (var == nullptr || HostVariable == nullptr) return;
  CcobReferenceModification* modified;
  // A plain variable gets an empty subscript list, while a slice hands over its own index list, so
  // subscripts survive the modifier. The length stays null unless HostVariableLength fills it in.
  if (HostVariable->Mark() == McobVar()) {
    modified = new CcobReferenceModification(ToCcobVar(HostVariable)->DeclRef, r.lastNode(1), nullptr, new CSequence());
  } else {
    CcobSlice* slice = ToCcobSlice(HostVariable);
    modified = new CcobReferenceModification(slice->DeclRef, r.lastNode(1), nullptr, slice->GetIndex());
  }
  modified->Text = var->Text;
  modified->SetAttributes(var->GetAttributes());
  HostVariable = modified;
}

// 87
void HostVariableLength(CCobolParser& p) {
  Rule r(p);
  if (CcobReferenceModification* modified = ToCcobReferenceModification(HostVariable)) modified->SetLength(r.lastNode());
}

// 88
void HostVariableLiteral(CCobolParser& p) {
  Rule r(p);
  HostVariable = r.lastNode();
  r.Set(nullptr);
}

// 89
void StartAddedCopybook(CCobolParser&) { InitDeclStack(); }

// 90
void AddedCopybookDeclarations(CCobolParser& p) {
  // Unlike CopybookDeclarationList, this leaves Program untouched and passes the declarations on
  // to be collected.
  CSequence* declarations = DeclStack != nullptr ? DeclStack->Result() : new CSequence();
  Rule(p).Set(declarations);
  CollectCopybookDeclarations(declarations);
}

}  // namespace d85

// Data names, file names and procedure names.
#include "Dialect85/RuleAccess.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/CopyContext.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/NameResolution.h"
#include "dialectcore/RunState.h"
#include "frame/nodes/NodeCasts.h"

namespace d85 {
namespace {

constexpr CcobIdentifierInfo::IdentifierType kDataName = 3;
constexpr CcobIdentifierInfo::IdentifierType kFileName = 0;
constexpr int kProcedureNameQualifiedTwice = 7081;

}  // namespace

// 226, 227: the names at $1, $3, $5 ...; each qualifier is added in front of the list.
void ParsedDataName(CCobolParser& p) {
  Rule r(p);
  CcobIdentifierInfo* info = NewIdentifierInfo(kDataName);
  for (int k = 1; k <= r.length(); k += 2) info->Names.AddText(r.textView(k));
  r.Set(info);
}

// 225
void ResolvedDataName(CCobolParser& p) {
  Rule r(p);
  r.Set(GetDeclareConsumingInfo(ToCcobIdentifierInfo(r.lastNode())));
}

// 228
void ResolvedFileName(CCobolParser& p) {
  Rule r(p);
  CcobIdentifierInfo* info = ToCcobIdentifierInfo(r.lastNode());
  if (info != nullptr) info->Type = kFileName;
  r.Set(GetDeclare(info));
}

namespace {

using Lookup = CcobVar* (*)(const ArrayOf<StringEntry, String>& names, core::FileCoordinate position);

// The names in strs of a RENAMES or REDEFINES entry, resolved in the copy context of the entry.
void ResolveEntryNames(Rule& r, Lookup lookup) {
  if (ProgramCopyContext != nullptr && !ProgramCopyContext->KeepDeclaration(ddInfo)) {
    r.Set(nullptr);
    return;
  }
  if (ProgramCopyContext != nullptr) ProgramCopyContext->ChangeNames(*strs);
  CcobVar* var = lookup(*strs, r.at(1));
  r.Set(var);
  if (var == nullptr || var->DeclRef == nullptr || var->DeclRef->GetNode() == nullptr) return;
  CcobDeclare* declaration = RefToCcobDeclare(var->DeclRef);
  declaration->QualifierFloor = 0;
  const int qualifiers = strs->GetSize() - 1;
  if (declaration->QualifierCount < qualifiers) declaration->QualifierCount = qualifiers;
  MakeQualifiers(var, *strs);
}

// The names at $firstName, $firstName+2 ... put into strs and resolved.
void ResolveEntryName(Rule& r, int firstName, Lookup lookup) {
  *strs = StringList();
  for (int k = firstName; k <= r.length(); k += 2) strs->Add(r.text(k));
  ResolveEntryNames(r, lookup);
}

}  // namespace

void RenamesNamesInList(CCobolParser& p) {
  Rule r(p);
  ResolveEntryNames(r, GetRenames);
}

// 230
void RenamesName(CCobolParser& p) {
  Rule r(p);
  ResolveEntryName(r, 1, GetRenames);
}

// 229: one name, the last value.
void RedefinesName(CCobolParser& p) {
  Rule r(p);
  ResolveEntryName(r, r.length(), GetRedefined);
}

// REDEFINES with qualifiers, as the dialects write it (Siemens 510): the names stand at $1, $3,
// $5 ..., each qualifier after the name it qualifies.
void QualifiedRedefinesName(CCobolParser& p) {
  Rule r(p);
  ResolveEntryName(r, 1, GetRedefined);
}

// 233
void ReferenceModifierStart(CCobolParser& p) {
  Rule r(p);
  if (CcobIdentifierInfo* info = ToCcobIdentifierInfo(r.resultNode())) info->SetLeftmost(r.lastNode(1));
}

// 234
void ReferenceModifierLength(CCobolParser& p) {
  Rule r(p);
  if (CcobIdentifierInfo* info = ToCcobIdentifierInfo(r.resultNode())) info->SetLength(r.lastNode());
}

// 235
void ProcedureName(CCobolParser& p) {
  Rule r(p);
  if (r.is(1, "integer_lex"_sym) || r.is(1, "proc_name_lex"_sym)) {
    // The texts are moved into the node: a long name is not copied a second time.
    auto* name = new CcobProcName();
    name->Name = r.text(1);
    if (r.length() >= 3) name->SetQualifier(r.text(3));
    r.Set(name);
    return;
  }
  CcobIdentifierInfo* info = ToCcobIdentifierInfo(r.lastNode());
  const int count = info != nullptr ? info->Names.GetSize() : 0;
  // Entry 0 is the qualifier added last. Nothing else holds the info, as after
  // GetDeclareConsumingInfo: its texts move into the procedure name and it goes back.
  auto* name = new CcobProcName();
  if (count == 1) {
    name->Name = info->Names.Head()->TakeText();
  } else if (count == 2) {
    StringEntry* qualifier = info->Names.Head();
    name->Name = qualifier->next->TakeText();
    name->SetQualifier(qualifier->TakeText());
  } else if (count > 2) {
    // A paragraph is qualified by its section and by nothing else: the name keeps its section
    // (the qualifier written next to it) and the next qualifier is reported as not used.
    StringEntry* outer = info->Names.Head();
    for (int i = 0; i < count - 3; ++i) outer = outer->next;
    StringEntry* section = outer->next;
    ErrorTable->Error(r.at(1), kProcedureNameQualifiedTwice, outer->Text());
    name->Name = section->next->TakeText();
    name->SetQualifier(section->TakeText());
  }
  r.Set(name);
  ReturnIdentifierInfo(info);
}

// 236
void ProcedureReference(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobProcedure(r.lastNode()));
}

}  // namespace d85

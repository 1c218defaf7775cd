#pragma once
#include "corelib/CNode.h"
#include "nodemodel/Nodes.h"

#include "corelib/Containers.h"

// Data names as the rules hand them over, before and after resolution.

// The link that leads to the declaration, for a name resolved to it: one per declaration, made
// at its first use and shared by every name that designates it (nothing redirects such a link);
// a fresh empty link when there is no declaration. Inline: every data name written passes here.
inline NodeRef* SharedLinkTo(CcobDeclare* declaration) {
  if (declaration == nullptr) return new NodeRef();
  if (declaration->GetSharedLink() == nullptr) declaration->SetSharedLink(new NodeRef(declaration));
  return declaration->GetSharedLink();
}

// The item a parsed data name stands for: a CcobVar whose Text is the name with its qualifiers
// ("X OF Y"), Qualified when it has any, and whose DeclRef designates the declaration FindDeclare
// finds among those read so far (no target for a name not declared yet, or not held by its
// qualifiers). With subscripts it is a CcobSlice, with a reference modifier a
// CcobReferenceModification (which keeps the subscripts too).
CNode* GetDeclare(CcobIdentifierInfo* info);
// GetDeclare for the rules after which nothing holds `info`: the names and subscripts are the
// item's then, and the info goes back at once (ReturnIdentifierInfo) rather than being kept until
// the tree goes (one per data name written in the procedure division).
CNode* GetDeclareConsumingInfo(CcobIdentifierInfo* info);
// The info ReturnIdentifierInfo keeps, empty as a new one is; null when none is kept.
extern CcobIdentifierInfo* ReturnedIdentifierInfo;
// A new info of that type, for NewIdentifierInfo when none is kept.
CcobIdentifierInfo* MakeIdentifierInfo(CcobIdentifierInfo::IdentifierType type);
// The info of a data name being parsed, with no names yet: the one the last resolved name gave
// back where there is one, else a new one. A name is parsed and resolved once per reference, so
// one record serves the names of a run in turn instead of a node made and deleted for each.
// Inline: the rules of every dialect take one for each data name they read.
inline CcobIdentifierInfo* NewIdentifierInfo(CcobIdentifierInfo::IdentifierType type) {
  CcobIdentifierInfo* info = ReturnedIdentifierInfo;
  if (info == nullptr) return MakeIdentifierInfo(type);
  ReturnedIdentifierInfo = nullptr;
  info->Type = type;
  return info;
}
// An info that nothing holds any longer: kept, emptied, for the next NewIdentifierInfo, or deleted.
// Inline, as NewIdentifierInfo is.
inline void ReturnIdentifierInfo(CcobIdentifierInfo* info) {
  if (info == nullptr) return;
  // Only an info that reads as a new one once emptied is kept: attributes and creators stay in
  // the side table, so an info that has any goes. (The rules open no creator scope, in which a
  // new info would get a creator that a kept one lacks.)
  if (ReturnedIdentifierInfo != nullptr || info->GetAttributes() != 0 || info->GetCreatedBy() != 0 ||
      info->GetCreator() != nullptr) {
    delete info;
    return;
  }
  info->Names = ArrayOf<StringEntry, String>();
  info->SetLeftmost(nullptr);
  info->SetLength(nullptr);
  info->SetIndex(nullptr);
  info->Start = core::FileCoordinate();
  info->End = core::FileCoordinate();
  ReturnedIdentifierInfo = info;
}
// Forgets the kept info, as ClearDeclarationTable does at the start of every run: the nodes of the
// run before have gone with its node heap.
void ForgetReturnedIdentifierInfo();
// The item a lone data name stands for when it is used as a condition; the variable itself
// while no condition names are declared.
CNode* FindVarWithBetterPriority(CcobVar* var, CcobIdentifierInfo::IdentifierType type);
// The declaration a parsed name stands for, qualifiers included, as a new reference; empty
// (EMPTY) when the name is not declared or its qualifiers hold no declaration of it. A qualifier
// holds a declaration that stands below it by level number, among the records of its file, or
// that names it (or one of the declarations below it) as owner. The latest declaration of the
// name is taken when its qualifiers hold it; otherwise the first one below the qualifiers, each
// qualifier found below the one outside it. `context` is accepted for the callers that name one;
// the lookup does not use it.
NodeRef* FindDeclare(CcobIdentifierInfo* info, CNode* context);
// Attaches the qualification of the names (outermost first) to the item: a CcobVar named with
// qualifiers is marked Qualified.
void MakeQualifiers(CNode* item, const ArrayOf<StringEntry, String>& names);

// The ACU FD and SD entries (with the owner of the file's split keys), VALUE OF, and the
// EXTERNAL-FORM and IDENTIFIED BY clauses.
#include "Dialect85/Conventions.h"
#include "Dialect85/DataActions.h"
#include "Dialect85/RuleAccess.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Connections.h"
#include "dialectcore/DeclarationState.h"
#include "dialectcore/RunState.h"
#include "frame/nodes/NodeCasts.h"
#include "grammars/acu/AcuEnvironment.h"

namespace acu {
namespace {

using d85::Rule;

constexpr int kClauseTwice = 8048;

}  // namespace

// 594
void ExternalForm(AcuParser&) { ddInfo->ExternalForm = 1; }

// 595: the first IDENTIFIED BY counts.
void IdentifiedBy(AcuParser& p) {
  Rule r(p);
  if (ddInfo->IdentifiedBy != nullptr) {
    ErrorTable->Error(core::FileCoordinate(p.GetTokenFile(), p.GetTokenLine(), p.GetTokenColumn()), kClauseTwice,
                      p.GetTokenText(), String("IDENTIFIED BY"));
  } else {
    ddInfo->IdentifiedBy = new NodeRef(r.lastNode());
  }
  r.Set(nullptr);
}

// 599: the FD end of the shared rules; then the split keys the file's SELECT entry declared get
// their owner: the file's record descriptions, or the file itself when it has none.
void FileDescriptionEnd(AcuParser& p) {
  d85::FileDescriptionEnd(p);
  Rule r(p);
  CcobDeclare* d = ToCcobDeclare(r.resultNode());
  if (d == nullptr) return;
  CSequence* keys = FileKeyDeclarations(p, d->GetStrName().Upper());
  if (keys == nullptr) return;
  NodeRef* owner = nullptr;
  auto* fd = ToCcobFileDescriptionEntry(d->GetVarType());
  CSequence* description = fd != nullptr ? fd->GetDataDescription() : nullptr;
  // A reference of its own to what the description's first link holds: the link itself belongs
  // to the description list.
  if (description != nullptr && !description->IsEmpty())
    owner = new NodeRef(description->First()->GetNode());
  else
    owner = new NodeRef(d);
  for (NodeRef* k = keys->First(); k != nullptr; k = k->Next())
    if (CcobDeclare* key = ToCcobDeclare(k->GetNode())) key->OwnerRef = owner;
}

// 602, 603: LABEL, ID or FILE-ID and the value.
void ValueOfPair(AcuParser& p) {
  Rule r(p);
  auto* pair = new CcobFDValue();
  auto s = r.span(1, 1);
  pair->SetValueOf(SetNodeConnection(new CcobStrng(r.text(1)), s.first, s.second));
  pair->SetIs(r.lastNode());
  r.Set(pair);
}

// 605
void SpecialNamesClause(AcuParser& p) { d85::DropPhrase(p, "SPECIAL-NAMES"); }

}  // namespace acu

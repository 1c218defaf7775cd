// Environment division: configuration section, SPECIAL-NAMES, FILE-CONTROL and I-O-CONTROL.
#include "Dialect85/DataActions.h"
#include "Dialect85/Conventions.h"
#include "Dialect85/RuleAccess.h"
#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Connections.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/NameResolution.h"
#include "dialectcore/RunState.h"
#include "frame/nodes/NodeCasts.h"

namespace d85 {
namespace {

// Grammar actions that build the environment division's nodes bottom up. A start rule puts a fresh
// node in $$, later rules of the same production fetch it through resultNode() and attach their
// last symbol, and the enclosing rule picks up the finished node. Names declared in SPECIAL-NAMES
// also go into the declaration table, while settings such as the collating sequence or currency
// sign go straight to the program or cfg. CLASS and SYMBOLIC CHARACTERS gather their lists in the
// shared psrResult, so each must run from its start rule to its end rule before the other begins.
constexpr int kNotAllowedHere = 8000;
constexpr int kFigurativeConstantAsName = 7082;
constexpr int kUnknownCollatingSequence = 8072;
// Passed to SetCreatedBy for the value, range and condition name that StatusCondition makes up,
// which the source does not spell out.
constexpr int kImplicitCreator = 2;
constexpr CcobConst::ConstType kAlphanumeric = 0;
constexpr CcobConst::ConstType kNumeric = 1;
constexpr CcobConst::ConstType kImplicitValue = 2;
// Compared with LocalMark() in CurrencySign before a node is cast to CcobConst.
constexpr int kConstMark = 12;

// Null and a sequence without elements both count as empty. A node of another kind counts as
// filled, so AppendToSlot does not replace it.
bool Empty(const CNode* n) {
  return n == nullptr || (n->IsKindOf(MSequence()) && static_cast<const CSequence*>(n)->IsEmpty());
}

// Gives node the source range from symbol a through symbol b of the right-hand side. The result
// comes back as a plain CNode*, which is why callers cast it again or ignore it and keep their own
// typed pointer.
CNode* Spanned(Rule& r, CNode* node, int a, int b) {
  auto s = r.span(a, b);
  return SetNodeConnection(node, s.first, s.second);
}

// The program whose settings the paragraph changes; none while a copybook is analysed alone.
CcobProgram* TheProgram() {
  // Program is a general node pointer, so the kind is tested before the static_cast. Callers must
  // accept null and then leave the setting out.
  return Program != nullptr && Program->IsKindOf(McobProgram()) ? static_cast<CcobProgram*>(Program) : nullptr;
}

// Appends x to the list in slot, making the list on the first use.
template <class Get, class Set>
void AppendToSlot(CNode* x, Get get, Set set) {
  // get() is called again after set(), so the append reaches the list that was just stored and not
  // the earlier null.
  if (Empty(get())) set(new CSequence());
  if (CSequence* list = ToCSequence(get())) list->AddNext(x);
}

// The entry that SelectFile put in $$. After an error $$ can hold the plain sequence from
// SelectInError, so the clause rules test the result before using it.
CcobFileControl* Select(Rule& r) { return ToCcobFileControl(r.resultNode()); }


// ON STATUS and OFF STATUS: a condition name whose one value is the implicit "T" or "F",
// placed just after the name.
void StatusCondition(CCobolParser& p, const char* value) {
  Rule r(p);
  // Built from the inside out: the constant goes into a range without an upper end, the range into
  // a one-element sequence, and that into the condition name the declaration holds.
  auto* c = new CcobConst(String(value), kImplicitValue);
  c->SetCreatedBy(kImplicitCreator);
  auto* range = new CcobRange(c, nullptr);
  range->SetCreatedBy(kImplicitCreator);
  auto* n = new CcobConditionalName(new CSequence(range));
  n->SetCreatedBy(kImplicitCreator);
  auto* d = new CcobDeclare(n);
  d->SetStrNameAndLegacyName(r.lastText());
  // The declaration needs its span first, because the position of the implicit value is computed
  // from d->End. If the declaration ends in column 20, the value starts in column 21.
  Spanned(r, d, 1, r.length());
  core::FileCoordinate after(d->End.File(), d->End.Line(), d->End.Column() + 1);
  c->Start = after;
  c->End = d->End;
  AddInDeclarationTable(d);
  r.Set(d);
}

// Links a status condition back to the declaration of its switch; the owner's own list gives the
// other direction. Nodes that are not declarations are passed over.
void OwnedBy(CNode* status, CcobDeclare* owner) {
  if (CcobDeclare* s = ToCcobDeclare(status)) s->OwnerRef = new NodeRef(owner);
}

}  // namespace

// Reports a literal that produced a node other than a constant, and returns false for it. A null
// node returns true without a report, so callers still have to check the constant for null.
bool LiteralIsName(CCobolParser& p, int k) {
  Rule r(p);
  CNode* literal = r.node(k);
  if (literal == nullptr || literal->IsKindOf(McobConst())) return true;
  ErrorTable->Error(r.at(k), kFigurativeConstantAsName);
  return false;
}

// --- Division, sections and paragraphs --------------------------------------------------------

void EnvironmentDivision(CCobolParser& p) {
  Rule r(p);
  auto* env = new CcobEnvironmentDivision();
  // The first three symbols are the division header. The parts after it are optional, so each is
  // recognised by its symbol and not by its position.
  for (int k = 4; k <= r.length(); ++k) {
    if (r.is(k, "io_section"_sym)) {
      env->SetIOSection(r.node(k));
    } else if (r.is(k, "configuration_section"_sym)) {
      env->SetConfigurationSection(r.node(k));
    } else if (r.is(k, "extension_stmt"_sym)) {
      // Of the extension statements only a control section belongs here; any other one, or one
      // that left no node, is reported at its own position.
      CNode* x = r.node(k);
      if (x != nullptr && x->IsKindOf(KindControlSection()))
        env->SetControlSection(x);
      else
        ErrorTable->Error(r.at(k), kNotAllowedHere);
    }
  }
  r.Set(env);
}

void ConfigurationStart(CCobolParser& p) { Rule(p).Set(new CcobConfigurationSection(new CSequence())); }

void ConfigurationParagraph(CCobolParser& p) {
  Rule r(p);
  CcobConfigurationSection* s = ToCcobConfigurationSection(r.resultNode());
  // A paragraph that left no node is skipped, so the list holds no null entries. The list itself
  // exists from ConfigurationStart on.
  if (s != nullptr && r.lastNode() != nullptr) s->GetParagraphs()->AddNext(r.lastNode());
}

void SourceComputerStart(CCobolParser& p) { Rule(p).Set(new CcobSourceComputerParagraph()); }

void SourceComputerName(CCobolParser& p) {
  Rule r(p);
  if (auto* s = ToCcobSourceComputerParagraph(r.resultNode()))
    s->SetName(Spanned(r, new CcobConst(r.lastText(), kAlphanumeric), r.length(), r.length()));
}

void DebuggingMode(CCobolParser& p) {
  if (auto* s = ToCcobSourceComputerParagraph(Rule(p).resultNode())) s->DebuggingMode = 1;
}

void CollatingSequence(CCobolParser& p) {
  Rule r(p);
  // The spelling from the source is kept for the error message, while comparison and storage use
  // upper case: "ebcdic" is accepted and stored as "EBCDIC". Without a program a valid name is
  // accepted and has no further effect.
  const String written = r.lastText();
  const String s = written.Upper();
  if (s.str() == "ASCII" || s.str() == "EBCDIC") {
    if (CcobProgram* program = TheProgram()) program->CollatingSequence = s;
  } else {
    ErrorTable->Error(r.at(r.length()), kUnknownCollatingSequence, written);
  }
}

// The lists of mnemonic names, symbolic characters and classes are not made here; AppendToSlot
// makes each one when its first entry arrives.
void SpecialNamesStart(CCobolParser& p) { Rule(p).Set(new CcobSpecialNamesParagraph(nullptr)); }

void SpecialMnemonicName(CCobolParser& p) {
  Rule r(p);
  if (auto* s = ToCcobSpecialNamesParagraph(r.resultNode()))
    AppendToSlot(r.lastNode(), [&] { return s->GetMnemonicNames(); }, [&](CNode* l) { s->SetMnemonicNames(l); });
}

void SpecialSymbolic(CCobolParser& p) {
  Rule r(p);
  if (auto* s = ToCcobSpecialNamesParagraph(r.resultNode()))
    AppendToSlot(r.lastNode(), [&] { return s->GetSymbolicCharacters(); },
                 [&](CNode* l) { s->SetSymbolicCharacters(l); });
}

void SpecialClass(CCobolParser& p) {
  Rule r(p);
  if (auto* s = ToCcobSpecialNamesParagraph(r.resultNode()))
    AppendToSlot(r.lastNode(), [&] { return s->GetClasses(); }, [&](CNode* l) { s->SetClasses(l); });
}

void IOSectionStart(CCobolParser& p) {
  auto* io = new CcobIOSection(new CSequence());
  Rule(p).Set(io);
  // The same node is kept in ioSection as well as in $$, so it can be reached without the parser's
  // stack.
  ioSection = io;
}

void IOSectionFileControl(CCobolParser& p) {
  Rule r(p);
  if (auto* io = ToCcobIOSection(r.resultNode())) io->SetFileControl(r.lastNode());
}

void FileControlParagraph(CCobolParser& p) {
  Rule r(p);
  auto* list = new CSequence();
  // The entries start after the header and its period, or at $1 when the header is left out.
  for (int k = r.is(1, "FILE_CONTROL"_sym) ? 3 : 1; k <= r.length(); ++k) list->AddNext(r.node(k));
  r.Set(list);
}

void IOControlParagraph(CCobolParser& p) { DropPhrase(p, "I-O CONTROL"); }
void MultipleFileTape(CCobolParser& p) { DropPhrase(p, "MULTIPLE FILE"); }
void Rerun(CCobolParser& p) { DropPhrase(p, "RERUN"); }
void SameRecordArea(CCobolParser& p) { DropPhrase(p, "SAME"); }
void SameSortArea(CCobolParser& p) { DropPhrase(p, "SAME SORT MERGE"); }

// --- SPECIAL-NAMES entries --------------------------------------------------------------------

// The number scanner reads the flag for every number after this entry.
void DecimalPointIsComma(CCobolParser& p) {
  if (CcobProgram* program = TheProgram()) program->DecimalPointIsComma = 1;
  // The clause has its whole effect through the flag, so it hands no node upward.
  Rule(p).Set(nullptr);
}

void CurrencySign(CCobolParser& p) {
  Rule r(p);
  CNode* sign = r.lastNode();
  // The sign goes to cfg and not to the program, so unlike DecimalPointIsComma it also takes
  // effect when there is no program. A literal that is not a constant leaves the earlier sign in
  // place.
  if (sign != nullptr && sign->LocalMark() == kConstMark) cfg.CurrencySign = static_cast<CcobConst*>(sign)->Text;
  r.Set(nullptr);
}

void EbcdicAlphabet(CCobolParser&) { cfg.EbcdicAlphabet = true; }

void AlphabetEntry(CCobolParser& p) { DropPhrase(p, "ALPHABET"); }

// Wraps the name in a constant, the node kind from which ImplementorName takes the name of its
// declaration.
void MnemonicName(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobConst(r.lastText(), kAlphanumeric));
}

void ImplementorName(CCobolParser& p) {
  Rule r(p);
  CcobDeclare* d = nullptr;
  if (r.is(1, "literal"_sym)) {
    // A figurative constant is reported by LiteralIsName and gives an empty implementor name. The
    // declaration is still built, so the rules that follow find an owner in $$.
    CcobConst* name = LiteralIsName(p, 1) ? ToCcobConst(r.node(1)) : nullptr;
    auto* t = Spanned(r, new CcobSpecialName(name != nullptr ? name->Text : String()), 1, 1);
    d = new CcobDeclare(static_cast<CType*>(t));
  } else {
    d = new CcobDeclare(ToCcobSpecialName(r.node(1)));
  }
  r.Set(d);
  if (CcobConst* mnemonic = ToCcobConst(r.lastNode())) d->SetStrNameAndLegacyName(mnemonic->Text);
  AddInDeclarationTable(d);
}

// Expects the declaration from ImplementorName in $$ and starts its list of conditions;
// SecondStatusName adds to that list.
void FirstStatusName(CCobolParser& p) {
  Rule r(p);
  CcobDeclare* owner = ToCcobDeclare(r.resultNode());
  if (owner == nullptr) return;
  owner->SetCondNames(new CSequence(r.lastNode()));
  OwnedBy(r.lastNode(), owner);
}

void SecondStatusName(CCobolParser& p) {
  Rule r(p);
  CcobDeclare* owner = ToCcobDeclare(r.resultNode());
  if (owner == nullptr) return;
  if (owner->GetCondNames() == nullptr) owner->SetCondNames(new CSequence());
  owner->GetCondNames()->AddNext(r.lastNode());
  OwnedBy(r.lastNode(), owner);
}

// No owning declaration exists yet at this point, so $$ carries the bare list until
// StatusNamesOnly makes the owner.
void StatusList(CCobolParser& p) {
  Rule r(p);
  r.Set(new CSequence(r.lastNode()));
}

// The name table keys a declaration by its name, so it is named before it is entered.
void StatusNamesOnly(CCobolParser& p) {
  Rule r(p);
  CcobSpecialName* special = ToCcobSpecialName(r.node(1));
  auto* d = new CcobDeclare(special);
  if (special != nullptr) d->SetStrNameAndLegacyName(special->Name);
  AddInDeclarationTable(d);
  // The list must be read from $$ before r.Set(d) puts the declaration in its place. Its
  // conditions were made without an owner, so the loop below links them now.
  CSequence* statuses = ToCSequence(r.resultNode());
  d->SetCondNames(statuses);
  if (statuses != nullptr)
    for (NodeRef* e = statuses->First(); e; e = e->Next()) OwnedBy(e->GetNode(), d);
  r.Set(d);
}

void OnStatus(CCobolParser& p) { StatusCondition(p, "T"); }
void OffStatus(CCobolParser& p) { StatusCondition(p, "F"); }

// The ranges gather in psrResult because ClassLiteral uses $$ for the range it has just made.
void ClassStart(CCobolParser&) { psrResult = new CSequence(); }

void ClassLiteral(CCobolParser& p) {
  Rule r(p);
  auto* range = new CcobRange(r.lastNode(), nullptr);
  Spanned(r, range, r.length(), r.length());
  // The list and $$ share one range object, so a change made through $$ also shows in the class.
  if (CSequence* ranges = ToCSequence(psrResult)) ranges->AddNext(range);
  r.Set(range);
}

void ClassEnd(CCobolParser& p) {
  Rule r(p);
  auto* k = ToCcobClassName(Spanned(r, new CcobClassName(psrResult), 1, r.length()));
  auto* d = ToCcobDeclare(Spanned(r, new CcobDeclare(k), 1, r.length()));
  // Symbol 2 is the class name, after the word CLASS. It is set before the declaration is entered,
  // since the table goes by name.
  d->SetStrNameAndLegacyName(r.text(2));
  AddInDeclarationTable(d);
  r.Set(d);
  // The list now belongs to the class. Leaving the pointer set would let a later rule append to a
  // finished class.
  psrResult = nullptr;
}

// Two levels are kept: $$ holds the names of the current group, and psrResult the groups already
// completed.
void SymbolicStart(CCobolParser& p) {
  Rule(p).Set(new CSequence());
  psrResult = new CSequence();
}

void SymbolicName(CCobolParser& p) {
  Rule r(p);
  const int k = r.length();
  // Each symbolic character is declared as an item of one character with picture X; SymbolicValues
  // gives it its value later.
  auto* d = new CcobDeclare(static_cast<CType*>(Spanned(r, new CcobPicture(1, String("X")), k, k)));
  Spanned(r, d, k, k);
  d->SetStrNameAndLegacyName(r.lastText());
  AddInDeclarationTable(d);
  if (CSequence* group = ToCSequence(r.resultNode())) group->AddNext(d);
}

// The integers of a group go to its names in order; an integer beyond the last name is reported
// and becomes the last name's value.
void SymbolicValues(CCobolParser& p) {
  Rule r(p);
  CSequence* group = ToCSequence(r.resultNode());
  int first = r.length();
  while (first > 1 && r.is(first - 1, "integer_lex"_sym)) --first;
  // Points to the name that last received a value and stays there when the names run out. For
  // names A B and integers 66 67 68, A gets 66 and B gets 67; then 68 is reported and replaces 67
  // in B.
  NodeRef* cursor = nullptr;
  for (int k = first; k <= r.length(); ++k) {
    auto* c = Spanned(r, new CcobConst(r.text(k), kNumeric), k, k);
    NodeRef* next = cursor == nullptr ? (group != nullptr ? group->First() : nullptr) : cursor->Next();
    if (next == nullptr)
      ErrorTable->Error(c, kNotAllowedHere);
    else
      cursor = next;
    // The cursor is still null when the group has no names; each integer is then reported and none
    // is stored.
    if (cursor != nullptr)
      if (CcobDeclare* d = ToCcobDeclare(cursor->GetNode())) d->SetValue(c);
  }
  if (CSequence* groups = ToCSequence(psrResult)) groups->AddNext(group);
  // A fresh sequence takes the names of the next group, which would otherwise join the group just
  // stored.
  r.Set(new CSequence());
}

void SymbolicInAlphabet(CCobolParser& p) { p.ReportPhraseError(0, "IN ALPHABET-NAME", p.RhsLength()); }

void SymbolicEnd(CCobolParser& p) {
  // Replaces the empty group that SymbolicValues left in $$ with the list of completed groups, so
  // the result is a sequence of sequences of declarations.
  Rule(p).Set(psrResult);
  psrResult = nullptr;
}

// --- FILE-CONTROL -----------------------------------------------------------------------------

void SelectFile(CCobolParser& p) {
  Rule r(p);
  CcobIdentifierInfo* i = ToCcobIdentifierInfo(r.lastNode());
  // Set ahead of the lookup, so that GetDeclare receives the name with this type.
  if (i != nullptr) i->Type = 0;
  auto* f = new CcobFileControl(GetDeclare(i), new CSequence());
  // The first name is kept as text whatever GetDeclare returned; the size test guards against an
  // empty name list.
  if (i != nullptr && i->Names.GetSize() > 0) f->FileName = i->Names[0];
  r.Set(f);
}

void SelectAssign(CCobolParser& p) { Rule r(p); if (auto* f = Select(r)) f->SetSystemNames(r.lastNode()); }
void SelectStatus(CCobolParser& p) { Rule r(p); if (auto* f = Select(r)) f->SetFileStatus(r.lastNode()); }
void SelectRecordKey(CCobolParser& p) { Rule r(p); if (auto* f = Select(r)) f->SetKey(r.lastNode()); }

void SelectOrganization(CCobolParser& p) {
  Rule r(p);
  CcobFileControl* f = Select(r);
  // The mode travels from the Organization rule as a CcobInt node and is unpacked here. Without
  // one the entry keeps the value it had.
  CcobInt* mode = ToCcobInt(r.lastNode());
  if (f != nullptr && mode != nullptr) f->Organization = mode->Value;
}

void SelectAccess(CCobolParser& p) {
  Rule r(p);
  CcobFileControl* f = Select(r);
  CcobInt* mode = ToCcobInt(r.lastNode());
  if (f == nullptr || mode == nullptr) return;
  f->AccessMode = mode->Value;
  // Clearing the flag records that the clause was written. The mode alone cannot show this, since
  // ACCESS SEQUENTIAL gives 0.
  f->AccessImplicit = 0;
}

void SelectRelativeKey(CCobolParser& p) {
  Rule r(p);
  // The cast to CSequence holds because AppendToSlot passes the setter nothing but a sequence it
  // has just made.
  if (CcobFileControl* f = Select(r))
    AppendToSlot(r.lastNode(), [&]() -> CNode* { return f->GetRelativeKeys(); },
                 [&](CNode* l) { f->SetRelativeKeys(static_cast<CSequence*>(l)); });
}

void SelectAlternateKey(CCobolParser& p) {
  Rule r(p);
  if (CcobFileControl* f = Select(r))
    AppendToSlot(r.lastNode(), [&]() -> CNode* { return f->GetAlternateKeys(); },
                 [&](CNode* l) { f->SetAlternateKeys(static_cast<CSequence*>(l)); });
}

// The SELECT entry keeps what was read before the error.
void SelectInError(CCobolParser& p) {
  Rule r(p);
  // Only an error that came before SelectFile stored its node gets the empty sequence, which gives
  // the enclosing list a real node to hold.
  if (r.resultNode() == nullptr) r.Set(new CSequence());
}

void AccessMode(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobInt(r.lastIs("DYNAMIC"_sym) ? 2 : r.lastIs("RANDOM"_sym) ? 1 : 0));
}

void Organization(CCobolParser& p) {
  Rule r(p);
  // SelectOrganization copies this number unchanged into the file entry, so a change here changes
  // what readers of that field see. INDEXED gives 2, RELATIVE 3 and the rest 0.
  r.Set(new CcobInt(r.lastIs("INDEXED"_sym) ? 2 : r.lastIs("RELATIVE"_sym) ? 3 : 0));
}

void AlternateKey(CCobolParser& p) {
  Rule r(p);
  // The key is wrapped in a sequence of one. AlternateKeyDuplicates sets the duplicates mark on
  // this node when that phrase follows.
  r.Set(new CcobAlternateKey(new CSequence(r.lastNode())));
}

void AssignNames(CCobolParser& p) {
  Rule r(p);
  auto* names = new CSequence();
  // Starts after ASSIGN and skips symbols that are neither words nor literals. The flag given to
  // CcobSystemName is false for a word and true for a literal; a figurative constant is reported
  // and adds no name.
  for (int k = 2; k <= r.length(); ++k) {
    if (r.is(k, "identifier_lex"_sym)) {
      names->AddNext(Spanned(r, new CcobSystemName(r.text(k), false), k, k));
    } else if (r.is(k, "literal"_sym) && LiteralIsName(p, k)) {
      CcobConst* literal = ToCcobConst(r.node(k));
      names->AddNext(Spanned(r, new CcobSystemName(literal != nullptr ? literal->Text : String(), true), k, k));
    }
  }
  r.Set(names);
}

void StatusNames(CCobolParser& p) {
  Rule r(p);
  auto* names = new CSequence();
  // Picks the identifiers by symbol, so optional words between them do not matter and the names
  // keep their written order.
  for (int k = 2; k <= r.length(); ++k)
    if (r.is(k, "identifier"_sym)) names->AddNext(r.node(k));
  r.Set(names);
}

}  // namespace d85

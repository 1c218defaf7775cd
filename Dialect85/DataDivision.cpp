// Data division: sections, FD and SD entries, data description entries and their clauses.
#include "Dialect85/DataActions.h"
#include "Dialect85/Conventions.h"
#include "Dialect85/RuleAccess.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Connections.h"
#include "dialectcore/CopyContext.h"
#include "dialectcore/DeclarationState.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/NameResolution.h"
#include "dialectcore/RunState.h"
#include "dialectcore/ScannerState.h"
#include "frame/nodes/NodeCasts.h"
#include "frame/parser/ReduceStep.h"

namespace d85 {
namespace {

constexpr int kLevelNumberInWrongArea = 8140;
constexpr int kLevelNumberOutsideAreaA = 8141;
constexpr int kClauseTwice = 8048;
constexpr int kFileWithoutSelect = 8049;
constexpr int kNoLevelNumber = 8169;
// Marks nodes that do not stand in the source, such as LINAGE-COUNTER and the implied minimum of
// OCCURS.
constexpr int kImplicitCreator = 2;
constexpr int kFileNameEntry = 2;
// Scope values are separate bits, joined with |=, for files as well as data items: an entry with
// both holds 12.
constexpr unsigned kGlobal = 4;
constexpr unsigned kExternal = 8;

// The place of the token the parser has reached, not of a symbol of the rule. The reports of a
// repeated clause use it.
core::FileCoordinate AtCurrentToken(CCobolParser& p) {
  return core::FileCoordinate(p.GetTokenFile(), p.GetTokenLine(), p.GetTokenColumn());
}

int Count(Rule& r) { return LastCount(r.parser()); }

// A node that takes the span of one value, as the tables write SetNodeConnection(x, span($k, $k)).
CNode* SpannedLast(Rule& r, CNode* node) {
  auto s = r.span(r.length(), r.length());
  return SetNodeConnection(node, s.first, s.second);
}

// Null when the value is no file description, in which case the clause actions below leave
// everything as it is.
CcobFileDescriptionEntry* Entry(Rule& r) { return ToCcobFileDescriptionEntry(r.resultNode()); }

}  // namespace

// --- Division and sections --------------------------------------------------------------------

void FileSectionStart(CCobolParser& p) { Rule(p).Set(new CcobFileSection(new CSequence())); }

void FileSectionAppend(CCobolParser& p) {
  Rule r(p);
  if (CcobFileSection* s = ToCcobFileSection(r.resultNode())) s->GetFileDescription()->AddNext(r.lastNode());
}

// Runs once, after the last entry was appended, so that the whole section is in place when the
// parents are set.
void FileSectionEnd(CCobolParser& p) { SetParentsInFileSection(Rule(p).resultNode()); }

void WorkingStorageStart(CCobolParser& p) {
  Rule(p).Set(new CcobWorkingStorage());
  // The entries reach the section through this stack and not through $$, so it must start empty
  // for each section.
  InitDeclStack();
}

void WorkingStorageEnd(CCobolParser& p) {
  Rule r(p);
  if (CcobWorkingStorage* s = ToCcobWorkingStorage(r.resultNode())) s->SetDataDescription(DeclStack->Result());
}

void LinkageSectionStart(CCobolParser& p) {
  Rule(p).Set(new CcobLinkageSection());
  InitDeclStack();
}

void LinkageSectionEnd(CCobolParser& p) {
  Rule r(p);
  CcobLinkageSection* s = ToCcobLinkageSection(r.resultNode());
  if (s == nullptr) return;
  s->SetDataDescription(DeclStack->Result());
  // The declarations are read back from the section, so they must be attached to it first.
  SetLinkageAttrAndClearValuesRecursively(s->GetDataDescription());
}

// --- Data description entry -------------------------------------------------------------------

// The entry's value stays empty until its end puts the declaration there (EndOfEntry); an entry
// cut by a syntax error is dropped with its frame. Empty, not the level number's symbol entry,
// which $$ holds when the frame opens.
void LevelNumber(CCobolParser& p) {
  Rule r(p);
  r.Set(nullptr);
  InitDDClauses(r.textView(r.length()));
}

void LevelNumberWord(CCobolParser& p) {
  Rule r(p);
  r.Set(nullptr);
  // A failed conversion is only reported; the entry continues, so that its clauses can still be
  // parsed.
  if (!InitDDClauses(DBCSWhole(r.lastText()))) ErrorTable->Error(r.at(r.length()), kNoLevelNumber);
}

void EntryName(CCobolParser& p) {
  Rule r(p);
  // The name must be in the record before ActivateDeclaration receives it.
  ddInfo->Name = r.lastText();
  ProgramCopyContext->ActivateDeclaration(ddInfo);
}

void RenamesFrom(CCobolParser& p) {
  Rule r(p);
  auto* renames = new CcobRenames();
  // The node is stored in ddInfo as well as filled here, because RenamesThrough finds it there and
  // not in $$.
  ddInfo->Renames = renames;
  renames->SetRenamesFrom(r.lastNode());
}

void RenamesThrough(CCobolParser& p) {
  Rule r(p);
  if (CcobRenames* renames = ToCcobRenames(ddInfo->Renames)) renames->SetRenamesTill(r.lastNode());
}

// The level number must stand in area A for 01 and 77, in area B for the levels below a record;
// 78 may stand in either.
void EndOfEntry(CCobolParser& p) {
  Rule r(p);
  // When the copy context has modified the level, the column check is skipped.
  if (!ProgramCopyContext->IsModifiedLevel()) {
    const unsigned column = static_cast<unsigned>(r[1].start.column);
    const int level = ddInfo->Level;
    if (level == 1 || level == 77) {
      // The range is half open: a level number exactly at AreaAStart passes, one exactly at
      // AreaBStart is reported.
      if (column < AreaAStart || column >= AreaBStart) ErrorTable->Error(r.at(1), kLevelNumberOutsideAreaA);
    } else if (level == 78) {
      if (column < AreaAStart) ErrorTable->Error(r.at(1), kLevelNumberInWrongArea);
    } else if (column < AreaBStart) {
      // Levels 66 and 88 come here too, together with 02 to 49.
      ErrorTable->Error(r.at(1), kLevelNumberInWrongArea);
    }
  }
  auto s = r.span(1, r.length());
  // This replaces the null that the level number action put into $$, so that the value is now the
  // finished declaration.
  r.Set(ProcessDDClauses(s.first, s.second));
}

// An EXEC block joins the declarations as it stands; with its period it spans up to the period.
void ExecInDataDivision(CCobolParser& p) {
  Rule r(p);
  r.Set(r.node(1));
  CNode* block = r.resultNode();
  // The period is no part of the list of statements, so the last node of the list is given the
  // span of the whole rule, the period included.
  if (r.lastIs("dot_separator_lex"_sym) && block != nullptr && block->IsKindOf(MSequence())) {
    NodeRef* lastLink = nullptr;
    // The links are followed from the front to reach the last one; an empty list leaves lastLink
    // null, and no span is set.
    for (NodeRef* link = static_cast<CSequence*>(block)->First(); link; link = link->Next()) lastLink = link;
    if (lastLink != nullptr && lastLink->GetNode() != nullptr) {
      auto s = r.span(1, r.length());
      SetNodeConnection(lastLink->GetNode(), s.first, s.second);
    }
  }
  // The block may come before a section has opened a stack, and the push below needs one.
  if (DeclStack == nullptr) InitDeclStack();
  // It stands between records, at the level of a record.
  DeclStack->Push(block, 1);
}

void EntryInError(CCobolParser& p) {
  Rule r(p);
  CoordinateMode = 1;
  // Without a regular end of entry there is no span to hand over, so the form without arguments is
  // used.
  CcobDeclare* d = ProcessDDClauses();
  r.Set(d);
  if (d == nullptr) return;
  SetAttribute19(d);
  // The type and the declaration are separate nodes, and both have to be connected as erroneous.
  ConnectErrNode(d->GetVarType());
  ConnectErrNode(d);
}

// --- FD and SD entries ------------------------------------------------------------------------

void FileDescriptionStart(CCobolParser& p) {
  Rule r(p);
  // The records under this FD or SD collect on a stack of their own, which FileDescriptionEnd
  // empties into the entry.
  InitDeclStack();
  auto* fd = new CcobFileDescriptionEntry(new CSequence(), r.lastText());
  // FD gives 1; the other opening word, SD, gives 0.
  fd->IsFD = r.is(1, "FD"_sym) ? 1 : 0;
  r.Set(fd);
}

void FileScope(CCobolParser& p) {
  Rule r(p);
  CcobFileDescriptionEntry* fd = Entry(r);
  CcobInt* external = ToCcobInt(r.lastNode());
  if (fd == nullptr || external == nullptr) return;
  // The clause value is 1 for EXTERNAL and 0 for GLOBAL. The bit is added and not assigned, so a
  // file that has both clauses keeps both.
  fd->Scope |= external->Value != 0 ? kExternal : kGlobal;
}

// This and the six actions after it attach the node that the clause's own rule built as its value.
void FileBlock(CCobolParser& p) { Rule r(p); if (auto* fd = Entry(r)) fd->SetBlock(r.lastNode()); }
void FileRecord(CCobolParser& p) { Rule r(p); if (auto* fd = Entry(r)) fd->SetRecord(r.lastNode()); }
void FileLabels(CCobolParser& p) { Rule r(p); if (auto* fd = Entry(r)) fd->SetLabels(r.lastNode()); }
void FileValue(CCobolParser& p) { Rule r(p); if (auto* fd = Entry(r)) fd->SetValue(r.lastNode()); }
void FileDataRecords(CCobolParser& p) { Rule r(p); if (auto* fd = Entry(r)) fd->SetDataRecords(r.lastNode()); }
void FileLinage(CCobolParser& p) { Rule r(p); if (auto* fd = Entry(r)) fd->SetLinage(r.lastNode()); }
void FileCodeSet(CCobolParser& p) { Rule r(p); if (auto* fd = Entry(r)) fd->SetCodeSet(r.lastNode()); }

void FileDescriptionEnd(CCobolParser& p) {
  Rule r(p);
  CcobFileDescriptionEntry* fd = Entry(r);
  if (fd == nullptr) return;
  // Must come before another stack is started, as the records exist only there until now.
  fd->GetDataDescription()->AddNext(DeclStack->Result());
  auto s = r.span(1, r.length());
  // The entry gets its span here because the value of the rule changes to the declaration further
  // down.
  SetNodeConnection(fd, s.first, s.second);
  const String name = r.text(2);
  CcobFileControl* f = GetFileDescr(name);
  if (f == nullptr) {
    // A file without SELECT is reported at its name, and an empty control entry takes the place of
    // the missing one, so that the reference below has a target.
    ErrorTable->Error(r.at(2), kFileWithoutSelect);
    f = EmptyFileDescr(name);
  }
  fd->FileControlRef = new NodeRef(f);
  // The file itself is entered in the declaration table under its name, with the description as
  // its type; the section receives this declaration, not the bare description.
  auto* d = new CcobDeclare(fd);
  d->SetStrNameAndLegacyName(name);
  d->EntryKind = kFileNameEntry;
  AddInDeclarationTable(d);
  r.Set(d);
}

void FileDescriptionInError(CCobolParser& p) {
  // Throws away the records gathered for the broken entry. The empty list gives the section
  // something to append in its place.
  InitDeclStack();
  Rule(p).Set(new CSequence());
}

void BlockStart(CCobolParser& p) { Rule(p).Set(new CcobFDBlock()); }

void BlockInCharacters(CCobolParser& p) {
  if (CcobFDBlock* b = ToCcobFDBlock(Rule(p).resultNode())) b->InCharacters = 1;
}

void BlockFirstCount(CCobolParser& p) {
  Rule r(p);
  // BLOCK CONTAINS 10 leaves both bounds at 10. For 5 TO 10 this sets both to 5, and
  // BlockLastCount then raises the maximum to 10.
  if (CcobFDBlock* b = ToCcobFDBlock(r.resultNode())) b->Minimum = b->Maximum = Count(r);
}

void BlockLastCount(CCobolParser& p) {
  Rule r(p);
  if (CcobFDBlock* b = ToCcobFDBlock(r.resultNode())) b->Maximum = Count(r);
}

void BlockInRecords(CCobolParser& p) {
  if (CcobFDBlock* b = ToCcobFDBlock(Rule(p).resultNode())) b->InCharacters = 0;
}

// CODE-SET and RECORDING MODE: the name keeps its own span.
void ClauseName(CCobolParser& p) {
  Rule r(p);
  // The literal span of one symbol is set before the node becomes the value, so it does not depend
  // on how long the clause is.
  r.Set(SpannedLast(r, new CcobStrng(r.lastText())));
  CoordinateMode = 1;
}

void DataRecordName(CCobolParser& p) {
  Rule r(p);
  if (CSequence* names = ToCSequence(r.resultNode())) names->AddNext(SpannedLast(r, new CcobStrng(r.lastText())));
}

// The tree keeps EXTERNAL of a file as a scope bit only.
void GlobalOrExternalFile(CCobolParser& p) {
  Rule r(p);
  const bool external = r.lastIs("EXTERNAL"_sym);
  // FileScope turns this number into a scope bit: 1 into kExternal, 0 into kGlobal.
  r.Set(new CcobInt(external ? 1 : 0));
  if (external) p.ReportPhraseError(0, "EXTERNAL", 1);
}

void LabelStart(CCobolParser& p) { Rule(p).Set(new CcobFDLabel()); }

void LabelStandard(CCobolParser& p) {
  if (CcobFDLabel* l = ToCcobFDLabel(Rule(p).resultNode())) l->LabelKind = 0;
}

void LabelOmitted(CCobolParser& p) {
  if (CcobFDLabel* l = ToCcobFDLabel(Rule(p).resultNode())) l->LabelKind = 1;
}

void LabelName(CCobolParser& p) {
  Rule r(p);
  CcobFDLabel* l = ToCcobFDLabel(r.resultNode());
  if (l == nullptr) return;
  // The list is made with the first name, so a clause with STANDARD or OMITTED has none.
  if (l->GetUserLabel() == nullptr) l->SetUserLabel(new CSequence());
  l->GetUserLabel()->AddNext(SpannedLast(r, new CcobStrng(r.lastText())));
}

void LabelNames(CCobolParser& p) {
  if (CcobFDLabel* l = ToCcobFDLabel(Rule(p).resultNode())) l->LabelKind = 2;
}

void LinageStart(CCobolParser& p) { Rule(p).Set(new CcobFDLinage()); }
void LinageLines(CCobolParser& p) { Rule r(p); if (auto* l = ToCcobFDLinage(r.resultNode())) l->SetIs(r.lastNode()); }
void LinageFooting(CCobolParser& p) { Rule r(p); if (auto* l = ToCcobFDLinage(r.resultNode())) l->SetFooting(r.lastNode()); }
void LinageTop(CCobolParser& p) { Rule r(p); if (auto* l = ToCcobFDLinage(r.resultNode())) l->SetTop(r.lastNode()); }
void LinageBottom(CCobolParser& p) { Rule r(p); if (auto* l = ToCcobFDLinage(r.resultNode())) l->SetBottom(r.lastNode()); }

// A file with LINAGE has the special register LINAGE-COUNTER among its records. The clause
// record is reset for it, so that the FD's first record entry starts from a clean one.
void LinageCounter(CCobolParser&) {
  // The register goes through the same steps as a written entry: level, name, activation, picture,
  // then ProcessDDClauses. The order matters, as each step works on the record the previous one
  // left.
  InitDDClauses(String("01"));
  ddInfo->Name = String("LINAGE-COUNTER");
  ProgramCopyContext->ActivateDeclaration(ddInfo);
  ddInfo->Picture = String("999999");
  CcobDeclare* d = ProcessDDClauses();
  if (d == nullptr) return;
  d->ImplicitFlag = 1;
  // Both the declaration and its type are marked, because the type is a node of its own.
  d->SetCreatedBy(kImplicitCreator);
  if (d->GetVarType() != nullptr) d->GetVarType()->SetCreatedBy(kImplicitCreator);
}

void RecordStart(CCobolParser& p) { Rule(p).Set(new CcobFDRecord()); }

void RecordFirstSize(CCobolParser& p) {
  Rule r(p);
  // RECORD 80 sets both bounds to 80; in 80 TO 120 the second size then changes only the maximum.
  if (CcobFDRecord* rec = ToCcobFDRecord(r.resultNode())) rec->Minimum = rec->Maximum = Count(r);
}

void RecordLastSize(CCobolParser& p) {
  Rule r(p);
  if (CcobFDRecord* rec = ToCcobFDRecord(r.resultNode())) rec->Maximum = Count(r);
}

void RecordDependingOn(CCobolParser& p) {
  Rule r(p);
  if (CcobFDRecord* rec = ToCcobFDRecord(r.resultNode())) rec->SetDependingOn(r.lastNode());
}

void ReportClause(CCobolParser& p) { DropPhrase(p, "REPORT"); }

void ValueOfName(CCobolParser& p) {
  Rule r(p);
  auto* pair = new CcobFDValue();
  // The name goes in first with its own span; the value side stays unset until ValueOfValue runs.
  pair->SetValueOf(SpannedLast(r, new CcobStrng(r.lastText())));
  r.Set(pair);
}

void ValueOfValue(CCobolParser& p) {
  Rule r(p);
  if (CcobFDValue* pair = ToCcobFDValue(r.resultNode())) pair->SetIs(r.lastNode());
}

// --- Data description clauses -----------------------------------------------------------------

void BlankWhenZero(CCobolParser& p) {
  Rule r(p);
  // A repeated clause is reported at the current token, and the setting of the first one stands.
  if (ddInfo->BlankWhenZero == 1)
    ErrorTable->Error(AtCurrentToken(p), kClauseTwice, p.GetTokenText(), "BLANK WHEN ZERO");
  else
    ddInfo->BlankWhenZero = 1;
  r.Set(nullptr);
}

void ExternalItem(CCobolParser& p) {
  Rule r(p);
  // The bit is recorded even though the phrase is reported, so the declaration still shows
  // EXTERNAL.
  ddInfo->Scope |= kExternal;
  p.ReportPhraseError(0, "EXTERNAL", r.length());
  r.Set(nullptr);
}

void GlobalItem(CCobolParser& p) {
  ddInfo->Scope |= kGlobal;
  Rule(p).Set(new CNode());
}

void Justified(CCobolParser& p) {
  Rule r(p);
  // As with EXTERNAL, the setting is kept in spite of the report.
  ddInfo->Justified = 1;
  p.ReportPhraseError(0, "JUSTIFIED", 1);
  r.Set(nullptr);
}

void Picture(CCobolParser& p) {
  Rule r(p);
  // A second PICTURE is passed over without a message, unlike a second USAGE or BLANK WHEN ZERO.
  if (ddInfo->Picture.empty()) ddInfo->Picture = r.lastText();
  r.Set(nullptr);
}

void Redefines(CCobolParser& p) {
  Rule r(p);
  ddInfo->Redefines = new NodeRef(r.lastNode());
  r.Set(nullptr);
}

void SignLeading(CCobolParser&) {
  // The value 2 means that no position was given yet. LEADING makes it 0 and TRAILING 1, and after
  // either one neither action changes it again.
  if (ddInfo->SignPosition == 2) ddInfo->SignPosition = 0;
}

void SignTrailing(CCobolParser&) {
  if (ddInfo->SignPosition == 2) ddInfo->SignPosition = 1;
}

void SignSeparate(CCobolParser&) { ddInfo->SignSeparate = 1; }

void Synchronized(CCobolParser& p) {
  Rule r(p);
  // Only the first SYNCHRONIZED of an entry counts, and exactly one of the three flags is set for
  // it, so LEFT and RIGHT cannot both be on.
  if (ddInfo->Synchronized == 0 && ddInfo->SyncLeft == 0 && ddInfo->SyncRight == 0) {
    if (r.lastIs("LEFT"_sym))
      ddInfo->SyncLeft = 1;
    else if (r.lastIs("RIGHT"_sym))
      ddInfo->SyncRight = 1;
    else
      ddInfo->Synchronized = 1;
  }
  r.Set(nullptr);
}

void Usage(CCobolParser& p) {
  Rule r(p);
  // An empty text stands for no USAGE so far; a second clause is reported and the first is kept.
  if (!ddInfo->Usage.empty())
    ErrorTable->Error(AtCurrentToken(p), kClauseTwice, p.GetTokenText(), "USAGE");
  else
    ddInfo->Usage = r.lastText();
  r.Set(nullptr);
}

// OCCURS

void OccursFixed(CCobolParser& p) {
  Rule r(p);
  // The fixed count goes into the first place, which OccursDepending uses for the minimum; the
  // second place stays null.
  auto* occurs = new CcobOccurs(r.node(2), nullptr, nullptr, nullptr, nullptr);
  // Most tables have no KEY phrase: the keys start as the shared empty list.
  occurs->SetKeys(CSequence::SharedEmpty());
  r.Set(occurs);
}

void OccursKeys(CCobolParser& p) {
  Rule r(p);
  CcobOccurs* occurs = ToCcobOccurs(r.resultNode());
  CSequence* keys = ToCSequence(r.lastNode());
  if (occurs == nullptr || keys == nullptr) return;
  // The keys may still be the empty list shared by all tables. Appending to it directly would give
  // these keys to every other table too, so the node first gets a list of its own.
  occurs->SetKeys(CSequence::Unshared(occurs->GetKeys()));
  AddConnectedList(occurs->GetKeys(), keys);
}

void OccursIndexedBy(CCobolParser& p) {
  Rule r(p);
  if (CcobOccurs* occurs = ToCcobOccurs(r.resultNode())) occurs->SetIndexedBy(ToCSequence(r.lastNode()));
}

// Without TO the count is the maximum and the minimum an implicit 1 at the count's place.
void OccursDepending(CCobolParser& p) {
  Rule r(p);
  CcobOccurs* occurs = nullptr;
  // OCCURS 1 TO 10 DEPENDING ON N takes 1 from $2 and 10 from $4. OCCURS 10 DEPENDING ON N takes
  // 10 from $2 as the maximum.
  if (r.is(3, "TO"_sym)) {
    occurs = new CcobOccurs(r.node(2), r.node(4), nullptr, nullptr, nullptr);
  } else {
    auto* one = new CcobConst(String("1"), 1);
    one->SetCreatedBy(kImplicitCreator);
    // The implied 1 has no text of its own, so it borrows the start of the written count, if there
    // is one.
    if (CNode* count = r.node(2)) SetImplicitConnection(one, count->Start);
    occurs = new CcobOccurs(one, r.node(2), nullptr, nullptr, nullptr);
  }
  occurs->SetKeys(CSequence::SharedEmpty());
  occurs->SetDependingOn(r.lastNode());
  r.Set(occurs);
}

void OccursEnd(CCobolParser& p) {
  Rule r(p);
  // The first OCCURS of an entry stays; a later one is not stored.
  if (ddInfo->Occurs == nullptr) ddInfo->Occurs = r.resultNode();
}

void IndexName(CCobolParser& p) {
  Rule r(p);
  // When the copy context drops the entry, its index names must not be declared either.
  if (!ProgramCopyContext->KeepDeclaration(ddInfo)) return;
  const String written = r.lastText();
  const String name = ProgramCopyContext->ChangeName(written);
  auto s = r.span(r.length(), r.length());
  auto* index = new CcobIndex(name);
  SetNodeConnection(index, s.first, s.second);
  auto* d = new CcobDeclare(index);
  SetNodeConnection(d, s.first, s.second);
  d->SetStrNameAndLegacyName(name);
  // The declaration is marked when the copy context gave the index a name other than the written
  // one.
  if (written.str() != name.str()) SetAttribute3(d);
  // The index enters the table here, while its entry is still open, and not when EndOfEntry runs.
  AddInDeclarationTable(d);
  if (CSequence* list = ToCSequence(r.resultNode())) list->AddNext(d);
}

void KeyName(CCobolParser& p) {
  Rule r(p);
  if (!ProgramCopyContext->KeepDeclaration(ddInfo)) return;
  CcobIdentifierInfo* info = ToCcobIdentifierInfo(r.lastNode());
  // The names are changed inside the identifier, before it is attached to the key, so that the key
  // refers to the item under its changed name.
  if (info != nullptr) ProgramCopyContext->ChangeNames(info->Names);
  // Anything but ASCENDING as the first symbol makes a descending key.
  auto* key = new CcobOccursKey(r.is(1, "ASCENDING"_sym), nullptr);
  key->SetKeyInfo(info);
  SpannedLast(r, key);
  if (CSequence* list = ToCSequence(r.resultNode())) list->AddNext(key);
}

void DependingOnItem(CCobolParser& p) {
  Rule r(p);
  if (!ProgramCopyContext->KeepDeclaration(ddInfo)) {
    // Clears the value, so the clause that uses it finds no item for an entry that is not kept.
    r.Set(nullptr);
    return;
  }
  CcobIdentifierInfo* info = ToCcobIdentifierInfo(r.lastNode());
  // The change has to precede GetDeclare, which looks at the identifier for the item.
  if (info != nullptr) ProgramCopyContext->ChangeNames(info->Names);
  r.Set(SpannedLast(r, GetDeclare(info)));
}

// VALUE (the ICL and HP form; the CLASS entry of SPECIAL-NAMES shares 79).

void ValueStart(CCobolParser& p) {
  if (ddInfo->Values != nullptr)
    ErrorTable->Error(AtCurrentToken(p), kClauseTwice, p.GetTokenText(), "VALUE");
  else
    ddInfo->Values = new CSequence();
}

// The range takes its literal's span, so that each value of a condition name has one; THRU
// widens it (79) and an item's single value takes the clause's (80).
void ValueLiteral(CCobolParser& p) {
  Rule r(p);
  auto* range = static_cast<CcobRange*>(SpannedLast(r, new CcobRange(r.lastNode(), nullptr)));
  if (ddInfo->Values != nullptr) ddInfo->Values->AddNext(range);
  // The range is in the list and in $$ at the same time; ValueThrough finds it in $$ and so
  // changes the one in the list.
  r.Set(range);
}

void ValueThrough(CCobolParser& p) {
  Rule r(p);
  CcobRange* range = ToCcobRange(r.resultNode());
  if (range == nullptr) return;
  range->SetTill(r.lastNode());
  // For 1 THRU 5 the last three symbols are the two literals and the word between them, so the
  // span runs from 1 to 5.
  auto s = r.span(r.length() - 2, r.length());
  SetNodeConnection(range, s.first, s.second);
}

// An item's one value spans the clause; the values of a condition name keep their own spans.
void ValueEnd(CCobolParser& p) {
  Rule r(p);
  if (ddInfo->Level != 88 && ddInfo->Values != nullptr && ddInfo->Values->First() != nullptr) {
    auto s = r.span(1, r.length());
    CNode* first = ddInfo->Values->First()->GetNode();
    SetNodeConnection(first, s.first, s.second);
    // The literal inside the range is a separate node and gets the clause's span as well, so that
    // both agree.
    if (CcobRange* range = ToCcobRange(first)) SetNodeConnection(range->GetFrom(), s.first, s.second);
  }
  r.Set(nullptr);
}

}  // namespace d85

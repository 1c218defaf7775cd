// The ACU file statements (CLOSE, COMMIT, DELETE FILE, MERGE, OPEN, READ, ROLLBACK, SORT, START,
// WRITE, UNLOCK) and the USE statement of the declaratives.
#include "Dialect85/Conventions.h"
#include "Dialect85/RuleAccess.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/NameResolution.h"
#include "dialectcore/Statements.h"
#include "frame/nodes/NodeCasts.h"
#include "grammars/acu/AcuParser.h"

namespace acu {
namespace {

using d85::Rule;
using d85::operator""_sym;

// Builds the tree nodes of the file statements and of USE as the parser reduces their rules. A
// statement's first action stores a new node as the rule's result; the actions of its later
// phrases take that result back, cast it and fill in one field or child, so the statement's action
// has to run before its phrases. When the cast gives null, the phrase is skipped. OPEN works the
// other way round: an option phrase builds an entry first, and the file and access mode are put
// into it afterwards. READ and START also resolve their keys against the file already stored in
// the statement.
constexpr CcobIdentifierInfo::IdentifierType kKeyName = 6;
constexpr CcobOpenFile::AccessType kInput = 0, kOutput = 1, kInputOutput = 2, kExtend = 3;

// Null when the rule's result is no USE node; the callers test for that before they touch a field.
CcobACUUse* Use(Rule& r) { return ToCcobACUUse(r.resultNode()); }

void SetUseOn(AcuParser& p, int on) {
  Rule r(p);
  if (CcobACUUse* use = Use(r)) use->UseOn = on;
}

// The declaration of the file a statement names: the one its reference designates, or, for a
// name read before the file was declared, the one the name table holds now.
CcobDeclare* FileDeclaration(CNode* file) {
  // The kind test must come before the cast below, which checks nothing itself.
  if (file == nullptr || !file->IsKindOf(McobVar())) return nullptr;
  auto* var = static_cast<CcobVar*>(file);
  CNode* d = var->DeclRef != nullptr ? var->DeclRef->GetNode() : nullptr;
  if (d == nullptr) d = FindDeclaration(var->Text);
  // A name can also lead to something other than a declaration, so the kind is tested again before
  // this cast.
  if (d == nullptr || !d->IsKindOf(McobDeclare())) return nullptr;
  auto* declaration = static_cast<CcobDeclare*>(d);
  CNode* type = declaration->TypeNode;
  // A declaration counts as a file only through its type node; a data item of the same name, or a
  // declaration without a type, gives null.
  return type != nullptr && type->IsKindOf(McobFileDescriptionEntry()) ? declaration : nullptr;
}

// READ ... KEY and START ... KEY: a key written alone is taken as qualified by the statement's
// file when that names a declaration, and keeps its one name otherwise. The qualified form is
// asked for on a list of its own, so that the key's list changes only when the answer is yes.
CNode* KeyOfFile(CcobIdentifierInfo* key, CNode* file) {
  if (key == nullptr) return nullptr;
  // Set before any lookup, because GetDeclare below receives this same node whether or not the
  // file's name is added.
  key->Type = kKeyName;
  // Only a key of one name is a candidate. A key already written with a qualifier has two names or
  // more and goes to GetDeclare as written.
  CcobDeclare* fileDeclaration = key->Names.GetSize() == 1 ? FileDeclaration(file) : nullptr;
  if (fileDeclaration != nullptr) {
    auto* qualified = new CcobIdentifierInfo(kKeyName);
    // The key's name goes first and the file's second, the order of K OF F. For key K and file F
    // the trial list is K, F; if a declaration is found, the key's own list grows from K to K, F.
    qualified->Names.Add(key->Names[0]);
    qualified->Names.Add(fileDeclaration->GetStrName());
    if (!EMPTY(FindDeclare(qualified, nullptr))) key->Names.Add(fileDeclaration->GetStrName());
  }
  return GetDeclare(key);
}

// Reports the phrase over the full length of the current rule and builds no node for it.
void Report(AcuParser& p, const char* phrase) { p.ReportPhraseError(0, phrase, p.RhsLength()); }

}  // namespace

// --- USE (627-643) --------------------------------------------------------------------------

// 627
void UseStatement(AcuParser& p) {
  auto* use = new CcobACUUse();
  // 2 is neither of the values UseErrorWord stores, so it remains when that action doesn't run.
  use->ErrorWord = 2;
  Rule(p).Set(use);
}

// 628
void UseErrorWord(AcuParser& p) {
  Rule r(p);
  // ERROR as the last word gives 1; another last word gives 0, replacing the initial 2.
  if (CcobACUUse* use = Use(r)) use->ErrorWord = r.lastIs("ERROR"_sym) ? 1 : 0;
}

// 629
void UseFiles(AcuParser& p) {
  Rule r(p);
  if (CcobACUUse* use = Use(r)) use->SetFiles(ToCSequence(r.lastNode()));
}

// The codes 1 to 4 are one higher than the access constants above: input is 0 there and 1 here,
// extend is 3 there and 4 here. The two sets must not be mixed.
void UseOnInput(AcuParser& p) { SetUseOn(p, 1); }         // 630
void UseOnOutput(AcuParser& p) { SetUseOn(p, 2); }        // 631
void UseOnInputOutput(AcuParser& p) { SetUseOn(p, 3); }   // 632
void UseOnExtend(AcuParser& p) { SetUseOn(p, 4); }        // 633
// Transaction is 6 and object is 5, so the codes don't follow the order of the rules.
void UseOnTransaction(AcuParser& p) { SetUseOn(p, 6); }   // 634
void UseOnObject(AcuParser& p) { SetUseOn(p, 5); }        // 635
void UseOnReporting(AcuParser& p) { SetUseOn(p, 7); }     // 637

// 636: a file GIVING files.
void UseFileGiving(AcuParser& p) {
  Rule r(p);
  CcobACUUse* use = Use(r);
  if (use == nullptr) return;
  // Counted back from the last symbol, 2 is the file before GIVING. It is a single node, so it
  // gets a list of its own, as SetFiles takes a list in UseFiles too.
  use->SetFiles(new CSequence(r.lastNode(2)));
  use->SetGiving(r.lastNode());
}

// 638
void UseControl(AcuParser& p) {
  Rule r(p);
  if (CcobACUUse* use = Use(r)) use->SetControl(r.lastNode());
}

// 639: the statements of a control's USE, in order.
void UseControlStatement(AcuParser& p) {
  Rule r(p);
  CcobACUUse* use = Use(r);
  if (use == nullptr) return;
  // The first statement creates the list and later ones are appended, which keeps source order.
  if (use->GetStatements() == nullptr)
    use->SetStatements(new CSequence(r.lastNode()));
  else
    use->GetStatements()->AddNext(r.lastNode());
}

// 640
void UseEnd(AcuParser& p) {
  Rule r(p);
  if (CcobACUUse* use = Use(r)) use->ExplicitEnd = 1;
}

// 641, 642
void UseProgramStart(AcuParser& p) {
  Rule r(p);
  if (CcobACUUse* use = Use(r)) use->ProgramEvent = 1;
}
void UseProgramEnd(AcuParser& p) {
  Rule r(p);
  if (CcobACUUse* use = Use(r)) use->ProgramEvent = 2;
}

// 643
void UseProperty(AcuParser& p) { d85::DropPhrase(p, "PROPERTY"); }

// --- CLOSE, COMMIT, DELETE FILE (726-730) ---------------------------------------------------

// 726
void CloseWindow(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobCloseWindow(r.lastNode()));
}

// 727
void CloseNoDisplay(AcuParser& p) {
  Rule r(p);
  if (CcobCloseWindow* close = ToCcobCloseWindow(r.resultNode())) close->NoDisplay = 1;
}

// 728: the files of the shared list actions become the CLOSE statement; CLOSE WINDOW is built.
void CloseStatement(AcuParser& p) {
  Rule r(p);
  CNode* files = r.resultNode();
  // Two kinds of result arrive here. CLOSE A B comes as a list and is wrapped in a CcobClose; a
  // CcobCloseWindow is no list and stays the result unchanged.
  if (files != nullptr && files->IsKindOf(MSequence())) r.Set(new CcobClose(files, new CSequence()));
}

// 729
void CommitStatement(AcuParser& p) {
  Rule r(p);
  auto* commit = new CcobACUCommit();
  // The last word tells the two forms apart: COMMIT alone leaves the field as the constructor set
  // it.
  if (r.lastIs("TRANSACTION"_sym)) commit->Transaction = 1;
  r.Set(commit);
}

// 730
void DeleteFile(AcuParser& p) {
  Rule r(p);
  // The statement holds a list, so its one file is wrapped.
  r.Set(new CcobDeleteFile(new CSequence(r.lastNode())));
}

// --- MERGE (863-869) ------------------------------------------------------------------------

// 863
void MergeStatement(AcuParser& p) {
  Rule r(p);
  // The lists are supplied at creation because MergeKey appends to GetKeys() without a null test.
  auto* merge = new CcobACUMerge(r.lastNode(), new CSequence(), new CSequence(), new CSequence());
  SetRecordName(merge->RecordNameRef, r.lastNode());
  r.Set(merge);
}

// 864
void MergeKeyArea(AcuParser& p) {
  Rule r(p);
  if (CcobACUMerge* merge = ToCcobACUMerge(r.resultNode())) merge->SetKeyArea(r.lastNode());
}

// 865
void MergeKey(AcuParser& p) {
  Rule r(p);
  // One key per call, appended, so the keys keep the order in which they were written.
  if (CcobACUMerge* merge = ToCcobACUMerge(r.resultNode())) merge->GetKeys()->AddNext(r.lastNode());
}

// 866 (MERGE and SORT): the collating sequence is not kept; the statement stays in $$.
void CollatingSequencePhrase(AcuParser& p) { Report(p, "COLLATING SEQUENCE"); }

// 867-869
void MergeUsing(AcuParser& p) {
  Rule r(p);
  // Takes over the finished list in one step, unlike SortUsing, which appends file by file.
  if (CcobACUMerge* merge = ToCcobACUMerge(r.resultNode())) merge->SetUsing(ToCSequence(r.lastNode()));
}
void MergeOutputProcedure(AcuParser& p) {
  Rule r(p);
  if (CcobACUMerge* merge = ToCcobACUMerge(r.resultNode())) merge->SetOutputProcedure(r.lastNode());
}
void MergeGiving(AcuParser& p) {
  Rule r(p);
  if (CcobACUMerge* merge = ToCcobACUMerge(r.resultNode())) merge->SetGiving(ToCSequence(r.lastNode()));
}

// --- OPEN (883-897) -------------------------------------------------------------------------

namespace {

// One file of a mode group, after its phrase when it has one: the phrase's node becomes the
// file's entry.
void OpenFile(AcuParser& p, CcobOpenFile::AccessType access) {
  Rule r(p);
  // Null when the result is no list; the entry is then still built but joins no group.
  CSequence* group = ToCSequence(r.resultNode());
  // Without an option phrase the file name is the last symbol. With one, the phrase is last and
  // the file stands one place before it.
  if (r.lastIs("file_name"_sym)) {
    SetOpenFileAttrs(r.lastNode(), access);
    auto* file = new CcobACUOpenFile(r.lastNode(), access);
    if (group != nullptr) group->AddNext(file);
    return;
  }
  // Done before the phrase is checked, so the file gets its access attributes even when the phrase
  // left no entry.
  SetOpenFileAttrs(r.lastNode(1), access);
  // The entry made by AllowingPhrase, OpenLockPhrase or OpenNoRewind holds just its option so far.
  // For INPUT F with a no-rewind phrase, it arrives with NoRewind 1 and leaves with file F and
  // Access 0.
  CcobACUOpenFile* phrase = ToCcobACUOpenFile(r.lastNode());
  if (phrase == nullptr) return;
  phrase->SetFile(r.lastNode(1));
  phrase->Access = access;
  if (group != nullptr) group->AddNext(phrase);
}

// Stores a plain number, not a node, in the value of the rule's second symbol. AllowingPhrase
// reads it from r[2], so both must use the same position.
void SetAllowing(AcuParser& p, std::intptr_t allowing) { Rule(p)[2].value = allowing; }

}  // namespace

void OpenExtendFile(AcuParser& p) { OpenFile(p, kExtend); }        // 883
void OpenInputFile(AcuParser& p) { OpenFile(p, kInput); }          // 884
void OpenInputOutputFile(AcuParser& p) { OpenFile(p, kInputOutput); }  // 885
void OpenOutputFile(AcuParser& p) { OpenFile(p, kOutput); }        // 886

// EXCLUSIVE is reported and yields no option entry here.
void OpenExclusive(AcuParser& p) { Report(p, "EXCLUSIVE"); }       // 888

// 889
void OpenStatement(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobOpen(ToCSequence(r.lastNode())));
}

// 890-894: the word after ALLOWING carries its value to 895.
void AllowingNoOthers(AcuParser& p) { SetAllowing(p, 1); }
// The codes run from 1 for no others to 5 for all, and reach the entry's Allowing field unchanged.
void AllowingReaders(AcuParser& p) { SetAllowing(p, 2); }
void AllowingWriters(AcuParser& p) { SetAllowing(p, 3); }
void AllowingUpdaters(AcuParser& p) { SetAllowing(p, 4); }
void AllowingAll(AcuParser& p) { SetAllowing(p, 5); }

// 895
void AllowingPhrase(AcuParser& p) {
  Rule r(p);
  auto* file = new CcobACUOpenFile();
  // The symbol value is pointer-sized; narrowing loses nothing, as SetAllowing is called with 1 to
  // 5.
  file->Allowing = static_cast<std::int32_t>(r[2].value);
  r.Set(file);
}

// 896
void OpenLockPhrase(AcuParser& p) {
  Rule r(p);
  auto* file = new CcobACUOpenFile();
  // 3 is the fallback for whatever last word is neither LOCK nor MASS_UPDATE, so a word added to
  // the rule would silently become 3.
  file->LockMode = r.lastIs("LOCK"_sym) ? 1 : r.lastIs("MASS_UPDATE"_sym) ? 2 : 3;
  r.Set(file);
}

// 897
void OpenNoRewind(AcuParser& p) {
  Rule r(p);
  auto* file = new CcobACUOpenFile();
  file->NoRewind = 1;
  r.Set(file);
}

// --- READ, ROLLBACK (914-920, 930) ----------------------------------------------------------

namespace {
CcobACURead* Read(Rule& r) { return ToCcobACURead(r.resultNode()); }
}  // namespace

// 914
void ReadStatement(AcuParser& p) {
  Rule r(p);
  auto* read = new CcobACURead(r.lastNode(), nullptr, nullptr, nullptr);
  // ReadKey fetches this file again through GetFile() to qualify the key.
  read->SetFile(r.lastNode());
  SetRecordName(read->RecordNameRef, r.lastNode());
  r.Set(read);
}

// Direction is 1 for next and 2 for previous; if both actions ran, the later would win.
void ReadNext(AcuParser& p) { Rule r(p); if (auto* read = Read(r)) read->Direction = 1; }       // 915
void ReadPrevious(AcuParser& p) { Rule r(p); if (auto* read = Read(r)) read->Direction = 2; }   // 916
void ReadLock(AcuParser& p) { Rule r(p); if (auto* read = Read(r)) read->Lock = 1; }            // 917
void ReadInto(AcuParser& p) { Rule r(p); if (auto* read = Read(r)) read->SetInto(r.lastNode()); }  // 918
void ReadAllowingUpdaters(AcuParser& p) { Rule r(p); if (auto* read = Read(r)) read->AllowingUpdaters = 1; }  // 919

// 920
void ReadKey(AcuParser& p) {
  Rule r(p);
  CcobACURead* read = Read(r);
  if (read == nullptr) return;
  // Needs the file stored by ReadStatement: in READ F with key K, K is first tried as K OF F. If
  // the last node is no identifier, KeyOfFile returns null and the key is set to null.
  read->SetKey(KeyOfFile(ToCcobIdentifierInfo(r.lastNode()), read->GetFile()));
}

// 930
void RollbackStatement(AcuParser& p) {
  Rule r(p);
  auto* rollback = new CcobACURollback();
  if (r.lastIs("TRANSACTION"_sym)) rollback->Transaction = 1;
  r.Set(rollback);
}

// --- SORT, START (1058-1076) ----------------------------------------------------------------

namespace {
CcobACUSort* Sort(Rule& r) { return ToCcobACUSort(r.resultNode()); }
CcobACUStart* Start(Rule& r) { return ToCcobACUStart(r.resultNode()); }
// The relation codes are 0 less, 1 greater, 2 equal, 3 greater or equal and 4 less or equal.
void SetKeyRelation(AcuParser& p, int relation) {
  Rule r(p);
  if (CcobACUStart* start = Start(r)) start->KeyRelation = relation;
}
}  // namespace

// 1058
void SortStatement(AcuParser& p) {
  Rule r(p);
  // SortKey and SortUsing append to their lists without a null test, so the node needs them from
  // the start.
  auto* sort = new CcobACUSort(r.lastNode(), new CSequence(), new CSequence(), new CSequence());
  SetRecordName(sort->RecordNameRef, r.lastNode());
  r.Set(sort);
}

void SortKeyArea(AcuParser& p) { Rule r(p); if (auto* sort = Sort(r)) sort->SetKeyArea(r.lastNode()); }          // 1059
void SortKey(AcuParser& p) { Rule r(p); if (auto* sort = Sort(r)) sort->GetKeys()->AddNext(r.lastNode()); }      // 1060
void SortDuplicates(AcuParser& p) { Rule r(p); if (auto* sort = Sort(r)) sort->Duplicates = 1; }                  // 1061
// One file per call is appended, whereas SortGiving below replaces its list as a whole.
void SortUsing(AcuParser& p) { Rule r(p); if (auto* sort = Sort(r)) sort->GetUsing()->AddNext(r.lastNode()); }   // 1062
void SortInputProcedure(AcuParser& p) { Rule r(p); if (auto* sort = Sort(r)) sort->SetInputProcedure(r.lastNode()); }  // 1063
void SortGiving(AcuParser& p) { Rule r(p); if (auto* sort = Sort(r)) sort->SetGiving(ToCSequence(r.lastNode())); }     // 1064
void SortOutputProcedure(AcuParser& p) { Rule r(p); if (auto* sort = Sort(r)) sort->SetOutputProcedure(r.lastNode()); }  // 1065

// 1066
void StartStatement(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobACUStart(r.lastNode()));
}

// 1067-1073: EQUAL, GREATER, GREATER OR EQUAL, LESS, LESS OR EQUAL, NOT GREATER, NOT LESS.
void StartEqual(AcuParser& p) { SetKeyRelation(p, 2); }
void StartGreater(AcuParser& p) { SetKeyRelation(p, 1); }
void StartGreaterOrEqual(AcuParser& p) { SetKeyRelation(p, 3); }
void StartLess(AcuParser& p) { SetKeyRelation(p, 0); }
void StartLessOrEqual(AcuParser& p) { SetKeyRelation(p, 4); }
// Not greater is the same relation as less or equal, so both share 4.
void StartNotGreater(AcuParser& p) { SetKeyRelation(p, 4); }
// Likewise not less equals greater or equal, 3.
void StartNotLess(AcuParser& p) { SetKeyRelation(p, 3); }

// 1074
void StartKey(AcuParser& p) {
  Rule r(p);
  CcobACUStart* start = Start(r);
  if (start == nullptr) return;
  // StartStatement supplies no key list, so the first key creates it and further keys are
  // appended.
  if (start->GetKeys() == nullptr) start->SetKeys(new CSequence());
  start->GetKeys()->AddNext(KeyOfFile(ToCcobIdentifierInfo(r.lastNode()), start->GetFile()));
}

// 1075
void StartWithSize(AcuParser& p) { Rule r(p); if (auto* start = Start(r)) start->SetWithSize(r.lastNode()); }

// 1076
void StartTransaction(AcuParser& p) {
  // This form names no file, so it makes its own node instead of extending one from
  // StartStatement.
  auto* start = new CcobACUStart();
  start->Transaction = 1;
  Rule(p).Set(start);
}

// --- WRITE, UNLOCK (1110-1117) --------------------------------------------------------------

// 1110
void WriteNoControl(AcuParser& p) {
  Rule r(p);
  // Has to come first: it makes the first symbol's value the rule's result, which the cast below
  // then reads.
  r.SetValueOf(r[1]);
  if (CcobACUWrite* write = ToCcobACUWrite(r.resultNode())) write->NoControl = 1;
}

// 1111
void WriteStatement(AcuParser& p) { Rule(p).Set(new CcobACUWrite()); }

// 1112
void WriteRecord(AcuParser& p) {
  Rule r(p);
  CcobACUWrite* write = ToCcobACUWrite(r.resultNode());
  if (write == nullptr) return;
  write->SetRecord(r.lastNode());
  // The file reference is filled from the record, since WRITE names a record and not a file.
  SetFileName(write->FileNameRef, r.lastNode());
}

// 1113
void WriteFrom(AcuParser& p) {
  Rule r(p);
  CcobACUWrite* write = ToCcobACUWrite(r.resultNode());
  if (write == nullptr) return;
  write->SetFrom(r.lastNode());
  // Uses the record that WriteRecord stored, not the FROM operand, so that action must have run
  // before this one.
  SetAuxRecord(write->AuxRecordRef, write->GetRecord());
}

// 1114
void UnlockStatement(AcuParser& p) { Rule(p).Set(new CcobACUUnlock()); }

// 1115-1117: a file, ALL, THREAD.
void UnlockFile(AcuParser& p) {
  Rule r(p);
  CcobACUUnlock* unlock = ToCcobACUUnlock(r.resultNode());
  if (unlock == nullptr) return;
  unlock->SetFileName(r.lastNode());
  // Target is 0 for a named file, 1 for ALL and 2 for THREAD; the last two set no file name.
  unlock->Target = 0;
}
void UnlockAll(AcuParser& p) { Rule r(p); if (auto* unlock = ToCcobACUUnlock(r.resultNode())) unlock->Target = 1; }
void UnlockThread(AcuParser& p) { Rule r(p); if (auto* unlock = ToCcobACUUnlock(r.resultNode())) unlock->Target = 2; }

}  // namespace acu

// The ACU environment division rules: COM object classes and their interfaces, the ACU special
// names and switches, the INPUT-OUTPUT SECTION and the FILE-CONTROL entries with split keys.
#include "grammars/acu/AcuEnvironment.h"
#include "grammars/acu/AcuRules.h"

#include "Dialect85/Conventions.h"
#include "Dialect85/RuleAccess.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Connections.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/NameResolution.h"
#include "dialectcore/RunState.h"
#include "dialectcore/Statements.h"
#include "frame/nodes/NodeCasts.h"
#include "grammars/acu/AcuServices.h"
#include "nodemodel/NodeModelCfg.h"

namespace acu {
namespace {

using d85::Rule;
using d85::operator""_sym;

constexpr int kNotAllowedHere = 8000;
constexpr CcobIdentifierInfo::IdentifierType kDataName = 3;
constexpr int kSplitKeyEntry = 6;
constexpr int kEventPicture = 3, kEnumeratorPicture = 78;

CNode* Spanned(Rule& r, CNode* node, int a, int b) {
  auto s = r.span(a, b);
  return SetNodeConnection(node, s.first, s.second);
}

// A name with its first character dropped, and a comma that then leads dropped too: the name of
// an at-identifier without its at sign.
String FirstDropped(const String& text) {
  String s = text.size() > 0 ? text.Substr(1) : String();
  if (s.size() > 0 && s[0] == ',') s = s.Substr(1);
  return s;
}

// The name a class or member word declares: a string without its two quotes, an at-identifier
// without its at sign.
String DeclaredName(Rule& r, int k) {
  const String text = r.text(k);
  if (r.is(k, "string_lex"_sym) && text.size() >= 2 && (text[0] == '"' || text[0] == '\'') &&
      text[text.size() - 1] == text[0])
    return text.Substr(1, text.size() - 2);
  return FirstDropped(text);
}

// The SELECT entry being read, or null outside one.
CcobFileControl* CurrentSelect() {
  return N != nullptr && N->IsKindOf(McobFileControl()) ? static_cast<CcobFileControl*>(N) : nullptr;
}

// The file's split keys remember the declaration, for the ALTERNATE KEY that names it again and
// for the file's FD.
void RememberFileKey(AcuParser& p, const String& fileName, CcobDeclare* d) {
  if (CSequence* keys = FileKeyDeclarations(p, fileName)) {
    keys->AddNext(d);
    return;
  }
  p.DialectState().FileControlNameMap.Insert(fileName, new CSequence(d));
}

// A new declaration of a split key: a special name of its own, entry kind 6, spanning its word.
CcobDeclare* DeclareSplitKey(Rule& r, int k, const String& name) {
  auto* s = new CcobSpecialName(name);
  auto* d = new CcobDeclare(s);
  d->SetStrNameAndLegacyName(name);
  d->EntryKind = kSplitKeyEntry;
  Spanned(r, d, k, k);
  Spanned(r, s, k, k);
  AddInDeclarationTable(d);
  return d;
}

// The position after the key word and the optional words before the key's name.
int KeyNamePosition(Rule& r, std::initializer_list<const d85::SymbolName*> optional) {
  int k = 2;
  for (const d85::SymbolName* word : optional)
    if (k <= r.length() && r.is(k, *word)) ++k;
  return k;
}

void Report(AcuParser& p, const char* phrase) { p.ReportPhraseError(0, phrase, p.RhsLength()); }

}  // namespace

CSequence* FileKeyDeclarations(AcuParser& p, const String& fileName) {
  auto* entry = p.DialectState().FileControlNameMap.Find(fileName);
  return entry != nullptr ? entry->value : nullptr;
}

// --- COM objects (501-518) ------------------------------------------------------------------

// 501: NAMESPACE, MODULE.
void ComPhraseWord(AcuParser& p) { p.ReportPhraseError(0, Rule(p).lastText(), p.RhsLength()); }

// 502: a class of the object, declared under its name and listed for the object (psrResult).
void ComObjectClass(AcuParser& p) {
  Rule r(p);
  const int k = r.length();
  auto* cl = new CcobACUComObjectClass();
  Spanned(r, cl, k - 1, k);
  cl->WrittenName = r.text(k);
  auto* d = new CcobDeclare(cl);
  Spanned(r, d, k, k);
  d->SetStrNameAndLegacyName(DeclaredName(r, k));
  AddInDeclarationTable(d);
  if (CSequence* classes = ToCSequence(psrResult)) classes->AddNext(d);
  r.Set(cl);
}

void ComClsid(AcuParser& p) { Report(p, "CLSID"); }   // 503
void ComName(AcuParser& p) { Report(p, "NAME"); }     // 504

// 505: the events and enumerators of the class being read.
void ComInterfaceMember(AcuParser& p) {
  Rule r(p);
  CNode* member = r.lastNode();
  if (member == nullptr) return;
  CcobACUComObjectClass* cl = ToCcobACUComObjectClass(r.resultNode());
  if (cl == nullptr) return;
  if (IsEmptyNode(cl->GetEvents())) cl->SetEvents(new CSequence());
  cl->GetEvents()->AddNext(member);
}

// 506: the object, declared under its name; its classes, and their events, point back to it.
void ComObjectEnd(AcuParser& p) {
  Rule r(p);
  auto* o = new CcobACUComObject();
  o->WrittenName = r.text(2);
  CSequence* classes = ToCSequence(psrResult);
  o->SetClasses(classes);
  auto* d = new CcobDeclare(o);
  Spanned(r, d, 2, 2);
  d->SetStrNameAndLegacyName(FirstDropped(r.text(2)));
  AddInDeclarationTable(d);
  r.Set(d);
  auto* owner = new NodeRef(d);
  if (classes != nullptr) {
    for (NodeRef* c = classes->First(); c != nullptr; c = c->Next()) {
      CcobDeclare* cd = ToCcobDeclare(c->GetNode());
      if (cd == nullptr) continue;
      cd->OwnerRef = owner;
      CNode* type = cd->GetVarType();
      if (type == nullptr || !type->IsKindOf(McobACUComObjectClass())) continue;
      CSequence* events = static_cast<CcobACUComObjectClass*>(type)->GetEvents();
      if (IsEmptyNode(events)) continue;
      // Each event names its class by a reference of its own to the class's declaration, not by
      // the link of the object's list, which that list alone may change.
      for (NodeRef* e = events->First(); e != nullptr; e = e->Next())
        if (CcobDeclare* event = ToCcobDeclare(e->GetNode())) event->OwnerRef = new NodeRef(cd);
    }
  }
  psrResult = nullptr;
}

// 507-512: the member kinds, accepted and not kept.
void ComPropertyPut(AcuParser& p) { d85::NoResult(p); Report(p, "PROPERTY-PUT"); }
void ComPropertyPutRef(AcuParser& p) { d85::NoResult(p); Report(p, "PROPERTY-PUTREF"); }
void ComPropertyGet(AcuParser& p) { d85::NoResult(p); Report(p, "PROPERTY-GET"); }
void ComField(AcuParser& p) { d85::NoResult(p); Report(p, "FIELD"); }
void ComConstructor(AcuParser& p) { d85::NoResult(p); Report(p, "CONSTRUCTOR"); }
void ComMethod(AcuParser& p) { d85::NoResult(p); Report(p, "METHOD"); }

// 513: a member other than a method names a property word for the scanner.
void ComMemberName(AcuParser& p) {
  Rule r(p);
  if (r.is(1, "METHOD"_sym)) return;
  const String key = DeclaredName(r, r.length()).Upper();
  auto& properties = p.DialectState().ControlPropertyNameMap;
  if (properties.Find(key) == nullptr) properties.Insert(key, 0);
}

void ComEvent(AcuParser& p) { Report(p, "EVENT"); }  // 514

namespace {

// An event or enumerator: a declaration typed by the picture of its number, with that value.
CcobDeclare* DeclareMember(Rule& r, int category, int numberAt, int nameAt) {
  CcobConst* number = ToCcobConst(r.node(numberAt));
  auto* picture = new CcobPicture(category, number != nullptr ? BuildPicture(*number) : String());
  Spanned(r, picture, r.length(), r.length());
  auto* d = new CcobDeclare(picture);
  d->SetStrNameAndLegacyName(FirstDropped(r.text(nameAt)));
  d->SetValue(r.node(numberAt));
  AddInDeclarationTable(d);
  r.Set(d);
  return d;
}

}  // namespace

// 515: EVENT number @name.
void ComEventName(AcuParser& p) {
  Rule r(p);
  DeclareMember(r, kEventPicture, 2, r.length());
}

// 516: ENUMERATOR @name number.
void ComEnumerator(AcuParser& p) {
  Rule r(p);
  DeclareMember(r, kEnumeratorPicture, r.length(), r.length() - 1);
  Report(p, "ENUMERATOR");
}

void ComVisual(AcuParser& p) { d85::NoResult(p); Report(p, "VISUAL"); }  // 517

// 518: CULTURE, NAME, STRONG, VERSION of the object.
void ComObjectDescription(AcuParser& p) {
  Rule r(p);
  p.ReportPhraseError(0, r.text(1), 1);
  r.Set(nullptr);
}

// --- Special names and switches (519-527) ---------------------------------------------------

void EnvCursor(AcuParser& p) { d85::DropPhrase(p, "CURSOR"); }                 // 519
void EnvCrtStatus(AcuParser& p) { d85::DropPhrase(p, "CRT STATUS"); }          // 520
void EnvScreenControl(AcuParser& p) { d85::DropPhrase(p, "SCREEN CONTROL"); }  // 521
void EnvEventStatus(AcuParser& p) { d85::DropPhrase(p, "EVENT STATUS"); }      // 522

// 524: CONSOLE IS CRT is accepted and not kept; CRT after any other name is an error. Neither
// leaves a value: the entry's frame holds its first word's symbol entry, which is no node.
void EnvCrt(AcuParser& p) {
  Rule r(p);
  CNode* name = r.node(1);
  if (name != nullptr && name->IsKindOf(McobSpecialName()) && static_cast<CcobSpecialName*>(name)->Name.str() == "CONSOLE") {
    p.ReportPhraseError(0, "CONSOLE IS", 1);
  } else {
    ErrorTable->Error(r.at(r.length()), kNotAllowedHere);
  }
  r.Set(nullptr);
}

// 525: an implementor name in upper case; a switch is already one.
void EnvName(AcuParser& p) {
  Rule r(p);
  if (r.is(1, "switch_name"_sym)) {
    r.SetValueOf(r.last());
    return;
  }
  r.Set(new CcobSpecialName(r.text(1).Upper()));
}

// 526: SWITCH n is the switch SWITCH-n, as the keyword SWITCH-n is.
void SwitchName(AcuParser& p) {
  Rule r(p);
  String name = r.length() > 1 ? String(r.text(1).str() + "-" + r.lastText().str()) : r.lastText();
  r.Set(new CcobSpecialName(name.Upper()));
}

// 527: NUMERIC SIGN IS TRAILING SEPARATE, for the whole program. The entry itself is not kept.
void EnvNumericSign(AcuParser& p) {
  if (Program != nullptr && Program->IsKindOf(McobProgram())) {
    auto* program = static_cast<CcobProgram*>(Program);
    program->NumericSignTrailing = 1;
    program->NumericSignSeparate = 1;
  }
  Rule(p).Set(nullptr);
}

// --- INPUT-OUTPUT SECTION and FILE-CONTROL (533-563) ----------------------------------------

// 533
void IOSectionHeader(AcuParser& p) {
  auto* io = new CcobIOSection(new CSequence());
  ioSection = io;
  Rule(p).Set(io);
}

// 534: FILE-CONTROL without the section header.
void IOSectionOfFileControl(AcuParser& p) {
  Rule r(p);
  auto* io = new CcobIOSection(new CSequence());
  ioSection = io;
  io->SetFileControl(r.lastNode());
  r.Set(io);
}

// 536: the SELECT entry, current for the key clauses until its end.
void SelectEntry(AcuParser& p) {
  Rule r(p);
  CcobIdentifierInfo* i = ToCcobIdentifierInfo(r.lastNode());
  if (i != nullptr) i->Type = 0;
  auto* f = new CcobFileControl(GetDeclare(i), new CSequence());
  if (i != nullptr && i->Names.GetSize() > 0) f->FileName = i->Names[0];
  N = f;
  r.Set(f);
}

// 542: LOCK MODE.
void SelectLockMode(AcuParser& p) {
  Rule r(p);
  CcobFileControl* f = ToCcobFileControl(r.resultNode());
  CcobInt* mode = ToCcobInt(r.lastNode());
  if (f != nullptr && mode != nullptr) f->LockMode = mode->Value;
}

// 547: the entry is over, also after an error.
void SelectEnd(AcuParser&) { N = nullptr; }

// 549, 550: a device or name of ASSIGN, spanning its own words.
void AssignName(AcuParser& p) {
  Rule r(p);
  CNode* name = Spanned(r, r.lastNode(), r.length(), r.length());
  if (CSequence* names = ToCSequence(r.resultNode())) names->AddNext(name);
}

// 551
void AssignDevice(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobSystemName(r.lastText(), false));
}

// 553: ALTERNATE RECORD KEY, plain or split. A split key of the file that its SELECT entry
// declared already is that declaration again.
void AlternateKey(AcuParser& p) {
  Rule r(p);
  const int k = KeyNamePosition(r, {&"RECORD"_sym, &"KEY"_sym, &"IS"_sym});
  CcobFileControl* f = CurrentSelect();
  if (!r.is(k, "identifier_lex"_sym)) {
    CcobIdentifierInfo* i = ToCcobIdentifierInfo(r.lastNode());
    if (i != nullptr && f != nullptr) i->Names.Add(f->FileName);
    r.Set(new CcobAlternateKey(new CSequence(GetDeclare(i))));
    return;
  }
  const String key = r.text(k).Upper();
  auto* i = new CcobIdentifierInfo(kDataName);
  i->Names.Add(key);
  Spanned(r, i, k, k);
  CcobDeclare* found = nullptr;
  String fileName;
  if (f != nullptr) {
    i->Names.Add(f->FileName);
    fileName = f->FileName.Upper();
    found = FindSubDeclaration(key, FileKeyDeclarations(p, fileName));
  }
  CcobDeclare* made = nullptr;
  if (found == nullptr) {
    made = DeclareSplitKey(r, k, key);
    if (f != nullptr) RememberFileKey(p, fileName, made);
  }
  auto* a = new CcobAlternateKey(new CSequence(GetDeclare(i)));
  if (made != nullptr) a->SetDecls(new CSequence(made));
  a->SetSplitKeys(new CSequence());
  for (int field = k + 2; field <= r.length(); ++field) a->GetSplitKeys()->AddNext(r.node(field));
  r.Set(a);
}

void SelectCollating(AcuParser& p) { d85::DropPhrase(p, "COLLATING SEQUENCE"); }            // 554
void SelectCompression(AcuParser& p) { d85::DropPhrase(p, "WITH"); }                        // 555
void SelectCompressionControl(AcuParser& p) { d85::DropPhrase(p, "COMPRESSION CONTROL"); }  // 556
void SplitRecordKey(AcuParser& p) { d85::DropPhrase(p, "SPLIT RECORD KEY"); }               // 557

// 558: RECORD KEY. A split key is declared anew each time; a plain key of an ACU program is
// qualified by its file when written alone.
void RecordKey(AcuParser& p) {
  Rule r(p);
  const int k = KeyNamePosition(r, {&"KEY"_sym, &"IS"_sym});
  const bool acu = NodeModelCfg.DialectName.str() == "ACU";
  CcobFileControl* f = CurrentSelect();
  if (r.is(k, "identifier_lex"_sym)) {
    const String key = r.text(k).Upper();
    CcobDeclare* d = DeclareSplitKey(r, k, key);
    auto* i = new CcobIdentifierInfo(kDataName);
    i->Names.Add(key);
    if (acu && f != nullptr) {
      i->Names.Add(f->FileName);
      RememberFileKey(p, f->FileName.Upper(), d);
      if (f->GetKeyDecls() == nullptr) f->SetKeyDecls(new CSequence());
      f->GetKeyDecls()->AddNext(d);
    }
    r.Set(GetDeclare(i));
    return;
  }
  if (!r.is(k, "identifier_nonidentified"_sym)) {
    r.Set(nullptr);
    return;
  }
  CcobIdentifierInfo* i = ToCcobIdentifierInfo(r.node(k));
  if (i != nullptr && acu && f != nullptr && i->Names.GetSize() == 1) i->Names.Add(f->FileName);
  r.Set(GetDeclare(i));
}

// 560-562: the lock modes.
void LockExclusive(AcuParser& p) { Rule(p).Set(new CcobInt(2)); }
void LockAutomatic(AcuParser& p) { Rule(p).Set(new CcobInt(3)); }
void LockManual(AcuParser& p) { Rule(p).Set(new CcobInt(1)); }
void MultipleOption(AcuParser& p) { d85::DropPhrase(p, "MULTIPLE OPTION"); }  // 563

}  // namespace acu

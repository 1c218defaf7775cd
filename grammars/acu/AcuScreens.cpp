// The SCREEN SECTION (606-613), the ACCEPT statement (647-682) and the screen-options protocol
// that ACCEPT, DISPLAY, DESTROY, INQUIRE and MODIFY share (AcuScreens.h).
#include "grammars/acu/AcuScreens.h"

#include <array>
#include <string_view>

#include "corelib/ErrorTable.h"
#include "dialectcore/Connections.h"
#include "dialectcore/DeclarationState.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/ExceptionHandlers.h"
#include "dialectcore/NameResolution.h"
#include "dialectcore/RunState.h"
#include "frame/parser/ReduceStep.h"
#include "grammars/acu/AcuServices.h"
#include "nodemodel/NodeModelCfg.h"

namespace acu {

using d85::Rule;
using d85::operator""_sym;

CcobScreenOptions* GivenScreenOptions(AcuParser& p, std::initializer_list<const d85::SymbolName*> carriers) {
  CcobScreenOptions* options = p.CurrentScreenOptions;
  if (options == nullptr) return nullptr;
  Rule r(p);
  int first = 0, last = 0;
  for (int k = 2; k <= r.length(); ++k) {
    for (const d85::SymbolName* carrier : carriers) {
      if (!r.is(k, *carrier)) continue;
      if (first == 0) first = k;
      last = k;
    }
  }
  if (first == 0) return nullptr;
  auto [start, end] = r.span(first, last);
  SetNodeConnection(options, start, end);
  return options;
}

void AppendScreenProperty(AcuParser& p) {
  Rule r(p);
  CNode* item = r.lastNode();
  r.Set(nullptr);
  CcobScreenOptions* options = p.CurrentScreenOptions;
  if (options == nullptr) return;
  if (options->GetProperty() == nullptr) options->SetProperty(new CSequence());
  if (item != nullptr) options->GetProperty()->AddNext(item);
}

namespace {

// The declaration category of the screen entries that the display type marks (and of every
// entry nested under them).
constexpr int kScreenEntryKind = 7;
constexpr int kGraphical = 1, kCharacter = 2;

// ACCEPT ... FROM: CcobACUAccept::FromTypes.
enum FromType : CcobACUAccept::FromTypes {
  kCenturyDay = 1, kCenturyDate = 2, kCommandLine = 3, kConfiguration = 4, kDate = 6,
  kDateYyyymmdd = 7, kDayYyyyddd = 8, kDay = 9, kDayOfWeek = 10, kEnvironment = 11,
  kEnvironmentValue = 12, kEscapeKey = 13, kEvent = 14, kInputStatus = 16, kLineNumber = 17,
  kScreen = 18, kSystemInfo = 20, kTerminalInfo = 21, kThread = 22, kTime = 23, kWindow = 25
};
// CcobACUAccept::AcceptForm.
constexpr std::int32_t kOmitted = 1, kControl = 2, kAcceptEvent = 3, kFree = 4;

// The system names a single-word mnemonic may stand for.
constexpr std::array<std::string_view, 7> kSystemNames = {"SYSIPT", "SYSOUT", "SYSLST", "SYSLIST",
                                                          "SYSOUT-FLUSH", "SYSERR", "SYSIN"};

CcobScreenDescriptionEntryACU* Entry(Rule& r) { return ToCcobScreenDescriptionEntryACU(r.resultNode()); }
CcobACUAccept* Accept(Rule& r) { return ToCcobACUAccept(r.resultNode()); }

void SetFromType(AcuParser& p, CcobACUAccept::FromTypes type) {
  Rule r(p);
  if (CcobACUAccept* accept = Accept(r)) accept->FromType = type;
}

void SetAcceptForm(AcuParser& p, std::int32_t form) {
  Rule r(p);
  if (CcobACUAccept* accept = Accept(r)) accept->AcceptForm = form;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// SCREEN SECTION
// ---------------------------------------------------------------------------------------------

// 606
void ScreenSectionStart(AcuParser& p) {
  Rule(p).Set(new CcobScreenSectionACU(new CSequence()));
  InitDeclStack();
}

// 607: the entries nested by level; the category of a marked entry goes down to its children.
void ScreenSectionEnd(AcuParser& p) {
  Rule r(p);
  CcobScreenSectionACU* section = ToCcobScreenSectionACU(r.resultNode());
  if (section == nullptr || DeclStack == nullptr) return;
  section->SetScreenDescription(DeclStack->Result());
  for (NodeRef* link = section->GetScreenDescription()->First(); link != nullptr; link = link->Next())
    if (link->GetNode() != nullptr) PropagateToSubDeclarations(ToCcobDeclare(link->GetNode()), kScreenEntryKind);
}

// 608: an entry collects its clauses in options of its own; nothing encloses an entry, so
// nothing is parked.
void ScreenEntryStart(AcuParser& p) {
  Rule(p).Set(new CcobScreenDescriptionEntryACU());
  p.CurrentScreenOptions = new CcobScreenOptions();
}

// 609
void ScreenEntryControlType(AcuParser& p) {
  Rule r(p);
  if (CcobScreenDescriptionEntryACU* entry = Entry(r)) entry->SetControlType(r.lastNode());
}

// 610: the object's name, or the number as written (a numeric_literal has become a constant).
void ScreenEntryObject(AcuParser& p) {
  Rule r(p);
  CcobScreenDescriptionEntryACU* entry = Entry(r);
  if (entry == nullptr) return;
  if (r.lastIs("identifier_lex"_sym))
    entry->ObjectName = r.lastText();
  else if (CNode* number = r.lastNode(); number != nullptr && number->IsKindOf(McobConst()))
    entry->ObjectName = ToCcobConst(number)->Text;
}

// 611: the entry becomes a declaration (FILLER when it has no name) typed by the entry; an entry
// written without clauses has no options node. The error form only drops the options.
void ScreenEntryEnd(AcuParser& p) {
  Rule r(p);
  if (r.is(1, "yy_error"_sym)) {
    p.CurrentScreenOptions = nullptr;
    return;
  }
  CcobScreenDescriptionEntryACU* entry = Entry(r);
  if (entry == nullptr) {
    p.CurrentScreenOptions = nullptr;
    return;
  }
  if (r.length() >= 2 && (r.is(2, "identifier_lex"_sym) || r.is(2, "FILLER"_sym))) entry->Name = r.text(2);
  int level = 0;
  r.text(1).toInt(level, 10);
  const CcobScreenOptions* options = p.CurrentScreenOptions;
  entry->SetOptions(GivenScreenOptions(p, {&"field_characteristic_clause"_sym, &"field_characteristic_clause2"_sym}));
  entry->Level = level;
  auto [start, end] = r.span(1, r.length());
  SetNodeConnection(entry, start, end);

  auto* declaration = new CcobDeclare(entry);
  declaration->SetStrNameAndLegacyName(entry->Name);
  if (declaration->GetStrName().empty()) declaration->SetStrName(String("FILLER"));
  const int displayType = options != nullptr ? options->DisplayType : 0;
  const bool characterMarks = NodeModelCfg.ScreenTypeSwitch != 0;
  if ((displayType == kGraphical && !characterMarks) || (displayType == kCharacter && characterMarks))
    declaration->EntryKind = kScreenEntryKind;
  AddInDeclarationTable(declaration);
  if (DeclStack == nullptr) InitDeclStack();
  DeclStack->Push(declaration, level);
  r.Set(declaration);
  p.CurrentScreenOptions = nullptr;
}

// ---------------------------------------------------------------------------------------------
// ACCEPT
// ---------------------------------------------------------------------------------------------

// 647
void AcceptStart(AcuParser& p) {
  Rule r(p);
  auto* accept = new CcobACUAccept(nullptr, 0);
  r.Set(accept);
  OpenScreenOptions(p, accept);
}

// 648
void AcceptFromScreen(AcuParser& p) { SetFromType(p, kScreen); }

// 649, 650: accepted, and reported as phrases the tree does not keep; $$ stays the statement.
void AcceptOmitted(AcuParser& p) {
  p.ReportPhraseError(0, "OMITTED", Rule(p).length());
  SetAcceptForm(p, kOmitted);
}
void AcceptControl(AcuParser& p) {
  p.ReportPhraseError(0, "CONTROL", Rule(p).length());
  SetAcceptForm(p, kControl);
}

// 651-653
void AcceptFromEvent(AcuParser& p) { SetFromType(p, kEvent); }
void AcceptFromConfiguration(AcuParser& p) {
  Rule r(p);
  if (CcobACUAccept* accept = Accept(r)) {
    accept->SetFromConfiguration(r.lastNode());
    accept->FromType = kConfiguration;
  }
}
void AcceptFromEnvironment(AcuParser& p) {
  Rule r(p);
  if (CcobACUAccept* accept = Accept(r)) {
    accept->SetFromEnvironment(r.lastNode());
    accept->FromType = kEnvironment;
  }
}

// 654: a system value cannot be read into OMITTED, CONTROL or a screen.
void AcceptSystemValueChecked(AcuParser& p) {
  Rule r(p);
  if (r.is(2, "OMITTED"_sym) || r.is(2, "CONTROL"_sym))
    ErrorTable->Error(r.at(2), 8001, r.text(2).c_str(), "ACCEPT");
  else if (r.length() >= 4 && r.is(4, "SCREEN"_sym))
    ErrorTable->Error(r.at(4), 8001, r.text(4).c_str(), "ACCEPT");
}

// 655: the statement keeps the span up to its exception phrases, which it then carries.
void AcceptExceptionHandlers(AcuParser& p) {
  Rule r(p);
  CoordinateMode = 1;
  CcobACUAccept* accept = Accept(r);
  if (accept == nullptr) return;
  auto [start, end] = r.span(1, r.length() - 1);
  SetNodeConnection(accept, start, end);
  CcobArithmetic* carrier = ToCcobArithmetic(r.lastNode());
  if (carrier != nullptr) accept->SetExceptionCodeDest(carrier->GetData());
  ExceptionHandlersInfo.SetCurrentHandler(carrier);
  ExceptionHandlersInfo.TryToPlaceHandler(accept);
}

// 656
void AcceptEndAccept(AcuParser& p) {
  Rule r(p);
  CcobACUAccept* accept = Accept(r);
  if (accept == nullptr) return;
  SetNodeEndConnection(accept, Rule::NodeForm(r.last().end));
  accept->ExplicitEnd = 1;
}

// 657-670, 672, 673, 677
void AcceptFromDate(AcuParser& p) { SetFromType(p, kDate); }
void AcceptFromDay(AcuParser& p) { SetFromType(p, kDay); }
void AcceptFromCenturyDate(AcuParser& p) { SetFromType(p, kCenturyDate); }
void AcceptFromDateYyyymmdd(AcuParser& p) { SetFromType(p, kDateYyyymmdd); }
void AcceptFromCenturyDay(AcuParser& p) { SetFromType(p, kCenturyDay); }
void AcceptFromDayYyyyddd(AcuParser& p) { SetFromType(p, kDayYyyyddd); }
void AcceptFromTime(AcuParser& p) { SetFromType(p, kTime); }
void AcceptFromDayOfWeek(AcuParser& p) { SetFromType(p, kDayOfWeek); }
void AcceptFromTerminalInfo(AcuParser& p) { SetFromType(p, kTerminalInfo); }
void AcceptFromSystemInfo(AcuParser& p) { SetFromType(p, kSystemInfo); }
void AcceptFromInputStatus(AcuParser& p) { SetFromType(p, kInputStatus); }
void AcceptFromEscapeKey(AcuParser& p) { SetFromType(p, kEscapeKey); }
void AcceptFromLineNumber(AcuParser& p) { SetFromType(p, kLineNumber); }
void AcceptFromCommandLine(AcuParser& p) { SetFromType(p, kCommandLine); }
void AcceptFromThread(AcuParser& p) { SetFromType(p, kThread); }
void AcceptFromWindow(AcuParser& p) { SetFromType(p, kWindow); }
void AcceptFromEnvironmentValue(AcuParser& p) { SetFromType(p, kEnvironmentValue); }

// 671: [STANDARD] OBJECT keeps FromType 0, as constructed.
void AcceptFromStandardObject(AcuParser& p) {
  Rule r(p);
  if (CcobACUAccept* accept = Accept(r)) accept->SetFromStandardObject(r.lastNode());
}

// 674, 675
void AcceptEvent(AcuParser& p) { SetAcceptForm(p, kAcceptEvent); }
void AcceptFree(AcuParser& p) { SetAcceptForm(p, kFree); }

// 676: FROM mnemonic_name keeps FromType 0, as constructed.
void AcceptFromMnemonicName(AcuParser& p) {
  Rule r(p);
  if (CcobACUAccept* accept = Accept(r)) accept->SetFromMnemonicName(r.lastNode());
}

// 678: the item read and the variables it uses; then the options go to the statement and the
// options of an enclosing statement come back.
void AcceptEnd(AcuParser& p) {
  Rule r(p);
  CcobACUAccept* accept = Accept(r);
  if (accept == nullptr) return;
  if (r.length() >= 2 && r.is(2, "identifier"_sym)) {
    accept->SetData(r.node(2));
    accept->SetUsedVars(CollectEntryItems(r.node(2)));
  }
  CloseScreenOptions(p, accept, {&"accept_screen_options"_sym, &"accept_s_opt_f9"_sym});
}

// 679: CONSOLE and the single-word system names are system names; any other name is looked up.
void MnemonicName(AcuParser& p) {
  Rule r(p);
  r.Set(nullptr);
  // CONSOLE, or one of the system names that the scanner makes keywords of.
  if (!r.lastIs("identifier_nonidentified"_sym)) {
    r.Set(new CcobSystemName(r.lastText(), false));
    return;
  }
  CcobIdentifierInfo* info = ToCcobIdentifierInfo(r.lastNode());
  if (info == nullptr) return;
  if (info->Names.GetSize() == 1) {
    const String name = info->Names[0];
    const String upper = name.Upper();
    for (std::string_view system : kSystemNames)
      if (upper.view() == system) {
        r.Set(new CcobSystemName(name, false));
        return;
      }
  }
  r.Set(GetDeclare(info));
}

// 680: FROM LINE gives the line; every other position word the column.
void OptionFromPosition(AcuParser& p) {
  Rule r(p);
  const bool line = r.is(2, "LINE"_sym);
  CNode* position = r.lastNode();
  r.Set(nullptr);
  CcobScreenOptions* options = p.CurrentScreenOptions;
  if (options == nullptr) return;
  if (line)
    options->SetLine(position);
  else
    options->SetColumn(position);
}

}  // namespace acu

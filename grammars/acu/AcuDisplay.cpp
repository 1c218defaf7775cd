// The ACU DISPLAY statement (735-801): a CcobACUDisplaySeq over its items, each item with the
// screen options its phrases wrote (AcuScreens.h), and the property words switched on for the
// DISPLAY of a control.
#include <cstdint>

#include "Dialect85/RuleAccess.h"
#include "Dialect85/StatementsAD.h"
#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Connections.h"
#include "dialectcore/NameResolution.h"
#include "frame/nodes/NodeCasts.h"
#include "dialectcore/ScannerState.h"
#include "frame/lexer/CCobolLexer.h"
#include "grammars/acu/AcuDisplay.h"
#include "grammars/acu/AcuParser.h"
#include "kit/scan/SymbolTable.h"
#include "nodemodel/NodeModelCfg.h"
#include "grammars/acu/AcuScreens.h"
#include "grammars/acu/AcuServices.h"
#include "nodemodel/Nodes.h"

namespace acu {
namespace {

using d85::Rule;
using d85::operator""_sym;

// CcobACUDisplayAt::UponTarget.
constexpr std::int32_t kUponWindow = 1, kUponCommandLine = 2, kUponEnvironmentName = 3, kUponGlobal = 4,
                       kUponFloating = 5;
// CcobACUDisplayMessage::ResultPhrase.
constexpr std::int32_t kReturning = 1, kGiving = 2;
// CcobACUDisplayGraphWindow::WindowKind.
constexpr std::int32_t kFloating = 1, kInitial = 2, kStandard = 3, kIndependent = 4;
// The kind an UPON operand has when it names a mnemonic (SPECIAL-NAMES) rather than a window.
constexpr int kMnemonicNameKind = 131;
constexpr CcobConst::ConstType kNumeric = 1;

CcobACUDisplayAt* DisplayAt(Rule& r) { return ToCcobACUDisplayAt(r.resultNode()); }
CcobACUDisplayLinesBox* LinesBox(Rule& r) { return ToCcobACUDisplayLinesBox(r.resultNode()); }
CcobACUDisplayWindow* Window(Rule& r) { return ToCcobACUDisplayWindow(r.resultNode()); }
CcobACUDisplayGraphWindow* GraphWindow(Rule& r) { return ToCcobACUDisplayGraphWindow(r.resultNode()); }

void SetUponTarget(AcuParser& p, std::int32_t target) {
  Rule r(p);
  if (CcobACUDisplayAt* at = DisplayAt(r)) at->UponTarget = target;
}

void SetWindowFlag(AcuParser& p, std::uint8_t CcobACUDisplayWindow::*flag) {
  Rule r(p);
  if (CcobACUDisplayWindow* window = Window(r)) window->*flag = 1;
}

void SetGraphWindowFlag(AcuParser& p, std::uint8_t CcobACUDisplayGraphWindow::*flag) {
  Rule r(p);
  if (CcobACUDisplayGraphWindow* window = GraphWindow(r)) window->*flag = 1;
}

// The options of an item hold NO ADVANCING when one of their properties has that name.
bool HasNoAdvancing(CcobACUDisplayAt* at) {
  CcobScreenOptions* options = ToCcobScreenOptions(at->GetOptions());
  if (options == nullptr || options->GetProperty() == nullptr) return false;
  for (NodeRef* link = options->GetProperty()->First(); link != nullptr; link = link->Next()) {
    CNode* item = link->GetNode();
    if (item == nullptr || !item->IsKindOf(McobProperty())) continue;
    if (ToCcobProperty(item)->Name.isSame("NO ADVANCING")) return true;
  }
  return false;
}

}  // namespace

// Only the word-class step reads the property-word state, and it runs on a word that is still an
// identifier after the keyword switches and is no level-78 constant; what follows it (the user
// control type, the macro names, the area-A paragraph rule) applies when it gave nothing. So a
// word read under a state that now holds reads otherwise only when it is a control property:
// with the property words on, an identifier, a user control type or a paragraph name becomes
// control_property_lex (a macro name stays one); with them off, control_property_lex becomes
// what the steps after the property test make of an identifier.
void ReadHeldWordAgain(AcuParser& p) {
  if (!p.HoldsLookahead()) return;
  TokenValue* held = p.LookaheadValue();
  const auto* entry = held->As<kit::SymbolEntry>();
  if (entry == nullptr) return;
  const kit::GrammarData& grammar = p.Grammar();
  const int identifier = "identifier_lex"_sym.In(grammar), property = "control_property_lex"_sym.In(grammar);
  const int userType = "user_control_type_lex"_sym.In(grammar), paragraph = "para_name_lex"_sym.In(grammar);
  AcuState& state = p.DialectState();
  int token = held->token;
  if (state.PropertyWordsActive()) {
    if ((token == identifier || token == userType || token == paragraph) && IsControlProperty(state, entry->Text()))
      token = property;
  } else if (token == property) {
    token = IsUserControlType(entry->Text()) ? userType : identifier;
    const CCobolLexer* lexer = p.Lexer();
    if (token == identifier && NodeModelCfg.AreaACheck && InProcedureDivision && lexer != nullptr &&
        lexer->AreaAState && static_cast<std::int64_t>(held->start.column) <= static_cast<std::int64_t>(AreaAEnd))
      token = paragraph;
  }
  if (token == held->token) return;
  held->token = token;
  p.LookaheadRewritten();
}

// 735: END-DISPLAY marks the statement as closed explicitly.
void DisplayStatement(AcuParser& p) { d85::CloseScope(p, "END_DISPLAY"_sym); }

// 736
void DisplaySequence(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobACUDisplaySeq(r.node(2)));
}

// 738: the item, with the variables it shows; OMITTED shows nothing.
void DisplayItem(AcuParser& p) {
  Rule r(p);
  const bool omitted = r.lastIs("OMITTED"_sym);
  auto* at = new CcobACUDisplayAt(omitted ? nullptr : r.lastNode(), String());
  if (!omitted) {
    CSequence* used = CollectEntryItems(r.lastNode());
    // An elementary item shows no variables besides itself: most items hold the shared empty
    // list, and nothing adds to an item's variables later.
    if (used != nullptr && used->IsEmpty()) {
      delete used;
      used = CSequence::SharedEmpty();
    }
    at->SetUsedVars(used);
  }
  r.Set(at);
  OpenScreenOptions(p, at);
}

// Whether the operand after UPON is a mnemonic name: a mnemonic node, or a name that designates
// an implementor name's declaration of SPECIAL-NAMES (CONSOLE IS OPERATOR).
bool IsMnemonicName(CNode* target) {
  if (target == nullptr) return false;
  if (target->IsKindOf(CcobNode::iFamily + kMnemonicNameKind)) return true;
  auto* var = dynamic_cast<CcobVar*>(target);
  if (var == nullptr || var->DeclRef == nullptr) return false;
  auto* declaration = dynamic_cast<CcobDeclare*>(var->DeclRef->GetNode());
  return declaration != nullptr && dynamic_cast<CcobSpecialName*>(declaration->TypeNode) != nullptr;
}

// 739: a mnemonic name of SPECIAL-NAMES, or any other operand as the window.
void DisplayUponName(AcuParser& p) {
  Rule r(p);
  CcobACUDisplayAt* at = DisplayAt(r);
  if (at == nullptr) return;
  CNode* target = r.lastNode();
  if (IsMnemonicName(target))
    at->SetMnemonicName(target);
  else
    at->SetUponWindow(target);
}

// 740-742, 744, 745
void DisplayUponCommandLine(AcuParser& p) { SetUponTarget(p, kUponCommandLine); }
void DisplayUponEnvironmentName(AcuParser& p) { SetUponTarget(p, kUponEnvironmentName); }
void DisplayUponWindowTarget(AcuParser& p) { SetUponTarget(p, kUponWindow); }
void DisplayUponFloating(AcuParser& p) { SetUponTarget(p, kUponFloating); }
void DisplayUponGlobal(AcuParser& p) { SetUponTarget(p, kUponGlobal); }

// 743: the title of UPON WINDOW is one more property of the item's options.
void DisplayUponWindowTitle(AcuParser& p) {
  Rule r(p);
  CNode* title = r.lastNode();
  CcobScreenOptions* options = p.CurrentScreenOptions;
  if (title == nullptr || options == nullptr) return;
  if (options->GetProperty() == nullptr) options->SetProperty(new CSequence());
  options->GetProperty()->AddNext(title);
}

// 746 (also after UPON id_lit in a control)
void DisplayUponWindow(AcuParser& p) {
  Rule r(p);
  if (CcobACUDisplayAt* at = DisplayAt(r)) at->SetUponWindow(r.lastNode());
}

// 747
void DisplayUponCrt(AcuParser& p) {
  Rule r(p);
  if (CcobACUDisplayAt* at = DisplayAt(r)) at->UponCrt = 1;
}

// 748
void DisplayItemEnd(AcuParser& p) {
  Rule r(p);
  CcobACUDisplayAt* at = DisplayAt(r);
  CloseScreenOptions(p, at, {&"display_base_screen_options"_sym, &"op_title"_sym});
  if (at != nullptr && HasNoAdvancing(at)) at->NoAdvancing = 1;
}

// 749: the control type as a name, for the subscripts that may follow.
void ControlTypeName(AcuParser& p) {
  Rule r(p);
  auto* info = new CcobIdentifierInfo(ArrayOf<StringEntry, String>(), 3);
  if (CcobACUControlType* type = ToCcobACUControlType(r.lastNode())) info->Names.AddText(type->Name.str());
  r.Set(info);
}

// 750: the control head. From here to the control's end the scanner reads property words; the
// word after the head is already scanned, and is read again under the new state.
void ControlHead(AcuParser& p) {
  Rule r(p);
  EnterPropertyWords(p);
  ReadHeldWordAgain(p);
  CcobACUDisplayAt* at = nullptr;
  if (r.lastIs("control_type"_sym)) {
    at = new CcobACUDisplayAt(nullptr, String());
    at->SetControlType(r.lastNode());
  } else {
    CNode* what = r.resultNode();
    if (r.is(1, "control_type"_sym)) {
      auto [start, end] = r.span(1, 1);
      SetNodeConnection(what, start, end);
      what = GetDeclare(ToCcobIdentifierInfo(what));
    }
    at = new CcobACUDisplayAt(new CSequence(what), String());
  }
  r.Set(at);
  OpenScreenOptions(p, at);
}

// 751
void ControlTitle(AcuParser& p) {
  Rule r(p);
  if (CcobACUDisplayAt* at = DisplayAt(r)) at->SetTitleOption(r.lastNode());
}

// 752
void ControlKey(AcuParser& p) {
  Rule r(p);
  if (CcobACUDisplayAt* at = DisplayAt(r)) at->SetKey(r.lastNode());
}

// 753
void ControlEventProcedure(AcuParser& p) {
  Rule r(p);
  if (CcobACUDisplayAt* at = DisplayAt(r)) at->SetEventProcedure(r.lastNode());
}

// 754: EVENT PROCEDURE IS NULL names no procedure; the tree keeps nothing of it.
void EventNullReported(AcuParser& p) {
  Rule r(p);
  p.ReportPhraseError(0, "NULL", r.length());
}

// 755: the control's end; the word after it is read again without the property words.
void ControlEnd(AcuParser& p) {
  Rule r(p);
  CcobACUDisplayAt* at = DisplayAt(r);
  CloseScreenOptions(p, at, {&"display_cont_type_name_screen_options"_sym});
  if (at != nullptr) at->ControlForm = 1;
  LeavePropertyWords(p);
  ReadHeldWordAgain(p);
}

// 756-758
void DisplayOptionSize(AcuParser& p) {
  Rule r(p);
  if (p.CurrentScreenOptions != nullptr) p.CurrentScreenOptions->SetSize(r.lastNode());
  r.Set(nullptr);
}
void DisplayOptionLines(AcuParser& p) {
  Rule r(p);
  if (p.CurrentScreenOptions != nullptr) p.CurrentScreenOptions->SetLines(r.lastNode());
  r.Set(nullptr);
}
void DisplayOptionScreenLocation(AcuParser& p) {
  Rule r(p);
  if (p.CurrentScreenOptions != nullptr) p.CurrentScreenOptions->SetScreenLocation(r.lastNode());
  r.Set(nullptr);
}

// 759, 762
void BoxStart(AcuParser& p) {
  Rule r(p);
  auto* box = new CcobACUDisplayLinesBox(false);
  r.Set(box);
  OpenScreenOptions(p, box);
}
void LineStart(AcuParser& p) {
  Rule r(p);
  auto* line = new CcobACUDisplayLinesBox(true);
  r.Set(line);
  OpenScreenOptions(p, line);
}

// 760
void LinesBoxWindow(AcuParser& p) {
  Rule r(p);
  if (CcobACUDisplayLinesBox* item = LinesBox(r)) item->SetNewWindow(r.lastNode());
}

// 761, 763
void BoxEnd(AcuParser& p) {
  Rule r(p);
  CloseScreenOptions(p, LinesBox(r), {&"display_box_screen_section"_sym});
}
void LineEnd(AcuParser& p) {
  Rule r(p);
  CloseScreenOptions(p, LinesBox(r), {&"display_line_screen_options"_sym});
}

// 764-766
void ToolBarStart(AcuParser& p) {
  Rule r(p);
  auto* bar = new CcobACUDisplayToolBar(nullptr);
  r.Set(bar);
  OpenScreenOptions(p, bar);
}
void ToolBarFont(AcuParser& p) {
  Rule r(p);
  if (CcobACUDisplayToolBar* bar = ToCcobACUDisplayToolBar(r.resultNode())) bar->SetControlFont(r.lastNode());
}
void ToolBarEnd(AcuParser& p) {
  Rule r(p);
  CloseScreenOptions(p, ToCcobACUDisplayToolBar(r.resultNode()), {&"display_tool_bar_screen_options"_sym});
}

// 767
void MessageBox(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobACUDisplayMessage(r.lastNode()));
}

// 768: the phrase's keyword stands before the value, or before IS or = in front of it.
void MessageBoxPhrase(AcuParser& p) {
  Rule r(p);
  CcobACUDisplayMessage* message = ToCcobACUDisplayMessage(r.resultNode());
  if (message == nullptr) return;
  const int back = r.lastIs("is_equal"_sym, 1) ? 2 : 1;
  CNode* value = r.lastNode();
  if (r.lastIs("ICON"_sym, back)) {
    message->SetIcon(value);
  } else if (r.lastIs("DEFAULT"_sym, back)) {
    message->SetDefault(value);
  } else if (r.lastIs("GIVING"_sym, back)) {
    message->SetReturnValue(value);
    message->ResultPhrase = kGiving;
  } else if (r.lastIs("RETURNING"_sym, back)) {
    message->SetReturnValue(value);
    message->ResultPhrase = kReturning;
  } else if (r.lastIs("TITLE"_sym, back)) {
    message->SetTitle(value);
  } else if (r.lastIs("TYPE"_sym, back)) {
    message->SetType(value);
  } else if (!DoDebug()) {
    _CL_ASSERT("Statements/display_message_box", 45, "false");
  }
}

// 769
void ScreenSize(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobACUDisplayScrSize(r.lastNode()));
}

// 771: the window's kind is the token of the word that opened it, as a constant spanned at the
// word (the word's value is a symbol-table entry, no node).
void WindowStart(AcuParser& p) {
  Rule r(p);
  auto* kind = new CcobConst(Whole(r.last().token), kNumeric);
  auto [start, end] = r.span(r.length(), r.length());
  SetNodeConnection(kind, start, end);
  auto* window = new CcobACUDisplayWindow(kind);
  r.Set(window);
  OpenScreenOptions(p, window);
}

// 772, 775
void WindowParent(AcuParser& p) {
  Rule r(p);
  if (CcobACUDisplayWindow* window = Window(r)) window->SetNewWindow(r.lastNode());
}
void WindowControlValue(AcuParser& p) {
  Rule r(p);
  if (CcobACUDisplayWindow* window = Window(r)) window->SetControlValue(r.lastNode());
}

// 773, 774, 776, 777
void WindowBoxed(AcuParser& p) { SetWindowFlag(p, &CcobACUDisplayWindow::Boxed); }
void WindowShadow(AcuParser& p) { SetWindowFlag(p, &CcobACUDisplayWindow::Shadow); }
void WindowNoScroll(AcuParser& p) { SetWindowFlag(p, &CcobACUDisplayWindow::NoScroll); }
void WindowNoWrap(AcuParser& p) { SetWindowFlag(p, &CcobACUDisplayWindow::NoWrap); }

// 778
void WindowEnd(AcuParser& p) {
  Rule r(p);
  CloseScreenOptions(p, Window(r), {&"display_win_screen_options"_sym});
}

// 779: the kind of graphical window by its first word.
void GraphWindowStart(AcuParser& p) {
  Rule r(p);
  auto* window = new CcobACUDisplayGraphWindow(nullptr);
  if (r.is(1, "FLOATING"_sym))
    window->WindowKind = kFloating;
  else if (r.is(1, "INITIAL"_sym))
    window->WindowKind = kInitial;
  else if (r.is(1, "STANDARD"_sym))
    window->WindowKind = kStandard;
  else if (r.is(1, "INDEPENDENT"_sym))
    window->WindowKind = kIndependent;
  else if (!DoDebug())
    _CL_ASSERT("Statements/display_graphical_window", 36, "false");
  r.Set(window);
  OpenScreenOptions(p, window);
}

// 780, 787-789, 796, 797
void GraphWindowParent(AcuParser& p) {
  Rule r(p);
  if (CcobACUDisplayGraphWindow* window = GraphWindow(r)) window->SetParentWindow(r.lastNode());
}
void GraphWindowControlValue(AcuParser& p) {
  Rule r(p);
  if (CcobACUDisplayGraphWindow* window = GraphWindow(r)) window->SetControlValue(r.lastNode());
}
void GraphWindowLabelOffset(AcuParser& p) {
  Rule r(p);
  if (CcobACUDisplayGraphWindow* window = GraphWindow(r)) window->SetLabelOffset(r.lastNode());
}
void GraphWindowControlFont(AcuParser& p) {
  Rule r(p);
  if (CcobACUDisplayGraphWindow* window = GraphWindow(r)) window->SetControlFont(r.lastNode());
}
void GraphWindowEventProcedure(AcuParser& p) {
  Rule r(p);
  if (CcobACUDisplayGraphWindow* window = GraphWindow(r)) window->SetEventProcedure(r.lastNode());
}
void GraphWindowAction(AcuParser& p) {
  Rule r(p);
  if (CcobACUDisplayGraphWindow* window = GraphWindow(r)) window->SetAction(r.lastNode());
}

// 781-786, 790-795, 798-800 (MODAL and MODELESS set the same flag)
void GraphWindowBoxed(AcuParser& p) { SetGraphWindowFlag(p, &CcobACUDisplayGraphWindow::Boxed); }
void GraphWindowShadow(AcuParser& p) { SetGraphWindowFlag(p, &CcobACUDisplayGraphWindow::Shadow); }
void GraphWindowTitleBar(AcuParser& p) { SetGraphWindowFlag(p, &CcobACUDisplayGraphWindow::TitleBar); }
void GraphWindowNoClose(AcuParser& p) { SetGraphWindowFlag(p, &CcobACUDisplayGraphWindow::NoClose); }
void GraphWindowAutoMinimize(AcuParser& p) { SetGraphWindowFlag(p, &CcobACUDisplayGraphWindow::AutoMinimize); }
void GraphWindowAutoResize(AcuParser& p) { SetGraphWindowFlag(p, &CcobACUDisplayGraphWindow::AutoResize); }
void GraphWindowModality(AcuParser& p) { SetGraphWindowFlag(p, &CcobACUDisplayGraphWindow::Modality); }
void GraphWindowBindThread(AcuParser& p) { SetGraphWindowFlag(p, &CcobACUDisplayGraphWindow::BindThread); }
void GraphWindowUserGray(AcuParser& p) { SetGraphWindowFlag(p, &CcobACUDisplayGraphWindow::UserGray); }
void GraphWindowUserWhite(AcuParser& p) { SetGraphWindowFlag(p, &CcobACUDisplayGraphWindow::UserWhite); }
void GraphWindowUserColors(AcuParser& p) { SetGraphWindowFlag(p, &CcobACUDisplayGraphWindow::UserColors); }
void GraphWindowControlsUncropped(AcuParser& p) {
  SetGraphWindowFlag(p, &CcobACUDisplayGraphWindow::ControlsUncropped);
}
void GraphWindowNoScroll(AcuParser& p) { SetGraphWindowFlag(p, &CcobACUDisplayGraphWindow::NoScroll); }
void GraphWindowNoWrap(AcuParser& p) { SetGraphWindowFlag(p, &CcobACUDisplayGraphWindow::NoWrap); }
void GraphWindowSystemMenu(AcuParser& p) { SetGraphWindowFlag(p, &CcobACUDisplayGraphWindow::SystemMenu); }

// 801
void GraphWindowEnd(AcuParser& p) {
  Rule r(p);
  CloseScreenOptions(p, GraphWindow(r), {&"display_graph_win_screen_section"_sym});
}

}  // namespace acu

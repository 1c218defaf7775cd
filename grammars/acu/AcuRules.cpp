// The ACU structural rules: at-sign names, the all-subscript, the configuration section, the
// handler phrases, the special operands and literals, the unnamed program, the control-type,
// property and style words, the data division frame, the level-78 check, PICTURE, USAGE, VALUE
// and the USING / CHAINING phrase.
#include "grammars/acu/AcuRules.h"

#include "grammars/acu/AcuParser.h"

#include <cctype>
#include <string>
#include <utility>

#include "Dialect85/Conventions.h"
#include "Dialect85/DataActions.h"
#include "Dialect85/DialectRules.h"
#include "Dialect85/Literals.h"
#include "Dialect85/RuleAccess.h"
#include "Dialect85/StatementsAD.h"
#include "DialectShared/Subscripts/Subscripts.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Connections.h"
#include "dialectcore/Constants.h"
#include "dialectcore/DeclarationState.h"
#include "dialectcore/ExceptionHandlers.h"
#include "dialectcore/Level78.h"
#include "dialectcore/NameResolution.h"
#include "dialectcore/ProgramEntries.h"
#include "dialectcore/RunState.h"
#include "frame/nodes/NodeCasts.h"

namespace acu {
namespace {

using d85::Rule;
using d85::operator""_sym;

constexpr CcobIdentifierInfo::IdentifierType kAtName = 3;
constexpr CcobConst::ConstType kNumeric = 1;
// The handler kinds of ON INPUT ERROR and ON ESCAPE.
constexpr int kInputErrorHandler = 6, kEscapeHandler = 7;
constexpr int kClauseTwice = 8048, kLevel78WithoutValue = 8230;
constexpr int kLevel78 = 78;

core::FileCoordinate AtCurrentToken(CCobolParser& p) {
  return core::FileCoordinate(p.GetTokenFile(), p.GetTokenLine(), p.GetTokenColumn());
}

// The name of an at-sign word: the text without the at sign, and without a comma right after it.
void AddAtName(ArrayOf<StringEntry, String>& names, std::string_view text) {
  if (!text.empty()) text.remove_prefix(1);
  if (!text.empty() && text.front() == ',') text.remove_prefix(1);
  names.AddText(text);
}

CcobRange* CurrentRange(Rule& r) { return ToCcobRange(r.resultNode()); }

}  // namespace

// The picture a constant gives an item declared by it alone: 9(n) for a number of n digits
// (with S when signed and V9(m) for its decimals), X(n) for a text of n characters.
String BuildPicture(const CcobConst& constant) {
  const std::string text = constant.Text.str();
  if (constant.Type == kNumeric) {
    std::size_t integers = 0, decimals = 0;
    bool sign = false, point = false;
    for (char c : text) {
      if (c == '+' || c == '-') {
        sign = true;
      } else if (c == '.' || c == ',') {
        point = true;
      } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
        ++(point ? decimals : integers);
      }
    }
    std::string picture = sign ? "S" : "";
    picture += "9(" + std::to_string(integers == 0 ? 1 : integers) + ")";
    if (decimals > 0) picture += "V9(" + std::to_string(decimals) + ")";
    return String(picture.c_str());
  }
  return String(("X(" + std::to_string(text.empty() ? 1 : text.size()) + ")").c_str());
}

// 491
void AtNameQualified(AcuParser& p) {
  Rule r(p);
  auto* info = new CcobIdentifierInfo(kAtName);
  AddAtName(info->Names, r.textView(1));
  for (int k = 3; k <= r.length(); k += 2) info->Names.AddText(r.textView(k));
  r.Set(info);
}

// 492
void AtIdentifier(AcuParser& p) {
  Rule r(p);
  r.Set(GetDeclare(ToCcobIdentifierInfo(r.lastNode())));
}

// 499: * and INDEX each stand for the subscript 1; * is reported.
void AllSubscript(AcuParser& p) {
  subscripts::UnitSubscript(p);
  Rule r(p);
  if (r.lastIs("mul_lex"_sym)) p.ReportPhraseError(0, "*", r.length());
}

// 500: the paragraphs after the section header, or all of them when it has none.
void ConfigurationSection(AcuParser& p) {
  Rule r(p);
  auto* section = new CcobConfigurationSection(new CSequence());
  for (int k = r.is(1, "CONFIGURATION"_sym) ? 4 : 1; k <= r.length(); ++k)
    if (CNode* paragraph = r.node(k)) section->GetParagraphs()->AddNext(paragraph);
  r.Set(section);
}

// 531, 532: an environment division without its header.
void EnvironmentOfConfigurationSection(AcuParser& p) {
  d85::EnvironmentDivisionStart(p);
  d85::DivisionConfigurationSection(p);
}
void EnvironmentOfIOSection(AcuParser& p) {
  d85::EnvironmentDivisionStart(p);
  d85::DivisionIOSection(p);
}

// 564, 566
void OnEscapePair(AcuParser& p) { d85::RegisterHandlerPair(p, kEscapeHandler); }
void OnInputErrorPair(AcuParser& p) { d85::RegisterHandlerPair(p, kInputErrorHandler); }

// 565: the item that receives the key of ON ESCAPE or ON EXCEPTION.
void HandlerKeyItem(AcuParser& p) {
  Rule r(p);
  if (CcobArithmetic* carrier = ToCcobArithmetic(r.resultNode())) carrier->SetData(r.lastNode());
}

// 567, 577, 579
void AddressOf(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobAddressOf(r.lastNode()));
}
void LengthOf(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobLengthOf(r.lastNode()));
}
void RecordPositionOf(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobRecordPositionOf(r.lastNode()));
}

// 568: the value of the level-78 constant that the scanner recognised.
void Const78Value(AcuParser& p) {
  Rule r(p);
  r.Set(GetConst78Value(r.lastText()));
}

// 570: NULL and NULLS.
void NullConstant(AcuParser& p) { Rule(p).Set(new CcobFigurativeConstant(CcobFigurativeConstant::Null, nullptr)); }

// 588: an identification division without its PROGRAM-ID paragraph.
void UnnamedProgram(AcuParser& p) {
  d85::IdentificationDivisionHeader(p);
  if (CcobIdentificationDivision* division = ToCcobIdentificationDivision(Rule(p).resultNode()))
    division->ProgramName = RecodeProgID("Nonamed");
}

// 589: a control type named by its keyword, or by a user control type's word (590 made it).
void ControlType(AcuParser& p) {
  Rule r(p);
  if (r.lastIs("user_control_type"_sym)) {
    CcobStrng* word = ToCcobStrng(r.lastNode());
    r.Set(new CcobACUControlType(word != nullptr ? word->Text : String()));
  } else {
    r.Set(new CcobACUControlType(r.lastText()));
  }
}

// 590, 591
void WordText(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobStrng(r.lastText()));
}
void Style(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobACUStyle(r.lastText()));
}

// 592: a data division without its header: the first section starts the list.
void FirstDataSection(AcuParser& p) {
  Rule r(p);
  r.Set(new CSequence());
  d85::AppendToList(p);
}

// 593: a level-78 entry needs a value of its own, which gives its picture; then the shared end of
// the entry. Every VALUE and VALUES form puts each value in a range (618, 621 and the shared 78),
// so no path gives a bare constant as the first value; a first value that is no range (a constant
// of a value list made otherwise) is reported as a missing value is, never cast. The name is a constant
// from here on (for the scanner, the picture and the literal rules), with the first value of the
// range, also when the entry is reported for its PICTURE.
namespace {
[[gnu::noinline]] void EndOfConstantEntry(AcuParser& p) {
  CNode* constant = nullptr;
  CSequence* values = ddInfo->Values;
  CNode* first = values != nullptr && values->First() != nullptr ? values->First()->GetNode() : nullptr;
  const bool range = first != nullptr && first->IsKindOf(McobRange());
  if (range) constant = static_cast<CcobRange*>(first)->GetFrom();
  if (!range || !ddInfo->Picture.str().empty()) {
    ErrorTable->Error(AtCurrentToken(p), kLevel78WithoutValue, p.GetTokenText());
  } else {
    ddInfo->Picture = constant != nullptr && constant->IsKindOf(McobConst()) ? BuildPicture(*ToCcobConst(constant))
                                                                            : String("X");
  }
  const String name = ddInfo->Name;
  d85::EndOfEntry(p);
  if (constant != nullptr) DeclareConst78(name, constant);
}
}  // namespace

// The other entries go straight to the shared end, with nothing of the constant's to keep
// around the call.
void EndOfEntry(AcuParser& p) {
  if (ddInfo->Level == kLevel78) return EndOfConstantEntry(p);
  d85::EndOfEntry(p);
}

// 604: the first PICTURE counts; level-78 names in it are resolved.
void Picture(AcuParser& p) {
  Rule r(p);
  if (ddInfo->Picture.empty())
    ddInfo->Picture = ProcessPicture78(r[1].start.ToFileCoordinate(), r.lastText(), ddInfo->PictureConstants);
  // The entry reads its picture from ddInfo; no action reads the clause's value, so it has none.
  r.Set(nullptr);
}

// 614, 615: the usage as its words make it.
void Usage(AcuParser& p) {
  Rule r(p);
  if (CcobStrng* usage = ToCcobStrng(r.lastNode())) {
    ddInfo->Usage = usage->Text;
    // The word's node carried its text here and nothing else holds it: its room goes to the
    // next node.
    delete usage;
  }
  r.Set(nullptr);
}
void UsageWord(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobStrng(r.lastText()));
}

// 616: HANDLE [OF] kind: the text names the kind without OF (HANDLE WINDOW, HANDLE FONT F1).
void HandleUsage(AcuParser& p) {
  Rule r(p);
  auto* usage = new CcobStrng(r.text(1));
  const int n = r.length();
  if (n > 2 && !r.is(2, "OF"_sym)) ddInfo->HandleNamed = 1;
  if (r.lastIs("control_type"_sym)) {
    if (CcobACUControlType* type = ToCcobACUControlType(r.lastNode())) usage->Text += " " + type->Name;
  } else if (r.lastIs("layout_name"_sym) || r.lastIs("font_name"_sym)) {
    usage->Text += " " + r.lastText(1);
    if (CcobStrng* name = ToCcobStrng(r.lastNode())) usage->Text += " " + name->Text;
  } else if (n >= 2) {
    usage->Text += " " + r.lastText();
  }
  r.Set(usage);
}

// 617, 622: a second VALUE clause is reported and its values start anew.
void ValueStart(AcuParser& p) {
  if (ddInfo->Values != nullptr) ErrorTable->Error(AtCurrentToken(p), kClauseTwice, p.GetTokenText(), "VALUE");
  ddInfo->Values = new CSequence();
}

// 618, 621: each value, or the value expression, is a range of its own.
void ValueLiteral(AcuParser& p) {
  Rule r(p);
  auto* range = new CcobRange(r.lastNode(), nullptr);
  if (ddInfo->Values != nullptr) ddInfo->Values->AddNext(range);
  r.Set(range);
}

// 619, 623
void ValueThrough(AcuParser& p) {
  Rule r(p);
  CcobRange* range = CurrentRange(r);
  if (range == nullptr) return;
  range->SetTill(r.lastNode());
  auto [start, end] = r.span(r.length() - 2, r.length());
  SetNodeConnection(range, start, end);
}

// 620
void ValueWhenFalse(AcuParser& p) {
  Rule r(p);
  CcobRange* range = CurrentRange(r);
  if (range == nullptr) return;
  range->SetWhenFalse(r.lastNode());
  auto [start, end] = r.span(r.length(), r.length());
  SetNodeConnection(range, start, end);
}

// 624: the operators of a value expression.
void ValueOperation(AcuParser& p) {
  Rule r(p);
  CcobBinaryOp::OpCode op = 0;
  if (r.is(2, "plus_lex"_sym))
    op = 0;
  else if (r.is(2, "minus_lex"_sym))
    op = 1;
  else if (r.is(2, "mul_lex"_sym))
    op = 2;
  else if (r.is(2, "div_lex"_sym))
    op = 3;
  else if (r.is(2, "AND"_sym))
    op = 14;
  else if (r.is(2, "OR"_sym))
    op = 15;
  else
    _CL_ASSERT("DataDivision/val_binary_op", 18, "false");
  r.Set(new CcobBinaryOp(r.node(1), r.lastNode(), op, String()));
}

// 625
void ValueOperand(AcuParser& p) {
  Rule r(p);
  if (r.lastIs("NEXT"_sym))
    r.Set(new CcobNext());
  else
    r.SetValueOf(r.last());
}

// 644-646: USING or CHAINING and the data names; the list is kept in the phrase's result until
// the phrase is made.
void ProcedurePhraseStart(AcuParser& p) { Rule(p).Set(new CSequence()); }
void ProcedurePhraseName(AcuParser& p) { d85::AppendToList(p); }
void ProcedurePhrase(AcuParser& p) {
  Rule r(p);
  CSequence* names = ToCSequence(r.resultNode());
  if (names != nullptr) {
    auto [start, end] = r.span(1, r.length());
    SetNodeConnection(names, start, end);
  }
  auto* phrase = new CcobProcDivisionPhrase();
  phrase->SetUsing(names);
  phrase->SetReturning(nullptr);
  if (r.is(1, "CHAINING"_sym)) phrase->Chaining = 1;
  r.Set(phrase);
}

}  // namespace acu

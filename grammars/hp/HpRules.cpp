// The HP dialect rules: binary, hexadecimal and octal literals, ALL subscripts and the statement
// forms HP closes with END-IF and END-ACCEPT.
#include "Dialect85/Literals.h"
#include "Dialect85/RuleAccess.h"
#include "Dialect85/StatementsAD.h"
#include "dialectcore/Connections.h"
#include "dialectcore/Constants.h"
#include "frame/nodes/NodeCasts.h"

namespace hp {
namespace {

using d85::Rule;
using d85::operator""_sym;

constexpr CcobConst::ConstType kAlphanumeric = 0, kNumeric = 1;
// The constant types of the HP literal tokens.
constexpr CcobConst::ConstType kHexType = 5, kBinaryType = 7, kOctalType = 8;

}  // namespace

// 501: the shared literal, with the type of a binary or hexadecimal literal set before the
// constant is normalised.
void Literal(CCobolParser& p) {
  Rule r(p);
  int type = -1;
  if (r.is(1, "hex_lex"_sym))
    type = kHexType;
  else if (r.is(1, "bin_lex"_sym))
    type = kBinaryType;
  d85::TypedNonnumericLiteral(p, type);
}

// 502: %17 becomes the constant "15". The text keeps its form as written when the digits after
// the percent sign do not make an int (too many of them).
void OctalLiteral(CCobolParser& p) {
  Rule r(p);
  auto* c = new CcobConst(r.lastText(), kAlphanumeric);
  c->Type = kOctalType;
  CorrectConst(c);
  String digits = c->Text;
  if (!digits.empty() && digits[0] == '%') digits = digits.Substr(1, digits.size() - 1);
  int value = 0;
  if (digits.toInt(value, 8)) c->Text = Whole(value, 0);
  r.Set(c);
}

// 521: each ALL of a subscript list is the subscript 1, spanned at its word.
void AllSubscript(CCobolParser& p) {
  Rule r(p);
  CcobIdentifierInfo* info = ToCcobIdentifierInfo(r.resultNode());
  if (info == nullptr) return;
  if (info->GetIndex() == nullptr) info->SetIndex(new CSequence());
  CSequence* index = ToCSequence(info->GetIndex());
  if (index == nullptr) return;
  auto [start, end] = r.span(r.length(), r.length());
  index->AddNext(SetNodeConnection(new CcobConst("1", kNumeric), start, end));
}

// 522: ALL subscripts are reported once, at the data name.
void AllSubscriptsReported(CCobolParser& p) { p.ReportPhraseError(0, "ALL", 1); }

// 524: IF ... END-IF.
void IfEndIf(CCobolParser& p) {
  Rule r(p);
  if (CcobNode* statement = ToCcobNode(r.node(1))) statement->ExplicitEnd = 1;
}

// 544
void AcceptStatementEnd(CCobolParser& p) { d85::CloseScope(p, "END_ACCEPT"_sym); }

// 566
void IfElse(CCobolParser& p) {
  Rule r(p);
  if (CcobIf* statement = ToCcobIf(r.resultNode())) statement->SetElse(ToCSequence(r.lastNode()));
}

}  // namespace hp

// Literals, figurative constants, arithmetic expressions and conditions.
#include <cstring>
#include <string>
#include <string_view>

#include "Dialect85/Literals.h"
#include "Dialect85/RuleAccess.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Connections.h"
#include "dialectcore/Constants.h"
#include "dialectcore/NameResolution.h"
#include "dialectcore/ScannerState.h"
#include "frame/nodes/NodeCasts.h"

namespace d85 {
namespace {

using Op = CcobBinaryOp::OpCode;

// Relation, AbbreviatedRelation and the Operator actions pass these numbers into CcobBinaryOp
// unchanged, so they must agree with the codes that node class uses. Arithmetic and the
// connectives take 0 to 6, the relations 8 to 13.
constexpr Op kPlus = 0, kMinus = 1, kTimes = 2, kDivide = 3, kPower = 4, kAnd = 5, kOr = 6;
constexpr Op kGreater = 8, kLess = 9, kLessOrEqual = 10, kGreaterOrEqual = 11, kEqual = 12, kNotEqual = 13;
// ClassCondition puts the code of a class word (3, 4, 5, 9 to 12) into the same operator field, so
// none of these four may take one of those numbers.
constexpr CcobUnaryOp::OpCode kUnaryPlus = 0, kUnaryMinus = 1, kNot = 2, kClassName = 16;
constexpr CcobConst::ConstType kAlphanumeric = 0, kNumeric = 1, kDbcs = 9;

// Makes the operator node the value of the rule. Both sides may be null: the relational operators
// are made before their operands are attached.
void Binary(CCobolParser& p, CNode* left, CNode* right, Op op, const char* text = "") {
  Rule(p).Set(new CcobBinaryOp(left, right, op, text));
}

// The second argument is the repeated literal, which only FigurativeAll supplies.
void Figurative(CCobolParser& p, CcobFigurativeConstant::ConstValue value) {
  Rule(p).Set(new CcobFigurativeConstant(value, nullptr));
}

// Leaves the class word as a bare number for ClassCondition, which uses it directly as the
// operator code of the test.
void ClassWord(CCobolParser& p, int code) { Rule(p).Set(new CcobInt(code)); }

// One code of either kind is enough, so a literal with an unpaired shift code is also sent to the
// balance check.
bool HoldsShiftCode(std::string_view text) {
  return text.find(String::kShiftOut) != std::string_view::npos || text.find(String::kShiftIn) != std::string_view::npos;
}

}  // namespace

// 181
void IntegerConstant(CCobolParser& p) {
  // Only a bare number token needs a new constant; in the other case the symbol already carries
  // one, which is passed on.
  Rule r(p);
  if (r.is(1, "integer_lex"_sym))
    r.Set(new CcobConst(r.lastText(), kNumeric));
  else
    r.SetValueOf(r.last());
}

// 220
void SignedIntegerConstant(CCobolParser& p) {
  // The test runs the other way round from IntegerConstant: here the symbol "integer" has its node
  // already, and what remains is built from its text.
  Rule r(p);
  if (r.is(1, "integer"_sym))
    r.SetValueOf(r.last());
  else
    r.Set(new CcobConst(r.lastText(), kNumeric));
}

// 186
void NumericLiteral(CCobolParser& p) {
  Rule r(p);
  if (r.is(1, "signed_integer"_sym)) {
    r.SetValueOf(r.last());
    return;
  }
  auto* c = new CcobConst(r.lastText(), kNumeric);
  // A separator period or comma that the scanner left on the number is no part of it.
  const String& text = c->Text;
  // Only the last character is examined, so "12." becomes "12" while "1.5" stays whole. The empty
  // test must come first, as size() - 1 has no meaning for an empty text.
  if (!text.empty() && (text[text.size() - 1] == '.' || text[text.size() - 1] == ','))
    c->Text = text.Substr(0, text.size() - 1);
  r.Set(c);
}

// 173
void DbcsLiteral(CCobolParser& p) {
  Rule r(p);
  // For G'AB' the size is 5, so two characters are taken from offset 2, giving AB. A text shorter
  // than three characters yields an empty constant instead of a negative length.
  const String text = r.lastText();
  // G'...' or N'...': the prefix and quotes are no part of the characters.
  r.Set(new CcobConst(text.size() >= 3 ? text.Substr(2, text.size() - 3) : String(), kDbcs));
}

void FigurativeZero(CCobolParser& p) { Figurative(p, CcobFigurativeConstant::Zero); }            // 174
void FigurativeSpace(CCobolParser& p) { Figurative(p, CcobFigurativeConstant::Space); }          // 175
void FigurativeHighValue(CCobolParser& p) { Figurative(p, CcobFigurativeConstant::HighValue); }  // 176
void FigurativeLowValue(CCobolParser& p) { Figurative(p, CcobFigurativeConstant::LowValue); }    // 177
void FigurativeQuote(CCobolParser& p) { Figurative(p, CcobFigurativeConstant::Quote); }          // 178

// 179
void FigurativeAll(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobFigurativeConstant(CcobFigurativeConstant::AllLiteral, r.lastNode()));
}

// The switch is a global and not part of the parser, so it stays on until EnableKeywordsAfterMacro
// runs; a rule that uses one needs the other.
void DisableKeywordsInMacro(CCobolParser&) { DynamicDisableKeywords = true; }   // 182
void EnableKeywordsAfterMacro(CCobolParser&) { DynamicDisableKeywords = false; }  // 183

namespace {

// Inside the action that made the Rule, its values stay in registers.
[[gnu::always_inline]] inline void LiteralOfType(Rule& r, int type) {
  const int first = r.token(1);
  // These symbols bring a finished node, which is passed on as it is; the requested type is not
  // applied to it.
  if (first == r.sym("figurative_constant_nonnumeric"_sym) || first == r.sym("DBCS_literal"_sym)) {
    r.SetValueOf(r.last());
    return;
  }
  // A macro in place of a literal becomes a variable made from the texts of $1 and $3 and the
  // place of $1.
  if (first == r.sym("MACRO_lex"_sym)) {
    r.Set(CreateMacroVar(r.text(1), r.text(3), r.at(1)));
    return;
  }
  auto* c = new CcobConst(String(), kAlphanumeric);
  const std::string_view written = r.textView(1);
  // Most literals hold no shift code: their contents are taken from the symbol text at once.
  if (first == r.sym("string_lex"_sym) && written.size() > 3 && HoldsShiftCode(written)) {
    // The repair changes the text, so it works on a copy; the view refers to the symbol's own
    // characters.
    String s(written);
    // An unbalanced literal is reported once at its start and then repaired, before the contents
    // are cut out, so that the constant holds the repaired text.
    if (!CheckSOSI(s)) {
      ErrorTable->Error(r.at(1), 8145);
      s.RepairSOSIBalance(false);
    }
    c->Text = LiteralContents(s.view());
  } else {
    c->Text = LiteralContents(written);
  }
  // A negative type, as NonnumericLiteral passes, keeps the alphanumeric type given at
  // construction; 0 or more replaces it.
  if (type >= 0) c->Type = type;
  r.Set(c);
}

}  // namespace

// 184
void NonnumericLiteral(CCobolParser& p) {
  Rule r(p);
  LiteralOfType(r, -1);
}

// For actions that already hold a Rule and want the same literal handling with a type of their
// own.
void TypedNonnumericLiteral(Rule& r, int type) { LiteralOfType(r, type); }

// 172
void CommonExpression(CCobolParser& p) {
  Rule r(p);
  // In ( expression ) the value is the symbol before the last. The parentheses leave no node, as
  // the shape of the tree already shows the grouping.
  r.SetValueOf(r.is(1, "LP"_sym) ? r.last(1) : r.last());
}

// The operands are counted from the end: in A - B, lastNode(2) is A and lastNode() is B. They are
// read as arguments, before Binary replaces the value of the rule.
void Power(CCobolParser& p) { Rule r(p); Binary(p, r.lastNode(2), r.lastNode(), kPower); }     // 187
void Sum(CCobolParser& p) { Rule r(p); Binary(p, r.lastNode(2), r.lastNode(), kPlus); }        // 188
void Difference(CCobolParser& p) { Rule r(p); Binary(p, r.lastNode(2), r.lastNode(), kMinus); }  // 189
void Quotient(CCobolParser& p) { Rule r(p); Binary(p, r.lastNode(2), r.lastNode(), kDivide); }  // 190
void Product(CCobolParser& p) { Rule r(p); Binary(p, r.lastNode(2), r.lastNode(), kTimes); }    // 191

// 192
void SignedExpression(CCobolParser& p) {
  Rule r(p);
  // The scanner has two plus symbols and both must be tested, because whatever is not recognized
  // as plus becomes a unary minus.
  const bool plus = r.is(1, "plus_lex"_sym) || r.is(1, "plus_space_lex"_sym);
  auto* op = new CcobUnaryOp(nullptr, plus ? kUnaryPlus : kUnaryMinus, nullptr);
  op->SetArg(r.lastNode());
  r.Set(op);
}

// 219
void RoundedIdentifier(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r[1]);
  // The identifier rules may hand over a node that is no expression (a function call of a
  // dialect): ROUNDED is then not kept rather than abandoning the analysis.
  CNode* n = r.resultNode();
  // The flag goes on the identifier's own node, so no extra node stands between a statement and
  // its receiving item.
  if (r.lastIs("ROUNDED"_sym) && n != nullptr && n->IsKindOf(McobExpression())) ToCcobExpression(n)->Rounded = 1;
}

// 221
void SimpleCondition(CCobolParser& p) {
  Rule r(p);
  CNode* n = r.lastNode();
  // A bare variable used as a condition is looked up again with another priority. Other nodes, and
  // null, pass through unchanged.
  if (r.is(1, "common_expr"_sym) && n != nullptr && n->IsKindOf(McobVar()))
    r.Set(FindVarWithBetterPriority(ToCcobVar(n), 4));
  else
    r.Set(n);
}

// 171
void CombinedCondition(CCobolParser& p) {
  Rule r(p);
  if (r.is(1, "LP"_sym))
    r.SetValueOf(r.last(1));
  else
    Binary(p, r.node(1), r.node(3), r.is(2, "OR"_sym) ? kOr : kAnd);
}

// 185
void NegatedCondition(CCobolParser& p) {
  Rule r(p);
  if (r.is(1, "LP"_sym))
    r.SetValueOf(r.last(1));
  else
    r.Set(new CcobUnaryOp(r.lastNode(), kNot, nullptr));
}

// 196
void RelationSubject(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r.last());
  // The operator's node becomes the value with its left side filled; its right side waits for
  // RelationObject.
  if (CcobBinaryOp* op = ToCcobBinaryOp(r.resultNode())) op->SetLeft(r.node(1));
}

// 197: subject [IS] operator object. The relation is the operator's node, given its two sides.
// Where a marker after the operator made it the value already (ACU's EVALUATE subject), the
// same is done again.
void Relation(CCobolParser& p) {
  Rule r(p);
  const int relationalOperator = r.sym("relational_operator"_sym);
  // The search runs backwards from the symbol before the object. For subject IS operator object it
  // starts at 3 and stops at once; with a marker after the operator it steps from 3 to 2.
  int k = r.length() - 1;
  while (k > 1 && r.token(k) != relationalOperator) --k;
  r.SetValueOf(r[k]);
  if (CcobBinaryOp* op = ToCcobBinaryOp(r.resultNode())) {
    op->SetLeft(r.node(1));
    op->SetRight(r.lastNode());
  }
}

// The object of a relation whose operator a marker made the value, with the subject.
void RelationObject(CCobolParser& p) {
  Rule r(p);
  // Relies on the value already being the operator's node, with its subject in place; any other
  // value is left alone.
  if (CcobBinaryOp* op = ToCcobBinaryOp(r.resultNode())) op->SetRight(r.lastNode());
}

void RelationValuesAnd(CCobolParser& p) { Rule r(p); Binary(p, r.node(1), r.lastNode(), kAnd); }  // 194
void RelationValuesOr(CCobolParser& p) { Rule r(p); Binary(p, r.node(1), r.lastNode(), kOr); }    // 195

// 215
void AbbreviatedRelation(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r.last(1));
  // For OR > 5 the node gets 5 on the right, and its left side stays null because the subject is
  // not repeated in the source.
  if (CcobBinaryOp* op = ToCcobBinaryOp(r.resultNode())) op->SetRight(r.lastNode());
}

// 216
void AbbreviatedOperand(CCobolParser& p) {
  Rule r(p);
  // The length alone tells the two forms apart: a second symbol means that NOT precedes the
  // operand.
  if (r.length() > 1)
    r.Set(new CcobUnaryOp(r.lastNode(), kNot, nullptr));
  else
    r.SetValueOf(r.last());
}

void RightPartOr(CCobolParser& p) { Rule r(p); Binary(p, r.node(1), r.node(3), kOr); }    // 217
void RightPartAnd(CCobolParser& p) { Rule r(p); Binary(p, r.node(1), r.node(3), kAnd); }  // 218

void ClassNumeric(CCobolParser& p) { ClassWord(p, 9); }          // 163
void ClassAlphabetic(CCobolParser& p) { ClassWord(p, 10); }      // 164
void ClassAlphabeticLower(CCobolParser& p) { ClassWord(p, 12); }  // 165
void ClassAlphabeticUpper(CCobolParser& p) { ClassWord(p, 11); }  // 166
void ClassPositive(CCobolParser& p) { ClassWord(p, 3); }         // 168
void ClassNegative(CCobolParser& p) { ClassWord(p, 4); }         // 169
void ClassZero(CCobolParser& p) { ClassWord(p, 5); }             // 170

// 161
void ClassCondition(CCobolParser& p) {
  Rule r(p);
  CNode* tested = r.lastNode();
  CcobUnaryOp* test;
  // A IS NUMERIC gives a unary node with code 9 and no name. A class named in the program arrives
  // as another kind of node and gives code 16 with that node attached.
  if (tested != nullptr && tested->IsKindOf(McobInt()))
    test = new CcobUnaryOp(r.node(1), ToCcobInt(tested)->Value, nullptr);
  else
    test = new CcobUnaryOp(r.node(1), kClassName, tested);
  r.Set(test);
  if (r.lastIs("NOT"_sym, 1)) {
    // Once NOT wraps it, the test is no longer the value of the rule, so it is given the rule's
    // span by hand.
    auto [start, end] = r.span(1, r.length());
    SetNodeConnection(test, start, end);
    r.Set(new CcobUnaryOp(test, kNot, nullptr));
  }
}

// These nodes start without operands. The forms written with signs carry their text; the forms in
// words leave it empty, which lets OperatorText fill it in.
void OperatorGreater(CCobolParser& p) { Binary(p, nullptr, nullptr, kGreater); }                // 198
void OperatorGreaterSign(CCobolParser& p) { Binary(p, nullptr, nullptr, kGreater, ">"); }        // 199
void OperatorLess(CCobolParser& p) { Binary(p, nullptr, nullptr, kLess); }                      // 200
void OperatorLessSign(CCobolParser& p) { Binary(p, nullptr, nullptr, kLess, "<"); }              // 201
void OperatorEqual(CCobolParser& p) { Binary(p, nullptr, nullptr, kEqual); }                    // 202
void OperatorEqualSign(CCobolParser& p) { Binary(p, nullptr, nullptr, kEqual, "="); }            // 203
void OperatorGreaterOrEqual(CCobolParser& p) { Binary(p, nullptr, nullptr, kGreaterOrEqual); }  // 204
void OperatorGreaterOrEqualSign(CCobolParser& p) { Binary(p, nullptr, nullptr, kGreaterOrEqual, ">="); }  // 205
void OperatorLessOrEqual(CCobolParser& p) { Binary(p, nullptr, nullptr, kLessOrEqual); }        // 206
void OperatorLessOrEqualSign(CCobolParser& p) { Binary(p, nullptr, nullptr, kLessOrEqual, "<="); }  // 207
// The negation is folded into the opposite relation, so NOT > is stored as less or equal without a
// NOT node; only the text keeps the written form.
void OperatorNotGreaterSign(CCobolParser& p) { Binary(p, nullptr, nullptr, kLessOrEqual, "NOT >"); }  // 208
void OperatorNotLess(CCobolParser& p) { Binary(p, nullptr, nullptr, kGreaterOrEqual); }         // 209
void OperatorNotLessSign(CCobolParser& p) { Binary(p, nullptr, nullptr, kGreaterOrEqual, "NOT <"); }  // 210
void OperatorNotEqual(CCobolParser& p) { Binary(p, nullptr, nullptr, kNotEqual); }              // 211
void OperatorNotEqualSign(CCobolParser& p) { Binary(p, nullptr, nullptr, kNotEqual, "NOT ="); }  // 212
// 213: the sign as written in the Windows-1252 code page.
void OperatorNotEqualGlyph(CCobolParser& p) { Binary(p, nullptr, nullptr, kNotEqual, "\xAC="); }

// 214
void OperatorText(CCobolParser& p) {
  Rule r(p);
  CcobBinaryOp* op = ToCcobBinaryOp(r.resultNode());
  // A text set by a sign form is kept.
  if (op == nullptr || !op->Text.empty()) return;
  std::string text;
  const int length = r.length();
  for (int k = 1; k <= length; ++k) {
    // Each word gets a blank before it, the first one too, so GREATER THAN is stored with a
    // leading blank.
    text += ' ';
    text += r.textView(k);
  }
  op->Text = String(std::move(text));
}

}  // namespace d85

// The OSVS actions of names and literals; the others of OsvsNames.grammar are the COBOL-85 ones.
#include "Dialect74/OsvsNames.h"

#include <string>

#include "Dialect85/DialectRules.h"
#include "Dialect85/RuleAccess.h"
#include "dialectcore/Connections.h"
#include "dialectcore/Constants.h"
#include "dialectcore/RunState.h"
#include "frame/nodes/NodeCasts.h"

namespace osvs {

using d85::operator""_sym;
namespace {

constexpr int kNonnumeric = 0;
constexpr int kPlus = 0;
constexpr int kMinus = 1;

}  // namespace

void ComputerName(CCobolParser& p) {
  d85::Rule r(p);
  auto* name = new CcobConst(r.lastText(), kNonnumeric);
  const auto span = r.span(r.length(), r.length());
  r.Set(SetNodeConnection(name, span.first, span.second));
}

// A subscript is a numeric literal, a name, or a name with a sign and a numeric literal (a
// relative subscript), in any position of the list; the parentheses and anything else are skipped.
void Subscripts(CCobolParser& p) {
  d85::Rule r(p);
  auto* index = new CSequence();
  if (CcobIdentifierInfo* info = ToCcobIdentifierInfo(r.resultNode())) info->SetIndex(index);
  const int numeric = r.sym("numeric_literal"_sym);
  const int identifier = r.sym("identifier"_sym);
  const int plus = r.sym("plus_lex"_sym);
  const int minus = r.sym("minus_lex"_sym);
  const int length = r.length();
  for (int i = 3; i <= length - 1; ++i) {
    const int token = r.token(i);
    if (token == numeric) {
      index->AddNext(r.node(i));
    } else if (token == identifier) {
      CNode* name = r.node(i);
      if (i + 2 <= length - 1 && (r.token(i + 1) == plus || r.token(i + 1) == minus)) {
        bsgn = r.token(i + 1) == plus ? kPlus : kMinus;
        index->AddNext(new CcobBinaryOp(name, r.node(i + 2), bsgn, String("")));
        i += 2;
      } else {
        index->AddNext(name);
      }
    }
  }
}

void ProcedureNameWords(CCobolParser& p) {
  d85::Rule r(p);
  auto* name = new CcobProcName();
  name->Name = r.text(1);
  if (r.length() >= 3) name->SetQualifier(r.text(3));
  r.Set(name);
}

void RenamesNames(CCobolParser& p) {
  d85::Rule r(p);
  CcobIdentifierInfo* info = ToCcobIdentifierInfo(r.lastNode());
  *strs = info != nullptr ? info->Names : StringList();
}

void RenamesOperand(CCobolParser& p) { d85::RenamesNamesInList(p); }

void HostIdentifier(CCobolParser& p) {
  d85::Rule r(p);
  if (r.last().token != -2) HostVariable = r.lastNode();
  r.Set(nullptr);
}

void NonnumericLiteral(CCobolParser& p) {
  d85::Rule r(p);
  if (r.is(1, "MACRO_lex"_sym)) {
    r.Set(CreateMacroVar(r.text(1), r.text(3), r.at(1)));
    return;
  }
  // The literal's bytes as its symbol-table entry records them: it may hold a zero byte.
  auto* literal = new CcobConst(String(), kNonnumeric);
  literal->Text = LiteralContents(r.textView(1));
  r.Set(literal);
}

// The operator's words, each after a blank; the three operator signs by their own text.
void RelationalOperatorText(CCobolParser& p) {
  d85::Rule r(p);
  CcobBinaryOp* op = ToCcobBinaryOp(r.resultNode());
  if (op == nullptr || !op->Text.empty()) return;
  const int less = r.sym("less_lex"_sym);
  const int greater = r.sym("greater_lex"_sym);
  const int equal = r.sym("equal_lex"_sym);
  std::string text;
  for (int k = 1; k <= r.length(); ++k) {
    text += ' ';
    const int token = r.token(k);
    if (token == less) text += '<';
    else if (token == greater) text += '>';
    else if (token == equal) text += '=';
    else text += r.textView(k);
  }
  op->Text = String(std::move(text));
}

}  // namespace osvs

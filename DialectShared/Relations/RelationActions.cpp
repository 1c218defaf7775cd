// Relation conditions and relational operators with NOT IS and <>.
#include "DialectShared/Relations/RelationActions.h"

#include "Dialect85/Literals.h"
#include "Dialect85/RuleAccess.h"
#include "dialectcore/Connections.h"
#include "frame/nodes/NodeCasts.h"

namespace relations {
namespace {

using d85::Rule;
using d85::operator""_sym;
using Op = CcobBinaryOp::OpCode;

constexpr Op kGreater = 8, kLess = 9, kEqual = 12, kNotEqual = 13;
constexpr CcobUnaryOp::OpCode kNot = 2;

void Operator(CCobolParser& p, Op op, const char* text) {
  Rule(p).Set(new CcobBinaryOp(nullptr, nullptr, op, text));
}

}  // namespace

// subject [NOT IS | IS] operator object: the relation as the shared rule builds it (197); written
// NOT IS, the relation, spanned from subject to object, is negated as a whole.
void RelationObject(CCobolParser& p) {
  d85::Relation(p);
  Rule r(p);
  if (!r.is(2, "NOT"_sym)) return;
  CcobBinaryOp* op = ToCcobBinaryOp(r.resultNode());
  auto [start, end] = r.span(1, r.length());
  SetNodeConnection(op, start, end);
  r.Set(new CcobUnaryOp(op, kNot, nullptr));
}

void OperatorNotEqualSign(CCobolParser& p) { Operator(p, kNotEqual, "<>"); }
void OperatorNotGreaterOrEqualSign(CCobolParser& p) { Operator(p, kLess, "NOT >="); }
void OperatorNotLessOrEqualSign(CCobolParser& p) { Operator(p, kGreater, "NOT <="); }
void OperatorNotNotEqualSign(CCobolParser& p) { Operator(p, kEqual, "NOT <>"); }

// [NOT IS | IS] operator object in an abbreviated combined condition: written NOT IS, only the
// object is negated; the operator then spans from IS to the object.
void AbbreviatedRelation(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r.last(1));
  CcobBinaryOp* op = ToCcobBinaryOp(r.resultNode());
  if (op == nullptr) return;
  if (!r.is(1, "NOT"_sym)) {
    op->SetRight(r.lastNode());
    return;
  }
  auto [start, end] = r.span(2, r.length());
  SetNodeConnection(op, start, end);
  op->SetRight(new CcobUnaryOp(r.lastNode(), kNot, nullptr));
}

}  // namespace relations

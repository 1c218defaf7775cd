// The selection objects of a Siemens EVALUATE: a range, and the partial expressions whose
// subject is the EVALUATE subject.
#include <string>
#include <vector>

#include "RulesParse.h"
#include "frame/nodes/NodeCasts.h"

namespace srules {
namespace {

std::string Number(const char* text) { return std::string("(CcobConst Text=\"") + text + "\" Type=1)"; }
std::string Relation(int op, const char* sign, const char* value) {
  return "(CcobBinaryOp Left=- Right=" + Number(value) + " Op=" + std::to_string(op) + " Text=\"" + sign + "\")";
}
std::string Partial(const std::string& part) {
  return "(CcobMFWhen From=- Till=- Condition=- Type=3 AfterWhen=1 Part=" + part + ")";
}
std::string Class(int code) { return "(CcobUnaryOp Arg=- Op=" + std::to_string(code) + " Arg2=-)"; }

// The first WHEN object of the EVALUATE X WHEN <object> CONTINUE END-EVALUATE.
std::string WhenObject(const std::string& object, std::vector<int>* codes = nullptr) {
  Parsed p = ParseStatements({"EVALUATE X", "WHEN " + object, "CONTINUE", "END-EVALUATE"});
  EXPECT_FALSE(p.syntaxError) << object;
  if (codes != nullptr) *codes = p.codes;
  auto* evaluate = ToCcobEvaluate(ToCSequence(FirstSentence(p))->First()->GetNode());
  auto* c = ToCcobCase(evaluate->GetWhen()->First()->GetNode());
  return Compact(c->GetWhen()->First()->GetNode());
}

struct WhenCase {
  const char* name;
  const char* object;
  std::string tree;
};
// The case's name stands for it in test names and failure reports.
void PrintTo(const WhenCase& c, std::ostream* os) { *os << c.name; }

class PartialWhen : public ::testing::TestWithParam<WhenCase> {};

TEST_P(PartialWhen, BuildsItsPart) {
  std::vector<int> codes;
  EXPECT_EQ(WhenObject(GetParam().object, &codes), GetParam().tree);
  EXPECT_TRUE(codes.empty());
}

const WhenCase kWhenCases[] = {
    {"NegatedRange", "NOT 1 THRU 5",
     "(CcobWhen From=" + Number("1") + " Till=" + Number("5") + " Condition=- Not=1 Type=3 AfterWhen=1)"},
    {"Range", "1 THRU 5", "(CcobWhen From=" + Number("1") + " Till=" + Number("5") + " Condition=- Type=3 AfterWhen=1)"},
    {"Relation", "IS > 5", Partial(Relation(8, ">", "5"))},
    {"RelationsWithAnd", "> 5 AND < 9",
     Partial("(CcobBinaryOp Left=" + Relation(8, ">", "5") + " Right=" + Relation(9, "<", "9") + " Op=5)")},
    {"RelationsWithOr", "> 5 OR < 2",
     Partial("(CcobBinaryOp Left=" + Relation(8, ">", "5") + " Right=" + Relation(9, "<", "2") + " Op=6)")},
    {"ClassTest", "IS NUMERIC", Partial(Class(9))},
    {"NegatedClassTest", "NOT ALPHABETIC", Partial("(CcobUnaryOp Arg=" + Class(10) + " Op=2 Arg2=-)")},
    {"ClassTestWithAnd", "POSITIVE AND < 9",
     Partial("(CcobBinaryOp Left=" + Class(3) + " Right=" + Relation(9, "<", "9") + " Op=5)")},
    {"Zero", "IS ZERO", Partial(Class(5))},
    {"ZeroWithOr", "IS ZERO OR > 7",
     Partial("(CcobBinaryOp Left=" + Class(5) + " Right=" + Relation(8, ">", "7") + " Op=6)")},
};

INSTANTIATE_TEST_SUITE_P(Siemens, PartialWhen, ::testing::ValuesIn(kWhenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A partial expression combines as a whole condition does, with the same operator codes: AND
// binds tighter than OR, both from the left.
struct OperatorCase {
  const char* name;
  const char* condition;
  const char* object;
};
// The case's name stands for it in test names and failure reports.
void PrintTo(const OperatorCase& c, std::ostream* os) { *os << c.name; }

class PartialWhenOperators : public ::testing::TestWithParam<OperatorCase> {};

// The condition's tree with every subject X taken out is the partial expression's tree.
TEST_P(PartialWhenOperators, CombineAsConditionsDo) {
  Parsed p = ParseStatements({std::string("IF ") + GetParam().condition + " CONTINUE END-IF"});
  std::string condition = Compact(ToCcobIf(ToCSequence(FirstSentence(p))->First()->GetNode())->GetCondition());
  const std::string subject = "Left=(CcobVar Text=\"X\")";
  for (std::size_t at = condition.find(subject); at != std::string::npos; at = condition.find(subject))
    condition.replace(at, subject.size(), "Left=-");
  EXPECT_EQ(WhenObject(GetParam().object), Partial(condition));
}

INSTANTIATE_TEST_SUITE_P(
    Siemens, PartialWhenOperators,
    ::testing::Values(OperatorCase{"AndThenOr", "X > 5 AND X < 9 OR X = 1", "> 5 AND < 9 OR = 1"},
                      OperatorCase{"OrThenAnd", "X > 5 OR X < 2 AND X < 9", "> 5 OR < 2 AND < 9"},
                      OperatorCase{"AndAnd", "X > 5 AND X < 9 AND X < 7", "> 5 AND < 9 AND < 7"},
                      OperatorCase{"OrOr", "X > 5 OR X < 2 OR X = 3", "> 5 OR < 2 OR = 3"},
                      OperatorCase{"AndOrAnd", "X > 1 AND X < 9 OR X > 20 AND X < 30", "> 1 AND < 9 OR > 20 AND < 30"}),
    [](const auto& info) { return std::string(info.param.name); });

// A whole condition after the operator combines alike; one in parentheses is one operand.
std::string Subject(int op, const char* sign, const char* value) {
  return "(CcobBinaryOp Left=(CcobVar Text=\"X\") Right=" + Number(value) + " Op=" + std::to_string(op) +
         " Text=\"" + sign + "\")";
}
std::string Both(const std::string& left, const std::string& right, int op) {
  return "(CcobBinaryOp Left=" + left + " Right=" + right + " Op=" + std::to_string(op) + ")";
}

TEST(PartialWhenConditions, CombineAsWritten) {
  EXPECT_EQ(WhenObject("> 5 AND X < 9 OR X = 1"),
            Partial(Both(Both(Relation(8, ">", "5"), Subject(9, "<", "9"), 5), Subject(12, "=", "1"), 6)));
  EXPECT_EQ(WhenObject("> 5 AND (X < 9 OR X = 1)"),
            Partial(Both(Relation(8, ">", "5"), Both(Subject(9, "<", "9"), Subject(12, "=", "1"), 6), 5)));
  EXPECT_EQ(WhenObject("> 5 AND (X < 9 OR X = 1) AND X > 0"),
            Partial(Both(Both(Relation(8, ">", "5"), Both(Subject(9, "<", "9"), Subject(12, "=", "1"), 6), 5),
                         Subject(8, ">", "0"), 5)));
  EXPECT_EQ(WhenObject("> 5 OR X < 9 AND X = 1"),
            Partial(Both(Relation(8, ">", "5"), Both(Subject(9, "<", "9"), Subject(12, "=", "1"), 5), 6)));
}

TEST(PartialWhenSpans, ThePartSpansTheObject) {
  Parsed p = ParseStatements({"EVALUATE X", "WHEN > 5 AND < 9", "CONTINUE", "END-EVALUATE"});
  auto* evaluate = ToCcobEvaluate(ToCSequence(FirstSentence(p))->First()->GetNode());
  auto* when = ToCcobMFWhen(ToCcobCase(evaluate->GetWhen()->First()->GetNode())->GetWhen()->First()->GetNode());
  CNode* part = when->GetPartExpr();
  ASSERT_NE(part, nullptr);
  // From ">" (column 16 of the line, node columns from 0) to "9".
  EXPECT_EQ(part->Start.Line(), part->End.Line());
  EXPECT_EQ(part->Start.Column(), 11 + 5);
  EXPECT_EQ(part->End.Column(), 11 + 15);
}

}  // namespace
}  // namespace srules

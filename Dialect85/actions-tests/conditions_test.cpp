/*
 * Checks the trees that expressions, conditions and literals are parsed into. Each case parses one
 * line under a test goal and compares the compact dump of the result with a golden string, so a
 * change in nesting, operator code or node text makes it fail. The parameterized suites share one
 * case type and differ in the goal they parse. The last test leaves the dump aside and examines
 * the captured nodes, because it is about the characters inside a literal.
 */
#include <algorithm>

#include "ParseSupport.h"
#include "frame/nodes/NodeCasts.h"

namespace d85test {
namespace {

// The source ends with a period, and the tree must match the dump character for character, spaces
// included.
struct GoldenCase {
  const char* source;
  const char* tree;
};
// Lets GoogleTest name a failing case by its source text instead of printing the bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const GoldenCase& c) { return os << c.source; }

// Operator codes: + 0, - 1, * 2, / 3, ** 4, AND 5, OR 6; relations > 8, < 9, <= 10, >= 11, = 12,
// not = 13. Unary: + 0, - 1, NOT 2.
class ExpressionTree : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(ExpressionTree, FollowsPrecedenceAndOperatorCodes) {
  ParseResult r = ParseUnder(sym::test_expression, GetParam().source);
  // Tested apart from the dump, so that a failure shows whether the text was rejected or parsed
  // into another tree.
  EXPECT_FALSE(r.syntaxError);
  EXPECT_EQ(r.dump, GetParam().tree);
}

// The root is the operator applied last. X + Y * Z has Op=0 at the root and Op=2 below it on the
// right; the parentheses turn this round. A - B - C nests to the left, as (A - B) - C. In - A * B
// the sign belongs to A alone, so the unary node is the left operand of the product.
INSTANTIATE_TEST_SUITE_P(Arithmetic, ExpressionTree, ::testing::Values(
    GoldenCase{"X + Y * Z.",
               "(CcobBinaryOp Left=(CcobVar Text=\"X\") Right=(CcobBinaryOp Left=(CcobVar Text=\"Y\") "
               "Right=(CcobVar Text=\"Z\") Op=2) Op=0)"},
    GoldenCase{"(X + Y) * Z.",
               "(CcobBinaryOp Left=(CcobBinaryOp Left=(CcobVar Text=\"X\") Right=(CcobVar Text=\"Y\") Op=0) "
               "Right=(CcobVar Text=\"Z\") Op=2)"},
    GoldenCase{"A - B - C.",
               "(CcobBinaryOp Left=(CcobBinaryOp Left=(CcobVar Text=\"A\") Right=(CcobVar Text=\"B\") Op=1) "
               "Right=(CcobVar Text=\"C\") Op=1)"},
    GoldenCase{"A ** 2 / B.",
               "(CcobBinaryOp Left=(CcobBinaryOp Left=(CcobVar Text=\"A\") Right=(CcobConst Text=\"2\" Type=1) Op=4) "
               "Right=(CcobVar Text=\"B\") Op=3)"},
    GoldenCase{"- A * B.",
               "(CcobBinaryOp Left=(CcobUnaryOp Arg=(CcobVar Text=\"A\") Op=1 Arg2=-) Right=(CcobVar Text=\"B\") Op=2)"},
    GoldenCase{"X OF Y OF Z.", "(CcobVar Qualified=1 Text=\"X OF Y OF Z\")"}));

// A word operator's text is its words as the symbol table holds them (the keywords are entered in
// lower case), each after one space.
class ConditionTree : public ::testing::TestWithParam<GoldenCase> {};

// These dumps hold the written operator as well as its code, so two spellings of one relation
// differ in Text while Op stays the same.
TEST_P(ConditionTree, BuildsRelationsWithTheirWrittenOperators) {
  ParseResult r = ParseUnder(sym::test_condition, GetParam().source);
  EXPECT_FALSE(r.syntaxError);
  EXPECT_EQ(r.dump, GetParam().tree);
}

// NOT is folded into the relation and makes no node of its own: NOT GREATER and NOT > both give
// 10, the code of <=, and NOT = gives 13. The optional IS is missing from the text, which starts
// at "not".
INSTANTIATE_TEST_SUITE_P(Relations, ConditionTree, ::testing::Values(
    GoldenCase{"A IS NOT GREATER THAN B.",
               "(CcobBinaryOp Left=(CcobVar Text=\"A\") Right=(CcobVar Text=\"B\") Op=10 Text=\" not greater than\")"},
    GoldenCase{"A NOT > B.",
               "(CcobBinaryOp Left=(CcobVar Text=\"A\") Right=(CcobVar Text=\"B\") Op=10 Text=\"NOT >\")"},
    GoldenCase{"A >= 1.",
               "(CcobBinaryOp Left=(CcobVar Text=\"A\") Right=(CcobConst Text=\"1\" Type=1) Op=11 Text=\">=\")"},
    GoldenCase{"A EQUAL B.",
               "(CcobBinaryOp Left=(CcobVar Text=\"A\") Right=(CcobVar Text=\"B\") Op=12 Text=\" equal\")"},
    GoldenCase{"A < B.",
               "(CcobBinaryOp Left=(CcobVar Text=\"A\") Right=(CcobVar Text=\"B\") Op=9 Text=\"<\")"},
    GoldenCase{"A NOT = B.",
               "(CcobBinaryOp Left=(CcobVar Text=\"A\") Right=(CcobVar Text=\"B\") Op=13 Text=\"NOT =\")"}));

// In the first case the root is the OR, Op=6, and the AND, Op=5, is its right operand. NOT before
// a parenthesized condition stays a unary node with Op=2, since there is no single relation to
// fold it into.
INSTANTIATE_TEST_SUITE_P(Combined, ConditionTree, ::testing::Values(
    // OR looser than AND.
    GoldenCase{"A = 1 OR B = 2 AND C = 3.",
               "(CcobBinaryOp Left=(CcobBinaryOp Left=(CcobVar Text=\"A\") Right=(CcobConst Text=\"1\" Type=1) Op=12 Text=\"=\") "
               "Right=(CcobBinaryOp Left=(CcobBinaryOp Left=(CcobVar Text=\"B\") Right=(CcobConst Text=\"2\" Type=1) Op=12 Text=\"=\") "
               "Right=(CcobBinaryOp Left=(CcobVar Text=\"C\") Right=(CcobConst Text=\"3\" Type=1) Op=12 Text=\"=\") Op=5) Op=6)"},
    GoldenCase{"NOT (A = B).",
               "(CcobUnaryOp Arg=(CcobBinaryOp Left=(CcobVar Text=\"A\") Right=(CcobVar Text=\"B\") Op=12 Text=\"=\") Op=2 Arg2=-)"},
    // Abbreviated: the right part Z is a bare expression under the OR node.
    GoldenCase{"X = Y OR Z.",
               "(CcobBinaryOp Left=(CcobBinaryOp Left=(CcobVar Text=\"X\") Right=(CcobVar Text=\"Y\") Op=12 Text=\"=\") "
               "Right=(CcobVar Text=\"Z\") Op=6)"},
    // Abbreviated with its own operator: the operator node's left side stays empty.
    GoldenCase{"X = Y OR > Z.",
               "(CcobBinaryOp Left=(CcobBinaryOp Left=(CcobVar Text=\"X\") Right=(CcobVar Text=\"Y\") Op=12 Text=\"=\") "
               "Right=(CcobBinaryOp Left=- Right=(CcobVar Text=\"Z\") Op=8 Text=\">\") Op=6)"},
    // A lone condition name.
    GoldenCase{"FLAG-ON.", "(CcobVar Text=\"FLAG-ON\")"}));

// Class words: NUMERIC 9, ALPHABETIC 10, ALPHABETIC-UPPER 11, ALPHABETIC-LOWER 12, POSITIVE 3,
// NEGATIVE 4, ZERO 5; a class name is test 16 with the name as second argument.
INSTANTIATE_TEST_SUITE_P(Classes, ConditionTree, ::testing::Values(
    GoldenCase{"A IS NUMERIC.", "(CcobUnaryOp Arg=(CcobVar Text=\"A\") Op=9 Arg2=-)"},
    GoldenCase{"A IS NOT ALPHABETIC-LOWER.",
               "(CcobUnaryOp Arg=(CcobUnaryOp Arg=(CcobVar Text=\"A\") Op=12 Arg2=-) Op=2 Arg2=-)"},
    GoldenCase{"A NEGATIVE.", "(CcobUnaryOp Arg=(CcobVar Text=\"A\") Op=4 Arg2=-)"},
    GoldenCase{"A IS HEX-DIGITS.",
               "(CcobUnaryOp Arg=(CcobVar Text=\"A\") Op=16 Arg2=(CcobVar Text=\"HEX-DIGITS\"))"}));

class LiteralTree : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(LiteralTree, MakesConstantsAndFigurativeConstants) {
  ParseResult r = ParseUnder(sym::test_literals, GetParam().source);
  EXPECT_FALSE(r.syntaxError);
  // Code 8145 reports unbalanced shift codes, as the StringLiteral test below shows, so these
  // well-formed literals must not raise it.
  EXPECT_EQ(std::count(r.codes.begin(), r.codes.end(), 8145), 0);
  EXPECT_EQ(r.dump, GetParam().tree);
}

// Figurative values: ZERO 0, SPACE 1, QUOTE 2, HIGH-VALUE 3, LOW-VALUE 4, ALL 5. Constant types:
// 0 alphanumeric, 1 numeric, 9 DBCS.
INSTANTIATE_TEST_SUITE_P(Literals, LiteralTree, ::testing::Values(
    GoldenCase{"ZERO QUOTE SPACES HIGH-VALUE LOW-VALUES.",
               "[ (CcobFigurativeConstant Value=0 Literal=-) (CcobFigurativeConstant Value=2 Literal=-) "
               "(CcobFigurativeConstant Value=1 Literal=-) (CcobFigurativeConstant Value=3 Literal=-) "
               "(CcobFigurativeConstant Value=4 Literal=-) ]"},
    GoldenCase{"ALL \"AB\".", "[ (CcobFigurativeConstant Value=5 Literal=(CcobConst Text=\"AB\" Type=0)) ]"},
    // A DBCS literal keeps the characters between its quotes.
    GoldenCase{"G'ABCD'.", "[ (CcobConst Text=\"ABCD\" Type=9) ]"},
    GoldenCase{"\"IT\"\"S\" 7.", "[ (CcobConst Text=\"IT\"S\" Type=0) (CcobConst Text=\"7\" Type=1) ]"}));

}  // namespace
}  // namespace d85test

namespace d85test {
namespace {

// The literal opens a double-byte section with shift-out, 0x0E, and never closes it with shift-in,
// 0x0F. The letters after it are written as hex escapes because a C++ hex escape takes in every
// hex digit that follows: \x0EAB would be read as one character.
TEST(StringLiteral, UnbalancedShiftCodesAreReportedAndRepaired) {
  ParseResult r = ParseUnder(sym::test_literals, "\"AB\x0E\x41\x42\".");
  EXPECT_FALSE(r.syntaxError);
  EXPECT_EQ(std::count(r.codes.begin(), r.codes.end(), 8145), 1);
  // The repaired literal balances its shift codes.
  auto* list = dynamic_cast<CSequence*>(captured);
  // The fatal form is needed here, as the next line follows the pointer.
  ASSERT_NE(list, nullptr);
  CcobConst* literal = ToCcobConst(list->First()->GetNode());
  ASSERT_NE(literal, nullptr);
  EXPECT_TRUE(CheckSOSIBalance(literal->Text));
  // Balance alone would also hold if the repair had dropped the shift-out. Finding a shift-in
  // shows that the repair added the missing code.
  EXPECT_NE(literal->Text.str().find('\x0F'), std::string::npos);
}

}  // namespace
}  // namespace d85test

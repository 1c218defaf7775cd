// Every pattern of the Siemens and ICL scanner, with the positions its tokens get.
#include <gtest/gtest.h>

#include "ScanSupport.h"

namespace siemens_test {
namespace {

// Token positions are inclusive at both ends: A-B from column 7 ends at column 9. The token text
// can differ from the source, or hold blanks that the position leaves out.
struct Case {
  const char* name;
  std::string line;  // read after {connection:0,1,7}: line 2, column 7
  std::vector<Tok> tokens;
  std::vector<int> codes;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// ScannerFixture already derives from the GoogleTest base class, so the parameter comes in through
// the interface class instead of TestWithParam.
class LexicalRules : public ScannerFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(LexicalRules, TokensPositionsAndDiagnostics) {
  const Case& c = GetParam();
  // The scan has to come first, because it fills the table that Codes reads.
  EXPECT_EQ(ScanLine(c.line), c.tokens);
  EXPECT_EQ(Codes(), c.codes);
}

const int E = -2;  // the error token after a lexical error

// An error token takes in the text up to where the pattern failed, and scanning goes on right
// after it: "A- B" gives "A-" as the error and then a normal B. For ",5A" the comma is consumed
// without a token, so the word starts at column 8.
INSTANTIATE_TEST_SUITE_P(Words, LexicalRules, ::testing::Values(
    Case{"HyphenInWord", "A-B", {{sym::identifier_lex, "A-B", 2, 7, 2, 9}}, {}},
    Case{"DoubleHyphenInWord", "A--B", {{sym::identifier_lex, "A--B", 2, 7, 2, 10}}, {}},
    Case{"WordEndingWithHyphen", "A- B", {{E, "A-", 2, 7, 2, 8}, {sym::identifier_lex, "B", 2, 10, 2, 10}}, {8039}},
    Case{"WordFollowedByStrayByte", "A#B", {{E, "A#", 2, 7, 2, 8}, {sym::identifier_lex, "B", 2, 9, 2, 9}}, {8039}},
    Case{"DigitsThenLetter", "1ST", {{sym::identifier_lex, "1ST", 2, 7, 2, 9}}, {}},
    Case{"ProcedureNameThenLetter", "12-3A", {{sym::identifier_lex, "12-3A", 2, 7, 2, 11}}, {}},
    Case{"Keyword", "MOVE", {{sym::MOVE, "MOVE", 2, 7, 2, 10}}, {}},
    Case{"KeywordSynonyms", "low-values LOW-VALUE COMPUTATIONAL-3",
         {{sym::LOW_VALUE, "low-values", 2, 7, 2, 16}, {sym::LOW_VALUE, "LOW-VALUE", 2, 18, 2, 26},
          {sym::COMP_3, "COMPUTATIONAL-3", 2, 28, 2, 42}}, {}},
    Case{"CommaDigitsLetterIsAWordWithoutItsComma", ",5A", {{sym::identifier_lex, "5A", 2, 8, 2, 9}}, {}},
    Case{"DollarWord", "A$B-C$D", {{sym::prog_id_dollar_lex, "A$B-C$D", 2, 7, 2, 13}}, {}},
    Case{"DollarWordNeedsALetterAfterEachDollar", "A$ X", {{E, "A$", 2, 7, 2, 8}, {sym::identifier_lex, "X", 2, 10, 2, 10}}, {8039}},
    Case{"DollarCannotStartAWord", "$A", {{E, "$", 2, 7, 2, 7}, {sym::identifier_lex, "A", 2, 8, 2, 8}}, {8039}},
    Case{"PictureLikeWords", "PICX PICT X", {{sym::identifier_lex, "PICX", 2, 7, 2, 10}, {sym::identifier_lex, "PICT", 2, 12, 2, 15},
                                             {sym::identifier_lex, "X", 2, 17, 2, 17}}, {}}));

// A backquote is the decimal point: before a digit it makes a number whose text has a real point,
// so "`5" becomes ".5", and alone it is a dot token. A comma splits a number instead. In "1,5E3"
// the pieces "1" and "," both keep the type of the floating number that was first matched, and
// "5E3" is scanned again as a word.
INSTANTIATE_TEST_SUITE_P(Numbers, LexicalRules, ::testing::Values(
    Case{"Integer", "12", {{sym::integer_lex, "12", 2, 7, 2, 8}}, {}},
    Case{"ProcedureName", "12-34", {{sym::proc_name_lex, "12-34", 2, 7, 2, 11}}, {}},
    Case{"ProcedureNameEndingWithHyphen", "12- X", {{E, "12-", 2, 7, 2, 9}, {sym::identifier_lex, "X", 2, 11, 2, 11}}, {8039}},
    Case{"SignedInteger", "+12", {{sym::signed_integer_lex, "+12", 2, 7, 2, 9}}, {}},
    Case{"PlusWithBlankThenInteger", "+ 12", {{sym::plus_lex, "+ ", 2, 7, 2, 7}, {sym::integer_lex, "12", 2, 9, 2, 10}}, {}},
    Case{"PlusBeforeAWord", "+X", {{sym::plus_space_lex, "+", 2, 7, 2, 7}, {sym::identifier_lex, "X", 2, 8, 2, 8}}, {}},
    Case{"MinusWithBlank", "- 1", {{sym::minus_lex, "- ", 2, 7, 2, 7}, {sym::integer_lex, "1", 2, 9, 2, 9}}, {}},
    Case{"PlusBeforeACommaWithoutDigit", "+,A", {{E, "+,", 2, 7, 2, 8}, {sym::identifier_lex, "A", 2, 9, 2, 9}}, {8039}},
    Case{"BackquoteDecimal", "`5", {{sym::non_integer_lex, ".5", 2, 7, 2, 8}}, {}},
    Case{"BackquoteAlone", "` A", {{sym::dot_lex, "`", 2, 7, 2, 7}, {sym::identifier_lex, "A", 2, 9, 2, 9}}, {}},
    Case{"DecimalWithBackquote", "-1`50", {{sym::non_integer_lex, "-1.50", 2, 7, 2, 11}}, {}},
    Case{"CommaSplitsANumber", "9,99", {{sym::integer_lex, "9", 2, 7, 2, 7}, {sym::other_separator_lex, ",", 2, 8, 2, 8},
                                        {sym::integer_lex, "99", 2, 9, 2, 10}}, {}},
    Case{"SubscriptList", "X(1,2)", {{sym::identifier_lex, "X", 2, 7, 2, 7}, {sym::LP, "(", 2, 8, 2, 8}, {sym::integer_lex, "1", 2, 9, 2, 9},
                                     {sym::other_separator_lex, ",", 2, 10, 2, 10}, {sym::integer_lex, "2", 2, 11, 2, 11},
                                     {sym::RP, ")", 2, 12, 2, 12}}, {}},
    Case{"Floating", "1`5E-3", {{sym::floating_lex, "1.5E-3", 2, 7, 2, 12}}, {}},
    Case{"CutFloatingKeepsItsToken", "1,5E3", {{sym::floating_lex, "1", 2, 7, 2, 7}, {sym::floating_lex, ",", 2, 8, 2, 8},
                                               {sym::identifier_lex, "5E3", 2, 9, 2, 11}}, {}}));

// Blanks around an operator can be part of its text but not of its position. In "A * B" the text
// is " * ", yet the token starts and ends at column 9, where the star is. Plus takes just the
// blanks after it, so its text is "+ ". "< =" stays two tokens, since a blank breaks the pair.
INSTANTIATE_TEST_SUITE_P(Operators, LexicalRules, ::testing::Values(
    Case{"MulTakesBothBlanks", "A * B", {{sym::identifier_lex, "A", 2, 7, 2, 7}, {sym::mul_lex, " * ", 2, 9, 2, 9},
                                         {sym::identifier_lex, "B", 2, 11, 2, 11}}, {}},
    Case{"PlusTakesTrailingBlanksOnly", "A + B", {{sym::identifier_lex, "A", 2, 7, 2, 7}, {sym::plus_lex, "+ ", 2, 9, 2, 9},
                                                  {sym::identifier_lex, "B", 2, 11, 2, 11}}, {}},
    Case{"Exponent", "A**2", {{sym::identifier_lex, "A", 2, 7, 2, 7}, {sym::exp_lex, "**", 2, 8, 2, 9}, {sym::integer_lex, "2", 2, 10, 2, 10}}, {}},
    Case{"Divide", "A / B", {{sym::identifier_lex, "A", 2, 7, 2, 7}, {sym::div_lex, " / ", 2, 9, 2, 9}, {sym::identifier_lex, "B", 2, 11, 2, 11}}, {}},
    Case{"LessOrEqual", "A<=B", {{sym::identifier_lex, "A", 2, 7, 2, 7}, {sym::less_or_equal_lex, "<=", 2, 8, 2, 9},
                                 {sym::identifier_lex, "B", 2, 10, 2, 10}}, {}},
    Case{"LessThenEqual", "< =", {{sym::less_lex, "<", 2, 7, 2, 7}, {sym::equal_lex, "=", 2, 9, 2, 9}}, {}},
    Case{"GreaterForms", ">= >", {{sym::greater_or_equal_lex, ">=", 2, 7, 2, 8}, {sym::greater_lex, ">", 2, 10, 2, 10}}, {}},
    Case{"NotEqual", "\xAC=", {{sym::not_sign_equal_lex, "\xAC=", 2, 7, 2, 8}}, {}},
    Case{"Separators", "A; B. :", {{sym::identifier_lex, "A", 2, 7, 2, 7}, {sym::other_separator_lex, ";", 2, 8, 2, 8},
                                   {sym::identifier_lex, "B", 2, 10, 2, 10}, {sym::dot_separator_lex, ".", 2, 11, 2, 11},
                                   {sym::COLON, ":", 2, 13, 2, 13}}, {}},
    Case{"StrayByteInAStatement", "MOVE # TO", {{sym::MOVE, "MOVE", 2, 7, 2, 10}, {E, "#", 2, 12, 2, 12}, {sym::TO, "TO", 2, 14, 2, 15}}, {8039}}));

// A string left open at a line end is still a string token and reports 8060; its text holds the
// line end, but its last column is that of the C. Left open at the end of input, the same text is
// an error token with 8039.
INSTANTIATE_TEST_SUITE_P(Literals, LexicalRules, ::testing::Values(
    Case{"StringWithDoubledQuotes", "\"AB\"\"CD\"", {{sym::string_lex, "\"AB\"\"CD\"", 2, 7, 2, 14}}, {}},
    Case{"ApostropheString", "'A\"B'", {{sym::string_lex, "'A\"B'", 2, 7, 2, 11}}, {}},
    Case{"BlanksInsideAString", "\" A  B \" X", {{sym::string_lex, "\" A  B \"", 2, 7, 2, 14}, {sym::identifier_lex, "X", 2, 16, 2, 16}}, {}},
    Case{"StringOpenAtTheLineEnd", "\"ABC\nX", {{sym::string_lex, "\"ABC\n", 2, 7, 2, 10}, {sym::identifier_lex, "X", 3, 7, 3, 7}}, {8060}},
    Case{"StringOpenAtTheEndOfInput", "\"ABC", {{E, "\"ABC", 2, 7, 2, 10}}, {8039}}));

INSTANTIATE_TEST_SUITE_P(Pictures, LexicalRules, ::testing::Values(
    Case{"PictureStopsAtPeriodOutsideGroup", "PIC X(10).", {{sym::picture_lex, "PIC X(10)", 2, 7, 2, 15}, {sym::dot_separator_lex, ".", 2, 16, 2, 16}}, {}},
    Case{"PictureWithIs", "PIC IS 9(3)", {{sym::picture_lex, "PIC IS 9(3)", 2, 7, 2, 17}}, {}},
    Case{"PictureStartingWithI", "PIC IX", {{sym::picture_lex, "PIC IX", 2, 7, 2, 12}}, {}},
    Case{"PictureGroupWithBlank", "PIC X( 3) A", {{sym::picture_lex, "PIC X( 3)", 2, 7, 2, 15}, {sym::identifier_lex, "A", 2, 17, 2, 17}}, {}},
    Case{"PictureGroupWithoutBlankEndsAtPeriod", "PIC 9(3.", {{sym::picture_lex, "PIC 9(3", 2, 7, 2, 13}, {sym::dot_separator_lex, ".", 2, 14, 2, 14}}, {}},
    Case{"PictureDecimalPoint", "PICTURE 9`99.", {{sym::picture_lex, "PICTURE 9.99", 2, 7, 2, 18}, {sym::dot_separator_lex, ".", 2, 19, 2, 19}}, {}},
    Case{"PictureIsFollowedByPeriod", "PIC IS.", {{E, "PIC IS.", 2, 7, 2, 13}}, {8039}},
    Case{"PictureWithoutString", "PIC .", {{E, "PIC .", 2, 7, 2, 11}}, {8039}},
    Case{"PictureTakesADirectiveLineAfterALineEnd", "PICTURE\n{comment:C}\nX.",
         {{sym::picture_lex, "PICTURE\n{comment:C}\nX", 2, 7, 4, 7}, {sym::dot_separator_lex, ".", 4, 8, 4, 8}}, {}},
    Case{"PictureGroupBrokenAtALineEndTakesItsDirectiveLines", "PIC X(\n{connection:0,1,8}\n100).",
         {{sym::picture_lex, "PIC X(\n{connection:0,1,8}\n100)", 2, 7, 4, 10}, {sym::dot_separator_lex, ".", 4, 11, 4, 11}}, {}},
    Case{"PictureGroupAfterABlankRefusesAPeriod", "PIC X( 1.", {{E, "PIC X( 1.", 2, 7, 2, 15}}, {8039}}));

INSTANTIATE_TEST_SUITE_P(DirectiveLines, LexicalRules, ::testing::Values(
    Case{"DirectiveLineWithBlanksBeforeIt", "A\n   {comment:X}\nB", {{sym::identifier_lex, "A", 2, 7, 2, 7}, {sym::identifier_lex, "B", 4, 7, 4, 7}}, {}},
    Case{"DirectiveLineCutByTheEndOfInput", "A {comment:X}", {{sym::identifier_lex, "A", 2, 7, 2, 7}, {E, " {comment:X}", 2, 9, 2, 19}}, {8039}}));

// The token text of such a string includes the line end, but the text inserted into the message
// must not.
TEST_F(ScannerFixture, UnclosedStringReportsItsTextWithoutTheLineEnd) {
  ScanLine("\"ABC\n");
  ASSERT_EQ(Codes(), std::vector<int>{8060});
  EXPECT_EQ(ErrorTable->Entries()[0].position, core::FileCoordinate(0, 1, 12));
  EXPECT_EQ(ErrorTable->Entries()[0].inserts, std::vector<std::string>{"\"ABC"});
}

TEST_F(ScannerFixture, StrayByteReportsError8039AtItsLine) {
  ScanLine("MOVE A TO B.\n    MOVE # TO C.");
  ASSERT_EQ(Codes(), std::vector<int>{8039});
  EXPECT_EQ(ErrorTable->Entries()[0].position.Line(), 2);  // message form: source line 2
  EXPECT_EQ(ErrorTable->Entries()[0].inserts, std::vector<std::string>{"#"});
}

// In mode 2 a quote between the shift codes 0E and 0F is content and does not end the literal. The
// length in bytes, with G and both quotes, decides about 8165: 6 bytes report it and 7 do not.
// Mode 0 adds 8146 for the literal itself and checks the length as well, so G'ABC' gives both.
TEST_F(ScannerFixture, DoubleByteLiteralKeepsQuotesInsideShiftCodes) {
  struct Case {
    int mode;
    std::string text;
    std::vector<int> codes;
  } cases[] = {
      {2, "G\"\x0E\"\x0F\"", {8165}},            // 6 bytes: even
      {2, "G\"\x0E\x41\x42\x0F\"", {}},          // 7 bytes
      {0, "G\"AB\"", {8146}},                   // single-byte mode, 5 bytes
      {0, "G'ABC'", {8146, 8165}},              // 6 bytes
  };
  for (const Case& c : cases) {
    // The fixture cleans up around the whole test, not between the rows, so the codes of one row
    // would otherwise show up in the next.
    ErrorTable->Clear();
    cfg.EncodingMode = c.mode;
    const auto tokens = ScanLine(c.text);
    // If the inner quote ended the literal, the rest would be scanned as further tokens and this
    // would fail.
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].token, sym::DBCS_lex);
    EXPECT_EQ(tokens[0].text, c.text);
    EXPECT_EQ(Codes(), c.codes) << c.text;
  }
}

// In mode 1 a word passes when its bytes are twice its characters: 4 bytes for 2 characters fit, 3
// for 2 do not. In mode 2 the shift codes count as characters and two bytes are taken off: 0E, the
// pair and 0F are 3 characters, and 2 x 3 - 2 = 4 bytes fits. A leading single-byte A breaks the
// sum in both modes.
TEST_F(ScannerFixture, DoubleByteWordsInTheThreeEncodingModes) {
  struct Case {
    int mode;
    std::string text;
    std::vector<int> codes;
  } cases[] = {
      {0, "\x82\xA0\x82\xA2", {8142}},            // a lead byte in a word, single-byte mode
      {1, "\x82\xA0\x82\xA2", {}},                // two double-byte characters
      {1, "A\x82\xA0", {8144}},                   // 3 bytes, 2 characters
      {2, "A\x0E\x41\x42\x0F", {8144}},           // 5 bytes, 4 characters: not 2 x 4 - 2
      {2, "\x0E\x41\x42\x0F", {}},
  };
  for (const Case& c : cases) {
    ErrorTable->Clear();
    cfg.EncodingMode = c.mode;
    kit::SymbolTable symbols;
    const auto tokens = ScanText("{connection:0,1,7}\n" + c.text, symbols);
    ASSERT_EQ(tokens.size(), 1u) << c.text;
    // A name ending in a double-byte character is an identifier, not the per-byte default type.
    EXPECT_EQ(tokens[0].token, sym::identifier_lex) << c.text;
    EXPECT_EQ(Codes(), c.codes) << "mode " << c.mode;
  }
}

// A literal's shift codes are checked wherever they stand in it: within its first sixteen bytes,
// past them, in its last byte before the quote; a literal without one posts nothing, whether it
// is short or long.
TEST_F(ScannerFixture, LiteralShiftCodesCheckedAtEveryPlace) {
  // Exactly sixteen bytes of filler move the shift code past the first sixteen of the literal;
  // used twice, they put it behind thirty-two.
  const std::string sixteen = "ABCDEFGHIJKLMNOP";
  // In the rows, "\x0E" and "B'" are separate literals on purpose. A hex escape takes as many hex
  // digits as follow, so joined together the B would become part of the escape.
  struct Case {
    int mode;
    std::string text;
    std::vector<int> codes;
  } cases[] = {
      {2, "'A\x0E" "B'", {8139}},
      {2, "'" + sixteen + "\x0E" "B'", {8139}},
      {2, "'" + sixteen + sixteen + "\x0F'", {8139}},
      {2, "'A\x0E" "BC\x0F'", {}},
      {2, "'" + sixteen + sixteen + "'", {}},
      {0, "'AB'", {}},
  };
  for (const Case& c : cases) {
    ErrorTable->Clear();
    cfg.EncodingMode = c.mode;
    const auto tokens = ScanLine(c.text);
    // A wrong shift code is reported but does not break the literal: it is still a single string
    // token.
    ASSERT_EQ(tokens.size(), 1u) << c.text;
    EXPECT_EQ(tokens[0].token, sym::string_lex);
    EXPECT_EQ(Codes(), c.codes) << c.text;
  }
}

// The scanner's table is blind to case, which suits words; a literal keeps its own spelling, so
// that "yes" after "Yes" is still "yes" in the tree.
TEST_F(ScannerFixture, LiteralsKeepTheirSpellingWordsFoldTogether) {
  // The flag makes the table ignore case. Words then share the entry of their first spelling, so
  // TOTAL comes back as Total, while the three literals get entries of their own.
  kit::SymbolTable symbols(true);
  StringText in("{connection:0,1,7}\n\"Yes\" \"yes\" 'YES' Total TOTAL\n");
  siemens::SiemensLexer lx(&in, &symbols, 0, siemens::grammar);
  std::vector<std::string> texts;
  for (int guard = 0; guard < 100; ++guard) {
    if (lx.NextToken() == sym::yy_eof) break;
    // The entry that the token's value points to is read here, not the lexer's token text, because
    // the entry is where a folded spelling shows.
    const auto* entry = reinterpret_cast<const kit::SymbolEntry*>(lx.GetTokenValue()->value);
    // A token without an entry adds a question mark, so it fails the comparison below instead of
    // being dereferenced.
    texts.push_back(entry ? std::string(entry->View()) : std::string("?"));
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"\"Yes\"", "\"yes\"", "'YES'", "Total", "Total"}));
}

}  // namespace
}  // namespace siemens_test

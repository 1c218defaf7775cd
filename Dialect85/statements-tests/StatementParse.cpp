/*
 * Runs COBOL lines through the statement test grammar under one of two goals and returns the
 * shared fixture's result. Capture leaves the goal's node in the global captured, which every
 * parse hands to that fixture. The fixture and Compact both use kCompactStyle, so their dumps have
 * the same form.
 */
#include "StatementParse.h"

#include "Dialect85/test-support/ParseFixture.h"
#include "d85stmt_grammar.h"
#include "d85stmt_symbols.h"
#include "frame/parser/CCobolParser.h"

namespace d85stmt {

CNode* captured = nullptr;

void Capture(CCobolParser& parser) {
  captured = parser.Dollar(1).Node();
  parser.DollarDollar().SetNode(nullptr);
}

namespace {

const d85support::CompactStyle kCompactStyle{{"Rounded", "Qualified", "ExplicitEnd"}, false, true, false};

// The statement goals start from the run state the last case left.
ParseResult ParseUnder(int goal, const std::vector<std::string>& lines) {
  return d85support::Parse(d85support::ParseFixture{d85stmt::grammar, captured, kCompactStyle, nullptr}, goal, lines);
}

}  // namespace

std::string Compact(const CNode* node) { return d85support::Compact(node, kCompactStyle); }

ParseResult ParseStatements(const std::vector<std::string>& lines) {
  std::vector<std::string> inAreaB;
  // Four blanks move the text from column 8, where area A starts, to column 12, where area B
  // starts.
  for (const std::string& line : lines) inAreaB.push_back("    " + line);
  return ParseUnder(sym::test_statements, inAreaB);
}

ParseResult ParseProcedureDivision(const std::vector<std::string>& lines) {
  return ParseUnder(sym::test_procedure_division, lines);
}

}  // namespace d85stmt

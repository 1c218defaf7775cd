#pragma once
#include "frame/lexer/CCobolLexer.h"
#include "kit/parse/LrParser.h"

// The parser of a grammar that still runs on placeholder productions (no reduction actions): the
// kit's engine over the grammar's tables, started at the run's goal, with the syntax-error report
// of the frame (error 8084 at the end of input, DialectCore's message otherwise).
class PlaceholderParser : public kit::LrParser {
 public:
  PlaceholderParser(CCobolLexer* lexer, const kit::GrammarData& grammar, int goal);

 protected:
  void ReportSyntaxError() override;

 private:
  CCobolLexer* lexer_;
};

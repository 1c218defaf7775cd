/*
 * Starts the kit's parser at the run's goal and words its syntax errors from the scanner's state,
 * with a separate report for the end of input.
 */
#include "frame/driver/PlaceholderParser.h"

#include "corelib/ErrorTable.h"
#include "dialectcore/SyntaxError.h"

PlaceholderParser::PlaceholderParser(CCobolLexer* lexer, const kit::GrammarData& grammar, int goal)
    : kit::LrParser(grammar), lexer_(lexer) {
  SelectStart(0, goal);
}

void PlaceholderParser::ReportSyntaxError() {
  if (!lexer_) return;
  const TokenValue& t = Lookahead();
  if (t.token == 0) {
    if (ErrorTable)
      ErrorTable->Error(core::FileCoordinate(t.start.file, t.start.line - 1, t.start.column + 1), 8084);
    return;
  }
  // Steps back to the token's first column: column 15 and length 4 give 12.
  const int column = lexer_->Column - lexer_->TokenLength() + 1;
  psrYYError(core::FileCoordinate(lexer_->FileIndex, lexer_->Line - 1, column), lexer_->MessageTokenText(),
             FirstExpectedToken());
}

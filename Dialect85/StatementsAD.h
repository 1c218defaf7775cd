#pragma once
#include "Dialect85/RuleAccess.h"
#include "frame/parser/CCobolParser.h"

// The patterns that the statement rules share (the productions of StatementsAD.grammar and the
// three modules after it).
namespace d85 {

// base [terminator] | conditional-form terminator: $$ := $1, marked as ended by its terminator
// when $last is that word.
void CloseScope(CCobolParser& p, const SymbolName& terminator);
// conditional-form <- base exception_handlers: the handlers just read (their carrier in $last)
// are placed on the statement in $1, which keeps the span DialectCore gives it.
void PlaceExceptionHandlers(CCobolParser& p);
// pair <- positive [negative] | negative: $$ := $1, its carrier registered with the kind of
// handler (CExceptionHandlersInfo::CHandlerInfo::HType) for the statement that owns the phrases.
void RegisterHandlerPair(CCobolParser& p, int kind);

// The PERFORM node made of its phrases (400), with the source position that the assertion for a
// phrase of no known kind names: a grammar with its own perform_stmt gives its own.
void PerformStatementAt(CCobolParser& p, const char* file, int line);

}  // namespace d85

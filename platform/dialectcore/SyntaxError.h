#pragma once
#include <cstdint>
#include <span>

#include "corelib/FileCoordinate.h"
#include "corelib/String.h"

// The error codes DialectCore posts for a syntax error.
enum : int {
  kSyntaxErrorExpected = 7050,  // "syntax error at %1: %2%3 expected"
  kSyntaxError = 7051,          // "syntax error at %1"
};

// The grammar's name of a terminal, for messages; a plug-in installs its own before a parse.
// Null names a symbol the grammar does not know.
using SymbolNameFn = const char* (*)(int symbol);
void SetSymbolNameProvider(SymbolNameFn provider);

// The text a message shows for an expected terminal: the grammar's name without its "_lex"
// suffix; keywords (upper-case names) in quotes; "token N" without a name.
String ExpectedTokenText(int symbol);

// What the parser knows of a syntax error besides the token's text: the terminal it met (the
// no-token number -3 when not known), named when its text is empty, and every terminal the state
// has an action for, lowest first, listed when they are few.
struct SyntaxErrorContext {
  static constexpr int kUnknownToken = -3;
  int token = kUnknownToken;
  std::span<const std::int32_t> accepted;
};

// Posts the syntax error at `position` (message form) for the token `text`; `expected` is the
// lowest-numbered terminal the parser would have accepted there, 0 for none. The entry's second
// insert is always that terminal.
void psrYYError(core::FileCoordinate position, String text, int expected);
void psrYYError(core::FileCoordinate position, String text, int expected, const SyntaxErrorContext& context);

#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dialect85/test-support/ParseFixture.h"
#include "d85test_grammar.h"
#include "d85test_symbols.h"
#include "dialectcore/RunState.h"
#include "dialectcore/ScannerState.h"
#include "frame/parser/CCobolParser.h"
#include "kit/scan/SymbolTable.h"

namespace d85test {

// The value that the test goal's action took from its construct.
extern CNode* captured;

// A tree on one line, for golden cases that read against the rule tables. The marks Rounded,
// Qualified, Declarative and Chaining at 0 are left out; a null child is "-".
inline const d85support::CompactStyle kCompactStyle{{"Rounded", "Qualified", "Declarative", "Chaining"}};

inline std::string Compact(const CNode* node) { return d85support::Compact(node, kCompactStyle); }

using ParseResult = d85support::ParseResult;

// Parses a preprocessed source text under one goal: its lines start at area A (column 8), the
// sequence area already taken off.
// `program` becomes the DialectCore Program of the parse (the analysis of a program makes it
// before the parse).
inline ParseResult ParseSource(int goal, const std::string& source, CNode* (*program)() = nullptr) {
  const d85support::ParseFixture fixture{d85test::grammar, captured, kCompactStyle, [program] {
                                           ResetRunState();
                                           if (program) Program = program();
                                         }};
  return d85support::ParseText(fixture, goal, source);
}

}  // namespace d85test

namespace d85test {

// One line in area B.
inline ParseResult ParseUnder(int goal, const std::string& line) { return ParseSource(goal, "    " + line + "\n"); }

}  // namespace d85test

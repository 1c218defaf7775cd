#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dialect85/test-support/ParseFixture.h"
#include "d85data_grammar.h"
#include "d85data_symbols.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/DialectCoreScannerCalls.h"
#include "dialectcore/RunState.h"
#include "dialectcore/ScannerState.h"
#include "frame/parser/CCobolParser.h"
#include "nodemodel/Nodes.h"

namespace d85data {

void Capture(CCobolParser& parser);
void CaptureLast(CCobolParser& parser);
void SpecialNameOfWord(CCobolParser& p);
void RecordingMode(CCobolParser& p);
void AcceptedParagraph(CCobolParser& p);
void RenamesName(CCobolParser& p);
void RedefinedName(CCobolParser& p);

// The value the test goal took from its division.
extern CNode* captured;

// A tree on one line. Numbers at 0, empty texts and references without a target are left out,
// so that a row shows what the entry set; a null child is left out too.
inline const d85support::CompactStyle kCompactStyle{{}, true, false};

inline std::string Compact(const CNode* node) { return d85support::Compact(node, kCompactStyle); }

using ParseResult = d85support::ParseResult;

// Parses the lines as the preprocessor writes them: each starts at column 7, area A, and four
// spaces put a word in area B. The lines are read under one goal of the test grammar; `program`
// stands for the program node the driver makes before a parse.
inline ParseResult ParseLines(int goal, const std::vector<std::string>& lines, CNode* program = nullptr) {
  const d85support::ParseFixture fixture{d85data::grammar, captured, kCompactStyle, [program] {
                                           ResetRunState();
                                           Program = program;
                                           // With a program node the scanner reads numbers as a
                                           // program analysis does.
                                           if (program != nullptr) {
                                             CalledMethod = 2;
                                             DialectCoreScannerCalls.ProgramDecimalPointIsComma = [] {
                                               return Program != nullptr && Program->IsKindOf(McobProgram()) &&
                                                      static_cast<CcobProgram*>(Program)->DecimalPointIsComma != 0;
                                             };
                                           }
                                         }};
  return d85support::Parse(fixture, goal, lines);
}

}  // namespace d85data

#pragma once
#include <string>
#include <vector>

#include "Dialect85/test-support/ParseFixture.h"
#include "nodemodel/Nodes.h"

// Whole Siemens programs parsed with the real Siemens tables, for the IDMS forms.
namespace idms_test {

struct ProgramParse {
  // The statements of the first paragraph, sentence after sentence, each written on one line
  // (d85support::Compact) and separated by " | ".
  std::string statements;
  std::vector<int> codes;
  bool syntaxError = false;
  // The statements themselves, in the same order.
  std::vector<CNode*> nodes;
};

// A program with a few data items (A, X, M, F, SET-A) and the class MY-CLASS, whose procedure
// division is the paragraph P1 holding `statements` (lines written in area B), followed by the
// paragraph P2 holding `after`.
ProgramParse ParseProgram(const std::vector<std::string>& statements, const std::vector<std::string>& after = {});

// The statements of paragraph P2 after a parse (each a dump, as above).
std::string SecondParagraph();

std::string Compact(const CNode* node);

}  // namespace idms_test

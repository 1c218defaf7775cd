#pragma once
#include <string>
#include <vector>

// The golden cases of the environment and data divisions of the OSVS plug-in. Each file holds
// cases:
//   === name        the case
//   source lines    the divisions' text from column 8 on: a line without leading blanks stands in
//                   area A, one indented by four blanks in area B
//   --- part        what the expected lines show:
//                     environment  the ENVIRONMENT DIVISION of the program, on one line
//                     data         the DATA DIVISION's sections, one line each
//                     settings     what SPECIAL-NAMES and OBJECT-COMPUTER set outside the tree
//                     copybook     the source analysed as a copybook: its declarations, one line each
//                     spans CLASS  every node of that class in the two divisions, in tree order,
//                                  with its span (line.column-line.column, node form: from 0)
//   expected lines, then "errors:" with the codes posted (code@line.column of the message
//   position; the harness's own lines come first, so the case's first line is line 3)
// The harness writes the identification division before the lines and a procedure division of one
// STOP RUN after them (nothing for a copybook).
// OSVS_DIVISIONS_ACTUAL=DIR writes what the plug-in makes, to compare with by hand.
namespace osvsdivisions {

// Runs every case of the golden file and compares each with what the plug-in makes.
void CheckCases(const std::string& goldenDir, const std::string& file);

}  // namespace osvsdivisions

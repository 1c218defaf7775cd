#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../StatementParse.h"
#include "corelib/ErrorTable.h"
#include "d85stmt_grammar.h"
#include "d85stmt_symbols.h"
#include "frame/lexer/tests/CleanScannerGlobals.h"
#include "frame/parser/CCobolParser.h"
#include "Scanner85/Cobol85Scanner.h"
#include "Dialect85/test-support/ParseFixture.h"
#include "kit/scan/Input.h"
#include "kit/scan/SymbolTable.h"

namespace d85stmt {
namespace {

namespace fs = std::filesystem;

// A decimal point reaches the scanner as a backquote, as the preprocessor writes it: a period
// outside literals that a digit follows.
std::string MarkDecimalPoints(std::string body) {
  char quote = 0;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '.' && i + 1 < body.size() && body[i + 1] >= '0' && body[i + 1] <= '9') {
      body[i] = '`';
    }
  }
  return body;
}

// The procedure division of a reference-format source as the scanner reads it: columns 8 to 72
// from area A on, comment and debugging lines blank, a continued literal joined to the line it
// continues.
std::string ProcedureDivisionText(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  std::string line;
  bool started = false;
  while (std::getline(in, line)) {
    if (line.size() > 72) line.resize(72);
    const char indicator = line.size() > 6 ? line[6] : ' ';
    std::string body = line.size() > 7 ? line.substr(7) : "";
    if (!started) {
      // The header may be split after PROCEDURE; no line before it starts with that word.
      std::string word = body.substr(std::min(body.size(), body.find_first_not_of(' ')));
      word = word.substr(0, word.find(' '));
      if (indicator != ' ' || word != "PROCEDURE") continue;
      started = true;
    }
    if (indicator == '*' || indicator == '/' || indicator == 'D' || indicator == 'd') {
      lines.emplace_back();
      continue;
    }
    if (indicator == '-' && !lines.empty()) {
      std::string& previous = lines.back();
      // The continued line runs to column 72, the 65th column of its text.
      previous.resize(std::max<std::size_t>(previous.size(), 65), ' ');
      const std::size_t from = body.find_first_of("\"'");
      const std::size_t first = body.find_first_not_of(' ');
      if (from != std::string::npos && from == first) previous += body.substr(from + 1);
      else if (first != std::string::npos) previous += body.substr(first);
      lines.emplace_back();
      continue;
    }
    lines.push_back(MarkDecimalPoints(body));
  }
  std::string text = "{connection:0,1,7}\n";
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

struct CorpusResult {
  bool syntaxError = false;
  std::vector<std::string> messages;
};

CorpusResult ParseProcedureDivision(const std::string& text) {
  CleanScannerGlobals();
  kit::SymbolTable symbols(true);
  kit::StringInput in(text);
  scan85::Cobol85Lexer lexer(&in, &symbols, 0, d85stmt::grammar, d85support::kTestScannerVariant);
  CCobolParser parser(&lexer, d85stmt::grammar, 0, sym::test_procedure_division);
  lexer.Attach(&parser);
  lexer.Run();
  CorpusResult out;
  out.syntaxError = parser.HasSyntaxError();
  for (const ErrorEntry& e : ErrorTable->Entries())
    out.messages.push_back(std::to_string(e.code) + " at line " + std::to_string(e.position.Line()) + (e.inserts.empty() ? std::string() : " " + e.inserts[0]));
  return out;
}

// The procedure divisions of the NIST modules NC, SQ, RL, IX, ST and SG parse without a
// diagnostic. An acceptance check, not a unit test: it reads the corpus named by
// COBOL_NIST_CORPUS and is not registered with CTest while the statement test grammar stands in
// for the Siemens identifier rule without subscripts.
TEST(NistCorpus, ProcedureDivisionsParseWithoutError) {
  const char* root = std::getenv("COBOL_NIST_CORPUS");
  if (root == nullptr || !fs::is_directory(root)) GTEST_SKIP() << "COBOL_NIST_CORPUS names no directory";
  int programs = 0;
  for (const char* module : {"NC", "SQ", "RL", "IX", "ST", "SG"}) {
    const fs::path dir = fs::path(root) / module;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const fs::path file = entry.path();
      if (file.extension() != ".CBL" && file.extension() != ".SUB") continue;
      const std::string text = ProcedureDivisionText(file);
      CorpusResult r = ParseProcedureDivision(text);
      ++programs;
      std::string report;
      for (const std::string& m : r.messages) report += " " + m;
      EXPECT_TRUE(!r.syntaxError && r.messages.empty()) << file.filename().string() << ":" << report;
    }
  }
  EXPECT_GT(programs, 0);
}

}  // namespace
}  // namespace d85stmt

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DataParse.h"
#include "NistCorpus.h"
#include "dialectcore/ScannerState.h"

namespace d85data {
namespace {

namespace fs = std::filesystem;

std::string FirstWord(const std::string& body) {
  const std::size_t from = body.find_first_not_of(' ');
  if (from == std::string::npos) return "";
  return body.substr(from, body.find_first_of(" .", from) - from);
}

// Text the shared rules do not read: COPY and REPLACE (the preprocessor's), the COMMUNICATION and REPORT
// sections of the communication and report writer modules, and the X-card parameters that the
// test suite's harness substitutes before a compilation where they stand for a whole entry
// ("XXXXX053." alone on a line, "**** X-CARD ...").
bool OutsideTheRules(const std::string& body) {
  std::string words = " ";
  char quote = 0;
  for (char c : body) {
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else {
      words += c;
    }
  }
  for (const char* word : {" COPY ", "COMMUNICATION SECTION", "REPORT SECTION", "X-CARD", " REPLACE "})
    if (words.find(word) != std::string::npos) return true;
  return false;
}

// The environment and data divisions of a reference-format source as the preprocessor hands them
// to the scanner: columns 8 to 72 from area A on (decimal points marked), comment and debugging lines blank, a continued
// literal joined to the line it continues. Empty when the source has text there that the rules do
// not read, or has no environment division.
std::vector<std::string> EnvironmentAndDataLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  std::string line;
  bool started = false;
  std::size_t continued = 0;  // the line a continuation line joins: the last one not continued
  while (std::getline(in, line)) {
    if (line.size() > 72) line.resize(72);
    const char indicator = line.size() > 6 ? line[6] : ' ';
    std::string body = line.size() > 7 ? line.substr(7) : "";
    const bool comment = indicator == '*' || indicator == '/' || indicator == 'D' || indicator == 'd';
    if (!comment && indicator == ' ') {
      const std::string word = FirstWord(body);
      if (!started && word == "ENVIRONMENT") started = true;
      if (started && word == "PROCEDURE") break;
      if (started && (OutsideTheRules(body) || word.rfind("XXXXX", 0) == 0)) return {};
    }
    if (!started) continue;
    if (comment) {
      lines.emplace_back();
      continue;
    }
    // A continued literal runs to column 72 and goes on after the quote of the continuation
    // line; a continued word goes on with the first character of the continuation line.
    if (indicator == '-' && !lines.empty()) {
      std::string& previous = lines[continued];
      const std::size_t first = body.find_first_not_of(' ');
      if (first != std::string::npos && (body[first] == '"' || body[first] == '\'')) {
        previous.resize(std::max<std::size_t>(previous.size(), 65), ' ');
        previous += body.substr(first + 1);
      } else if (first != std::string::npos) {
        previous.erase(previous.find_last_not_of(' ') + 1);
        previous += body.substr(first);
      }
      lines.emplace_back();
      continue;
    }
    continued = lines.size();
    lines.push_back(body);
  }
  if (!started) return {};
  // The scanner reads a period inside a picture or a number as the preprocessor writes it.
  for (std::string& l : lines) MarkDecimalPoints(l);
  return lines;
}

// Done when every NIST program's environment and data divisions parse without an error; the
// diagnostics of the rules themselves (phrases the tree does not keep, areas) are not syntax.
TEST(NistCorpus, EnvironmentAndDataDivisionsParseWithoutSyntaxError) {
  SKIP_WITHOUT_NIST_CORPUS();
  const fs::path dir = cobol_testing::NistCorpusDir();
  int parsed = 0;
  std::vector<std::string> failed;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::vector<std::string> lines = EnvironmentAndDataLines(entry.path());
    if (lines.empty()) continue;
    ParseResult r = ParseLines(sym::test_environment_and_data, lines, new CcobProgram(new CSequence(), nullptr, nullptr));
    ++parsed;
    if (r.syntaxError || r.tree == nullptr) {
      std::string where = entry.path().filename().string();
      for (const ErrorEntry& e : ErrorTable->Entries())
        where += " " + std::to_string(e.code) + "@" + std::to_string(e.position.Line());
      failed.push_back(where);
    }
  }
  EXPECT_GT(parsed, 300);
  for (const std::string& f : failed) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace d85data

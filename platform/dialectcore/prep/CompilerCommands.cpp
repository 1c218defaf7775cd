// Compiler-command lines: a `$` in the indicator area (HP). $SET sets the switches X0 to X9,
// $IF Xn=ON|OFF keeps the lines up to the next $IF only when the switch has that value, a bare
// $IF ends the condition; every other command is kept as a comment.
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "Text.h"

namespace prep::detail {
namespace {

bool IsBlank(char c) { return c == ' ' || c == ','; }

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The words of a command, each with its 0-based offset in the text.
struct CommandWord {
  std::string text;
  std::size_t at;
};

std::vector<CommandWord> Split(std::string_view text) {
  std::vector<CommandWord> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    const std::size_t from = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i > from) words.push_back({Upper(text.substr(from, i - from)), from});
  }
  return words;
}

// Xn=ON or Xn=OFF: the switch number and its value; false for anything else.
bool SwitchSetting(const std::string& word, int& number, bool& on) {
  if (word.size() < 5 || word[0] != 'X' || !std::isdigit(static_cast<unsigned char>(word[1])) || word[2] != '=')
    return false;
  number = word[1] - '0';
  const std::string value = word.substr(3);
  if (value != "ON" && value != "OFF") return false;
  on = value == "ON";
  return true;
}

}  // namespace

void CompilerCommands::Read(std::string_view text, int file, int line, int column0, Reporter& reporter) {
  const std::vector<CommandWord> words = Split(text);
  auto malformed = [&](std::size_t at) {
    reporter.Report(Code::BadCompilerCommand, file, line, column0 + static_cast<int>(at), std::string(text));
  };
  if (words.empty() || !std::isalpha(static_cast<unsigned char>(words[0].text[0]))) {
    if (!skipping_) malformed(words.empty() ? 0 : words[0].at);
    return;
  }
  const std::string& command = words[0].text;
  if (command == "IF") {
    int number = 0;
    bool on = false;
    if (words.size() == 1) {
      skipping_ = false;
    } else if (!SwitchSetting(words[1].text, number, on)) {
      malformed(words[1].at);
    } else if (words.size() > 2) {
      malformed(words[2].at);
    } else {
      skipping_ = switches_[number] != on;
    }
    return;
  }
  // While an $IF leaves lines out, its commands are left out with them.
  if (skipping_) return;
  if (command == "SET") {
    if (words.size() == 1) malformed(text.size());
    for (std::size_t k = 1; k < words.size(); ++k) {
      int number = 0;
      bool on = false;
      if (!SwitchSetting(words[k].text, number, on)) {
        malformed(words[k].at);
        break;
      }
      switches_[number] = on;
    }
  }
}

}  // namespace prep::detail

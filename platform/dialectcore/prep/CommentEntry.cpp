// The comment-entries of the identification division. Their text is any characters at all,
// unbalanced quotes included, so it must never reach the scanner as program text.
#include <cstdint>
#include <iterator>
#include <string_view>

#include "Text.h"

namespace prep::detail {
namespace {

// Area A is the text's first four columns (8-11); column 12 (0-based 11) starts area B.
constexpr int kAreaBColumn = 11;
constexpr std::size_t kAreaAWidth = 4;

// The words the reading of the identification division turns on. AUTHOR ... REMARKS are the
// paragraphs whose body is a comment-entry; REMARKS is the COBOL-74 (OS/VS) one.
constexpr struct {
  std::string_view text;
  Word word;
} kWords[] = {
    {"AUTHOR", Word::EntryParagraph},  {"INSTALLATION", Word::EntryParagraph},
    {"DATE-WRITTEN", Word::EntryParagraph}, {"DATE-COMPILED", Word::EntryParagraph},
    {"SECURITY", Word::EntryParagraph}, {"REMARKS", Word::EntryParagraph},
    {"DIVISION", Word::Division},      {"PROGRAM-ID", Word::ProgramId},
    {"PROGRAM", Word::Program},        {"COPY", Word::Copy},
    {"IDENTIFICATION", Word::Identification}, {"ID", Word::Identification},
    {"ENVIRONMENT", Word::LaterDivision}, {"DATA", Word::LaterDivision},
    {"PROCEDURE", Word::LaterDivision}, {"END", Word::End},
};
constexpr std::size_t kLongestWord = 14;

// For each length, the table's words of that length (at most two), by index + 1; 0 ends.
constexpr auto kByLength = [] {
  struct {
    std::uint8_t index[kLongestWord + 1][2] = {};
  } table;
  for (std::size_t i = 0; i < std::size(kWords); ++i) {
    auto& slot = table.index[kWords[i].text.size()];
    slot[slot[0] == 0 ? 0 : 1] = static_cast<std::uint8_t>(i + 1);
  }
  return table;
}();

bool SameUpper(std::string_view text, std::string_view upper) {
  for (std::size_t i = 0; i < upper.size(); ++i)
    if (AsciiUpper(text[i]) != upper[i]) return false;
  return true;
}

// Every text word is asked, so a word is compared only with the table's words of its length.
Word Classify(const Token& token) {
  const std::size_t n = token.text.size();
  if (token.kind != Kind::Word || n > kLongestWord) return Word::Other;
  for (const std::uint8_t i : kByLength.index[n]) {
    if (i == 0) break;
    if (SameUpper(token.text, kWords[i - 1].text)) return kWords[i - 1].word;
  }
  return Word::Other;
}

constinit const std::array<std::uint16_t, 256> kKeywordLengths = [] {
  static_assert(kLongestWord < 16);
  std::array<std::uint16_t, 256> lengths{};
  for (const auto& w : kWords) {
    const auto upper = static_cast<unsigned char>(w.text[0]);
    lengths[upper] |= static_cast<std::uint16_t>(1u << w.text.size());
    lengths[upper - 'A' + 'a'] |= static_cast<std::uint16_t>(1u << w.text.size());
  }
  return lengths;
}();

}  // namespace

CommentEntries::CommentEntries(Context start)
    : keywordLengths_(kKeywordLengths.data()),
      identification_(start != Context::Program),
      entry_(start == Context::CommentEntry) {}

bool CommentEntries::OpensWithCopy(std::string_view text, std::size_t from) {
  const std::size_t p = text.find_first_not_of(' ', from);
  if (p == std::string_view::npos || text.size() - p < 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    if (AsciiUpper(text[p + i]) != "COPY"[i]) return false;
  }
  return p + 4 == text.size() || text[p + 4] == ' ';
}

bool CommentEntries::EntryLine(const SourceLine& line) {
  const std::size_t first = line.text.find_first_not_of(' ');
  if (line.kind == LineKind::Text && first != std::string_view::npos && first < kAreaAWidth) {
    // The next paragraph or division; a COPY statement without its period ends here too.
    entry_ = false;
    copyOpen_ = false;
    return false;
  }
  return !copyOpen_ && !OpensWithCopy(line.text, 0);
}

bool CommentEntries::AfterKeyword(Token& word, bool firstOnLine) {
  headerEnded_ = false;
  if (entry_) {
    if (!copyOpen_) {
      // Only a COPY statement of the entry is lexed.
      copyOpen_ = IsWord(word, "COPY");
      pseudoText_ = false;
      if (copyOpen_) word.context = Context::CommentEntry;
      return false;
    }
    if (word.kind == Kind::PseudoDelim) pseudoText_ = !pseudoText_;
    if (word.kind != Kind::Period || pseudoText_) return false;
    copyOpen_ = false;
    return true;
  }

  const Word current = Classify(word);
  bool rest = false;
  if (keyword_ && word.kind == Kind::Period && word.line == previousLine_) {
    entry_ = true;
    rest = true;
    headerEnded_ = true;
  }
  const bool paragraphStart =
      (firstOnLine && word.column < kAreaBColumn) ||
      (previousKind_ == Kind::Period && previousLine_ == word.line);
  keyword_ = identification_ && paragraphStart && current == Word::EntryParagraph;

  if (current == Word::Division) {
    if (previousWord_ == Word::Identification) identification_ = true;
    if (previousWord_ == Word::LaterDivision) identification_ = false;
  } else if (current == Word::ProgramId) {
    // Also where the division header is left out.
    identification_ = true;
  } else if (current == Word::Program && previousWord_ == Word::End) {
    identification_ = false;
  } else if (current == Word::Copy && identification_) {
    word.context = Context::IdentificationDivision;
  }

  previousKind_ = word.kind;
  previousWord_ = current;
  previousLine_ = word.line;
  return rest;
}

}  // namespace prep::detail

// The comment-entries of the identification division. Their text is any characters at all,
// unbalanced quotes included, so it must never reach the scanner as program text.
#include <algorithm>
#include <iterator>

#include "Text.h"

namespace prep::detail {
namespace {

// The paragraphs whose body is a comment-entry; REMARKS is the COBOL-74 (OS/VS) one.
constexpr const char* kEntryParagraphs[] = {"AUTHOR",        "INSTALLATION", "DATE-WRITTEN",
                                            "DATE-COMPILED", "SECURITY",     "REMARKS"};
// The divisions that follow the identification division.
constexpr const char* kLaterDivisions[] = {"ENVIRONMENT", "DATA", "PROCEDURE"};

// Area A is the text's first four columns (8-11); column 12 (0-based 11) starts area B.
constexpr int kAreaBColumn = 11;
constexpr std::size_t kAreaAWidth = 4;

template <std::size_t N>
bool IsOneOf(const std::string& upperWord, const char* const (&words)[N]) {
  return std::any_of(std::begin(words), std::end(words),
                     [&](const char* w) { return upperWord == w; });
}

std::string Upper(const std::string& s) {
  std::string u = s;
  for (char& c : u) c = AsciiUpper(c);
  return u;
}

}  // namespace

CommentEntries::CommentEntries(Context start)
    : identification_(start != Context::Program), entry_(start == Context::CommentEntry) {}

bool CommentEntries::OpensWithCopy(const std::string& text, std::size_t from) {
  const std::size_t p = text.find_first_not_of(' ', from);
  if (p == std::string::npos || text.size() - p < 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    if (AsciiUpper(text[p + i]) != "COPY"[i]) return false;
  }
  return p + 4 == text.size() || text[p + 4] == ' ';
}

bool CommentEntries::WholeLine(const SourceLine& line) {
  if (!entry_) return false;
  const std::size_t first = line.text.find_first_not_of(' ');
  if (line.kind == LineKind::Text && first != std::string::npos && first < kAreaAWidth) {
    // The next paragraph or division; a COPY statement without its period ends here too.
    entry_ = false;
    copyOpen_ = false;
    return false;
  }
  return !copyOpen_ && !OpensWithCopy(line.text, 0);
}

bool CommentEntries::After(Token& word, bool firstOnLine) {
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

  const std::string upper = word.kind == Kind::Word ? Upper(word.text) : std::string();
  bool rest = false;
  if (keyword_ && word.kind == Kind::Period && word.line == previousLine_) {
    entry_ = true;
    rest = true;
    headerEnded_ = true;
  }
  const bool paragraphStart =
      (firstOnLine && word.column < kAreaBColumn) ||
      (previousKind_ == Kind::Period && previousLine_ == word.line);
  keyword_ = identification_ && paragraphStart && IsOneOf(upper, kEntryParagraphs);

  if (upper == "DIVISION") {
    if (previousWord_ == "IDENTIFICATION" || previousWord_ == "ID") identification_ = true;
    if (IsOneOf(previousWord_, kLaterDivisions)) identification_ = false;
  } else if (upper == "PROGRAM-ID") {
    // Also where the division header is left out.
    identification_ = true;
  } else if (upper == "PROGRAM" && previousWord_ == "END") {
    identification_ = false;
  } else if (upper == "COPY" && identification_) {
    word.context = Context::IdentificationDivision;
  }

  previousKind_ = word.kind;
  previousWord_ = upper;
  previousLine_ = word.line;
  return rest;
}

}  // namespace prep::detail

// Writing text words back at their source columns, with the directive lines that keep the
// scanner's line and column equal to the source position.
#include <charconv>

#include "Text.h"

namespace prep::detail {
// "{name:a,b,...}" and its newline.
void Writer::Directive(std::string_view name, std::initializer_list<int> numbers) {
  Append('{');
  Append(name);
  char separator = ':';
  for (int n : numbers) {
    Append(separator);
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, n);
    Append(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
    separator = ',';
  }
  Append("}\n");
}

void Writer::EndLine() {
  Append('\n');
  ++line_;
  column_ = lineStart_;
  atLineStart_ = true;
}

void Writer::Connection(int file, int line, int column) {
  if (!atLineStart_) Append('\n');
  Directive("connection", {file, line, column});
  file_ = file;
  line_ = line;
  column_ = column;
  atLineStart_ = true;
}

// Brings the scanner's position to (file, line, column); a directive needs a line of its own.
void Writer::MoveTo(int file, int line, int column, bool directive) {
  if (file == file_ && line == line_ && column >= column_ && (!directive || atLineStart_)) {
    AppendBlanks(static_cast<std::size_t>(column - column_));
  } else if (file == file_ && line > line_ && line - line_ <= kMaxNewlineRun &&
             column >= lineStart_) {
    while (line_ < line) EndLine();
    AppendBlanks(static_cast<std::size_t>(column - lineStart_));
  } else {
    Connection(file, line, column);
    return;
  }
  column_ = column;
}

void Writer::WriteText(const Token& token) {
  if (atLineStart_ && !token.text.empty() && token.text[0] == '{') {
    // The scanner would take the line for a directive.
    reporter_.Report(Code::BraceAtLineStart, token.file, token.line, token.column);
    const std::size_t braces = token.text.find_first_not_of('{');
    const std::size_t n = braces == std::string_view::npos ? token.text.size() : braces;
    AppendBlanks(n);
    Append(token.text.substr(n));
    column_ += static_cast<int>(token.text.size());
    // Blanks only so far: the next word must not bring a '{' to the line's start either.
    atLineStart_ = n == token.text.size();
    return;
  }
  Append(token.text);
  column_ += static_cast<int>(token.text.size());
  atLineStart_ = false;
}

void Writer::Put(const Token& token) {
  if (token.kind == Kind::Comment) {
    MoveTo(token.file, token.line, token.column, true);
    Append("{comment:");
    Append(token.text);
    Append("}\n");
    ++line_;
    column_ = lineStart_;
    atLineStart_ = true;
    return;
  }
  if (!token.joins.empty()) {
    // The text opens with a connection line, also when a joined word comes first.
    if (file_ < 0) Connection(token.file, token.line, token.column);
    if (!atLineStart_) EndLine();
    for (const Join& join : token.joins)
      Directive("long line", {token.file, token.line, token.column + join.offset, join.line, join.column});
    Connection(token.file, token.line, token.column);
    WriteText(token);
    return;
  }
  MoveTo(token.file, token.line, token.column, false);
  WriteText(token);
}

void Writer::PutLines(const Token& token) {
  // Whole lines are read in reference format only, where a line's text starts at the line start
  // column: the blanks before its first word are its own.
  if (token.file != linesFile_) {
    linesFile_ = token.file;
    lines_ = store_.Lines(token.file);
  }
  const SourceLine* line = lines_ + token.line;  // the token's second line
  const SourceLine* const last = line + (token.lineCount - 1);
  char* data = out_.data();
  std::size_t size = size_;
  std::size_t room = out_.size() - size;
  for (; line != last; ++line) {
    const std::size_t n = line->end + 1;
    if (n > room) {
      size_ = size;
      Grow(n);
      data = out_.data();
      room = out_.size() - size;
    }
    data[size] = '\n';
    CopyBytes(data + size + 1, line->text.data(), n - 1);
    size += n;
    room -= n;
  }
  size_ = size;
  line_ = token.line + token.lineCount - 1;
  column_ = lineStart_ + static_cast<int>(last[-1].end);
  atLineStart_ = false;
}

// Replacement text is written as it is laid out from its first word, one blank between words
// where its text had one. When every word then falls where ReplaceAt placed it, that is all;
// otherwise the words go on a line apart.
std::size_t Writer::PutReplacement(const std::vector<Token>& tokens, std::size_t k) {
  const Token& first = tokens[k];
  std::size_t end = k + 1;
  while (end < tokens.size() && tokens[end].synthetic && !tokens[end].runStart && tokens[end].file == first.file) ++end;
  bool inPlace = first.joins.empty();
  int column = first.column;
  for (std::size_t i = k + 1; i < end && inPlace; ++i) {
    const Token& t = tokens[i];
    column += static_cast<int>(tokens[i - 1].text.size()) + (t.gapBefore ? 1 : 0);
    inPlace = t.joins.empty() && t.line == first.line && t.column == column;
  }
  if (!inPlace) {
    PutApart(tokens.data() + k, tokens.data() + end);
    return end;
  }
  MoveTo(first.file, first.line, first.column, false);
  WriteText(first);
  for (std::size_t i = k + 1; i < end; ++i) {
    if (tokens[i].gapBefore) {
      Append(' ');
      ++column_;
    }
    WriteText(tokens[i]);
  }
  return end;
}

// Words on a line of their own from apartColumn_ on, past any source text of the line they are
// written on, so that their long-line entries apply to them alone: an entry at each word's first
// character (and one for each of its joins) gives its place.
void Writer::PutApart(const Token* first, const Token* last) {
  // Columns must fit a position's 14 bits: a long replacement takes more than one line.
  constexpr int kMaxColumn = 8191;
  if (file_ < 0) Connection(first->file, first->line, first->column);
  if (!atLineStart_) EndLine();
  const int file = first->file;
  const int line = first->line;
  while (first != last) {
    const Token* end = first;
    int column = apartColumn_;
    for (; end != last; ++end) {
      const int at = column + (end != first && end->gapBefore ? 1 : 0);
      if (end != first && at + static_cast<int>(end->text.size()) > kMaxColumn) break;
      Directive("long line", {file, line, at, end->line, end->column});
      for (const Join& join : end->joins) Directive("long line", {file, line, at + join.offset, join.line, join.column});
      column = at + static_cast<int>(end->text.size());
    }
    Connection(file, line, apartColumn_);
    for (const Token* t = first; t != end; ++t) {
      if (t != first && t->gapBefore) {
        Append(' ');
        ++column_;
      }
      WriteText(*t);
    }
    first = end;
    if (first != last) EndLine();
  }
}

void Writer::Write(const std::vector<Token>& tokens) {
  // Most words follow the one before them on its line, or open one of the next lines: those
  // are written here, on local copies of the position, which the bytes written through a char
  // pointer cannot be taken to change. Everything else goes through Put.
  char* data = out_.data();
  std::size_t room = out_.size() - size_;
  std::size_t size = size_;
  int line = line_;
  int column = column_;
  bool atLineStart = atLineStart_;
  constexpr std::string_view kCommentOpen = "{comment:";
  constexpr std::string_view kCommentClose = "}\n";
  const Token* const first = tokens.data();
  const Token* const last = first + tokens.size();
  for (const Token* next = first; next != last;) {
    const Token& token = *next;
    // The first line of a token of whole lines, written here: the others are left to PutLines.
    bool firstLineWritten = false;
    if (token.file == file_ && token.kind == Kind::Comment) {
      // A comment line: its directive at the comment's column, on a line of its own, as Put
      // writes it.
      std::size_t breaks = 0;
      std::size_t indent = 0;
      bool near = false;
      if (token.line == line && token.column >= column && atLineStart) {
        indent = static_cast<std::size_t>(token.column - column);
        near = true;
      } else if (token.line > line && token.line - line <= kMaxNewlineRun && token.column >= lineStart_) {
        breaks = static_cast<std::size_t>(token.line - line);
        indent = static_cast<std::size_t>(token.column - lineStart_);
        near = true;
      }
      const std::size_t n = token.text.size();
      const std::size_t total = breaks + indent + kCommentOpen.size() + n + kCommentClose.size();
      if (near && total <= room) {
        char* p = data + size;
        for (std::size_t i = 0; i < breaks; ++i) p[i] = '\n';
        p += breaks + indent;
        std::memcpy(p, kCommentOpen.data(), kCommentOpen.size());
        p += kCommentOpen.size();
        CopyBytes(p, token.text.data(), n);
        std::memcpy(p + n, kCommentClose.data(), kCommentClose.size());
        size += total;
        room -= total;
        line = token.line + 1;
        column = lineStart_;
        atLineStart = true;
        ++next;
        continue;
      }
    } else if (token.file == file_ && !token.synthetic && token.joins.empty()) {
      const std::size_t n = token.text.size();
      if (token.line == line && token.column >= column && !atLineStart) {
        // The blanks before the word are there already.
        const auto gap = static_cast<std::size_t>(token.column - column);
        if (gap + n <= room) {
          CopyBytes(data + size + gap, token.text.data(), n);
          size += gap + n;
          room -= gap + n;
          column = token.column + static_cast<int>(n);
          if (token.lineCount < 2) {
            ++next;
            continue;
          }
          firstLineWritten = true;
        }
      } else if (token.line > line && token.line - line <= kMaxNewlineRun && token.column >= lineStart_ &&
                 n != 0 && token.text[0] != '{') {
        const auto breaks = static_cast<std::size_t>(token.line - line);
        const auto indent = static_cast<std::size_t>(token.column - lineStart_);
        if (breaks + indent + n <= room) {
          char* p = data + size;
          for (std::size_t i = 0; i < breaks; ++i) p[i] = '\n';
          CopyBytes(p + breaks + indent, token.text.data(), n);
          size += breaks + indent + n;
          room -= breaks + indent + n;
          line = token.line;
          column = token.column + static_cast<int>(n);
          atLineStart = false;
          if (token.lineCount < 2) {
            ++next;
            continue;
          }
          firstLineWritten = true;
        }
      }
    }
    size_ = size;
    line_ = line;
    column_ = column;
    atLineStart_ = atLineStart;
    if (token.synthetic) {
      next = first + PutReplacement(tokens, static_cast<std::size_t>(next - first));
    } else {
      if (!firstLineWritten) Put(token);
      if (token.lineCount > 1) PutLines(token);
      ++next;
    }
    data = out_.data();
    room = out_.size() - size_;
    size = size_;
    line = line_;
    column = column_;
    atLineStart = atLineStart_;
  }
  size_ = size;
  line_ = line;
  column_ = column;
  atLineStart_ = atLineStart;
}

std::string Writer::Finish(int mainFile) {
  if (file_ < 0) Connection(mainFile, 1, lineStart_);
  if (out_[size_ - 1] != '\n') Append('\n');
  out_.resize(size_);
  // The text is held for the whole analysis: room that the estimate left over goes now, unless it
  // is a small part.
  if (out_.capacity() - size_ > size_ / 16 + 64) return std::string(out_);
  return std::move(out_);
}

}  // namespace prep::detail

// COPY and REPLACE. COPY statements are expanded first, each copybook's text going through its
// REPLACING phrase; REPLACE statements then act on the expanded text, as COBOL orders the two.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "Text.h"

namespace prep::detail {
namespace {

namespace fs = std::filesystem;

struct ReplacePair {
  std::vector<Token> from;  // without comments and separator commas or semicolons
  std::vector<Token> to;
};

bool SameText(const Token& a, const Token& b) {
  if (a.kind != b.kind || a.text.size() != b.text.size()) return false;
  if (a.kind != Kind::Word) return a.text == b.text;
  for (std::size_t i = 0; i < a.text.size(); ++i) {
    if (AsciiUpper(a.text[i]) != AsciiUpper(b.text[i])) return false;
  }
  return true;
}

// A literal's value as a name: quotes removed, doubled quotes undone.
std::string LiteralValue(std::string_view text) {
  if (text.size() < 2) return "";
  const char quote = text[0];
  std::string value;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    value.push_back(text[i]);
    if (text[i] == quote && text[i + 1] == quote) ++i;
  }
  return value;
}

FilePos PosOf(const Token& t) { return FilePos{t.file, t.line, t.column}; }

// Reads the operands and the end of COPY and REPLACE statements. Comments met on the way are
// kept aside, to be written where the statement stood.
class StatementReader {
 public:
  StatementReader(const std::vector<Token>& tokens, std::size_t start, Reporter& reporter,
                  std::vector<Token>& comments)
      : tokens_(tokens), i_(start), reporter_(reporter), comments_(comments) {}

  std::size_t Position() const { return i_; }
  const Token* Peek() {
    while (i_ < tokens_.size() && tokens_[i_].kind == Kind::Comment) {
      comments_.push_back(tokens_[i_]);
      ++i_;
    }
    return i_ < tokens_.size() ? &tokens_[i_] : nullptr;
  }
  const Token* PeekWord(const char* word) {
    const Token* t = Peek();
    return t && IsWord(*t, word) ? t : nullptr;
  }
  const Token& Take() { return tokens_[i_++]; }
  const Token& Last() const { return tokens_[i_ - 1]; }

  // A pseudo-text, literal, or word with its OF/IN qualifiers. False (reported) when there is
  // none here.
  bool Operand(std::vector<Token>& words, bool pattern, Code code, bool pseudoOnly) {
    const Token* t = Peek();
    if (!t || t->kind == Kind::Period || (pseudoOnly && t->kind != Kind::PseudoDelim)) {
      ReportHere(code);
      return false;
    }
    if (t->kind == Kind::PseudoDelim) {
      const Token& open = Take();
      for (;;) {
        if (i_ >= tokens_.size()) {
          reporter_.Report(Code::UnterminatedPseudoText, open.file, open.line, open.column);
          return false;
        }
        const Token& w = Take();
        if (w.kind == Kind::PseudoDelim) return true;
        if (w.kind == Kind::Comment) continue;
        if (pattern && w.kind == Kind::Separator) continue;
        words.push_back(w);
      }
    }
    if (t->kind != Kind::Word && t->kind != Kind::Literal) {
      ReportHere(code);
      return false;
    }
    words.push_back(Take());
    while (t->kind == Kind::Word && (PeekWord("OF") || PeekWord("IN"))) {
      const std::size_t mark = i_;
      const Token& qualifier = Take();
      const Token* name = Peek();
      if (!name || name->kind != Kind::Word || IsWord(*name, "BY")) {
        i_ = mark;
        break;
      }
      words.push_back(qualifier);
      words.push_back(Take());
    }
    // Subscripts or a reference modification belong to the identifier.
    const Token* open = Peek();
    if (t->kind == Kind::Word && open && open->kind == Kind::LParen) {
      int depth = 0;
      do {
        const Token* w = Peek();
        if (!w || w->kind == Kind::Period) {
          ReportHere(code);
          return false;
        }
        depth += w->kind == Kind::LParen ? 1 : w->kind == Kind::RParen ? -1 : 0;
        if (!(pattern && w->kind == Kind::Separator)) words.push_back(*w);
        Take();
      } while (depth > 0);
    }
    return true;
  }

  // operand BY operand ... up to the closing period. REPLACE takes pseudo-text only, so there a
  // word after a pair ends a statement that lacks its period.
  bool Pairs(std::vector<ReplacePair>& pairs, Code code, bool pseudoOnly) {
    do {
      ReplacePair pair;
      if (!Operand(pair.from, true, code, pseudoOnly)) return false;
      if (!PeekWord("BY")) {
        ReportHere(code);
        return false;
      }
      Take();
      if (!Operand(pair.to, false, code, pseudoOnly)) return false;
      if (pair.from.empty()) {
        reporter_.Report(code, pair.to.empty() ? Last().file : pair.to[0].file, Last().line,
                         Last().column, "empty text to replace");
      } else {
        pairs.push_back(std::move(pair));
      }
    } while (Peek() && Peek()->kind != Kind::Period &&
             (!pseudoOnly || Peek()->kind == Kind::PseudoDelim));
    return true;
  }

  // The closing period; without it the statement ends before the current word.
  void Period() {
    const Token* t = Peek();
    if (t && t->kind == Kind::Period) {
      Take();
      return;
    }
    ReportHere(Code::MissingPeriod);
  }

  void ReportHere(Code code) {
    const Token& at = i_ < tokens_.size() ? tokens_[i_] : tokens_[i_ - 1];
    reporter_.Report(code, at.file, at.line, at.column);
  }

  // Skips to just after the next period outside pseudo-text (error recovery).
  void SkipStatement() {
    bool pseudo = false;
    while (i_ < tokens_.size()) {
      const Token& t = tokens_[i_++];
      if (t.kind == Kind::PseudoDelim) pseudo = !pseudo;
      if (t.kind == Kind::Period && !pseudo) return;
    }
  }

 private:
  const std::vector<Token>& tokens_;
  std::size_t i_;
  Reporter& reporter_;
  std::vector<Token>& comments_;
};

// A line and column of a file.
struct Place {
  int line = 0;
  int column = 0;
  bool operator==(const Place&) const = default;
};

// Where a word's last character stands (a joined word's in its last part).
Place LastPlace(const Token& t) {
  const int length = static_cast<int>(t.text.size());
  if (t.joins.empty()) return {t.line, t.column + std::max(length, 1) - 1};
  const Join& last = *(t.joins.end() - 1);
  return {last.line, last.column + length - last.offset - 1};
}

// Whether the text of `before` and `after` make one word when nothing parts them: two words,
// or a word and the literal it prefixes (X"4F").
bool Sticks(const Token& before, const Token& after) {
  return before.kind == Kind::Word && (after.kind == Kind::Word || after.kind == Kind::Literal);
}

// The stretch of one line that replaced text covers, from its first character to its last.
struct Stretch {
  int line = 0;
  int begin = 0;
  int end = 0;
};

// The stretches of the lines that the words tokens[from, to) stand on, in order: a joined word
// stands on the line of each of its parts.
std::vector<Stretch> StretchesOf(const std::vector<Token>& tokens, std::size_t from, std::size_t to) {
  std::vector<Stretch> lines;
  const auto cover = [&lines](int line, int begin, int end) {
    for (Stretch& s : lines) {
      if (s.line == line) {
        s.begin = std::min(s.begin, begin);
        s.end = std::max(s.end, end);
        return;
      }
    }
    lines.push_back(Stretch{line, begin, end});
  };
  const int file = tokens[from].file;
  for (std::size_t k = from; k < to; ++k) {
    const Token& t = tokens[k];
    if (t.kind == Kind::Comment || t.file != file) continue;
    const int length = std::max(static_cast<int>(t.text.size()), 1);
    int line = t.line, column = t.column, offset = 0;
    for (const Join& join : t.joins) {
      if (join.offset > offset) cover(line, column, column + join.offset - offset - 1);
      line = join.line;
      column = join.column;
      offset = join.offset;
    }
    cover(line, column, column + std::max(length - offset, 1) - 1);
  }
  return lines;
}

// Places the words of a replacement over the text it replaces, tokens[from, to). The words are
// laid out as they are written, one blank apart where their text had one, from the replaced
// text's first character along the stretch it covers on its line; a later word that would pass
// the end of the stretch goes to the start of the stretch on the replaced text's next line. A
// word that still passes the end of its stretch ends at it (a join places its last character),
// and a word that would start past it stands at it. Every position is then one of the replaced
// text, in its file, and no word stands before the one ahead of it; where the words fit the
// shape of the text they replace (MOVE "PASS" TO over MOVE / "FAIL" / TO), each stands at its
// counterpart.
void PlaceReplacement(const std::vector<Token>& tokens, std::size_t from, std::size_t to,
                      TextStore& store, std::vector<Token>& words) {
  const std::vector<Stretch> lines = StretchesOf(tokens, from, to);
  std::size_t s = 0;
  int next = lines[0].begin;  // where the next word goes, before its blank
  for (std::size_t r = 0; r < words.size(); ++r) {
    Token& t = words[r];
    const int length = std::max(static_cast<int>(t.text.size()), 1);
    int at = r > 0 && t.gapBefore ? next + 1 : next;
    // The first word stays at the replaced text's first character, whatever its length.
    if (r > 0 && at + length - 1 > lines[s].end && s + 1 < lines.size()) at = lines[++s].begin;
    const Stretch& line = lines[s];
    t.file = tokens[from].file;
    t.line = line.line;
    t.column = std::min(at, line.end);
    t.joins = JoinList();
    if (t.column + length - 1 > line.end) t.joins = store.Keep(std::vector<Join>{Join{length - 1, line.line, line.end}});
    next = at + length;
  }
}

// Tries the pairs at tokens[i]; on a match writes the replacement and returns the index after
// the matched text, else returns i.
std::size_t ReplaceAt(const std::vector<Token>& tokens, std::size_t i,
                      const std::vector<ReplacePair>& pairs, TextStore& store, std::vector<Token>& out) {
  for (const ReplacePair& pair : pairs) {
    std::size_t j = i;
    std::size_t k = 0;
    std::vector<const Token*> skipped;
    for (; k < pair.from.size(); ++k) {
      while (k > 0 && j < tokens.size() &&
             (tokens[j].kind == Kind::Comment || tokens[j].kind == Kind::Separator)) {
        if (tokens[j].kind == Kind::Comment) skipped.push_back(&tokens[j]);
        ++j;
      }
      if (j >= tokens.size() || !SameText(tokens[j], pair.from[k])) break;
      ++j;
    }
    if (k < pair.from.size()) continue;

    std::vector<Token> words;
    words.reserve(pair.to.size());
    for (std::size_t r = 0; r < pair.to.size(); ++r) {
      Token t = pair.to[r];
      const Token* prev = r > 0 ? &pair.to[r - 1] : nullptr;
      // Replacement text that is itself replacement text keeps the spacing it was given.
      if (prev && !prev->synthetic && !t.synthetic) {
        t.gapBefore = !(t.file == prev->file && t.line == prev->line && prev->joins.empty() &&
                        t.column == prev->column + static_cast<int>(prev->text.size()));
      }
      t.synthetic = true;
      t.runStart = r == 0;
      t.joinsPrevious = false;
      t.joinsNext = false;
      words.push_back(std::move(t));
    }
    if (!words.empty()) {
      PlaceReplacement(tokens, i, j, store, words);
      // The replaced text touching a word on either side (in FLG-(N)-X): the replacement goes
      // on that word, as the text between the parts did.
      const Token& anchor = tokens[i];
      if (!out.empty()) {
        const Token& before = out.back();
        words.front().joinsPrevious = !before.synthetic && before.file == anchor.file &&
                                      Sticks(before, words.front()) &&
                                      LastPlace(before) == Place{anchor.line, anchor.column - 1};
      }
      if (j < tokens.size()) {
        const Token& after = tokens[j];
        const Place end = LastPlace(tokens[j - 1]);
        words.back().joinsNext = !after.synthetic && after.file == anchor.file &&
                                 tokens[j - 1].file == anchor.file && Sticks(words.back(), after) &&
                                 after.line == end.line && after.column == end.column + 1;
      }
    }
    out.insert(out.end(), std::make_move_iterator(words.begin()), std::make_move_iterator(words.end()));
    for (const Token* comment : skipped) out.push_back(*comment);
    return j;
  }
  return i;
}

void ApplyPairs(const std::vector<Token>& tokens, const std::vector<ReplacePair>& pairs,
                TextStore& store, std::vector<Token>& out) {
  for (std::size_t i = 0; i < tokens.size();) {
    if (tokens[i].kind != Kind::Comment && !pairs.empty()) {
      const std::size_t next = ReplaceAt(tokens, i, pairs, store, out);
      if (next != i) {
        i = next;
        continue;
      }
    }
    out.push_back(tokens[i++]);
  }
}

// Just after the period that closes the REPLACE statement at `start`. A COPY outside
// pseudo-text ends a statement that lacks its period: it cannot belong to it.
std::size_t ReplaceStatementEnd(const std::vector<Token>& tokens, std::size_t start) {
  bool pseudo = false;
  std::size_t i = start + 1;
  for (; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind == Kind::PseudoDelim) pseudo = !pseudo;
    if (pseudo) continue;
    if (t.kind == Kind::Period) return i + 1;
    if (IsWord(t, "COPY")) return i;
  }
  return i;
}

class Expander {
 public:
  Expander(const Options& options, FileRegistry& files, Reporter& reporter, Result& result,
           TextStore& store)
      : options_(options), files_(files), reporter_(reporter), result_(result), store_(store), lookup_(options) {}

  // Words are moved out of `tokens`, which is left for the caller to drop.
  void Expand(std::vector<Token>& tokens, const std::string& dir, std::vector<Token>& out) {
    for (std::size_t i = 0; i < tokens.size();) {
      const Token& t = tokens[i];
      if (IsWord(t, "COPY")) {
        i = Copy(tokens, i, dir, out);
      } else if (IsWord(t, "REPLACE")) {
        // Passed on whole for the REPLACE pass; its pseudo-text may hold the word COPY.
        const std::size_t end = ReplaceStatementEnd(tokens, i);
        for (; i < end; ++i) out.push_back(std::move(tokens[i]));
      } else {
        out.push_back(std::move(tokens[i]));
        ++i;
      }
    }
  }

  void PushOpen(const std::string& path) { open_.push_back(Canonical(path)); }
  // The source's own lines count towards the limit of the expanded text.
  void SetSourceLines(int lines) { expandedLines_ = lines; }

 private:
  // Each copybook's canonical name is asked of the file system once in the run.
  const std::string& Canonical(const std::string& path) {
    auto [it, added] = canonical_.try_emplace(path);
    if (added) {
      std::error_code ec;
      const fs::path p = fs::weakly_canonical(path, ec);
      it->second = ec ? path : p.string();
    }
    return it->second;
  }

  std::size_t Copy(const std::vector<Token>& tokens, std::size_t start, const std::string& dir,
                   std::vector<Token>& out) {
    const Token& copyWord = tokens[start];
    std::vector<Token> comments;
    StatementReader reader(tokens, start + 1, reporter_, comments);

    const Token* nameToken = reader.Peek();
    if (!nameToken || (nameToken->kind != Kind::Word && nameToken->kind != Kind::Literal)) {
      reader.ReportHere(Code::BadCopyStatement);
      out.insert(out.end(), comments.begin(), comments.end());
      return reader.Position();
    }
    reader.Take();
    const std::string name =
        nameToken->kind == Kind::Literal ? LiteralValue(nameToken->text) : std::string(nameToken->text);
    std::string library;
    if (reader.PeekWord("OF") || reader.PeekWord("IN")) {
      reader.Take();
      const Token* lib = reader.Peek();
      if (lib && (lib->kind == Kind::Word || lib->kind == Kind::Literal)) {
        reader.Take();
        library = lib->kind == Kind::Literal ? LiteralValue(lib->text) : std::string(lib->text);
      } else {
        reader.ReportHere(Code::BadCopyStatement);
      }
    }
    if (reader.PeekWord("SUPPRESS")) reader.Take();
    std::vector<ReplacePair> pairs;
    if (reader.PeekWord("REPLACING")) {
      reader.Take();
      if (!reader.Pairs(pairs, Code::BadCopyStatement, false)) {
        reader.SkipStatement();
        out.insert(out.end(), comments.begin(), comments.end());
        return reader.Position();
      }
    }
    reader.Period();
    const Token& last = reader.Last();
    out.insert(out.end(), comments.begin(), comments.end());
    Include(name, library, dir, copyWord, last, pairs, out);
    return reader.Position();
  }

  void Include(const std::string& name, const std::string& library, const std::string& dir,
               const Token& copyWord, const Token& last, const std::vector<ReplacePair>& pairs,
               std::vector<Token>& out) {
    // Past the limit nothing more is copied; the COPY that went over was reported.
    if (overLimit_) return;
    const std::string shown = library.empty() ? name : name + " OF " + library;
    const std::string path = lookup_.Find(name, library, dir);
    if (path.empty()) {
      reporter_.Report(Code::CopybookNotFound, copyWord.file, copyWord.line, copyWord.column, shown);
      return;
    }
    const std::string canonical = Canonical(path);
    for (const std::string& open : open_) {
      if (open == canonical) {
        reporter_.Report(Code::RecursiveCopy, copyWord.file, copyWord.line, copyWord.column, shown);
        return;
      }
    }
    if (static_cast<int>(open_.size()) > options_.maxCopyDepth) {
      reporter_.Report(Code::CopyTooDeep, copyWord.file, copyWord.line, copyWord.column, shown);
      return;
    }

    const int file = files_.Register(path);
    reporter_.NameFile(file, path);
    files_.SetInclusion(file, PosOf(copyWord),
                        FilePos{last.file, last.line,
                                last.column + static_cast<int>(last.text.size()) - 1});
    // A copybook copied again is read once: its bytes stay in the store for the run.
    auto cached = bytes_.find(canonical);
    if (cached == bytes_.end()) {
      std::string_view bytes;
      if (!ReadSourceFile(path, file, options_, reporter_, store_, bytes)) return;
      cached = bytes_.emplace(canonical, bytes).first;
    }
    std::vector<SourceLine> lines;
    if (!SplitSourceLines(cached->second, path, file, options_, reporter_, store_, lines)) return;
    // Copybooks that copy others several times grow the text exponentially with their depth:
    // the whole text is held to a size that real programs stay far below. An empty copybook
    // counts as a line, so that copying many of them is bounded too.
    expandedLines_ += std::max<long long>(1, static_cast<long long>(lines.size()));
    if (expandedLines_ > options_.maxExpandedLines) {
      overLimit_ = true;
      reporter_.Report(Code::ExpansionTooLarge, copyWord.file, copyWord.line, copyWord.column,
                       std::to_string(options_.maxExpandedLines) + " lines");
      return;
    }
    result_.linesRead += static_cast<int>(lines.size());
    std::vector<Token> text;
    Lex(lines, file, options_, store_, text, copyWord.context, pairs.empty());
    if (pairs.empty()) store_.KeepLines(file, std::move(lines));
    if (!pairs.empty()) {
      std::vector<Token> replaced;
      ApplyPairs(text, pairs, store_, replaced);
      text.swap(replaced);
    }
    open_.push_back(canonical);
    Expand(text, fs::path(path).parent_path().string(), out);
    open_.pop_back();
  }

  const Options& options_;
  FileRegistry& files_;
  Reporter& reporter_;
  Result& result_;
  TextStore& store_;
  std::vector<std::string> open_;  // the files being expanded, outermost first
  CopybookLookup lookup_;
  std::map<std::string, std::string> canonical_;
  std::map<std::string, std::string_view> bytes_;  // by canonical path
  long long expandedLines_ = 0;  // lines of the copybooks copied so far
  bool overLimit_ = false;
};

// The REPLACE pass: each REPLACE statement replaces the set in force; REPLACE OFF ends it.
void ApplyReplaceStatements(std::vector<Token>& tokens, Reporter& reporter, TextStore& store,
                            std::vector<Token>& out) {
  std::vector<ReplacePair> active;
  for (std::size_t i = 0; i < tokens.size();) {
    const Token& t = tokens[i];
    if (!t.synthetic && IsWord(t, "REPLACE")) {
      std::vector<Token> comments;
      StatementReader reader(tokens, i + 1, reporter, comments);
      if (reader.PeekWord("OFF")) {
        reader.Take();
        active.clear();
        reader.Period();
      } else {
        std::vector<ReplacePair> pairs;
        if (reader.Pairs(pairs, Code::BadReplaceStatement, true)) {
          active = std::move(pairs);
          reader.Period();
        } else {
          reader.SkipStatement();
        }
      }
      out.insert(out.end(), comments.begin(), comments.end());
      i = reader.Position();
      continue;
    }
    if (t.kind != Kind::Comment && !active.empty()) {
      const std::size_t next = ReplaceAt(tokens, i, active, store, out);
      if (next != i) {
        i = next;
        continue;
      }
    }
    out.push_back(std::move(tokens[i]));
    ++i;
  }
}

// Appends `b` to the word `a`, which a replacement spliced them into; b's characters keep their
// places through a's joins.
void AppendSpliced(Token& a, const Token& b, TextStore& store) {
  std::string text(a.text);
  text.append(b.text);
  std::vector<Join> joins(a.joins.begin(), a.joins.end());
  const int offset = static_cast<int>(a.text.size());
  const Place end = LastPlace(a);
  if (!(b.line == end.line && b.column == end.column + 1)) joins.push_back(Join{offset, b.line, b.column});
  for (const Join& join : b.joins) joins.push_back(Join{offset + join.offset, join.line, join.column});
  a.text = store.Keep(std::move(text));
  a.joins = joins.empty() ? JoinList() : store.Keep(std::move(joins));
  // Written as replacement text is: the writer places it by its joins.
  if (!a.synthetic) a.runStart = true;
  a.synthetic = true;
  a.joinsNext = b.joinsNext;
}

// Makes one word of each word and the replacement text spliced into it, once all replacing is
// done (a REPLACE may still act on either part before).
void SpliceWords(std::vector<Token>& tokens, TextStore& store) {
  const bool any = std::any_of(tokens.begin(), tokens.end(),
                               [](const Token& t) { return t.joinsPrevious || t.joinsNext; });
  if (!any) return;
  std::vector<Token> out;
  out.reserve(tokens.size());
  for (Token& t : tokens) {
    if (!out.empty() && t.kind != Kind::Comment && out.back().kind != Kind::Comment &&
        (t.joinsPrevious || out.back().joinsNext)) {
      AppendSpliced(out.back(), t, store);
      continue;
    }
    out.push_back(std::move(t));
  }
  tokens.swap(out);
}

}  // namespace

void ManipulateText(const std::string& sourcePath, std::vector<Token>&& tokens,
                    const Options& options, FileRegistry& files, Reporter& reporter, Result& result,
                    TextStore& store, std::vector<Token>& out) {
  // Most texts hold neither statement: they go through as they are.
  const bool manipulated = std::any_of(tokens.begin(), tokens.end(), [](const Token& t) {
    const std::size_t n = t.text.size();
    return (n == 4 && IsWord(t, "COPY")) || (n == 7 && IsWord(t, "REPLACE"));
  });
  if (!manipulated) {
    if (out.empty()) {
      out.swap(tokens);
    } else {
      out.insert(out.end(), std::make_move_iterator(tokens.begin()), std::make_move_iterator(tokens.end()));
    }
    tokens.clear();
    return;
  }
  Expander expander(options, files, reporter, result, store);
  expander.SetSourceLines(result.linesRead);
  expander.PushOpen(sourcePath);
  std::vector<Token> expanded;
  expanded.reserve(tokens.size());
  expander.Expand(tokens, fs::path(sourcePath).parent_path().string(), expanded);
  tokens.clear();
  // A copybook may hold a REPLACE statement, so the expanded text is asked again.
  const bool replaces = std::any_of(expanded.begin(), expanded.end(), [](const Token& t) {
    return !t.synthetic && t.text.size() == 7 && IsWord(t, "REPLACE");
  });
  if (!replaces && out.empty()) {
    out.swap(expanded);
  } else {
    // Every word after a REPLACE statement may be replaced.
    SplitWholeLines(expanded, store);
    out.reserve(out.size() + expanded.size());
    ApplyReplaceStatements(expanded, reporter, store, out);
  }
  SpliceWords(out, store);
}

}  // namespace prep::detail

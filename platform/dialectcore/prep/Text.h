#pragma once
// Inside the preprocessor: source lines, text words, and the reporter they share.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Preprocessor.h"

namespace prep::detail {

// Counts what it passes on, and knows the file name behind each file index.
class Reporter {
 public:
  Reporter(DiagnosticSink& sink, Result& result) : sink_(sink), result_(result) {}
  void NameFile(int index, const std::string& path) { names_[index] = path; }
  // line 1-based, column 0-based (-1 for none); insert may be empty.
  void Report(Code code, int file, int line, int column, const std::string& insert = "");
  // For files that have no index (yet).
  void ReportPath(Code code, const std::string& path, const std::string& insert = "");

 private:
  DiagnosticSink& sink_;
  Result& result_;
  std::map<int, std::string> names_;
};

// Where a continuation line's part of a joined word or literal begins: byte `offset` of the text
// comes from (line, column).
struct Join {
  int offset = 0;
  int line = 0;
  int column = 0;
};

// The joins of one token, kept in the run's TextStore: a token stays a plain value that is copied
// as its bytes.
struct JoinList {
  const Join* first = nullptr;
  std::uint32_t count = 0;
  bool empty() const { return count == 0; }
  const Join* begin() const { return first; }
  const Join* end() const { return first + count; }
};

enum class LineKind : std::uint8_t { Text, Comment, Continuation };

// What a text line's own bytes tell of whether it may go out whole (WholeText), where the
// splitting of its file asked already.
enum class Plain : std::uint8_t { Unknown, Yes, No };

// One source line after format handling: `text` is its program text (reference format:
// columns 8-72), starting at 0-based column `column0` of the source line; `end` is where its
// trailing blanks begin.
struct SourceLine {
  int number = 0;
  LineKind kind = LineKind::Text;
  Plain plain = Plain::Unknown;  // in the byte after `kind`: the line stays five words
  int column0 = 0;
  std::size_t end = 0;
  std::string_view text;
};
static_assert(sizeof(void*) != 8 || sizeof(SourceLine) == 40);

// Whether the text of a text line, its trailing blanks from `end` on, may go out whole as far as
// its own bytes tell: it is not blank, does not open with '{', holds no literal left open and no
// word that COPY, REPLACE or the reading of comment-entries turns on (the words COPY, REPLACE,
// ID, IDENTIFICATION and PROGRAM-ID outside literals).
bool WholeText(std::string_view text, std::size_t end);

#if defined(__SSE2__)
// For each of the 16 bytes from `raw` on, whether it is a quote, the second byte of one of the
// pairs that the runs of WholeText hold (a D after an I, a P after an O or an E), or a '{' or '['
// after none of I, O and E (the brace that opens a text has a blank or nothing before it):
// `before` holds the byte before each. As bits: with `apart`, the pairs and braces at 0-15 and
// the quotes at 16-31; else all at 0-15, with '#' and '&' as quotes.
template <bool apart = false>
[[gnu::always_inline]] inline std::uint32_t WholeTextSuspects(__m128i raw, __m128i before) {
  const __m128i fold = _mm_set1_epi8(0x20);
  const auto is = [](__m128i x, char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); };
  const __m128i x = _mm_or_si128(raw, fold);
  const __m128i b = _mm_or_si128(before, fold);
  // The byte that each byte before asks for: a D after an I, a P after an O or an E, else a
  // brace. One comparison then finds pairs and braces; no folded byte is below a blank.
  const __m128i afterI = _mm_and_si128(is(b, 'i'), _mm_set1_epi8('d' ^ '{'));
  const __m128i afterOE = _mm_and_si128(_mm_or_si128(is(b, 'o'), is(b, 'e')), _mm_set1_epi8('p' ^ '{'));
  const __m128i words = _mm_cmpeq_epi8(x, _mm_xor_si128(_mm_xor_si128(afterI, afterOE), _mm_set1_epi8('{')));
  if constexpr (apart) {
    const __m128i quotes = _mm_or_si128(is(raw, '"'), is(raw, '\''));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(words)) | static_cast<std::uint32_t>(_mm_movemask_epi8(quotes)) << 16;
  }
  // Together, quotes are asked with one comparison: setting the bits 0x05 of '"' (0x22) and of
  // '\'' (0x27) makes both 0x27, and also '#' (0x23) and '&' (0x26), rare outside literals.
  const __m128i quotes = is(_mm_or_si128(raw, _mm_set1_epi8(0x05)), '\'');
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(words, quotes)));
}
#endif

// Whether the quotes of s[from, end), from one that opens a literal on, close every literal
// they open (a doubled quote inside one stands for one).
bool LiteralsClose(const char* s, std::size_t from, std::size_t end);

// WholeText of a text that the 16-byte blocks before `from` hold no suspect of (see
// WholeTextSuspects), the block at `from` one.
bool SuspectWholeText(std::string_view text, std::size_t end, std::size_t from);

// WholeText, asked of most lines of reference format as their file is split: sixteen bytes are
// looked at a time where the machine can, for the bytes that may make it false (most lines hold
// none). The text may be read up to kLinePadding bytes past `end`, and the byte before it (a text
// line's indicator, a blank), which is none of I, O and E: every block is read alike.
[[gnu::always_inline]] inline bool QuickWholeText(std::string_view text, std::size_t end) {
  if (end == 0) return false;
#if defined(__SSE2__)
  const char* const s = text.data();
  std::uint32_t found = 0;
  std::size_t q = 0;
  for (;; q += 16) {
    found = WholeTextSuspects(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + q)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + q - 1)));
    if (found != 0 || q + 16 >= end) break;
  }
  // Only the bytes before `end` count.
  if (found == 0 || (end - q < 16 && (found & ((1u << (end - q)) - 1)) == 0)) return true;
  return SuspectWholeText(text, end, q);
#else
  return WholeText(text, end);
#endif
}

// Owns, for a whole run, the bytes that source lines and text words view: the files as read,
// lines that needed cleaning, and words joined from continuation lines with their joins. A deque
// never moves its elements, so the views stay valid until the run ends.
//
// The text of a source line may be read up to kLinePadding bytes past its end (the lexer looks at
// 16 bytes at a time): a file's buffer and a cleaned line are followed by that many blanks.
constexpr std::size_t kLinePadding = 16;

class TextStore {
 public:
  // Room for the n bytes of a file, to be read into it: not filled before; blanks follow it.
  char* NewBuffer(std::size_t n) {
    char* const buffer = files_.emplace_back(std::make_unique_for_overwrite<char[]>(n + kLinePadding)).get();
    std::memset(buffer + n, ' ', kLinePadding);
    return buffer;
  }
  std::string_view Keep(std::string&& text) { return buffers_.emplace_back(std::move(text)); }
  // A source line's text, blanks kept after it.
  std::string_view KeepLine(std::string&& text) {
    const std::size_t n = text.size();
    text.append(kLinePadding, ' ');
    return std::string_view(Keep(std::move(text)).data(), n);
  }
  JoinList Keep(std::vector<Join>&& joins) {
    const std::vector<Join>& kept = joins_.emplace_back(std::move(joins));
    return JoinList{kept.data(), static_cast<std::uint32_t>(kept.size())};
  }
  // The lines of file index `file`, for the whole lines of its tokens (Kind::Line), which are
  // written from them. A file's lines are kept once.
  void KeepLines(int file, std::vector<SourceLine>&& lines) { lines_.try_emplace(file, std::move(lines)); }
  // Those lines, the one numbered n at [n - 1]; nullptr when none were kept. A program may copy
  // thousands of copybooks, each a file of its own: the look-up does not grow with them.
  const SourceLine* Lines(int file) const {
    const auto it = lines_.find(file);
    return it == lines_.end() ? nullptr : it->second.data();
  }

 private:
  std::deque<std::unique_ptr<char[]>> files_;
  std::deque<std::string> buffers_;
  std::deque<std::vector<Join>> joins_;
  std::unordered_map<int, std::vector<SourceLine>> lines_;
};

// Reads and splits a file, its bytes kept in `store`; false (already reported) when it cannot
// be used.
// The compiler-command lines of one source file (Options::compilerCommands): the switches X0 to
// X9 and whether the lines read are left out by an $IF.
class CompilerCommands {
 public:
  // A command line, its text after the `$` starting at 0-based column `column0`: reports a
  // malformed one.
  void Read(std::string_view text, int file, int line, int column0, Reporter& reporter);
  // A line that is no command is left out while an $IF leaves out what it governs.
  bool Skipping() const { return skipping_; }

 private:
  bool switches_[10] = {};
  bool skipping_ = false;
};

// About the bytes a source line takes in the text written from it: its text up to its trailing
// blanks and its newline; a comment line also its directive's braces and name.
[[gnu::always_inline]] inline std::size_t WrittenSize(LineKind kind, std::size_t end) {
  constexpr std::size_t kCommentDirective = sizeof "{comment:}" - 1;
  return end + 1 + (kind == LineKind::Comment ? kCommentDirective : 0);
}

// With `written`, the WrittenSize of every line added is added to it, as the lines are made:
// a pass over them all afterwards would cost more.
bool ReadSourceLines(const std::string& path, int file, const Options& options, Reporter& reporter,
                     TextStore& store, std::vector<SourceLine>& lines, std::size_t* written = nullptr);
// The two steps of ReadSourceLines: the file's bytes, kept in `store`, and their lines (which
// view the bytes), with the diagnostics of file index `file`. A file that holds a NUL byte is
// refused by the second (reported under `path`, no lines added), which finds it on its way.
bool ReadSourceFile(const std::string& path, int file, const Options& options, Reporter& reporter,
                    TextStore& store, std::string_view& bytes);
bool SplitSourceLines(std::string_view bytes, const std::string& path, int file, const Options& options,
                      Reporter& reporter, TextStore& store, std::vector<SourceLine>& lines,
                      std::size_t* written = nullptr);

enum class Kind : std::uint8_t {
  Word,
  Literal,
  Period,     // separator period
  Separator,  // separator comma or semicolon
  LParen,
  RParen,
  PseudoDelim,  // ==
  Other,        // a lone '='
  Comment,
  // Whole lines, one after the other, its text that of the first from its first non-blank to
  // its end: a line outside COPY and REPLACE statements that holds no such word, and nothing the
  // reading of comment-entries turns on, goes out as it stands, its words left unsplit. The
  // token stands for `lineCount` lines from `line` on, which the run's TextStore keeps (Lines);
  // it matches no word or text: where a REPLACE may act on it, SplitWholeLines gives its words
  // back.
  Line
};

// Where a COPY word stands, so that its copybook's text is read in the same place: in the
// identification division its paragraphs have comment-entries, in a comment-entry the copied
// text is more of it.
enum class Context : std::uint8_t { Program, IdentificationDivision, CommentEntry };

// A text word (or a comment) with its source position: file index, 1-based line, 0-based column.
// Replacement text is `synthetic`: it stands over the text it replaced (ReplaceAt), the first
// word of each replacement marked `runStart`, and `gapBefore` tells whether a blank preceded the
// word in the replacing text. A synthetic word's `joins` may place its last character apart from
// the rest, and `joinsPrevious` / `joinsNext` tell that the replaced text touched the word before
// or after it, so that they make one word (FLG-(N)-X with (N) replaced by ACCT is FLG-ACCT-X).
struct Token {
  std::string_view text;  // into the run's TextStore
  JoinList joins;         // into the run's TextStore
  int file = 0;
  int line = 0;
  int column = 0;
  Kind kind = Kind::Word;
  Context context = Context::Program;  // set on COPY words only
  // Bits, so that a token is six words: the text of a whole source is held as tokens at once.
  bool synthetic : 1 = false;
  bool runStart : 1 = false;
  bool gapBefore : 1 = true;
  bool joinsPrevious : 1 = false;
  bool joinsNext : 1 = false;
  // For Kind::Line only: in the byte the members above leave over.
  std::uint8_t lineCount = 0;
};
static_assert(sizeof(void*) != 8 || sizeof(Token) == 48);

inline char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// Whether the token is the word `upper` (given in upper case), in any case. Asked of every
// token by the COPY and REPLACE passes: most differ in length.
inline bool IsWord(const Token& token, std::string_view upper) {
  if (token.kind != Kind::Word || token.text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < upper.size(); ++i)
    if (AsciiUpper(token.text[i]) != upper[i]) return false;
  return true;
}

// The words that open and close the identification division and its comment-entries.
enum class Word : std::uint8_t { Other, EntryParagraph, Division, ProgramId, Program, Copy, Identification, LaterDivision, End };

// Reference format only: finds the comment-entries of the identification division in the lines
// of one file, as the lexer reads them. An entry is the text after the period of AUTHOR,
// INSTALLATION, DATE-WRITTEN, DATE-COMPILED, SECURITY or REMARKS (the paragraph's first word,
// in area A or after the period of the paragraph before it on the line) and the lines after it
// up to the next one with text in area A; the paragraph's word and its period are comment text
// too, since the grammars have no such paragraphs. A COPY statement that opens an entry line, or the text
// after a period of one, stays program text: COPY acts before the entry is read, and the
// copybook is read as more of the entry.
class CommentEntries {
 public:
  explicit CommentEntries(Context start);
  // For a line that is not a comment line, before it is lexed: true when the whole line is
  // comment-entry text (nothing when blank).
  // Asked of every line; outside an entry there is nothing to read.
  bool WholeLine(const SourceLine& line) { return entry_ && EntryLine(line); }
  // For each text word as it is read: true when the text after it on its line is
  // comment-entry text. Sets the context of a COPY word.
  bool After(Token& word, bool firstOnLine) { return !PassOver(word) && AfterKeyword(word, firstOnLine); }
  // Outside an entry, a word that is none of those the reading turns on only moves it along:
  // then it is taken in as After() would (true), else left for After().
  bool PassOver(const Token& word) {
    if (entry_ || keyword_ || MayBeKeyword(word)) return false;
    previousKind_ = word.kind;
    previousWord_ = Word::Other;
    previousLine_ = word.line;
    return true;
  }
  // After After() returned true (so AfterKeyword() read the word): whether the word was the
  // period after the paragraph's own word (and not the period of a COPY statement in the entry).
  bool EndedParagraphHeader() const { return headerEnded_; }
  // Whether the text from byte `from` on (blanks skipped) opens with the word COPY.
  static bool OpensWithCopy(std::string_view text, std::size_t from);
  // Outside the identification division, no word can change the reading but one that holds the
  // letters ID (IDENTIFICATION, ID, PROGRAM-ID): a line without them may go by unread.
  bool Outside() const { return !identification_ && !entry_ && !keyword_; }
  // A line that went by unread (Outside() held): the words before it say nothing of the next.
  void PassLine(int line) {
    previousKind_ = Kind::Word;
    previousWord_ = Word::Other;
    previousLine_ = line;
  }

 private:
  bool MayBeKeyword(const Token& word) const {
    const std::size_t n = word.text.size();
    return word.kind == Kind::Word && n != 0 && n < 16 &&
           (keywordLengths_[static_cast<unsigned char>(word.text[0])] >> n & 1u) != 0;
  }
  bool AfterKeyword(Token& word, bool firstOnLine);
  bool EntryLine(const SourceLine& line);

  // For each first byte, the lengths (as bits) of the words the reading turns on that begin
  // with it in either case. The table has internal linkage: the reading is linked into more
  // than one library of a process.
  const std::uint16_t* keywordLengths_;
  bool identification_;
  bool entry_;
  bool copyOpen_ = false;  // a COPY statement in the entry, up to its period
  bool pseudoText_ = false;
  bool keyword_ = false;  // the previous word opens a paragraph that has a comment-entry
  bool headerEnded_ = false;
  Kind previousKind_ = Kind::Period;
  Word previousWord_ = Word::Other;
  int previousLine_ = 0;
};

// `start` is the context of the COPY word for a copybook's text, else Context::Program. With
// `wholeLines`, the lines that may go out whole do (Kind::Line); not for a text that a REPLACING
// phrase acts on.
void Lex(const std::vector<SourceLine>& lines, int file, const Options& options, TextStore& store,
         std::vector<Token>& out, Context start = Context::Program, bool wholeLines = false);
// Each whole line of the tokens in its words, as Lex reads them word by word.
void SplitWholeLines(std::vector<Token>& tokens, TextStore& store);

// Copies n bytes; most words are short, and a few fixed-size moves (overlapping in the middle)
// cost less than a call. A whole line runs to some 60 bytes: it goes sixteen at a time, the last
// move ending at its end, so that nothing past the n bytes is written.
inline void CopyBytes(char* to, const char* from, std::size_t n) {
  if (n > 128) {
    std::memcpy(to, from, n);
  } else if (n > 16) {
    for (std::size_t i = 0; i + 16 < n; i += 16) std::memcpy(to + i, from + i, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n != 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

// Writes tokens as the scanner's text with directive lines (format in Preprocessor.h).
class Writer {
 public:
  // `store` keeps the lines of the whole-line tokens (Kind::Line) written.
  Writer(int lineStartColumn, Reporter& reporter, const TextStore& store)
      : lineStart_(lineStartColumn), apartColumn_(lineStartColumn == 0 ? 4096 : 72), reporter_(reporter),
        store_(store) {}
  void Reserve(std::size_t bytes) { out_.reserve(bytes); }
  // Writes the tokens in order.
  void Write(const std::vector<Token>& tokens);
  // The whole text; `mainFile` names the file of the opening directive of an empty text.
  std::string Finish(int mainFile);

 private:
  void Put(const Token& token);
  // The lines of a Kind::Line token after its first, which is written: each opens the next
  // output line.
  void PutLines(const Token& token);
  // Writes the replacement text that begins at tokens[k]; returns the index after it.
  std::size_t PutReplacement(const std::vector<Token>& tokens, std::size_t k);
  void PutApart(const Token* first, const Token* last);
  void MoveTo(int file, int line, int column, bool directive);
  void Connection(int file, int line, int column);
  void WriteText(const Token& token);
  void EndLine();
  void Directive(std::string_view name, std::initializer_list<int> numbers);
  // Room for n more bytes at the end of the text, which the caller fills; they are blanks until
  // then.
  char* Room(std::size_t n) {
    // Blanks are put ahead a little at a time, so that only about the text's own length is
    // filled, and with a short fill each time (which goes faster than a long one); never past the
    // room reserved while what is asked fits in it.
    if (n > out_.size() - size_) Grow(n);
    char* p = out_.data() + size_;
    size_ += n;
    return p;
  }
  // Room for at least n bytes after size_.
  void Grow(std::size_t n) {
    out_.resize(std::max(size_ + n, std::min(out_.size() + 1024, out_.capacity())), ' ');
  }
  void Append(std::string_view text) {
    if (!text.empty()) std::memcpy(Room(text.size()), text.data(), text.size());
  }
  void AppendBlanks(std::size_t count) { Room(count); }
  void Append(char c) { *Room(1) = c; }

  // Up to this many line breaks are written as newlines; a longer jump gets a connection line.
  static constexpr int kMaxNewlineRun = 8;

  // Written up to size_; the bytes after it are room.
  std::string out_;
  std::size_t size_ = 0;
  int lineStart_;
  // Replacement text that cannot stand where it is placed is written from this column on, which
  // no text of a source line reaches: reference format drops columns 73 and up, and free-format
  // lines run far shorter. Its positions come from long-line entries.
  int apartColumn_;
  Reporter& reporter_;
  const TextStore& store_;
  // The file whose kept lines PutLines looked up last, and those lines.
  int linesFile_ = -1;
  const SourceLine* lines_ = nullptr;
  int file_ = -1;
  int line_ = 0;
  int column_ = 0;
  bool atLineStart_ = true;  // only blanks on the current output line so far
};

// COPY expansion and REPLACE: tokens of the main source in, the text to write out.
void ManipulateText(const std::string& sourcePath, std::vector<Token>&& tokens,
                    const Options& options, FileRegistry& files, Reporter& reporter, Result& result,
                    TextStore& store, std::vector<Token>& out);

// The copybook file for COPY name [OF|IN library], or "" when there is none.
std::string FindCopybook(const std::string& name, const std::string& library,
                         const std::string& includingDir, const Options& options);

// FindCopybook with its answers, misses too, remembered for one preprocessing run: a program
// copies the same copybooks many times, and each look-up may try every directory, name and
// extension. A run is one source with its copybooks, so nothing outlives the analysis.
class CopybookLookup {
 public:
  explicit CopybookLookup(const Options& options) : options_(options) {}
  const std::string& Find(const std::string& name, const std::string& library, const std::string& includingDir);

 private:
  const Options& options_;
  // (name, library, including directory) -> path, "" for none.
  std::map<std::array<std::string, 3>, std::string> found_;
};

}  // namespace prep::detail

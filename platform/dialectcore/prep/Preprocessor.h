#pragma once
// The COBOL preprocessor: reads a source in reference or free format, expands COPY (with
// REPLACING) and REPLACE, and writes the text the scanners read, with directive lines that say
// where each line of text comes from.
//
// Output format (bytes; never a NUL or a carriage return):
//
//   * Text lines hold the program text of one source line, columns 1-6 (sequence area) and the
//     indicator column removed, columns 73 and up dropped, tabs expanded (see Options::tabWidth).
//     After a newline the scanner's column is the line start column: 7 in reference format (area
//     A starts there: `AreaAStart`), 0 in free format (Result::lineStartColumn); so the character
//     at byte k of a text line stands at 0-based column lineStartColumn + k of its source line.
//   * `{connection:FILE,LINE,COLUMN}` — a directive line. Its newline belongs to the directive:
//     the next character of the text is in file FILE (the index the FileRegistry gave), at the
//     1-based line LINE and the 0-based column COLUMN. (The scanner, which sets its `Line` to
//     LINE + 1, runs one ahead of the 1-based number and prints `Line` - 1.) The text begins with
//     one, and one stands wherever the text switches file or breaks line continuity: around a
//     COPY expansion, after a COPY or REPLACE statement, after replaced text, after many blank
//     lines, and before a line that starts with a continued word or literal.
//   * `{comment:TEXT}` — one per comment line (indicator `*` or `/`, and `D` unless debugging
//     lines are on; `*>` in free format). TEXT is the comment after its indicator without leading
//     and trailing blanks; the '{' stands, after blanks, at the column where TEXT begins in the
//     source, so that the scanner's "end column - 10" is the column of TEXT's last character. An
//     empty comment is `{comment:}` at the line start column.
//     In reference format the comment-entries of the identification division are written the
//     same way, one `{comment:...}` per line of text: the text after the period of AUTHOR,
//     INSTALLATION, DATE-WRITTEN, DATE-COMPILED, SECURITY or REMARKS, and the lines after it up
//     to the next line with a non-blank in area A. The paragraph word and its period stay text;
//     a text after the period on the paragraph's line gets a connection line first. The
//     paragraph word counts where it is the first word of a line starting in area A, or follows
//     the period of a paragraph before it on its line, from IDENTIFICATION (or ID) DIVISION or
//     PROGRAM-ID up to ENVIRONMENT, DATA or PROCEDURE DIVISION or END PROGRAM. A COPY statement
//     that opens a line of the entry (or its text after a period) is expanded, and the copied
//     lines are read as more of the entry. Free format has no area A to end an entry: there
//     these paragraphs are program text like any other.
//   * `{long line:FILE,LINE,FROM,TOLINE,TOCOLUMN}` — for a word or literal joined from a line and
//     its continuation lines, written on one text line: on the text line that follows the next
//     `{connection:FILE,LINE,...}`, the characters from column FROM on come from line TOLINE,
//     column TOCOLUMN on. One directive per continuation line, in column order, all before the
//     connection line of the joined line. MapLongLinePosition applies them.
//     Replacement text that does not stand where it is written (below) is written on a text line
//     of its own from column 72 on (4096 in free format), which no source text reaches, after
//     one entry for each word's first character and one for each of its joins: so the entries
//     map the replacement's words alone, and every word's first and last character.
//   * No other line begins with '{' after blanks: a program line that would is reported
//     (Code::BraceAtLineStart) and its '{' written as a blank.
//
// Files: every file read is registered with the FileRegistry, the main source first (index 0
// of a FileTable emptied for the run) and each COPY inclusion once more: a copybook copied twice
// has two entries, each with the position of its own COPY statement.
//
// Text manipulation follows COBOL's order: COPY statements are expanded first (the REPLACING
// phrase acts on that copybook's own text, not on copybooks it copies in turn), then REPLACE
// statements act on the result. Words compare without regard to letter case, literals exactly;
// separator commas and semicolons and comment lines do not take part in matching.
// Replacement text stands over the text it replaces, in that text's file: its words are laid
// out as they are written from the replaced text's first character, along the stretch the
// replaced text covers on each of its lines (a word that would pass a stretch's end goes to
// the next one); on the last line, what does not fit stands at the replaced text's last
// character. So every position of a word is a place of the replaced text, and each word keeps
// its counterpart's place where the replacement has the replaced text's shape. The text after
// the replacement keeps its own position. A word that the replaced text touches on either side
// (FLG- and -X in FLG-(N)-X) makes one word with the replacement's first or last word, its
// parts placed through long-line entries.
//
// A UTF-8 byte-order mark at the start of a file is skipped. Free format knows `*>` comments and
// no continuation lines. A literal whose closing quote stands in column 72 goes on when the
// continuation line opens with two quotes: the quote in column 72 and the second one are a
// doubled quote split over the lines.
#include <string>
#include <string_view>
#include <vector>

namespace prep {

struct Options {
  // Directories searched for copybooks, in order, after the directory of the including file.
  std::vector<std::string> copyDirs;
  // Tried in order after each copybook name; "" means the name as written.
  std::vector<std::string> extensions{"", ".cpy", ".CPY", ".cbl", ".CBL", ".cob", ".COB"};
  bool freeFormat = false;
  // Lines with D in the indicator column are program text (WITH DEBUGGING MODE); else comments.
  bool debuggingLines = false;
  // Lines with `$` in the indicator column are compiler commands (HP), never program text:
  // $SET Xn=ON|OFF sets a switch X0 to X9 (all OFF at the start of each file), $IF Xn=ON|OFF
  // keeps the lines up to the next $IF only when the switch has that value, and $IF alone ends
  // the condition. Every command line, and every line left out, is written as a comment; a
  // command that cannot be read is reported (Code::BadCompilerCommand) and also kept as one.
  bool compilerCommands = false;
  // A text line that holds nothing but EJECT, SKIP1, SKIP2 or SKIP3 (any letter case, a period
  // after it or not) is a listing directive (IBM): written as a comment line, never program text.
  bool listingDirectives = false;
  int maxCopyDepth = 50;
  // The lines of a source and all the copybooks it copies, every inclusion counted (an empty
  // one as a line): the largest real programs come to a few hundred thousand.
  long long maxExpandedLines = 1'000'000;
  // A tab moves to the next column that is a multiple of tabWidth (0-based, counted from the
  // first byte of the source line).
  int tabWidth = 8;
  // Free format only: longer lines are reported and cut (reference format ignores columns 73+).
  int maxLineLength = 65536;
  // Larger files are refused rather than read.
  long long maxFileBytes = 64LL * 1024 * 1024;
};

// A source position: file index from the FileRegistry, 1-based line, 0-based column.
struct FilePos {
  int file = -1;
  int line = 0;
  int column = 0;
};

// Implemented by DialectCore over CoreLib's FileTable.
class FileRegistry {
 public:
  virtual ~FileRegistry() = default;
  // Returns the index used in the directive lines for this file.
  virtual int Register(const std::string& path) = 0;
  // A copybook inclusion: start is the COPY word, end the period that closes the statement,
  // both in the including file.
  virtual void SetInclusion(int file, FilePos start, FilePos end) = 0;
};

enum class Severity { Warning, Error };

enum class Code {
#define PREP_DIAGNOSTIC(name, severity, text) name,
#include "Diagnostics.def"
#undef PREP_DIAGNOSTIC
};

Severity SeverityOf(Code code);
// The fixed text of a code; Diagnostic::text adds the insert after ": ".
const char* TextOf(Code code);

struct Diagnostic {
  Severity severity = Severity::Error;
  Code code = Code::UnreadableFile;
  int fileIndex = -1;  // -1 when the file never got an index
  std::string file;
  int line = 0;    // 1-based; 0 when the diagnostic concerns the whole file
  int column = 0;  // 1-based; 0 when the diagnostic concerns the whole file or line
  std::string text;
};

class DiagnosticSink {
 public:
  virtual ~DiagnosticSink() = default;
  virtual void Report(const Diagnostic& diagnostic) = 0;
};

struct Result {
  // False when nothing usable was written: the source could not be read or the output failed.
  bool ok = false;
  int errors = 0;
  int warnings = 0;
  int mainFile = -1;
  int linesRead = 0;  // source lines of the main file and every inclusion
  int lineStartColumn = 7;
};

Result Preprocess(const std::string& sourcePath, const std::string& outPath, const Options& options,
                  FileRegistry& files, DiagnosticSink& diagnostics);
// The same, with the text handed back in `out` instead of written; Result::ok when it is usable.
Result PreprocessToText(const std::string& sourcePath, const Options& options, FileRegistry& files,
                        DiagnosticSink& diagnostics, std::string& out);
// Writes a text as the bytes of a file; false when any part of it failed.
bool WriteText(const std::string& path, std::string_view text);
// The diagnostic of an output file that could not be written.
void ReportOutputFailed(DiagnosticSink& diagnostics, const std::string& outPath);

// Applies one `{long line:...}` payload text (after "long line:") to a scanner position, whose
// line is the scanner's own count (1-based line + 1). Returns true and maps the position when the
// entry covers it. Entries of one line come in column order, so the last entry that applies is
// the right one; MapLongLinePosition over a whole list does that.
bool ApplyLongLineEntry(std::string_view entry, int& file, int& line, int& column);

template <typename Entries>
bool MapLongLinePosition(const Entries& entries, int& file, int& line, int& column) {
  int f = file, l = line, c = column;
  bool mapped = false;
  for (const auto& entry : entries) {
    int tf = file, tl = line, tc = column;
    const std::string_view text(entry.data(), static_cast<std::size_t>(entry.size()));
    if (ApplyLongLineEntry(text, tf, tl, tc)) {
      f = tf;
      l = tl;
      c = tc;
      mapped = true;
    }
  }
  file = f;
  line = l;
  column = c;
  return mapped;
}

// A private directory made with mkdtemp, for the preprocessed texts of one run. It removes
// only files it handed out itself, and itself when it is empty at the end.
class WorkDir {
 public:
  // parent "" means $TMPDIR, else /tmp.
  explicit WorkDir(const std::string& parent = "");
  ~WorkDir();
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;

  bool Valid() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }
  // A new, unused path inside the directory, named after hint (its last component, with
  // characters other than letters, digits, '.', '_' and '-' replaced by '_').
  std::string NewFile(const std::string& hint);
  // Removes a file that NewFile handed out. Refuses (false) an empty name, a path outside the
  // directory or one this directory did not hand out.
  bool Remove(const std::string& path);

 private:
  std::string path_;
  std::vector<std::string> created_;
  int counter_ = 0;
};

}  // namespace prep

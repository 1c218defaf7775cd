// The preprocessor's entry point, its diagnostics table and the long-line position mapping.
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Text.h"

namespace prep {
namespace {

struct CodeInfo {
  Severity severity;
  const char* text;
};

constexpr CodeInfo kCodes[] = {
#define PREP_DIAGNOSTIC(name, severity, text) {Severity::severity, text},
#include "Diagnostics.def"
#undef PREP_DIAGNOSTIC
};

// Reads "n," or a final "n" of a long-line entry, n from 0 to INT_MAX (a minus sign only before
// a zero). The digits are read here: each token on a joined line reads its entries, and a
// conversion call per number cost more than the rest of the mapping.
bool NextNumber(std::string_view& s, int& value, bool last) {
  std::size_t i = 0;
  const bool minus = !s.empty() && s[0] == '-';
  if (minus) i = 1;
  const std::size_t digits = i;
  long long n = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    n = n * 10 + (s[i] - '0');
    if (n > INT_MAX) return false;
  }
  if (i == digits || (minus && n != 0)) return false;
  value = static_cast<int>(n);
  s.remove_prefix(i);
  if (last) return s.empty();
  if (s.empty() || s.front() != ',') return false;
  s.remove_prefix(1);
  return true;
}

}  // namespace

Severity SeverityOf(Code code) { return kCodes[static_cast<int>(code)].severity; }
const char* TextOf(Code code) { return kCodes[static_cast<int>(code)].text; }

bool ApplyLongLineEntry(std::string_view entry, int& file, int& line, int& column) {
  int f = 0, l = 0, from = 0, toLine = 0, toColumn = 0;
  if (!NextNumber(entry, f, false) || !NextNumber(entry, l, false) ||
      !NextNumber(entry, from, false) || !NextNumber(entry, toLine, false) ||
      !NextNumber(entry, toColumn, true))
    return false;
  // The scanner's line count runs one ahead of the 1-based line of the entry.
  if (file != f || line - 1 != l || column < from) return false;
  line = toLine + 1;
  column = column - from + toColumn;
  return true;
}

namespace detail {

void Reporter::Report(Code code, int file, int line, int column, const std::string& insert) {
  Diagnostic d;
  d.severity = SeverityOf(code);
  d.code = code;
  d.fileIndex = file;
  const auto it = names_.find(file);
  if (it != names_.end()) d.file = it->second;
  d.line = line;
  d.column = column < 0 ? 0 : column + 1;
  d.text = TextOf(code);
  if (!insert.empty()) d.text += ": " + insert;
  (d.severity == Severity::Error ? result_.errors : result_.warnings)++;
  sink_.Report(d);
}

void Reporter::ReportPath(Code code, const std::string& path, const std::string& insert) {
  Diagnostic d;
  d.severity = SeverityOf(code);
  d.code = code;
  d.file = path;
  d.text = TextOf(code);
  if (!insert.empty()) d.text += ": " + insert;
  (d.severity == Severity::Error ? result_.errors : result_.warnings)++;
  sink_.Report(d);
}

}  // namespace detail

namespace {

// About the length of the text written for lines whose WrittenSize adds up to `written`:
// connection lines add a little; a text that outgrows its room is moved, and then copied to its
// length once more.
std::size_t TextSizeOf(std::size_t written) {
  constexpr std::size_t kOpeningConnection = 32;
  const std::size_t n = kOpeningConnection + written;
  return n + n / 32;
}

}  // namespace

Result PreprocessToText(const std::string& sourcePath, const Options& options, FileRegistry& files,
                        DiagnosticSink& diagnostics, std::string& out) {
  using namespace detail;
  out.clear();
  Result result;
  result.lineStartColumn = options.freeFormat ? 0 : 7;
  Reporter reporter(diagnostics, result);

  result.mainFile = files.Register(sourcePath);
  reporter.NameFile(result.mainFile, sourcePath);
  TextStore store;
  std::vector<SourceLine> lines;
  std::size_t written = 0;
  if (!ReadSourceLines(sourcePath, result.mainFile, options, reporter, store, lines, &written)) return result;
  result.linesRead = static_cast<int>(lines.size());

  std::vector<Token> tokens;
  // No REPLACING phrase acts on the main source's text.
  Lex(lines, result.mainFile, options, store, tokens, Context::Program, true);
  const std::size_t mainLines = lines.size();
  const std::size_t estimate = TextSizeOf(written);
  // Whole lines are written from their source lines.
  store.KeepLines(result.mainFile, std::move(lines));
  std::vector<Token> text;
  ManipulateText(sourcePath, std::move(tokens), options, files, reporter, result, store, text);

  Writer writer(result.lineStartColumn, reporter, store);
  // Copybooks' lines are taken to be as long as the source's own.
  const auto copiedLines = static_cast<std::size_t>(result.linesRead) - std::min(mainLines, static_cast<std::size_t>(result.linesRead));
  writer.Reserve(estimate + (mainLines == 0 ? 0 : estimate * copiedLines / mainLines));
  writer.Write(text);
  out = writer.Finish(result.mainFile);
  result.ok = true;
  return result;
}

bool WriteText(const std::string& path, std::string_view text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

void ReportOutputFailed(DiagnosticSink& diagnostics, const std::string& outPath) {
  Diagnostic d;
  d.severity = SeverityOf(Code::OutputFailed);
  d.code = Code::OutputFailed;
  d.file = outPath;
  d.text = TextOf(Code::OutputFailed);
  diagnostics.Report(d);
}

Result Preprocess(const std::string& sourcePath, const std::string& outPath, const Options& options,
                  FileRegistry& files, DiagnosticSink& diagnostics) {
  std::string out;
  Result result = PreprocessToText(sourcePath, options, files, diagnostics, out);
  if (!result.ok) return result;
  if (!WriteText(outPath, out)) {
    ReportOutputFailed(diagnostics, outPath);
    (SeverityOf(Code::OutputFailed) == Severity::Error ? result.errors : result.warnings)++;
    result.ok = false;
  }
  return result;
}

}  // namespace prep

// Directive lines of the preprocessed text: where the text comes from, long lines, procedure
// names, fixed positions and comments.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "corelib/CNode.h"
#include "corelib/Config.h"
#include "corelib/FileTable.h"
#include "dialectcore/DialectCoreScannerCalls.h"
#include "dialectcore/ScannerState.h"
#include "frame/lexer/CCobolLexer.h"
#include "nodemodel/NodeModelCfg.h"

namespace {

// Columns beyond this do not fit the 14 signed bits of a coordinate.
constexpr long kMaxColumn = 8191;

// A field is valid when it is a decimal number from 0 to max (atoi's reading, without its
// undefined overflow). Its value is 0 when it holds no number.
bool ReadField(const String& field, long max, long& value) {
  value = 0;
  if (field.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(field.c_str(), &end, 10);
  if (end == field.c_str()) return false;
  // What does not fit an int reads as the nearest int (the copy context is told that much).
  value = v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : v);
  return errno != ERANGE && v >= 0 && v <= max;
}

}  // namespace

void CCobolLexer::HandleDirective(std::string_view text) {
  const std::size_t close = text.rfind('}');
  if (close == std::string_view::npos) {
    ReportLexicalError(8039, std::string(text).c_str());
    return;
  }
  const std::string_view payloadText = text.substr(0, close);
  // Nearly every directive line is a comment line: its text is cut out of the line at once.
  if (payloadText.starts_with("comment:")) {
    auto* comment = new CComment(String(payloadText.substr(8)), false);
    MarkTokenPosition(true);
    TokenValue* v = GetTokenValue();
    v->end.column -= 10;
    const bool before = v->end.line < v->start.line || (v->end.line == v->start.line && v->end.column < v->start.column);
    if (!before) {
      ConnectComment(comment, v->start.ToFileCoordinate(), v->end.ToFileCoordinate());
      textEnd_ = v->end.ToFileCoordinate();
    }
    Comments.AddNew(comment);
    return;
  }
  const String payload(payloadText);

  if (payload.StartsWith("connection:")) {
    MarkTokenPosition(true);
    ConnectionDirective(payload);
  } else if (payload.StartsWith("long line:")) {
    LongLineFlag = true;
    MarkTokenPosition(true);
    LongLineFlag = false;
    if (ConnectionList.empty()) ConnectionList.push_back(String("0,0"));
    ConnectionList.push_back(payload.Substr(10));
    joinedLineKnown_ = LongLineEntryLine(ConnectionList.back(), joinedFile_, joinedLine_);
    plainFile_ = -1;
  } else if (payload.StartsWith("proc:")) {
    MarkTokenPosition(true);
    const int comma = payload.FindLast(',');
    if (comma >= 0 && FileTable.Contains(FileIndex)) {
      FileDescr& file = FileTable[FileIndex];
      payload.Substr(comma + 1).toInt(file.ProcedureNumber, 10);
      const String head = payload.Substr(0, comma);
      const int colon = head.Find(':');
      if (colon >= 0) file.ProcedureName = head.Substr(colon + 1);
    }
  } else if (payload.StartsWith("proc_end:")) {
    MarkTokenPosition(true);
    const int colon = payload.FindLast(':');
    if (FileTable.Contains(FileIndex)) payload.Substr(colon + 1).toInt(FileTable[FileIndex].ProcedureEnd, 10);
  } else if (payload.StartsWith("fix_bind:")) {
    FixBindActive = payload.Substr(payload.Find(':') + 1) == "true";
    UpdateQuietMoves();
    MarkTokenPosition(true);
  } else if (IsUnisysMCP() && payload.StartsWith("free")) {
    // Accepted and ignored; its line still counts, or every later position of the file would
    // stand one line too high.
    MarkTokenPosition(true);
  } else {
    ReportLexicalError(8039, std::string(text).c_str());
  }
}

std::size_t CCobolLexer::TakeCommentLine(std::size_t available, std::size_t brace, int lineEnds, int columns,
                                         bool connectBefore) {
  // The byte-by-byte marking counts every byte of single-byte text as a column; only there do
  // the counts stand for the walk.
  if (cfg.EncodingMode != 0 || FixBindActive || cfg.ProgressDisplay) return 0;
  constexpr std::string_view kOpen = "{comment:";
  const char* const text = Text();
  if (available < brace + kOpen.size() + 2 || std::string_view(text + brace, kOpen.size()) != kOpen) return 0;
  const char* const body = text + brace + kOpen.size();
  const void* found = std::memchr(body, '\n', available - brace - kOpen.size());
  if (!found) return 0;
  const char* const lineEnd = static_cast<const char*>(found);
  // The '}' that closes the text stands last on the line: then it is the last non-blank byte of
  // the token, and the text holds no line end.
  if (lineEnd[-1] != '}' || lineEnd - 1 < body) return 0;
  const std::size_t length = static_cast<std::size_t>(lineEnd - text) + 1;
  SetTokenEnd(Text() + length);
  auto* comment = new CComment(String(std::string_view(body, static_cast<std::size_t>(lineEnd - 1 - body))), false);

  // MarkTokenPosition over the line: the blanks before it, then the directive from its '{' to
  // its '}', then the line end.
  SettleBlankRun();
  TokenValue* const v = GetTokenValue();
  if (lineEnds > 0) {
    Line += lineEnds;
    Column = static_cast<int>(AreaAStart) + columns;
  } else {
    Column += columns;
  }
  core::FileCoordinate s(FileIndex, Line, Column);
  CorrectPosition(s);
  v->start = TokenLocation::FromFileCoordinate(s);
  core::FileCoordinate e(FileIndex, Line, Column + static_cast<int>(lineEnd - 1 - (text + brace)));
  ++Line;
  Column = static_cast<int>(AreaAStart);
  CorrectPosition(e);
  v->end = TokenLocation::FromFileCoordinate(e);
  NoteTokenEnd(v->token, e);

  // What HandleDirective does with a comment line once it is marked.
  v->end.column -= 10;
  const bool before = v->end.line < v->start.line || (v->end.line == v->start.line && v->end.column < v->start.column);
  if (connectBefore || !before) {
    ConnectComment(comment, v->start.ToFileCoordinate(), v->end.ToFileCoordinate());
    textEnd_ = v->end.ToFileCoordinate();
  }
  Comments.AddNew(comment);
  return length;
}

void CCobolLexer::ConnectionDirective(const String& payload) {
  const String rest = payload.Substr(payload.Find(':') + 1);
  const int d = rest.Find(',');
  const int e = d < 0 ? -1 : rest.Find(',', d + 1);
  // Without its commas the directive names what it has: FILE, then LINE.
  const String fileField = d < 0 ? rest : rest.Substr(0, d);
  const String lineField = d < 0 ? String() : (e < 0 ? rest.Substr(d + 1) : rest.Substr(d + 1, e - d - 1));
  const String columnField = e < 0 ? String() : rest.Substr(e + 1);

  long file = 0, line = 0, column = 0;
  // A file index outside FileTable would index past it at once (file name, procedure fields).
  const bool fileValid = ReadField(fileField, INT_MAX, file) && FileTable.Contains(file);
  const bool lineValid = ReadField(lineField, INT_MAX - 1, line);
  const bool columnValid = ReadField(columnField, kMaxColumn, column);
  const int newFile = fileValid ? static_cast<int>(file) : FileIndex;

  if (cfg.ProgressDisplay) {
    std::printf("\r%79s\r", " ");
    const char* name = FileTable.Contains(newFile) ? FileTable[newFile].FileName.c_str() : "";
    std::printf("File: %-50.50s Line number: %-8d\b\b\b\b\b\b\b\b", name, Line);
  }

  if (fileValid) FileIndex = newFile;
  if (columnValid) Column = static_cast<int>(column);
  if (lineValid) Line = static_cast<int>(line) + 1;

  if (DialectCoreScannerCalls.EnterFile)
    DialectCoreScannerCalls.EnterFile(FileIndex, static_cast<int>(line));
}

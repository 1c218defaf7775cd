#include "frame/lexer/CCobolLexer.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "corelib/FileTable.h"
#include "dialectcore/DialectCoreScannerCalls.h"
#include "dialectcore/ScannerState.h"
#include "embedkit/MeaningfulLines.h"
#include "frame/lexer/LexerText.h"
#include "frame/lexer/LexicalPatterns.h"
#include "nodemodel/NodeModelCfg.h"

bool FixBindActive = false;

namespace {

void InstallKeywords(kit::SymbolTable& symbols, const kit::GrammarData& grammar) {
  for (int i = grammar.keywordCount - 1; i >= 0; --i) {
    const kit::KeywordEntry& k = grammar.keywords[i];
    symbols.Install(grammar.KeywordText(k), k.length, k.token, 0);
  }
}

// Room for the keywords and for the names of a program of some size: a run's table that starts
// with the keywords rarely grows, and each growth would place every keyword again.
void ReserveForKeywords(kit::SymbolTable& table, const kit::GrammarData& grammar) {
  constexpr std::size_t kRunNames = 512;
  table.Reserve(static_cast<std::size_t>(grammar.keywordCount > 0 ? grammar.keywordCount : 0) + kRunNames);
}

}  // namespace

void StartKeywordTable(kit::SymbolTable& symbols, const kit::GrammarData& grammar) {
  symbols.SetIgnoreCase(true);
  // The image was placed in a table that grew from its first slots to the image's count.
  if (grammar.keywordImage && symbols.SlotCount() <= grammar.keywordImage->slotCount)
    return symbols.StartWithImage(*grammar.keywordImage);
  ReserveForKeywords(symbols, grammar);
  InstallKeywords(symbols, grammar);
}

namespace {

// Starts an empty run's table with the keywords of a grammar. The first run of a grammar (and
// encoding mode, which decides what folds) installs them into its own table: a process that
// analyses one program pays for one table. From the second run on, every run shares one table
// of them, made once per process, instead of installing them one by one, and copies them only
// when a keyword is installed again with another type. Either way the run's table holds the
// same entries in the same order in the same slots.
void StartWithKeywords(kit::SymbolTable& symbols, const kit::GrammarData& grammar) {
  struct Made {
    const kit::KeywordEntry* keywords;
    int count;
    int mode;
    std::unique_ptr<kit::SymbolTable> table;  // null until the second run
  };
  static std::mutex lock;
  static std::vector<Made> made;
  const std::lock_guard<std::mutex> hold(lock);
  Made* seen = nullptr;
  for (Made& m : made)
    if (m.keywords == grammar.keywords && m.count == grammar.keywordCount && m.mode == cfg.EncodingMode) seen = &m;
  if (!seen) {
    made.push_back(Made{grammar.keywords, grammar.keywordCount, cfg.EncodingMode, nullptr});
    StartKeywordTable(symbols, grammar);
    return;
  }
  if (!seen->table) {
    seen->table = std::make_unique<kit::SymbolTable>(true);
    StartKeywordTable(*seen->table, grammar);
  }
  symbols.ShareEntries(*seen->table);
}

void FreeKeywordSet(std::set<int>*& set) {
  if (!set) return;
  set->clear();
  delete set;
  set = nullptr;
}
}  // namespace

CCobolLexer::CCobolLexer(kit::Input* input, kit::SymbolTable* symbols, int /*startCondition*/, const kit::GrammarData& grammar)
    : kit::ScannerEngine(input, symbols), grammar_(grammar) {
  if (symbols) symbols->SetIgnoreCase(true);
  // The main and the host-variable scanner of a run share one table.
  if (symbols && symbols->KeywordSource() != grammar_.keywords) {
    symbols->SetKeywordSource(grammar_.keywords);
    if (symbols->Size() == 0) StartWithKeywords(*symbols, grammar_);
    else InstallKeywords(*symbols, grammar_);
  }
  LoadKeywordConfiguration();
  UpdateQuietMoves();
  static constexpr int kNoLookup = 0;
  static constexpr int kUncounted = 1;
  const int* pending = DialectCoreScannerCalls.PendingExtensionCount;
  if (!DialectCoreScannerCalls.GetExtensionStatement) extensionsPending_ = &kNoLookup;
  else extensionsPending_ = pending ? pending : &kUncounted;
}

CCobolLexer::~CCobolLexer() {
  FreeKeywordSet(DisabledKeywords);
  FreeKeywordSet(DynamicDisabledKeywords);
  FreeKeywordSet(AllowAsIdentifierKeywords);
  ConnectionList.clear();
}

core::FileCoordinate CCobolLexer::TokenStartPosition() {
  const TokenValue* v = GetTokenValue();
  return v->start.MessagePosition();
}

void CCobolLexer::MoveOver(char c) {
  if (FixBindActive) return;
  if (c == '\n') {
    Column = static_cast<int>(AreaAStart);
    ++Line;
    if (cfg.ProgressDisplay) std::printf("%-8d\b\b\b\b\b\b\b\b", Line);
  } else {
    ++Column;
  }
}

namespace {
// Line and column moved over [p, end) of single-byte text: a line end restarts the column at
// lineStart, every other byte is one column.
void MoveOverText(const char* p, const char* end, int lineStart, int& line, int& column) {
  // memchr pays off from a dozen bytes on (measured over comment lines and literals).
  if (end - p < 12) {
    for (; p < end; ++p) {
      if (*p == '\n') {
        ++line;
        column = lineStart;
      } else {
        ++column;
      }
    }
    return;
  }
  for (;;) {
    const void* lineEnd = p < end ? std::memchr(p, '\n', static_cast<std::size_t>(end - p)) : nullptr;
    if (!lineEnd) {
      column += static_cast<int>(end - p);
      return;
    }
    ++line;
    column = lineStart;
    p = static_cast<const char*>(lineEnd) + 1;
  }
}
}  // namespace

void CCobolLexer::MarkTokenPosition(bool markLines) {
  SettleBlankRun();
  TokenValue* v = GetTokenValue();
  const char* p = kit::ScannerEngine::TokenText();
  const char* const end = p + kit::ScannerEngine::TokenLength();
  int lastLine = Line;
  int lastColumn = Column;

  if (cfg.EncodingMode == 0 && !FixBindActive && !cfg.ProgressDisplay) {
    // Single-byte text with nothing to display: every byte is one column, which is the walk
    // below without its per-byte questions.
    const int lineStart = static_cast<int>(AreaAStart);
    int line = Line, column = Column;
    for (; p < end && (*p == ' ' || *p == '\n'); ++p) {
      if (*p == '\n') {
        column = lineStart;
        ++line;
      } else {
        ++column;
      }
    }
    Line = line;
    Column = column;
    core::FileCoordinate s(FileIndex, Line, Column);
    CorrectPosition(s);
    v->start = TokenLocation::FromFileCoordinate(s);
    // The end is the last byte that is neither a blank nor a line end; the counters stop after
    // the whole token. Only the line ends in between need a look, and memchr finds them.
    const char* last = end;
    while (last > p && (last[-1] == ' ' || last[-1] == '\n')) --last;
    if (last > p) {
      --last;
      MoveOverText(p, last, lineStart, line, column);
      p = last;
    }
    lastLine = line;
    lastColumn = column;
    MoveOverText(p, end, lineStart, line, column);
    Line = line;
    Column = column;
  } else {
    lexer_text::CharacterWalk walk;
    while (p < end && (*p == ' ' || *p == '\n')) {
      MoveOver(*p);
      p += walk.Step(p, end);
    }

    core::FileCoordinate s(FileIndex, Line, Column);
    CorrectPosition(s);
    v->start = TokenLocation::FromFileCoordinate(s);

    lastLine = Line;
    lastColumn = Column;
    while (p < end) {
      const char c = *p;
      if (c != ' ' && c != '\n') {
        lastLine = Line;
        lastColumn = Column;
      }
      MoveOver(c);
      p += walk.Step(p, end);
    }
  }

  core::FileCoordinate e(FileIndex, lastLine, lastColumn);
  CorrectPosition(e);
  FinishMark(v, v->start.ToFileCoordinate(), e, markLines);
}

// The first token of a line, most of the time: a line of a file FileTable holds, whose bit is set
// in place, where no correction moves a position. The blank run before it would settle an
// uncorrected last position in that file, which the token's own replaces at once. Kept apart from
// the other cases, so that it needs few registers; inline in its one caller, which then costs no
// second call per line.
[[gnu::always_inline]] inline bool CCobolLexer::MarkFirstOfLine(TokenValue* v) {
  const int token = v->token;
  if (!markerSetsLineBits_ || token == TokenValue::kNoToken || token == Tokens().eof) return false;
  // Read once: setting the line bit could, for all the compiler knows, move them.
  const int file = core::FileCoordinate(FileIndex, 0, 0).File();
  const int line = Line;
  const int column = Column;
  // The file of the line of plain tokens is one FileTable holds (see MarkPlainTokenPosition), and
  // most lines follow one of their own file.
  if (MayCorrect(file, line) || (file != plainFile_ && !FileTable.Contains(file))) return false;
  FileDescr& descr = FileTable[file];
  if (!MarkLineInPlace(descr, line)) return false;
  const int n = kit::ScannerEngine::TokenLength();
  const core::FileCoordinate e(file, line, n > 0 ? column + n - 1 : column);
  blankRunPending_ = false;
  Column = column + n;
  StoreTokenLocations(v, file, line, column, e);
  textEnd_ = e;
  markedFile_ = plainFile_ = file;
  markedLine_ = plainLine_ = line;
  descr.LastPosition = e;
  NoteSyncToken(token, e);
  return true;
}

// Its stores stay scalar: packing the fields of start, end and the marks into vectors first takes
// more instructions than storing them one by one. GCC is told so; Clang has no such attribute.
#if defined(__GNUC__) && !defined(__clang__)
[[gnu::optimize("no-tree-slp-vectorize")]]
#endif
void CCobolLexer::MarkPlainTokenPositionOffLine(TokenValue* v) {
  if (!quietMoves_) return MarkTokenPosition(true);
  if (MarkFirstOfLine(v)) return;
  MarkPlainTokenPositionElsewhere();
}

[[gnu::noinline]] void CCobolLexer::MarkPlainTokenPositionElsewhere() {
  const int n = kit::ScannerEngine::TokenLength();
  core::FileCoordinate s(FileIndex, Line, Column);
  core::FileCoordinate e(FileIndex, Line, n > 0 ? Column + n - 1 : Column);
  TokenValue* const v = GetTokenValue();
  const int token = v->token;
  const kit::FrameTokens& tokens = Tokens();
  const int file = s.File();
  const int line = s.Line();
  const bool mayCorrect = MayCorrect(file, line);
  const bool reaches = token != TokenValue::kNoToken && token != tokens.eof;
  SettleBlankRun();
  Column += n;
  // Start and end share file and line.
  if (mayCorrect) {
    CorrectConnection(ConnectionList, s, false);
    CorrectConnection(ConnectionList, e, false);
    v->start = TokenLocation::FromFileCoordinate(s);
    FinishMark(v, s, e, true);
    return;
  }
  // FinishMark for a start and end that stay on one line of one file, with MarkLines written
  // out for them: the file's entry is looked up once for the line bits and the last position.
  v->start = TokenLocation::FromFileCoordinate(s);
  v->end = TokenLocation::FromFileCoordinate(e);
  // Marking lines changes the line bits of an entry, never the table: the pointer stays good.
  FileDescr* const descr = FileTable.Contains(file) ? &FileTable[file] : nullptr;
  if (reaches) {
    textEnd_ = e;
    if (line != markedLine_ || file != markedFile_) {
      if (!(markerSetsLineBits_ && descr && MarkLineInPlace(*descr, line))) lineMarker_(s, e);
      markedFile_ = descr ? file : -1;
      markedLine_ = line;
      plainFile_ = -1;
    }
    if (line == markedLine_ && file == markedFile_) {
      plainFile_ = file;
      plainLine_ = line;
    }
  }
  if (descr) descr->LastPosition = e;
  NoteSyncToken(token, e);
}

// Out of line: most tokens stand on the line marked last.
[[gnu::noinline]] void CCobolLexer::MarkLines(const core::FileCoordinate& start, const core::FileCoordinate& end) {
  const bool oneLine = start.File() == end.File() && start.Line() == end.Line();
  const bool known = FileTable.Contains(start.File());
  if (!(markerSetsLineBits_ && oneLine && known && MarkLineInPlace(FileTable[start.File()], start.Line())))
    lineMarker_(start, end);
  plainFile_ = -1;
  markedFile_ = oneLine && known ? start.File() : -1;
  markedLine_ = start.Line();
}

// A location packed into a coordinate and read back is the coordinate itself, so `start` and
// `end` stand for v->start and v->end as the callers of the old position words saw them.
[[gnu::always_inline]] inline void CCobolLexer::FinishMark(TokenValue* v, const core::FileCoordinate& start,
                                                           const core::FileCoordinate& end, bool markLines) {
  v->end = TokenLocation::FromFileCoordinate(end);

  if (v->token != TokenValue::kNoToken && v->token != Tokens().eof) textEnd_ = end;
  if (markLines && v->token != TokenValue::kNoToken && v->token != Tokens().eof) {
    if (start.Line() != markedLine_ || end.Line() != markedLine_ || start.File() != markedFile_ ||
        end.File() != markedFile_)
      MarkLines(start, end);
  }

  NoteTokenEnd(v->token, end);
}

bool CCobolLexer::IsAllowedInAreaA() {
  const TokenValue* v = GetTokenValue();
  if (!NodeModelCfg.AreaACheck) return true;
  if (v->token == Tokens().identifier || v->token == Tokens().paraName) return true;
  if (!InProcedureDivision) return true;
  if (static_cast<std::uint32_t>(v->start.column + 1) > static_cast<std::uint32_t>(AreaAEnd + 1)) return true;
  if (!grammar_.areaATokens) return false;
  for (const std::int32_t* t = grammar_.areaATokens; *t != Tokens().identifier; ++t)
    if (*t == v->token) return true;
  return false;
}

void CCobolLexer::CheckAreaA() {
  if (!IsAllowedInAreaA()) AreaAState = false;
}

void CCobolLexer::CheckShiftCodes() {
  if (!lexical_patterns::HoldsDoubleByteBytes(kit::ScannerEngine::TokenText(), kit::ScannerEngine::TokenLength(),
                          static_cast<std::size_t>(BufferEnd() - Text())))
    return;
  const String text(kit::ScannerEngine::TokenText(), kit::ScannerEngine::TokenLength());
  if (!text.CheckSOSIBalance()) ErrorTable->Error(TokenStartPosition(), 8139);
  if (cfg.EncodingMode == 0 && GetTokenValue()->token == Tokens().identifier) {
    for (int i = 0; i < text.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c == 0x0E || c == 0x0F || IsDBCSLeadingByte(c)) {
        ErrorTable->Error(TokenStartPosition(), 8142);
        break;
      }
    }
  }
}

void CCobolLexer::CheckDbcsLength() {
  if (!lexical_patterns::HoldsDoubleByteBytes(kit::ScannerEngine::TokenText(), kit::ScannerEngine::TokenLength(),
                          static_cast<std::size_t>(BufferEnd() - Text())))
    return;
  const String text(kit::ScannerEngine::TokenText(), kit::ScannerEngine::TokenLength());
  const int bytes = text.size();
  const int chars = text.len();
  if (bytes == chars) return;
  bool ok = true;
  if (cfg.EncodingMode == 2) ok = bytes == 2 * chars - 2;
  else if (cfg.EncodingMode == 1) ok = bytes == 2 * chars;
  if (!ok) ErrorTable->Error(TokenStartPosition(), 8144, text);
}

bool CCobolLexer::StartsPastStatement(const TokenValue& v) const {
  const core::FileCoordinate& end = CurrentExtensionStatement->End;
  if (end.IsDefault() || v.start.file != end.File()) return false;
  const int line = v.start.line - 2;
  return line > end.Line() || (line == end.Line() && v.start.column > end.Column());
}

void CCobolLexer::TrackExtensionStatement() {
  TokenValue* v = GetTokenValue();
  SavedExtensionValue = v->value;
  // The end of input always reaches the parser; a statement still open there is closed.
  if (v->token == Tokens().eof) {
    CurrentExtensionStatement = nullptr;
    return;
  }
  // A statement whose end no token matched is closed at the first token past its end, so that
  // the rest of the source is not swallowed.
  if (CurrentExtensionStatement && StartsPastStatement(*v)) CurrentExtensionStatement = nullptr;
  if (!CurrentExtensionStatement) {
    // Most sources have no extension statement at all: then there is nothing to look up.
    const int* pending = DialectCoreScannerCalls.PendingExtensionCount;
    if (!DialectCoreScannerCalls.GetExtensionStatement || (pending && *pending == 0)) return;
    CNode* statement = DialectCoreScannerCalls.GetExtensionStatement(v->start.ToFileCoordinate());
    if (!statement) return;
    CurrentExtensionStatement = statement;
    v->token = Tokens().extensionStart;
    v->SetNode(statement);
  }
  const core::FileCoordinate& end = CurrentExtensionStatement->End;
  if (v->end.file == end.File() && v->end.column == end.Column() && v->end.line - 2 == end.Line()) {
    CurrentExtensionStatement = nullptr;
    v->token = v->token == Tokens().extensionStart ? Tokens().extension : Tokens().extensionEnd;
  } else if (v->token != Tokens().extensionStart) {
    v->token = TokenValue::kNoToken;
  }
}

void CCobolLexer::RestoreExtensionValue() {
  TokenValue* v = GetTokenValue();
  if (v->token == Tokens().extensionStart || v->token == Tokens().extensionEnd || v->token == Tokens().extension)
    v->value = SavedExtensionValue;
}

String CCobolLexer::MessageTokenText() const {
  const char* p = kit::ScannerEngine::TokenText();
  int n = kit::ScannerEngine::TokenLength();
  for (int i = 0; i < n; ++i) {
    if (p[i] == '\n') {
      n = i;
      break;
    }
  }
  return String(p, n).Trunc();
}

// The message points at the first character of the rejected text. The counters stand after the
// token once it is marked, so (Line − 1, Column + 1) would name the column past its end.
int CCobolLexer::ReportLexicalError(int number, const char* /*engineText*/) {
  MarkTokenPosition(true);
  const TokenValue* v = GetTokenValue();
  ErrorTable->Error(v->start.MessagePosition(), 8039, MessageTokenText());
  return number;
}

void CCobolLexer::RecodeTokenDots(char* text, int length) {
  RecodeDots(text, length, core::FileCoordinate(FileIndex, Line - 1, Column + 1));
}

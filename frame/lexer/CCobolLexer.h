#pragma once
#include <climits>
#include <cstdint>
#include <list>
#include <set>
#include <string_view>

#include "corelib/CNode.h"
#include "corelib/Config.h"
#include "corelib/FileCoordinate.h"
#include "corelib/FileTable.h"
#include "corelib/String.h"
#include "dialectcore/DialectCoreScannerCalls.h"
#include "dialectcore/ScannerState.h"
#include "embedkit/MeaningfulLines.h"
#include "frame/lexer/LineMarking.h"
#include "kit/Ports.h"
#include "kit/parse/GrammarData.h"
#include "kit/scan/ScannerEngine.h"
#include "settings/Settings.h"

// While true, MarkTokenPosition moves neither line nor column ("fix_bind:" directive).
extern bool FixBindActive;

// Puts a grammar's keywords into an empty table, which becomes case-blind: from the grammar's
// keyword image when it has one, else row by row with room kept for a program's names. Either
// way the table holds the same entries in the same order in the same slots.
void StartKeywordTable(kit::SymbolTable& symbols, const kit::GrammarData& grammar);

// The scanner of every plug-in: the kit's scanner engine with what every COBOL scanner action
// needs (positions of tokens, directive lines, area-A rules, double-byte checks, extension
// statements, the keyword configuration). A grammar derives from it and supplies the lexical
// rules (ScanRules) and its scanner actions (RunScanAction).
class CCobolLexer : public kit::ScannerEngine, public kit::TokenSource {
 public:
  // The grammars have one start condition (0); the engine has no other to select.
  CCobolLexer(kit::Input* input, kit::SymbolTable* symbols, int startCondition, const kit::GrammarData& grammar);
  ~CCobolLexer() override;

  const kit::GrammarData& Grammar() const { return grammar_; }

  int ReportLexicalError(int number, const char* text) override;

  virtual void LoadKeywordConfiguration();
  // The text of a directive line from after its '{' (without the line end).
  virtual void HandleDirective(std::string_view text);
  virtual void RecodeTokenDots(char* text, int length);
  virtual void MarkTokenPosition(bool markLines);
  // MarkTokenPosition(true) for a token that holds no line end and neither begins nor ends with a
  // blank (words, numbers, most operators, closed literals): its end is its start moved by its
  // length.
  // Inline for a token on the line of plain tokens (most of them), where it only stores.
  void MarkPlainTokenPosition() { MarkPlainTokenPosition(GetTokenValue()); }
  // The same with the current token's value (GetTokenValue()) at hand.
  void MarkPlainTokenPosition(TokenValue* v) {
    // Without quiet moves no line is the line of plain tokens (UpdateQuietMoves).
    if (!(Line == plainLine_ && FileIndex == plainFile_)) return MarkPlainTokenPositionOffLine(v);
    // The file index equals that of the line of plain tokens, which a coordinate holds whole.
    const int file = plainFile_;
    const int line = Line;
    const int column = Column;
    const int n = kit::ScannerEngine::TokenLength();
    const core::FileCoordinate e(file, line, n > 0 ? column + n - 1 : column);
    // The stores to Column and to the flag between those of the start and the end keep them
    // scalar stores: packed into vectors first they take more instructions.
    StoreTokenStart(v, file, line, column);
    Column = column + n;
    v->end.file = file;
    v->end.column = e.Column();
    blankRunPending_ = false;
    v->end.line = line;
    const int token = v->token;
    const kit::FrameTokens& tokens = Tokens();
    if (token != TokenValue::kNoToken && token != tokens.eof) textEnd_ = e;
    // The line of plain tokens is always of a file FileTable holds, and the table only shrinks
    // between analyses, when no scanner reads: its entry needs no look at the table's size.
    FileTable[file].LastPosition = e;
    NoteSyncToken(token, e);
  }
  virtual void CheckShiftCodes();
  virtual void CheckDbcsLength();
  virtual bool IsAllowedInAreaA();
  virtual void CheckAreaA();
  virtual void TrackExtensionStatement();
  // TrackExtensionStatement, without the call on the tokens of a source that has no extension
  // statement open or pending (most sources). Their value word needs no saving either: such a
  // token never becomes one of the extension tokens, the only ones whose value
  // RestoreExtensionValue puts back, and TrackExtensionStatement saves it for each of those.
  void TrackPendingExtensionStatement() {
    // Both zero, asked with one branch.
    if ((reinterpret_cast<std::uintptr_t>(CurrentExtensionStatement) | static_cast<unsigned>(*extensionsPending_)) == 0)
      return;
    TrackExtensionStatement();
  }
  virtual void RestoreExtensionValue() override;

  // The current token's text up to its first line end, without surrounding blanks: the text of
  // messages about it (the parser's GetTokenText).
  String MessageTokenText() const;

  // Scanner side of the parser glue. The parser selects its start state and clears its
  // finished flag after each of the first two has started an input.
  // An added copybook: preprocessed, then opened as a nested input. False when it preprocesses
  // to nothing (or cannot be read), and then nothing was started.
  bool OpenAddedCopybook(const char* name);
  // A host-variable name: the input is reset and the text becomes a nested string input.
  void OpenHostIdentifier(const char* text);
  void ResetAreaAState();
  void SkipToCoordinate(const core::FileCoordinate& target);
  void RepositionLexer(const core::FileCoordinate& position, int length);
  void AdvanceColumn(int n);
  // Where the text read so far ends, in the scanner's coordinates: just after the last character
  // of the last token or comment line; default before any. The end of input stands there, on the
  // last line of the file that ended rather than below it.
  core::FileCoordinate EndOfText() const {
    if (textEnd_.IsDefault()) return textEnd_;
    return core::FileCoordinate(textEnd_.File(), textEnd_.Line(), textEnd_.Column() + 1);
  }

  // kit::TokenSource
  // Final: the scanner actions call these on every token, without a look at the vtable.
  const char* TokenText() const final { return kit::ScannerEngine::TokenText(); }
  int TokenLength() const final { return kit::ScannerEngine::TokenLength(); }
  int CurrentLine() const override { return Line; }
  int CurrentColumn() const override { return Column; }
  int CurrentFileIndex() const override { return FileIndex; }
  bool CameFromIdentifierAction() const override { return IdentifierActionFlag; }
  // Final: the parser clears the flag in place after each token (CCobolParser::TokenDone).
  void ClearIdentifierActionFlag() final { IdentifierActionFlag = false; }

  int Column = 6;
  int FileIndex = 0;
  std::list<String> ConnectionList;
  bool LongLineFlag = false;
  CNode* CurrentExtensionStatement = nullptr;
  bool IdentifierActionFlag = false;
  bool AreaAState = true;
  std::intptr_t SavedExtensionValue = 0;

 protected:
  // The current token's bytes, writable (actions recode them in place).
  char* Text() const { return kit::ScannerEngine::TokenText(); }
  // The marking of the lines a token stands on: EmbedKit's MarkMeaningfulLines unless the lexer
  // chooses another (OSVS: MarkTokenLines). Set before the first token.
  void SetLineMarker(LineMarker marker) {
    lineMarker_ = marker;
    markerSetsLineBits_ = marker == &MarkMeaningfulLines || marker == &MarkTokenLines;
  }
  // Token numbers of the grammar that the frame tests.
  const kit::FrameTokens& Tokens() const { return grammar_.tokens; }
  // The text read so far ends at `end` (a comment line a dialect's directive handling connects).
  void SetTextEnd(const core::FileCoordinate& end) { textEnd_ = end; }
  // Posts code at the token's start (message form), with the inserts given.
  core::FileCoordinate TokenStartPosition();

  // Scanner actions that every grammar's lexical rules run alike, over the current token.
  // True while the program being read has DECIMAL-POINT IS COMMA.
  bool DecimalCommaMode() const;
  // A directive line token (blanks, "{", the text, the line end): its text goes to HandleDirective.
  void DirectiveAction();
  // A comment line in one step, for a lexer whose HandleDirective leaves comment lines to the
  // frame's (or does with them what it does, `connectBefore` for one that connects a comment
  // whose end stands before its start): the current token starts with `lineEnds` line ends and
  // blanks, `columns` of them after the last line end (a run of nothing else), and '{' at offset
  // `brace`. When a "{comment:...}" line that is all single-byte text follows, the token takes it
  // up to its line end, its position is marked and the comment recorded as DirectiveAction would
  // have done, and the token's length is returned; 0 and nothing done otherwise.
  std::size_t TakeCommentLine(std::size_t available, std::size_t brace, int lineEnds, int columns,
                              bool connectBefore);
  // The end of the input stands where the text read so far ends; an extension statement still
  // open ends with its input, and a nested input is left.
  void EndOfInputAction();
  // A literal is its own symbol-table entry for each spelling: the table folds the case of words
  // only. The entry becomes the token's value and gives its type.
  void InstallLiteral(int defaultType);
  // A literal the scanner closed at its line end (the line end its last byte): 8060 just after
  // its last character.
  void ReportOpenLiteral();
  // True when a word with this keyword token is to be read as an identifier: keywords switched
  // off for the sentence, by the keyword configuration, or after a syntax error.
  static bool KeywordDisabled(int token) {
    return DynamicDisableKeywords || (DisabledKeywords && DisabledKeywords->count(token) > 0) ||
           (DynamicDisabledKeywordsOn && DynamicDisabledKeywords && DynamicDisabledKeywords->count(token) > 0);
  }
  // True when a run of blanks and line ends may move Line and Column without being marked as a
  // token of its own (MoveOverBlanks): single-byte text, counters moving, nothing displayed.
  // Kept in a flag: the encoding mode and the progress display are set before a scanner is made,
  // FixBindActive only by its directive (and cleared when a scanner is made, which may only turn
  // the flag too cautious: the full marking reads the globals themselves).
  bool MovesOverBlanksQuietly() const { return quietMoves_; }
  // Line and Column moved over a run of blanks and line ends, with what marking it as a skipped
  // token would leave behind: `lineEnds` line ends, `columns` bytes after the last of them (all
  // the run's bytes when it has none). Only while MovesOverBlanksQuietly().
  void MoveOverBlanks(int lineEnds, int columns) {
    if (lineEnds > 0) {
      Line += lineEnds;
      Column = static_cast<int>(AreaAStart) + columns;
    } else {
      Column += columns;
    }
    // Marked, the run would have started and ended where the next token starts, and that token's
    // mark overwrites all it leaves, except the last position of a file a long-line correction
    // moved it into: that is left to the next mark (SettleBlankRun).
    if (!ConnectionList.empty()) blankRunPending_ = true;
  }
  // The last position a run of blanks moved over by MoveOverBlanks would have left in its file,
  // corrected, written before the counters move on from where the run ended: by every mark but
  // the one on the line of plain tokens, whose own last position is in that file and replaces it.
  void SettleBlankRun() {
    if (!blankRunPending_) return;
    blankRunPending_ = false;
    core::FileCoordinate e(FileIndex, Line, Column);
    CorrectPosition(e);
    if (FileTable.Contains(e.File())) FileTable[e.File()].LastPosition = e;
  }

 private:
  void ReadKeywordList(const Tag& tag, std::set<int>* set);
  // What every mark leaves once the token's end is known: the last position of its file, and
  // the sync tokens a period (or the end of input before any) moves on.
  void NoteTokenEnd(int token, const core::FileCoordinate& end) {
    if (FileTable.Contains(end.File())) FileTable[end.File()].LastPosition = end;
    NoteSyncToken(token, end);
  }
  void NoteSyncToken(int token, const core::FileCoordinate& end) {
    const kit::FrameTokens& tokens = Tokens();
    if (token == tokens.dotSeparator ||
        (token == tokens.eof && (PrevSyncToken.Line() == 0 || LastSyncToken.Line() == 0))) {
      PrevSyncToken = LastSyncToken;
      LastSyncToken = end;
    }
  }
  // A token's start and end on one line of a file a coordinate holds whole, written field by
  // field: the columns are cut as a coordinate keeps them, so that they read back the same.
  static void StoreTokenLocations(TokenValue* v, int file, int line, int column, const core::FileCoordinate& e) {
    StoreTokenStart(v, file, line, column);
    v->end.file = file;
    v->end.column = e.Column();
    v->end.line = line;
  }
  static void StoreTokenStart(TokenValue* v, int file, int line, int column) {
    v->start.file = file;
    v->start.column = core::FileCoordinate::CutColumn(column);
    v->start.line = line;
  }
  // MarkPlainTokenPosition off the line of plain tokens: the correction and the line marking.
  // `v` is the current token's value (GetTokenValue()).
  void MarkPlainTokenPositionOffLine(TokenValue* v);
  // Its case of a token that starts a line of plain tokens; false, and nothing done, otherwise.
  bool MarkFirstOfLine(TokenValue* v);
  // Its other cases, quiet moves on.
  void MarkPlainTokenPositionElsewhere();
  // Ends the line of plain tokens when the moves stop being quiet: the short way of
  // MarkPlainTokenPosition then needs no look at the flag.
  void UpdateQuietMoves() {
    quietMoves_ = cfg.EncodingMode == 0 && !FixBindActive && !cfg.ProgressDisplay;
    if (!quietMoves_) {
      plainFile_ = -1;
      plainLine_ = kNoPlainLine;
    }
  }
  // The lexer's marker for the lines of a token that does not stand on the line marked last.
  void MarkLines(const core::FileCoordinate& start, const core::FileCoordinate& end);
  void ConnectionDirective(const String& payload);
  void MoveOver(char c);
  // False when CorrectPosition leaves every position of that file and line as it is.
  bool MayCorrect(int file, int line) const {
    if (LongLineFlag || ConnectionList.empty()) return false;
    return !joinedLineKnown_ || (file == joinedFile_ && line - 1 == joinedLine_);
  }
  void CorrectPosition(core::FileCoordinate& position) {
    if (MayCorrect(position.File(), position.Line())) CorrectConnection(ConnectionList, position, false);
  }
  bool StartsPastStatement(const TokenValue& v) const;
  // The end of MarkTokenPosition once start and end are known (and corrected).
  void FinishMark(TokenValue* v, const core::FileCoordinate& start, const core::FileCoordinate& end, bool markLines);

  const kit::GrammarData& grammar_;
  LineMarker lineMarker_ = &MarkMeaningfulLines;
  // True while lineMarker_ is one of the markers MarkLineInPlace stands for.
  bool markerSetsLineBits_ = true;
  bool quietMoves_ = false;
  // The text line of the last "long line:" entry, read once when it arrives: every token asks
  // for a correction, and only those on that line can get one.
  bool joinedLineKnown_ = false;
  int joinedFile_ = 0;
  int joinedLine_ = 0;
  // The line last marked meaningful by a token that stood on one line: line bits are only ever
  // set during a run, so the next token on that line has nothing to add.
  int markedFile_ = -1;
  int markedLine_ = 0;
  // The line on which plain tokens take the short way: the line marked last (by a plain token),
  // of a file FileTable holds, where no correction can move a position. A new mark or a change
  // of the corrections ("long line:") ends it. It is set only while the moves are quiet; a line
  // no token stands on (kNoPlainLine) while they are not.
  static constexpr int kNoPlainLine = INT_MIN;
  int plainFile_ = -1;
  int plainLine_ = kNoPlainLine;
  bool blankRunPending_ = false;  // see SettleBlankRun
  // Zero while no extension statement can open: the count of the pending statements, or a zero
  // without a lookup, or a one when there is a lookup but no count. The scanner calls are set
  // before a run makes its scanners, and stay as they are while these read.
  const int* extensionsPending_ = nullptr;
  // The end of the last token or comment line (EndOfText).
  core::FileCoordinate textEnd_;
};

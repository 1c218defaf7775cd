#pragma once
#include <list>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "corelib/CNode.h"
#include "corelib/FileCoordinate.h"
#include "corelib/String.h"

// The part of DialectCore that the scanners read and write: keyword sets, area columns, sync
// positions, comments and position corrections. One analysis runs at a time; ResetScannerState
// puts all of it back at the start of each.

// Keywords that scan as identifiers; keywords of switched-off extensions (in force while
// DynamicDisabledKeywordsOn); keywords that may be re-read as identifiers after a syntax error.
// The scanner frame creates, replaces and frees these sets.
extern std::set<int>* DisabledKeywords;
extern std::set<int>* DynamicDisabledKeywords;
extern bool DynamicDisabledKeywordsOn;
extern std::set<int>* AllowAsIdentifierKeywords;
// Set by the rules around a name that must not be taken as a keyword (MACRO (...)); the next
// separator period clears it.
extern bool DynamicDisableKeywords;

// Columns (0-based, as the scanner counts) of area A and area B.
extern unsigned AreaAStart;
extern unsigned AreaAEnd;
extern unsigned AreaBStart;
extern bool InProcedureDivision;

// The ends of the last two separator periods (scanner form); line 0 means "none yet".
extern core::FileCoordinate LastSyncToken;
extern core::FileCoordinate PrevSyncToken;

// Buffer of the lazily identified name; the syntax-error report empties it.
extern char LazyIdentification[256];
// How DialectCore called the plug-in: 2 for a program analysis, 1 for a copybook.
extern int CalledMethod;

// Macro names the analysis knows (compared without regard to letter case).
extern std::set<std::string> MacroNames;
bool IsMacro(const String& name);

// Maps a scanner position through the corrections of the "long line:" directives. The corrections
// the preprocessor writes today keep every column, so positions pass unchanged.
void CorrectConnection(std::list<String>& connections, core::FileCoordinate& position, bool longLine);
// The text line ("FILE,LINE" before its second comma) a "long line:" entry belongs to; false when
// it does not read as two numbers. Only positions on that line can be moved by the entry.
bool LongLineEntryLine(const String& entry, int& file, int& line);

// The scanners tell a separator period from a decimal point or an insertion period by its byte:
// in the text they read, every period that another character than a blank follows (outside
// literals and directive lines) stands as a backquote, which RecodeDots turns back. Applied to a
// preprocessed text before it is scanned.
void MarkDecimalPoints(std::string& text);

// Writes the decimal point of a token the scanner read with a backquote as a period, in place.
void RecodeDots(char* text, int length, core::FileCoordinate position);

// Gives a comment its span.
void ConnectComment(CComment* comment, core::FileCoordinate start, core::FileCoordinate end);

// The comments of the analysis, in source order. The collector owns them as part of the
// analysis: they are nodes, so they are freed with the rest of the analysis by the node heap
// (NodeHeap::ReleaseAll), never one by one here; Clear only forgets them.
class CommentCollector {
 public:
  CommentCollector() = default;
  CommentCollector(const CommentCollector&) = delete;
  CommentCollector& operator=(const CommentCollector&) = delete;
  // Adds a comment the collector does not hold yet.
  void Add(CComment* comment);
  // Add for a comment made just now, which the collector cannot hold: the scanner's comment
  // lines, one per line of commentary.
  void AddNew(CComment* comment) {
    if (comment) comments_.push_back(comment);
  }
  const std::vector<CComment*>& All() const { return comments_; }
  int Count() const { return static_cast<int>(comments_.size()); }
  void Clear();

 private:
  std::vector<CComment*> comments_;
  // The first `heldCount_` entries of comments_, so that Add need not walk it; the ones AddNew
  // appended after them are taken in at the next Add.
  std::unordered_set<CComment*> held_;
  std::size_t heldCount_ = 0;
};
extern CommentCollector Comments;

// Frees the keyword sets and puts every value above back to its start value.
void ResetScannerState();

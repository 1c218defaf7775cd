#pragma once
#include "kit/TokenValue.h"

namespace kit {

// What a scanner needs of the parser attached to it: the element that receives the next token,
// and the push step that consumes it.
class TokenSink {
 public:
  virtual ~TokenSink() = default;
  // The same element for the life of the sink.
  virtual TokenValue* LookaheadValue() = 0;
  virtual void ParseToken() = 0;
  // The flag that says the parse is over, the same for the life of the sink: the scanner's loop
  // reads it once and tests it before every token without a call.
  virtual const bool& FinishedFlag() const = 0;
  bool IsFinished() const { return FinishedFlag(); }
  virtual void SetFinished(bool finished) = 0;
  virtual bool HasSyntaxError() const = 0;
  virtual void SetSyntaxError(bool on) = 0;
};

// What the parser side reads of its scanner: the current token's text and the scanner's counters.
class TokenSource {
 public:
  virtual ~TokenSource() = default;
  virtual const char* TokenText() const = 0;
  virtual int TokenLength() const = 0;
  virtual int CurrentLine() const = 0;       // CCobolLexer::Line
  virtual int CurrentColumn() const = 0;     // CCobolLexer::Column
  virtual int CurrentFileIndex() const = 0;  // CCobolLexer::FileIndex
  // True while the current token came from the identifier action (it may be retried as a word).
  virtual bool CameFromIdentifierAction() const = 0;
  virtual void ClearIdentifierActionFlag() = 0;
  virtual void RestoreExtensionValue() = 0;
};

}  // namespace kit

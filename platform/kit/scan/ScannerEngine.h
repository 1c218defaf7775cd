#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "kit/Ports.h"
#include "kit/TokenValue.h"
#include "kit/scan/Input.h"
#include "kit/scan/SymbolTable.h"

namespace kit {

// The scanner engine shared by every grammar: the text of the current input in one buffer, the
// current token between its start and end, the stack of nested inputs, and the loop that hands
// each token to the attached parser. A grammar supplies the lexical rules (`ScanRules`, which
// recognises one lexeme at the scan position) and the scanner actions (`RunScanAction`).
//
// The engine never counts lines or columns itself: `Line` belongs to it only as storage, the
// frame's position bookkeeping moves it.
class ScannerEngine {
 public:
  static constexpr int kErrorToken = -2;
  static constexpr int kEndToken = 0;
  // Engine error numbers passed to ReportLexicalError.
  static constexpr int kRejectedCharacter = 110;
  static constexpr int kUnknownAction = 400;

  ScannerEngine(Input* mainInput, SymbolTable* symbols);
  virtual ~ScannerEngine();
  ScannerEngine(const ScannerEngine&) = delete;
  ScannerEngine& operator=(const ScannerEngine&) = delete;

  // Scans and hands every token that is not -3 to the attached parser, until the parser is
  // finished or the end-of-input token has been handed on (the loop never runs past it).
  virtual void Run();
  // Scans up to and including the next token that reaches the parser; returns its number. For
  // a scanner without a parser (tests, look-ahead) this is the whole interface.
  int NextToken();

  // The parser's look-ahead element while one is attached, else the scanner's own record: one
  // load on the path of every scanner action.
  TokenValue* GetTokenValue() { return value_; }
  int* GetTokenType() { return &GetTokenValue()->token; }
  // Every lexical error comes here; the result is the number passed in.
  virtual int ReportLexicalError(int number, const char* text);

  // The parser's look-ahead element is asked for once here: every scanner action reads it.
  void Attach(TokenSink* parser) {
    parser_ = parser;
    TokenValue* const lookahead = parser ? parser->LookaheadValue() : nullptr;
    value_ = lookahead ? lookahead : &ownValue_;
  }
  TokenSink* Parser() const { return parser_; }
  SymbolTable* Symbols() const { return symbols_; }

  // The current token, from its start to its end.
  char* TokenText() const { return tokenStart_; }
  int TokenLength() const { return static_cast<int>(tokenEnd_ - tokenStart_); }
  char* TokenEnd() const { return tokenEnd_; }
  char* BufferBegin() const { return bufBegin_; }
  char* BufferEnd() const { return bufEnd_; }
  // Cuts the token to its first n bytes; scanning resumes right after it.
  void SetTokenLength(int n);
  // Drops the token's first n bytes.
  void DropTokenPrefix(int n) { tokenStart_ += n < 0 ? 0 : (n > TokenLength() ? TokenLength() : n); }
  // The token, empty, moves forward to p (clamped to the buffer): the bytes passed over make no
  // token. SetTokenEnd(p) and DropTokenPrefix of all the token in one step.
  void SkipTo(char* p) { tokenStart_ = tokenEnd_ = p < tokenStart_ ? tokenStart_ : (p > bufEnd_ ? bufEnd_ : p); }
  // SkipTo for a p between the token start and the buffer end, as the rules that found it know:
  // nothing to clamp.
  void SkipToWithin(char* p) { tokenStart_ = tokenEnd_ = p; }
  // The next token starts at p (clamped to the buffer); the current token becomes empty there.
  void SetScanPosition(char* p);
  // True while the current token has been scanned but the parser has not yet taken it.
  bool HoldsLookahead() const { return holdsLookahead_; }
  void SetHoldsLookahead(bool on) { holdsLookahead_ = on; }

  Input* CurrentInput() const { return current_; }
  Input* MainInput() const { return mainInput_; }
  bool InNestedInput() const { return inputs_.size() > 1 || (inputs_.size() == 1 && inputs_.back() != mainInput_); }
  // Makes `input` (chained to the current one) the current input; the engine owns it.
  void PushInput(std::unique_ptr<Input> input);
  // Closes and destroys the current nested input; scanning goes on in the enclosing one.
  void CloseNestedInput();
  // Nested inputs closed and destroyed, the main input rewound, the token emptied. Line and the
  // frame's counters stay as they are.
  void Reset();

  int Line = 1;

 protected:
  // The grammar's automaton step: recognise one lexeme starting at TokenText() (the token is
  // empty on entry), extend the token over it with Extend/SetTokenEnd, set the token number and
  // run the scanner actions. At the end of the buffer it must produce the end-of-input token.
  virtual void ScanRules() = 0;
  virtual void RunScanAction(int action) = 0;

  // Run with the lexical rules called through `scan` (scan(this), a call of ScanRules): a lexer
  // whose rules no class below it replaces hands in a call that needs no look at the vtable. The
  // engine is handed in rather than captured, so that the loop and the rules inline in it are
  // known to work on one object and keep its fields in registers across the call.
  template <class Scan>
  void RunWith(Scan scan);

  // For the rules: the token's bytes so far are [TokenText(), TokenEnd()); Peek(k) is the byte k
  // places after the token end, or -1 past the buffer.
  int Peek(std::size_t k = 0) const {
    return tokenEnd_ + k < bufEnd_ ? static_cast<unsigned char>(tokenEnd_[k]) : -1;
  }
  bool AtBufferEnd() const { return tokenEnd_ >= bufEnd_; }
  void Extend(std::size_t n = 1) { tokenEnd_ = tokenEnd_ + n > bufEnd_ ? bufEnd_ : tokenEnd_ + n; }
  void SetTokenEnd(char* end) { tokenEnd_ = end < tokenStart_ ? tokenStart_ : (end > bufEnd_ ? bufEnd_ : end); }
  // SetTokenEnd for an end that lies between the token start and the buffer end, as the rules
  // that found it know: nothing to clamp.
  void SetTokenEndWithin(char* end) { tokenEnd_ = end; }
  // A byte that can neither start nor continue a pattern: the token takes it (unless it is a
  // blank or there is none), the parser's syntax-error flag is set, the error is reported and the
  // parser gets the error token.
  void RejectCharacter();
  // An action number the grammar does not have: reported, then the scanner is reset.
  void RejectAction(int action);

 private:
  // The body of NextToken, also inlined into the loop of RunWith: a call per token saved. `v` is
  // GetTokenValue(), which stays the same while the parser stays attached.
  template <class Scan>
  int ScanNextToken(TokenValue* v, Scan scan);
  void SelectCurrentInput();
  // Gives the current input's text behind the token back when it asks for that (ReleaseAsRead).
  void ReleaseBehind();
  void SaveScanPosition() {
    Input* in = CurrentInput();
    if (in && in->IsOpen() && bufBegin_ == in->Begin()) in->position = static_cast<std::size_t>(tokenEnd_ - bufBegin_);
  }

  Input* mainInput_;
  SymbolTable* symbols_;
  TokenSink* parser_ = nullptr;
  // The scanner's own record, and the record the actions write (value_).
  TokenValue ownValue_;
  TokenValue* value_ = &ownValue_;
  std::vector<Input*> inputs_;  // inputs_[0] is the main input when there is one
  Input* current_ = nullptr;     // inputs_.back()
  // The current input, or one never opened when there is none: asked for on every token, with
  // no test for null.
  Input* watched_ = &noInput_;
  static Input noInput_;
  std::vector<std::unique_ptr<Input>> owned_;
  char* bufBegin_ = nullptr;
  char* bufEnd_ = nullptr;
  char* tokenStart_ = nullptr;
  char* tokenEnd_ = nullptr;
  // Run calls ReleaseBehind once the token starts at or past this address: never for an input
  // that gives nothing back, so that the test costs one comparison a token.
  std::uintptr_t releaseAt_ = UINTPTR_MAX;
  bool holdsLookahead_ = false;
  static char empty_[1];
};

template <class Scan>
[[gnu::always_inline]] inline int ScannerEngine::ScanNextToken(TokenValue* v, Scan scan) {
  for (;;) {
    // Inputs opened or rewound since the last token take effect here.
    Input* in = watched_;
    if (in->IsOpen()) [[likely]] {
      if (bufBegin_ != in->Begin()) [[unlikely]]
        SelectCurrentInput();
    } else if (bufBegin_ != empty_) {
      SelectCurrentInput();
    }
    tokenStart_ = tokenEnd_;
    v->token = TokenValue::kNoToken;
    v->value = 0;
    char* before = tokenStart_;
    // The input's position is brought up to date only when the scanner leaves it (PushInput) or
    // moves within it on request: it is read only when an input becomes current again.
    scan(this);
    const int token = v->token;
    if (token != TokenValue::kNoToken) return token;
    // A skipped lexeme that consumed nothing would be scanned again for ever.
    if (tokenEnd_ == before && bufBegin_ <= before && before <= bufEnd_) {
      if (AtBufferEnd()) return kEndToken;
      RejectCharacter();
      SaveScanPosition();
      return v->token;
    }
  }
}

template <class Scan>
void ScannerEngine::RunWith(Scan scan) {
  // A parser is attached before a run and stays for all of it, and so do its look-ahead element
  // and its finished flag: all are read once.
  TokenSink* const parser = parser_;
  TokenValue* const v = GetTokenValue();
  if (!parser) {
    ScanNextToken(v, scan);
    if (reinterpret_cast<std::uintptr_t>(tokenStart_) >= releaseAt_) ReleaseBehind();
    return;
  }
  const bool& finished = parser->FinishedFlag();
  for (;;) {
    if (finished) return;
    const int token = ScanNextToken(v, scan);
    holdsLookahead_ = true;
    parser->ParseToken();
    holdsLookahead_ = false;
    if (reinterpret_cast<std::uintptr_t>(tokenStart_) >= releaseAt_) [[unlikely]]
      ReleaseBehind();
    if (token == kEndToken) return;
  }
}

}  // namespace kit

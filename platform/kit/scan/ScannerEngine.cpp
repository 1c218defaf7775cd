/*
 * Keeps the buffer pointers, the token bounds and the saved input positions in step while texts
 * are opened, closed and rewound. The constructor, PushInput, CloseNestedInput and Reset change
 * the input stack first and then call SelectCurrentInput, which derives the pointers from the top
 * of the stack. Positions are saved at the token's end, so an input entered again goes on from
 * there.
 */
#include "kit/scan/ScannerEngine.h"

#include <cstdio>
#include <string>

namespace kit {

// Its address stands for "no open text": ScanNextToken compares bufBegin_ with it to see whether a
// closed input still has to be dropped.
char ScannerEngine::empty_[1] = {0};
Input ScannerEngine::noInput_(Input::Kind::String);

ScannerEngine::ScannerEngine(Input* mainInput, SymbolTable* symbols) : mainInput_(mainInput), symbols_(symbols) {
  if (mainInput_) inputs_.push_back(mainInput_);
  SelectCurrentInput();
}

ScannerEngine::~ScannerEngine() = default;

int ScannerEngine::ReportLexicalError(int number, const char* text) {
  std::fprintf(stderr, "lexical error %d: %s\n", number, text ? text : "");
  return number;
}

void ScannerEngine::SelectCurrentInput() {
  current_ = inputs_.empty() ? nullptr : inputs_.back();
  watched_ = current_ ? current_ : &noInput_;
  Input* in = current_;
  if (in && in->IsOpen()) {
    bufBegin_ = in->Begin();
    bufEnd_ = in->End();
    std::size_t pos = in->position > in->Size() ? in->Size() : in->position;
    tokenStart_ = tokenEnd_ = bufBegin_ + pos;
    // Offset 0 gives nothing back and only asks for the first threshold: 65,536 + 1,048,576 =
    // 1,114,112 bytes past the text's first page boundary. A shorter text gets kNoRelease.
    const std::size_t next = in->ReleasesAsRead() ? in->ReleaseBefore(0) : Input::kNoRelease;
    releaseAt_ = next == Input::kNoRelease ? UINTPTR_MAX : reinterpret_cast<std::uintptr_t>(bufBegin_) + next;
  } else {
    bufBegin_ = bufEnd_ = tokenStart_ = tokenEnd_ = empty_;
    releaseAt_ = UINTPTR_MAX;
  }
  holdsLookahead_ = false;
}

int ScannerEngine::NextToken() {
  return ScanNextToken(GetTokenValue(), [](ScannerEngine* engine) { engine->ScanRules(); });
}

void ScannerEngine::Run() {
  RunWith([](ScannerEngine* engine) { engine->ScanRules(); });
}

void ScannerEngine::ReleaseBehind() {
  Input* in = CurrentInput();
  releaseAt_ = UINTPTR_MAX;
  // The parser has taken the token: nothing before its start is read again.
  if (!in || !in->IsOpen() || bufBegin_ != in->Begin()) return;
  const std::size_t next = in->ReleaseBefore(static_cast<std::size_t>(tokenStart_ - bufBegin_));
  if (next != Input::kNoRelease) releaseAt_ = reinterpret_cast<std::uintptr_t>(bufBegin_) + next;
}

void ScannerEngine::SetTokenLength(int n) {
  if (n < 0) n = 0;
  if (n > TokenLength()) n = TokenLength();
  tokenEnd_ = tokenStart_ + n;
  holdsLookahead_ = false;
  SaveScanPosition();
}

void ScannerEngine::SetScanPosition(char* p) {
  if (p < bufBegin_) p = bufBegin_;
  if (p > bufEnd_) p = bufEnd_;
  tokenStart_ = tokenEnd_ = p;
  holdsLookahead_ = false;
  SaveScanPosition();
}

void ScannerEngine::PushInput(std::unique_ptr<Input> input) {
  if (!input) return;
  // Must come before the push: afterwards the pointers belong to the nested text, and the
  // enclosing input would resume at a stale position.
  SaveScanPosition();
  inputs_.push_back(input.get());
  owned_.push_back(std::move(input));
  SelectCurrentInput();
}

void ScannerEngine::CloseNestedInput() {
  if (!InNestedInput() || owned_.empty() || inputs_.back() != owned_.back().get()) return;
  owned_.back()->Close();
  inputs_.pop_back();
  owned_.pop_back();
  SelectCurrentInput();
}

void ScannerEngine::Reset() {
  while (!owned_.empty() && !inputs_.empty() && inputs_.back() == owned_.back().get()) {
    owned_.back()->Close();
    inputs_.pop_back();
    owned_.pop_back();
  }
  if (mainInput_) mainInput_->Rewind();
  SelectCurrentInput();
}

void ScannerEngine::RejectCharacter() {
  if (tokenEnd_ < bufEnd_) {
    const char c = *tokenEnd_;
    const bool blank = c == ' ' || c == '\n' || c == '\0';
    // A blank ends the rejected text and is left for the next token, unless the token is still
    // empty: then it is taken too, or the scan would stand still.
    if (!blank || tokenEnd_ == tokenStart_) ++tokenEnd_;
  }
  if (parser_) parser_->SetSyntaxError(true);
  std::string text(tokenStart_, tokenEnd_);
  GetTokenValue()->token = kErrorToken;
  ReportLexicalError(kRejectedCharacter, text.c_str());
  // Set again because ReportLexicalError is virtual and an override may have written to the same
  // record.
  GetTokenValue()->token = kErrorToken;
}

void ScannerEngine::RejectAction(int action) {
  std::string text = std::to_string(action);
  ReportLexicalError(kUnknownAction, text.c_str());
  Reset();
}

}  // namespace kit

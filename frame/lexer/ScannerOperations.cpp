// What the parser glue asks of the scanner: new inputs for added copybooks and host variables,
// the area-A state, and moves past text that was analysed elsewhere.
#include <cstdio>
#include <memory>
#include <string>

#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/DialectCoreScannerCalls.h"
#include "dialectcore/Files.h"
#include "dialectcore/ScannerState.h"
#include "frame/lexer/CCobolLexer.h"
#include "frame/lexer/LexerText.h"

// Runs the copybook preparation callback and pushes its result as a nested input. An unset
// callback or an empty result returns false before Reset(), while a failed open returns false
// after it.
bool CCobolLexer::OpenAddedCopybook(const char* name) {
  const int linesToParse = cfg.LinesToParse;
  String out = DialectCoreScannerCalls.RunCopybookPrep ? DialectCoreScannerCalls.RunCopybookPrep(String(name)) : String();
  // Put back on the empty result too, so a change the callback makes to the setting does not
  // outlast the call.
  cfg.LinesToParse = linesToParse;
  if (out.empty()) return false;
  const String path = cfg.GetProjectPath() + out;
  Reset();
  auto input = std::make_unique<kit::FileInput>(CurrentInput());
  // Text already held for this path takes the place of reading the file.
  if (std::string text; TakePreprocessedText(path.str(), text)) {
    input->OpenText(path.str(), std::move(text));
  } else if (!input->Open(path.str(), 0)) {
    const std::string why = "cannot read the preprocessed copybook " + path.str() + ": " + input->LastError();
    _CL_ASSERT(__FILE__, __LINE__, why.c_str());
    return false;
  }
  PushInput(std::move(input));
  return true;
}

void CCobolLexer::OpenHostIdentifier(const char* text) {
  if (DoDebug()) std::printf("varName = %s at lineno = %d\n", text ? text : "", Line);
  Reset();
  Line += 2;
  auto input = std::make_unique<kit::StringInput>(CurrentInput());
  const std::string t = text ? text : "";
  input->SetString(t.c_str(), static_cast<int>(t.size()));
  PushInput(std::move(input));
}

void CCobolLexer::ResetAreaAState() {
  AreaAState = true;
  if (HoldsLookahead() && !IsAllowedInAreaA()) AreaAState = false;
}

void CCobolLexer::SkipToCoordinate(const core::FileCoordinate& target) {
  char* p = TokenEnd();
  char* const end = BufferEnd();
  lexer_text::CharacterWalk walk;
  int lineBefore = Line;
  int columnBefore = Column;
  while (p < end) {
    if (FileIndex == target.File() && Line == target.Line() + 2 && Column == target.Column()) {
      ++Column;
      SetScanPosition(p + 1);
      return;
    }
    lineBefore = Line;
    columnBefore = Column;
    // A double-byte pair moves p by two but Column by one.
    const int n = walk.Step(p, end);
    if (*p == '\n') {
      ++Line;
      Column = static_cast<int>(AreaAStart);
    } else {
      ++Column;
    }
    p += n;
  }
  SetScanPosition(end);
  ErrorTable->Error(core::FileCoordinate(FileIndex, lineBefore - 1, columnBefore + 1), 8084);
}

void CCobolLexer::RepositionLexer(const core::FileCoordinate& position, int length) {
  FileIndex = position.File();
  Line = position.Line() + 2;
  Column = position.Column() + 1;
  char* target = TokenEnd();
  // The length counts bytes from the token end; one outside the buffer moves to its end and
  // reports 8084.
  if (length >= 0 && length <= BufferEnd() - TokenEnd()) {
    target += length;
  } else {
    target = BufferEnd();
    ErrorTable->Error(core::FileCoordinate(FileIndex, Line - 1, Column + 1), 8084);
  }
  SetScanPosition(target);
}

void CCobolLexer::AdvanceColumn(int n) { Column += static_cast<std::uint16_t>(n); }

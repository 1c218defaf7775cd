// The scanner actions that the lexical rules of every grammar run alike: whatever numbers a
// grammar gives its tokens and actions, a directive line, the end of the input and a literal are
// handled the same way.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "corelib/ErrorTable.h"
#include "dialectcore/DialectCoreScannerCalls.h"
#include "dialectcore/ScannerState.h"
#include "frame/lexer/CCobolLexer.h"

bool CCobolLexer::DecimalCommaMode() const {
  return CalledMethod == 2 && DialectCoreScannerCalls.ProgramDecimalPointIsComma &&
         DialectCoreScannerCalls.ProgramDecimalPointIsComma();
}

void CCobolLexer::DirectiveAction() {
  const char* text = Text();
  const int length = TokenLength();
  // The line's indentation comes first: memchr passes it faster than a byte loop.
  const void* brace = length > 0 ? std::memchr(text, '{', static_cast<std::size_t>(length)) : nullptr;
  const int i = brace ? static_cast<int>(static_cast<const char*>(brace) - text) : length;
  const int n = length - i - 2;
  HandleDirective(std::string_view(text + i + 1, n < 0 ? 0 : static_cast<std::size_t>(n)));
}

void CCobolLexer::EndOfInputAction() {
  MarkTokenPosition(true);
  TokenValue* v = GetTokenValue();
  const core::FileCoordinate end = EndOfText();
  if (!end.IsDefault()) {
    v->start = TokenLocation::FromFileCoordinate(end);
  } else {
    v->start.line -= 1;
    v->start.column = 0;
  }
  TrackExtensionStatement();
  if (InNestedInput()) CloseNestedInput();
}

void CCobolLexer::InstallLiteral(int defaultType) {
  if (!Symbols()) return;
  kit::SymbolEntry* entry = Symbols()->InstallExactIfAbsent(Text(), TokenLength(), defaultType);
  TokenValue* v = GetTokenValue();
  v->value = reinterpret_cast<std::intptr_t>(entry);
  v->token = entry->Type();
}

void CCobolLexer::ReportOpenLiteral() {
  const int length = TokenLength();
  if (length <= 0 || Text()[length - 1] != '\n') return;
  const TokenValue* v = GetTokenValue();
  ErrorTable->Error(core::FileCoordinate(v->end.file, v->end.line - 1, v->end.column + 2), 8060,
                    String(Text(), length - 1));
}

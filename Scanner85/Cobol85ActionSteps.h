#pragma once
// The scanner actions of the COBOL-85 scanners that run for nearly every token, inline: where the
// lexical rules make a token with an action known there, the action's switch folds away to its
// one case (Cobol85Lexer::MakeToken); Act runs the same steps for an action number.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/ScannerState.h"
#include "frame/lexer/LexicalPatterns.h"
#include "nodemodel/NodeModelCfg.h"
#include "Scanner85/Cobol85Scanner.h"

namespace scan85 {

namespace steps {

inline constexpr int kLongNameLimit = 30;

// The rare paths of a word, kept out of its action so that the action needs no room for a String.
[[gnu::noinline]] inline bool NamesMacro(const char* text, int length) { return IsMacro(String(text, length)); }
[[gnu::noinline]] inline void WarnLongName(const core::FileCoordinate& at, const char* text, int length) {
  ErrorTable->Warning(at, 8241, String(text, length));
}

}  // namespace steps

[[gnu::always_inline]] inline void Cobol85Lexer::Install(int defaultType, TokenValue* v, bool singleByte) {
  if (!Symbols()) return;
  // A prefix entry of the per-byte actions is no symbol of its own: the table gives the text the
  // type of the lexeme now complete (InstallIfAbsent), or every name ending in a double-byte
  // character would scan as the keyword numbered like the per-byte default type.
  kit::SymbolEntry* entry = Symbols()->InstallIfAbsent(Text(), TokenLength(), defaultType, singleByte);
  v->value = reinterpret_cast<std::intptr_t>(entry);
  v->token = entry->Type();
}

[[gnu::always_inline]] inline void Cobol85Lexer::AreaAParagraphRule(TokenValue* v) {
  if (NodeModelCfg.AreaACheck && InProcedureDivision && AreaAState &&
      static_cast<std::int64_t>(v->start.column) <= static_cast<std::int64_t>(AreaAEnd))
    v->token = tok_.paraName;
}

[[gnu::always_inline]] inline void Cobol85Lexer::Mark(bool plain, TokenValue* v) {
  if (plain) MarkPlainTokenPosition(v);
  else MarkTokenPosition(true);
  TrackPendingExtensionStatement();
}

[[gnu::always_inline]] inline void Cobol85Lexer::WordAction(bool plain, bool leadingComma, bool singleByte) {
  // The value is fetched once: nothing the action calls moves it.
  TokenValue* const v = GetTokenValue();
  IdentifierActionFlag = true;
  if (leadingComma) {
    DropTokenPrefix(1);
    SettleBlankRun();
    ++Column;
  }
  if (underscoreSeen_) {
    // Few words hold an underscore: memchr finds the first one, or that there is none.
    char* const end = Text() + TokenLength();
    for (char* u = Text(); (u = static_cast<char*>(std::memchr(u, '_', static_cast<std::size_t>(end - u)))) != nullptr;)
      *u++ = '-';
    underscoreSeen_ = false;
  }
  Install(tok_.identifier, v, singleByte);
  Mark(plain, v);
  // A word without a shift code or a high byte has nothing for the double-byte checks.
  if (!plain) {
    CheckShiftCodes();
    CheckDbcsLength();
  }

  // The token and the identifier's number in locals: the stores of the marks and of the token
  // would have them read again at every question. Read again after the calls that could change
  // the token.
  int token = v->token;
  const int identifier = tok_.identifier;
  // Inside an extension statement the token reaches no parser.
  if (token == TokenValue::kNoToken) return;
  // An identifier stays one whatever the keyword sets hold: only keywords are looked up there.
  if (token != identifier && KeywordDisabled(token)) v->token = token = identifier;
  if (NodeModelCfg.AreaACheck && variant_.areaACheckEveryWord) {
    CheckAreaA();
    token = v->token;
  }
  if (variant_.wordClasses && token == identifier) {
    const std::string_view word(Text(), static_cast<std::size_t>(TokenLength()));
    if (MayBeClassWord(word)) {
      const int wordClass = ClassifyWord(word);
      if (wordClass >= 0) v->token = wordClass;
      token = v->token;
    }
  }

  // Without macro names no text needs to be made for the question.
  if (!MacroNames.empty() && steps::NamesMacro(Text(), TokenLength())) {
    v->token = tok_.macro;
    return;
  }
  if (token == identifier) {
    if (variant_.longNameWarning && TokenLength() > steps::kLongNameLimit)
      steps::WarnLongName(core::FileCoordinate(FileIndex, Line - 1, v->start.column + 1), Text(), TokenLength());
    AreaAParagraphRule(v);
  } else if (NodeModelCfg.AreaACheck && !variant_.areaACheckEveryWord) {
    // Without the check every token is allowed in area A.
    CheckAreaA();
  }
}

[[gnu::always_inline]] inline void Cobol85Lexer::Perform(ScanAction action, bool plain) {
  TokenValue* v = GetTokenValue();
  switch (action) {
    case ScanAction::Mark:
      Mark(plain, v);
      break;
    case ScanAction::DbcsPrefix:
    case ScanAction::DbcsPair: {
      if (!Symbols()) break;
      const bool lead = TokenLength() > 0 && IsDBCSLeadingByte(static_cast<unsigned char>(Text()[0]));
      kit::SymbolEntry* entry = Symbols()->Lookup(Text(), TokenLength());
      if (!entry) {
        entry = Symbols()->Install(Text(), TokenLength(), lead ? dbcsLeadType_ : dbcsType_);
        entry->SetFlags(kByteActionEntry);
      }
      v->value = reinterpret_cast<std::intptr_t>(entry);
      break;
    }
    case ScanAction::DbcsLiteral:
      Install(tok_.dbcs, v);
      Mark(plain, v);
      if (cfg.EncodingMode == 0) ErrorTable->Error(TokenStartPosition(), 8146);
      else CheckShiftCodes();
      if (TokenLength() % 2 == 0) ErrorTable->Error(TokenStartPosition(), 8165);
      break;
    case ScanAction::Period:
      Mark(plain, v);
      DynamicDisableKeywords = false;
      break;
    case ScanAction::Word:
      WordAction(plain, TokenLength() > 0 && Text()[0] == ',', false);
      break;
    case ScanAction::Integer:
      Install(tok_.integer, v);
      Mark(plain, v);
      break;
    case ScanAction::Decimal: {
      const int cut = DecimalSplit();
      int token = tok_.nonInteger;
      if (cut == 1) token = tok_.integer;
      else if (cut == 2) token = DecimalCommaMode() ? tok_.dot : tok_.otherSeparator;
      RecodeTokenDots(Text(), TokenLength());
      Install(token, v);
      Mark(plain, v);
      break;
    }
    case ScanAction::Separator:
    case ScanAction::Blanks:
      if (plain) MarkPlainTokenPosition(v);
      else MarkTokenPosition(true);
      break;
    case ScanAction::Picture:
      // Few picture clauses hold a marked period: most need no call to recode none.
      if (lexical_patterns::HoldsByte(Text(), static_cast<std::size_t>(TokenLength()), '`'))
        RecodeTokenDots(Text(), TokenLength());
      Install(tok_.picture, v);
      Mark(plain, v);
      break;
    case ScanAction::Directive:
      DirectiveAction();
      break;
    case ScanAction::ProcedureName:
      Install(tok_.procName, v);
      Mark(plain, v);
      if (v->token == tok_.procName) AreaAParagraphRule(v);
      break;
    case ScanAction::DollarWord:
      Install(tok_.progIdDollar, v);
      Mark(plain, v);
      break;
    case ScanAction::SignedInteger:
      Install(tok_.signedInteger, v);
      Mark(plain, v);
      break;
    case ScanAction::String: {
      InstallLiteral(tok_.string);
      Mark(plain, v);
      // Most literals hold no byte the check looks at: asked inline, they need no call.
      if (lexical_patterns::HoldsDoubleByteBytes(Text(), TokenLength(), static_cast<std::size_t>(BufferEnd() - Text())))
        CheckShiftCodes();
      // A plain token holds no line end: only a literal that is not plain may be open.
      if (!plain) ReportOpenLiteral();
      break;
    }
    case ScanAction::Floating:
      DecimalSplit();
      RecodeTokenDots(Text(), TokenLength());
      Install(tok_.floating, v);
      // A text that is also some other number keeps the floating-point token.
      v->token = tok_.floating;
      Mark(plain, v);
      break;
    case ScanAction::EndOfInput:
      EndOfInputAction();
      break;
  }
}

[[gnu::always_inline]] inline void Cobol85Lexer::MakeToken(std::size_t length, int token, ScanAction action, bool plain) {
  SetTokenEndWithin(Text() + length);
  *GetTokenType() = token;
  Perform(action, plain);
}

[[gnu::always_inline]] inline void Cobol85Lexer::MakeWord(std::size_t length, bool plain, bool leadingComma) {
  SetTokenEndWithin(Text() + length);
  // Install gives the token the type of its entry; nothing the word action does before reads
  // the token, so only a scanner without a symbol table needs the identifier set here.
  if (!Symbols()) *GetTokenType() = tok_.identifier;
  // A plain word is made of single-byte characters: no shift code or high byte was met.
  WordAction(plain, leadingComma, plain);
}

}  // namespace scan85

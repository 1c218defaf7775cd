// The scanner actions of the Siemens and ICL scanner: they choose or confirm the token number,
// store the semantic value, fix the token's position and run the frame's checks.
#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/DialectCoreScannerCalls.h"
#include "dialectcore/ScannerState.h"
#include "grammars/siemens/SiemensScanner.h"
#include "nodemodel/NodeModelCfg.h"
#include "siemens_symbols.h"

namespace siemens {
namespace {

constexpr int kLongNameLimit = 30;

bool Holds(const std::set<int>* set, int token) { return set && set->count(token) > 0; }

// The rare paths of a word, kept out of its action so that the action needs no room for a String.
[[gnu::noinline]] bool NamesMacro(const char* text, int length) { return IsMacro(String(text, length)); }
[[gnu::noinline]] void WarnLongName(const core::FileCoordinate& at, const char* text, int length) {
  ErrorTable->Warning(at, 8241, String(text, length));
}

}  // namespace

// Install and Mark run for nearly every token: inlined into the actions.
[[gnu::always_inline]] inline void SiemensLexer::Install(int defaultType) {
  if (!Symbols()) return;
  kit::SymbolEntry* entry = Symbols()->InstallIfAbsent(Text(), TokenLength(), defaultType);
  // A prefix entry of the per-byte actions is no symbol of its own: the text takes the type of
  // the lexeme now complete, or every name ending in a double-byte character would scan as the
  // keyword numbered like the per-byte default type.
  if (entry->Flags() & kByteActionEntry) {
    entry->SetType(defaultType);
    entry->SetFlags(0);
  }
  TokenValue* v = GetTokenValue();
  v->value = reinterpret_cast<std::intptr_t>(entry);
  v->token = entry->Type();
}

[[gnu::always_inline]] inline void SiemensLexer::Mark(bool plain) {
  if (plain) MarkPlainTokenPosition();
  else MarkTokenPosition(true);
  TrackPendingExtensionStatement();
}

bool SiemensLexer::DecimalCommaMode() const {
  return CalledMethod == 2 && DialectCoreScannerCalls.ProgramDecimalPointIsComma &&
         DialectCoreScannerCalls.ProgramDecimalPointIsComma();
}

int SiemensLexer::DecimalSplit() {
  const char* text = Text();
  const int length = TokenLength();
  const bool comma = DecimalCommaMode();
  for (int i = 0; i < length; ++i) {
    if (text[i] != ',' && text[i] != '`') continue;
    const bool splits = comma ? text[i] == '`' : text[i] == ',';
    if (!splits) return 0;
    SetTokenLength(i == 0 ? 1 : i);
    return i == 0 ? 2 : 1;
  }
  return 0;
}

void SiemensLexer::AreaAParagraphRule() {
  TokenValue* v = GetTokenValue();
  if (NodeModelCfg.AreaACheck && InProcedureDivision && AreaAState &&
      static_cast<std::int64_t>(v->start.column) <= static_cast<std::int64_t>(AreaAEnd))
    v->token = sym::para_name_lex;
}

void SiemensLexer::WordAction(bool plain) {
  IdentifierActionFlag = true;
  if (TokenLength() > 0 && Text()[0] == ',') {
    DropTokenPrefix(1);
    ++Column;
  }
  Install(sym::identifier_lex);
  Mark(plain);
  // A word without a shift code or a high byte has nothing for the double-byte checks.
  if (!plain) {
    CheckShiftCodes();
    CheckDbcsLength();
  }

  TokenValue* v = GetTokenValue();
  // Inside an extension statement the token reaches no parser.
  if (v->token == TokenValue::kNoToken) return;
  if (DynamicDisableKeywords) v->token = sym::identifier_lex;
  if (Holds(DisabledKeywords, v->token)) v->token = sym::identifier_lex;
  if (DynamicDisabledKeywordsOn && Holds(DynamicDisabledKeywords, v->token)) v->token = sym::identifier_lex;

  // Without macro names no text needs to be made for the question.
  if (!MacroNames.empty() && NamesMacro(Text(), TokenLength())) {
    v->token = sym::MACRO_lex;
    return;
  }
  if (v->token == sym::identifier_lex) {
    if (TokenLength() > kLongNameLimit)
      WarnLongName(core::FileCoordinate(FileIndex, Line - 1, v->start.column + 1), Text(), TokenLength());
    AreaAParagraphRule();
  } else if (NodeModelCfg.AreaACheck) {
    // Without the check every token is allowed in area A.
    CheckAreaA();
  }
}

void SiemensLexer::DirectiveAction() {
  const char* text = Text();
  const int length = TokenLength();
  int i = 0;
  while (i < length && text[i] != '{') ++i;
  const int n = length - i - 2;
  HandleDirective(std::string_view(text + i + 1, n < 0 ? 0 : static_cast<std::size_t>(n)));
}

void SiemensLexer::EndOfInputAction() {
  MarkTokenPosition(true);
  TokenValue* v = GetTokenValue();
  const core::FileCoordinate end = EndOfText();
  if (!end.IsDefault()) {
    v->start = TokenLocation::FromFileCoordinate(end);
  } else {
    v->start.line -= 1;
    v->start.column = 0;
  }
  // An extension statement still open here ends with its input.
  TrackExtensionStatement();
  if (InNestedInput()) CloseNestedInput();
}

void SiemensLexer::RunScanAction(int action) { Act(action, false); }

void SiemensLexer::Act(int action, bool plain) {
  TokenValue* v = GetTokenValue();
  switch (action) {
    case 0:
      Mark(plain);
      break;
    case 1:
    case 2: {
      if (!Symbols()) break;
      const bool lead = TokenLength() > 0 && IsDBCSLeadingByte(static_cast<unsigned char>(Text()[0]));
      kit::SymbolEntry* entry = Symbols()->Lookup(Text(), TokenLength());
      if (!entry) {
        entry = Symbols()->Install(Text(), TokenLength(), lead ? constants::dbcs_lead_default_type : constants::dbcs_default_type);
        entry->SetFlags(kByteActionEntry);
      }
      v->value = reinterpret_cast<std::intptr_t>(entry);
      break;
    }
    case 3:
      Install(sym::DBCS_lex);
      Mark(plain);
      if (cfg.EncodingMode == 0) ErrorTable->Error(TokenStartPosition(), 8146);
      else CheckShiftCodes();
      if (TokenLength() % 2 == 0) ErrorTable->Error(TokenStartPosition(), 8165);
      break;
    case 4:
      Mark(plain);
      DynamicDisableKeywords = false;
      break;
    case 5:
      WordAction(plain);
      break;
    case 6:
      Install(sym::integer_lex);
      Mark(plain);
      break;
    case 7: {
      const int cut = DecimalSplit();
      int token = sym::non_integer_lex;
      if (cut == 1) token = sym::integer_lex;
      else if (cut == 2) token = DecimalCommaMode() ? sym::dot_lex : sym::other_separator_lex;
      RecodeTokenDots(Text(), TokenLength());
      Install(token);
      Mark(plain);
      break;
    }
    case 8:
    case 15:
      if (plain) MarkPlainTokenPosition();
      else MarkTokenPosition(true);
      break;
    case 9:
      RecodeTokenDots(Text(), TokenLength());
      Install(sym::picture_lex);
      Mark(plain);
      break;
    case 10:
      DirectiveAction();
      break;
    case 11:
      Install(sym::proc_name_lex);
      Mark(plain);
      if (v->token == sym::proc_name_lex) AreaAParagraphRule();
      break;
    case 12:
      Install(sym::prog_id_dollar_lex);
      Mark(plain);
      break;
    case 13:
      Install(sym::signed_integer_lex);
      Mark(plain);
      break;
    case 14: {
      Install(sym::string_lex);
      Mark(plain);
      CheckShiftCodes();
      const int length = TokenLength();
      if (length > 0 && Text()[length - 1] == '\n') {
        v = GetTokenValue();
        ErrorTable->Error(core::FileCoordinate(v->end.file, v->end.line - 1, v->end.column + 2), 8060,
                          String(Text(), length - 1));
      }
      break;
    }
    case 16:
      DecimalSplit();
      RecodeTokenDots(Text(), TokenLength());
      Install(sym::floating_lex);
      // A text that is also some other number keeps the floating-point token.
      GetTokenValue()->token = sym::floating_lex;
      Mark(plain);
      break;
    case 17:
      EndOfInputAction();
      break;
    default:
      RejectAction(action);
      break;
  }
}

}  // namespace siemens

// The scanner actions of the COBOL-85 scanners: they choose or confirm the token number, store the
// semantic value, fix the token's position and run the frame's checks.
#include <cstring>

#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/DialectCoreScannerCalls.h"
#include "dialectcore/ScannerState.h"
#include "nodemodel/NodeModelCfg.h"
#include "Scanner85/Cobol85ActionSteps.h"
#include "Scanner85/Cobol85Scanner.h"

namespace scan85 {
namespace {

constexpr int kLongNameLimit = 30;

// The rare paths of a word, kept out of its action so that the action needs no room for a String.
[[gnu::noinline]] bool NamesMacro(const char* text, int length) { return IsMacro(String(text, length)); }
[[gnu::noinline]] void WarnLongName(const core::FileCoordinate& at, const char* text, int length) {
  ErrorTable->Warning(at, 8241, String(text, length));
}

}  // namespace

int Cobol85Lexer::DecimalSplit() {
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

void Cobol85Lexer::AreaAParagraphRule(TokenValue* v) {
  if (NodeModelCfg.AreaACheck && InProcedureDivision && AreaAState &&
      static_cast<std::int64_t>(v->start.column) <= static_cast<std::int64_t>(AreaAEnd))
    v->token = tok_.paraName;
}

void Cobol85Lexer::WordAction(bool plain) {
  // The value is fetched once: nothing the action calls moves it.
  TokenValue* const v = GetTokenValue();
  IdentifierActionFlag = true;
  if (TokenLength() > 0 && Text()[0] == ',') {
    DropTokenPrefix(1);
    SettleBlankRun();
    ++Column;
  }
  if (variant_.underscoreHyphens) {
    // Few words hold an underscore: memchr finds the first one, or that there is none.
    char* const end = Text() + TokenLength();
    for (char* u = Text(); (u = static_cast<char*>(std::memchr(u, '_', static_cast<std::size_t>(end - u)))) != nullptr;)
      *u++ = '-';
  }
  Install(tok_.identifier, v);
  Mark(plain, v);
  // A word without a shift code or a high byte has nothing for the double-byte checks.
  if (!plain) {
    CheckShiftCodes();
    CheckDbcsLength();
  }

  // Inside an extension statement the token reaches no parser.
  if (v->token == TokenValue::kNoToken) return;
  // An identifier stays one whatever the keyword sets hold: only keywords are looked up there.
  if (v->token != tok_.identifier && KeywordDisabled(v->token)) v->token = tok_.identifier;
  if (variant_.areaACheckEveryWord && NodeModelCfg.AreaACheck) CheckAreaA();
  if (variant_.wordClasses && v->token == tok_.identifier) {
    const int token = ClassifyWord(std::string_view(Text(), static_cast<std::size_t>(TokenLength())));
    if (token >= 0) v->token = token;
  }

  // Without macro names no text needs to be made for the question.
  if (!MacroNames.empty() && NamesMacro(Text(), TokenLength())) {
    v->token = tok_.macro;
    return;
  }
  if (v->token == tok_.identifier) {
    if (variant_.longNameWarning && TokenLength() > kLongNameLimit)
      WarnLongName(core::FileCoordinate(FileIndex, Line - 1, v->start.column + 1), Text(), TokenLength());
    AreaAParagraphRule(v);
  } else if (NodeModelCfg.AreaACheck && !variant_.areaACheckEveryWord) {
    // Without the check every token is allowed in area A.
    CheckAreaA();
  }
}

// A literal of a prefix: its symbol-table entry and its position, nothing else (its value is the
// reduce actions' to compute).
void Cobol85Lexer::EmitInstalled(std::size_t length, int token) {
  SetTokenEnd(Text() + length);
  TokenValue* v = GetTokenValue();
  v->token = token;
  Install(token, v);
  Mark(true, v);
}

void Cobol85Lexer::InstallAndMark(int defaultType) {
  TokenValue* v = GetTokenValue();
  Install(defaultType, v);
  Mark(false, v);
}

// The tables' numbers: 0 to 15 are the shared actions, the others the grammar's constants.
void Cobol85Lexer::RunScanAction(int action) {
  if (action < 0) return RejectAction(action);
  if (action <= static_cast<int>(ScanAction::Blanks)) return Act(static_cast<ScanAction>(action), false);
  if (action == endOfInputAction_) return Act(ScanAction::EndOfInput, false);
  if (action == wordAction_) return Act(ScanAction::Word, false);
  if (action == floatingAction_) return Act(ScanAction::Floating, false);
  const int prefixes = variant_.prefixCount < 8 ? variant_.prefixCount : 8;
  for (int i = 0; i < prefixes; ++i) {
    if (action != prefixAction_[i]) continue;
    TokenValue* v = GetTokenValue();
    Install(prefixToken_[i], v);
    Mark(false, v);
    return;
  }
  RejectAction(action);
}

void Cobol85Lexer::Act(ScanAction action, bool plain) { Perform(action, plain); }

}  // namespace scan85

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
  underscoreSeen_ = variant_.underscoreHyphens;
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

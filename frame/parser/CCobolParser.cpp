#include "frame/parser/CCobolParser.h"

#include <cstring>

#include "corelib/CNode.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Connections.h"
#include "dialectcore/RunState.h"
#include "dialectcore/ScannerState.h"
#include "dialectcore/SyntaxError.h"
#include "frame/lexer/CCobolLexer.h"
#include "frame/parser/ReduceStep.h"
#include "nodemodel/NodeModelCfg.h"

namespace {
constexpr int kPhraseError = 8056;
constexpr int kEndOfInputError = 8084;
constexpr int kNestedTooDeeply = 7080;
}  // namespace

CCobolParser::CCobolParser(kit::TokenSource* scanner, const kit::GrammarData& grammar, int group, int goal)
    : kit::LrParser(grammar), scanner_(scanner) {
  SetReduceStep(&CoordinateStamping);
  SelectStart(group, goal);
  InitParser();
  LocationStampingFlag = 1;
}

CCobolParser::~CCobolParser() = default;

// The frame's lexer keeps the flag in a member that clearing only writes: found at the first
// token, it is the engine's token flag from then on, cleared with no call through the scanner's
// interface. Another scanner is asked after each token.
void CCobolParser::TokenDone() {
  if (scanner_ == nullptr) return;
  if (!identifierFlagSought_) {
    identifierFlagSought_ = true;
    // The cast that Lexer() makes, once for both.
    if (lexer_ == nullptr) lexer_ = dynamic_cast<CCobolLexer*>(scanner_);
    if (lexer_ != nullptr) {
      lexer_->IdentifierActionFlag = false;
      SetTokenFlag(&lexer_->IdentifierActionFlag);
      return;
    }
  }
  scanner_->ClearIdentifierActionFlag();
}

String CCobolParser::GetTokenText() const {
  if (scanner_ == nullptr || scanner_->TokenText() == nullptr) return String();
  const char* text = scanner_->TokenText();
  int length = scanner_->TokenLength();
  if (length < 0) length = 0;
  const void* newline = std::memchr(text, '\n', static_cast<size_t>(length));
  if (newline != nullptr) length = static_cast<int>(static_cast<const char*>(newline) - text);
  return String(text, length).Trunc();
}

int CCobolParser::GetTokenLine() const { return scanner_ ? scanner_->CurrentLine() - 1 : 0; }

int CCobolParser::GetTokenColumn() const { return Lookahead().start.column + 1; }

int CCobolParser::GetTokenFile() const { return scanner_ ? scanner_->CurrentFileIndex() : 0; }

void CCobolParser::ReportSyntaxError() {
  LazyIdentification[0] = 0;
  const kit::FrameTokens& tokens = Grammar().tokens;
  const TokenValue& token = Lookahead();
  if (token.token == tokens.eof) {
    PostEndOfInputError(token);
    return;
  }
  if (token.token == tokens.dotSeparator) LastSyncToken = PrevSyncToken;
  PostSyntaxError(core::FileCoordinate(GetTokenFile(), GetTokenLine(), GetTokenColumn()), GetTokenText(),
                  FirstExpectedToken());
}

void CCobolParser::PostSyntaxError(core::FileCoordinate position, const String& text, int expected) {
  psrYYError(position, text, expected, SyntaxErrorContext{Lookahead().token, ExpectedTokens()});
}

void CCobolParser::PostEndOfInputError(const TokenValue& token) {
  CNode* node = new CNode();
  // In node form, as the reduce step stamps nodes, so that the message stands where `at $k` of
  // the end of input puts it in the rules: at the end of the source text.
  SetNodeConnection(node, NodeForm(token.start), NodeForm(token.end));
  if (ErrorTable != nullptr) ErrorTable->Error(node, kEndOfInputError);
}

bool CCobolParser::ReportNestingTooDeep(const TokenValue& construct) {
  if (ErrorTable != nullptr)
    ErrorTable->Error(construct.start.MessagePosition(), kNestedTooDeeply);
  return true;
}

bool CCobolParser::RetryKeywordAsIdentifier() {
  if (scanner_ == nullptr || !scanner_->CameFromIdentifierAction()) return false;
  TokenValue* token = LookaheadValue();
  if (!NodeModelCfg.KeywordsAsIdentifiers &&
      (AllowAsIdentifierKeywords == nullptr || AllowAsIdentifierKeywords->count(token->token) == 0)) {
    return false;
  }
  scanner_->RestoreExtensionValue();
  token->token = Grammar().tokens.identifier;
  scanner_->ClearIdentifierActionFlag();
  return true;
}

// After a syntax error in the procedure division a word or number ends the discarding as the
// name of the next paragraph. One in area B is no paragraph name but the rest of the faulty
// statement (a misspelt verb, its operands): read as a header it would open a paragraph, post a
// missing period and an area-A error, and take the sentences that follow.
bool CCobolParser::MayEndDiscarding(const TokenValue& token) const {
  if (!InProcedureDivision) return true;
  const kit::FrameTokens& tokens = Grammar().tokens;
  if (token.token != tokens.identifier && token.token != tokens.integer && token.token != tokens.procName) return true;
  return static_cast<unsigned>(token.start.column) < AreaBStart;
}

int CCobolParser::AssertHook(const char* expression, const char* file, int line) {
  return KitAssertHook(expression, file, line);
}

int CCobolParser::ReportPhraseError(int result, String phrase, int n) {
  if (n < 1 || n > RhsLength()) {
    AssertHook("ReportPhraseError: $n outside the frame", __FILE__, __LINE__);
    return result;
  }
  const TokenValue& v = *RhsValue(n);
  if (ErrorTable != nullptr) {
    ErrorTable->Error(v.start.MessagePosition(), kPhraseError, phrase);
  }
  return result;
}

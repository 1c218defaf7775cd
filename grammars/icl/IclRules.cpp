// The ICL dialect rules of the data and environment divisions, the class words and the IF
// statement. The actions that do what a shared or Siemens action does map to that function
// (IclActions.grammar).
#include "Dialect85/RuleAccess.h"
#include "corelib/Config.h"
#include "dialectcore/Connections.h"
#include "dialectcore/DeclarationState.h"
#include "dialectcore/RunState.h"
#include "frame/nodes/NodeCasts.h"
#include "frame/parser/CCobolParser.h"
#include "nodemodel/UsagesProcessor.h"

namespace icl {

using d85::Rule;
using d85::operator""_sym;

namespace {

constexpr int kInputClass = 17;
constexpr int kAnalysisCreator = 2;  // nodes the analysis makes itself

CcobProgram* TheProgram() {
  return Program != nullptr && Program->IsKindOf(McobProgram()) ? static_cast<CcobProgram*>(Program) : nullptr;
}

// An accepted phrase the tree does not keep: reported at $1, the result null.
void AcceptedPhrase(CCobolParser& p, const char* phrase) {
  Rule(p).Set(nullptr);
  p.ReportPhraseError(0, phrase, 1);
}

}  // namespace

// 496, 497
void MessageSectionStart(CCobolParser& p) {
  Rule(p).Set(new CcobMessageSection());
  InitDeclStack();
}

void MessageSectionEnd(CCobolParser& p) {
  if (CcobMessageSection* s = ToCcobMessageSection(Rule(p).resultNode())) s->SetDataDescription(DeclStack->Result());
}

// 498
void VaryingClause(CCobolParser& p) { AcceptedPhrase(p, "VARYING"); }

// 499: the alphabet's implementor name, compared in upper case.
void AlphabetName(CCobolParser& p) {
  if (Rule(p).lastText().Upper().str() == "EBCDIC") cfg.EbcdicAlphabet = true;
}

// 500
void AlphabetClause(CCobolParser& p) { AcceptedPhrase(p, "ALPHABET"); }

// 502
void QuoteIsApostrophe(CCobolParser& p) {
  Rule(p).Set(nullptr);
  if (CcobProgram* program = TheProgram()) program->QuoteIsApostrophe = 1;
}

// 503-506: SIGN CONTROL IS LEADING | TRAILING [SEPARATE CHARACTER]
void SignLeading(CCobolParser&) {
  if (CcobProgram* program = TheProgram()) program->SignTrailing = 0;
}

void SignTrailing(CCobolParser&) {
  if (CcobProgram* program = TheProgram()) program->SignTrailing = 1;
}

void SignSeparate(CCobolParser&) {
  if (CcobProgram* program = TheProgram()) program->SignSeparate = 1;
}

void SignControl(CCobolParser& p) {
  Rule(p).Set(nullptr);
  CUsagesProcessor::SetProgramSignInfo(Program);
}

// 508, 509
void ProcessingMode(CCobolParser& p) { AcceptedPhrase(p, "PROCESSING"); }
void RecordTerminator(CCobolParser& p) { AcceptedPhrase(p, "TERMINATOR"); }

// 521: the class word INPUT
void ClassInput(CCobolParser& p) { Rule(p).Set(new CcobInt(kInputClass)); }

// 539: ELSE [NEXT SENTENCE]. A bare ELSE stands for a NEXT SENTENCE that the analysis makes at
// the end of the word ELSE.
void ElseNextSentence(CCobolParser& p) {
  Rule r(p);
  if (r.lastIs("next_sentence"_sym)) {
    r.SetValueOf(r.last());
    return;
  }
  if (curSentence == nullptr) curSentence = new CcobSentence();
  SetCreator(kAnalysisCreator);
  CNode* next = new CcobNextSentence(new NodeRef(curSentence));
  SetAttribute7(next);
  SetImplicitConnection(next, r.span(1, 1).second);
  UnsetCreator();
  r.Set(new CSequence(next));
}

namespace {

// The IF node is built throughout as the class its head chose; CidmsIf derives from CcobIf.
CcobIf* IfNode(Rule& r) {
  CNode* n = r.resultNode();
  if (n != nullptr && n->IsKindOf(MidmsIf())) return ToCidmsIf(n);
  return ToCcobIf(n);
}

// $1 is the IF head; a THEN branch at $2, then the ELSE branch of the production's kind.
void IfBranches(CCobolParser& p, const d85::SymbolName& elseSymbol) {
  Rule r(p);
  r.SetValueOf(r[1]);
  CcobIf* node = IfNode(r);
  if (node == nullptr) return;
  int k = 2;
  if (r.length() >= 2 && (r.is(2, "then_phrase"_sym) || r.is(2, "then_next_sent"_sym))) {
    node->SetThen(ToCSequence(r.node(2)));
    k = 3;
  }
  if (k <= r.length() && r.is(k, elseSymbol)) node->SetElse(ToCSequence(r.node(k)));
}

}  // namespace

// 601, 602
void IfWithStatements(CCobolParser& p) { IfBranches(p, "else_phrase"_sym); }
void IfWithNextSentence(CCobolParser& p) { IfBranches(p, "else_next_sent"_sym); }

}  // namespace icl

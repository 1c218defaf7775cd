// The program-structure actions OSVS adds to the COBOL-85 ones it runs: the start of implicit
// paragraphs and USE FOR DEBUGGING.
#include "Dialect74/OsvsProgram.h"

#include "Dialect85/DialectRules.h"
#include "Dialect85/RuleAccess.h"
#include "dialectcore/RunState.h"
#include "dialectcore/ScannerState.h"
#include "frame/nodes/NodeCasts.h"

namespace osvs {

using d85::operator""_sym;
namespace {

// An implicit paragraph starts where its first sentence starts, at the first column of area A
// (its line and file are the sentence's).
void StartAtFirstSentence(CcobParagraph* paragraph) {
  if (paragraph == nullptr || paragraph->GetBody() == nullptr) return;
  const NodeRef* first = paragraph->GetBody()->First();
  if (first == nullptr || first->GetNode() == nullptr) return;
  const core::FileCoordinate& start = first->GetNode()->Start;
  paragraph->Start = core::FileCoordinate(start.File(), start.Line(), static_cast<int>(AreaAStart));
}

}  // namespace

void SentenceOfParagraph(CCobolParser& p) {
  d85::SentenceOfParagraph(p);
  if (CurPara == nullptr) return;
  // A paragraph that has no position yet is an implicit one (a section's sentences before its
  // first paragraph header).
  if (CurPara->Start.Line() == -1) StartAtFirstSentence(CurPara);
}

void SentenceToImplicitParagraph(CCobolParser& p) {
  d85::SentenceToCurrentParagraph(p);
  StartAtFirstSentence(CurPara);
}

void CloseProcedureDivision(CCobolParser& p) {
  d85::Rule r(p);
  // The division ended with sentences and no section or paragraph: they make the implicit
  // paragraph, which the COBOL-85 action closes.
  if (CurPara != nullptr && r.lastIs("sentence"_sym) && CurPara->GetBody() != nullptr && !CurPara->GetBody()->IsEmpty())
    StartAtFirstSentence(CurPara);
  d85::CloseProcedureDivision(p);
}

// The program's identification division is made at its first use (IdentificationDivisionHeader),
// which in this grammar is the PROGRAM-ID entry: the division's own rule reduces after it.
void ProgramIdWord(CCobolParser& p) {
  d85::IdentificationDivisionHeader(p);
  d85::ProgramIdWord(p);
}

void ProgramIdLiteral(CCobolParser& p) {
  d85::IdentificationDivisionHeader(p);
  d85::ProgramIdLiteral(p);
}

void UseForDebugging(CCobolParser& p) { d85::Rule(p).Set(new CcobUseDebug(new CSequence())); }

void DebuggingTarget(CCobolParser& p) {
  d85::Rule r(p);
  CcobUseDebug* use = ToCcobUseDebug(r.resultNode());
  if (use == nullptr) return;
  if (CSequence* targets = ToCSequence(use->GetWhat())) targets->AddNext(r.lastNode());
}

void DebuggedItem(CCobolParser& p) {
  d85::Rule r(p);
  auto* element = new CcobUseDebugElement(r.lastNode());
  r.Set(element);
  if (r.is(1, "ALL"_sym)) ToCcobUseDebugElement(element)->All = 1;
}

void DebuggedProcedures(CCobolParser& p) {
  d85::Rule r(p);
  auto* element = new CcobUseDebugElement(nullptr);
  element->AllProcedures = 1;
  r.Set(element);
}

}  // namespace osvs

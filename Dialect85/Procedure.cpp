// Procedure division structure: the header, sections and paragraphs, sentences, declaratives,
// the period, EXEC blocks and extension statements.
#include "Dialect85/RuleAccess.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/CobolEmbedment.h"
#include "dialectcore/Connections.h"
#include "dialectcore/ExtensionFinalize.h"
#include "dialectcore/ProcedureAssembly.h"
#include "dialectcore/RunState.h"
#include "dialectcore/ScannerState.h"
#include "frame/driver/Driver.h"
#include "frame/lexer/CCobolLexer.h"
#include "frame/nodes/NodeCasts.h"
#include "frame/parser/ReduceStep.h"
#include "nodemodel/NodeModelCfg.h"

namespace d85 {
namespace {

bool IsSection(const CNode* n) { return n != nullptr && n->Mark() == McobSection(); }

bool BeginsWithUnderscore(const String& name) { return !name.empty() && name[0] == '_'; }

bool IsEmpty(const CSequence* list) { return list == nullptr || list->IsEmpty(); }

void Append(CSequence* list, CNode* n) {
  if (list != nullptr) list->AddNext(n);
}

void AttachParagraph(CcobSection* section, CcobParagraph* paragraph) {
  Append(section->GetParagraphs(), paragraph);
  paragraph->SectionRef = new NodeRef(section);
}

// The paragraph receiving sentences goes to its section unless it is an implicit one that
// received none.
void CloseParagraph(bool implicit) {
  if (CurSect == nullptr || CurPara == nullptr) return;
  if (implicit && IsEmpty(CurPara->GetBody())) return;
  AttachParagraph(CurSect, CurPara);
}

// The section receiving paragraphs goes to the division unless it is an implicit one that
// received none; an explicit section always owns at least one paragraph.
void CloseSection(CcobProcedureDivision* division) {
  if (CurSect == nullptr) return;
  const bool empty = IsEmpty(CurSect->GetParagraphs());
  if (BeginsWithUnderscore(CurSect->Name) && empty) return;
  if (division != nullptr) Append(division->GetSections(), CurSect);
  if (empty) AttachParagraph(CurSect, GetImplicitPara(CurSect->Name, CurSect));
}

CcobSentence* ErrorSentence() {
  auto* sentence = new CcobSentence();
  sentence->ParsedFlag = 1;
  sentence->SetBody(new CSequence());
  SetAttribute19(sentence);
  ConnectErrNode(sentence);
  return sentence;
}

void AppendToCurrentParagraph(CNode* n) {
  if (CurPara != nullptr) Append(CurPara->GetBody(), n);
}

// The paths below are taken by few statements and periods: kept out of line, they leave the
// actions that call them without a frame of their own on the common path.

[[gnu::cold, gnu::noinline]] void ReportAt(CCobolParser& p, int k, int code) { ErrorTable->Error(p.At(k), code); }

// A statement that starts in area A stands there by right only when it is one of the kinds
// allowed there.
[[gnu::cold, gnu::noinline]] void CheckStatementInAreaA(CNode* n) {
  if (const auto* list = dynamic_cast<const CSequence*>(n)) {
    const NodeRef* first = list->First();
    if (first != nullptr && first->GetNode() != nullptr && first->GetNode()->IsKindOf(KindAreaAStatement())) return;
  }
  ErrorTable->Error(n, 8138);
}

// A period the grammar assumed where none was written.
[[gnu::cold, gnu::noinline]] void AssumedPeriod(CCobolParser& p, TokenValue& result) {
  const TokenValue* before = p.PrecedingValue();
  if (before == nullptr) return;
  // A period assumed while the error recovery discards closes a text in error, which has its
  // syntax error already. What precedes it ends with the yy_error, which spans the offending
  // token: the message would stand just after that token, where the paragraph header that the
  // token starts posts its own missing period.
  if (!p.IsDiscarding())
    ErrorTable->Error(core::FileCoordinate(before->end.file, before->end.line - 1, before->end.column + 2), 8137);
  result.start = before->end;
  result.end = before->end;
  CoordinateMode = 2;
}

}  // namespace

// 248
void OpenProcedureDivision(CCobolParser& p) {
  Rule r(p);
  r.Set(CreateProcedureDivision(new CSequence()));
  CurSect = new CcobSection("_S1", new CSequence());
  CurSect->SetCreatedBy(2);
  CurPara = GetImplicitPara(CurSect->Name, nullptr);
}

// 249
void TakeProcedureDivisionPhrase(CCobolParser& p) {
  Rule r(p);
  CcobProcedureDivision* division = ToCcobProcedureDivision(r.resultNode());
  CcobProcDivisionPhrase* phrase = ToCcobProcDivisionPhrase(r.lastNode());
  if (division == nullptr || phrase == nullptr) return;
  division->SetUsing(phrase->GetUsing());
  division->SetReturning(phrase->GetReturning());
  division->SetWithEntryPoints(phrase->GetWithEntryPoints());
  division->Chaining = phrase->Chaining;
}

// 250
void EnterProcedureDivision(CCobolParser&) { InProcedureDivision = true; }

// 255
void ProcedureDivisionUsing(CCobolParser& p) {
  Rule r(p);
  auto* phrase = new CcobProcDivisionPhrase();
  phrase->SetUsing(r.node(1));
  phrase->SetReturning(nullptr);
  r.Set(phrase);
}

// 251
void TakeDeclaratives(CCobolParser& p) {
  Rule r(p);
  if (CcobProcedureDivision* division = ToCcobProcedureDivision(r.resultNode()))
    division->SetDeclaratives(ToCSequence(r.lastNode()));
}

// 252
void SentenceToCurrentParagraph(CCobolParser& p) { AppendToCurrentParagraph(Rule(p).lastNode()); }

// 253
void SectionChange(CCobolParser& p) {
  Rule r(p);
  CNode* n = r.lastNode();
  if (IsSection(n)) {
    CloseSection(ToCcobProcedureDivision(r.resultNode()));
    CurSect = ToCcobSection(n);
  } else if (CurSect != nullptr && n != nullptr) {
    CurSect->End = n->End;
  }
}

// 254
void CloseProcedureDivision(CCobolParser& p) {
  Rule r(p);
  // Closed by the name's first character here, not by IsImplicitParaName as at a header.
  if (CurPara != nullptr) CloseParagraph(BeginsWithUnderscore(CurPara->Name));
  CloseSection(ToCcobProcedureDivision(r.resultNode()));
}

// 244
void SectionOrParagraphHeader(CCobolParser& p) {
  Rule r(p);
  if (CurPara != nullptr) CloseParagraph(IsImplicitParaName(CurPara->Name));
  // The name is moved into its node: a long name is not copied a second time.
  String name = r.text(1);
  if (r.length() >= 2 && r.is(2, "SECTION"_sym)) {
    auto* section = new CcobSection(String(), new CSequence());
    section->Name = std::move(name);
    r.Set(section);
    CurPara = GetImplicitPara(section->Name, nullptr);
  } else {
    CurPara = new CcobParagraph(String(), new CSequence());
    CurPara->Name = std::move(name);
    r.Set(CurPara);
  }
  const auto column = static_cast<unsigned>(r[1].start.column);
  if (!(AreaAStart <= column && column < AreaBStart)) ErrorTable->Error(r.at(1), 8154);
}

// 245
void HeaderInError(CCobolParser& p) {
  CcobSentence* sentence = ErrorSentence();
  AppendToCurrentParagraph(sentence);
  Rule(p).Set(sentence);
}

// 246
void SentenceOfParagraph(CCobolParser& p) {
  Rule r(p);
  CNode* sentence = r.lastNode();
  AppendToCurrentParagraph(sentence);
  if (CurPara != nullptr && sentence != nullptr) CurPara->End = sentence->End;
}

// 247
void CloseSectionOrParagraph(CCobolParser& p) {
  Rule r(p);
  if (r.lastIsEndOfInput()) {
    CcobSentence* sentence = ErrorSentence();
    r.Set(sentence);
    CoordinateMode = 1;
    AppendToCurrentParagraph(sentence);
    ErrorTable->Error(r.at(r.length()), 8084);
  }
  if (GetAttribute19(r.resultNode())) CoordinateMode = 1;
}

// 262
void CloseSentence(CCobolParser& p) {
  Rule r(p);
  if (curSentence == nullptr) {
    curSentence = new CcobSentence();
    curSentence->ParsedFlag = 1;
  }
  curSentence->SetBody(ToCSequence(r.node(1)));
  r.Set(curSentence);
  curSentence = nullptr;
  p.ResetAreaAState();
}

// 263
void SentenceInError(CCobolParser& p) {
  Rule(p).Set(ErrorSentence());
  CoordinateMode = 1;
  p.ResetAreaAState();
}

// 264
void StatementSequence(CCobolParser& p) {
  Rule r(p);
  auto* list = new CSequence();
  const int error = r.sym("yy_error"_sym);
  const int length = r.length();
  for (int k = 1; k <= length; ++k) {
    const TokenValue& statement = r[k];
    if (statement.token != error) list->AddNext(statement.Node());
  }
  r.Set(list);
}

// 241, 237
void StatementInAreaB(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r[1]);
  CNode* n = r.resultNode();
  if (n == nullptr || !NodeModelCfg.AreaACheck) return;
  if (static_cast<unsigned>(n->Start.Column()) >= AreaBStart) [[likely]] return;
  CheckStatementInAreaA(n);
}

// 272
void SeparatorPeriod(CCobolParser& p) {
  Rule r(p);
  r.Set(nullptr);
  if (r.length() > 0) [[likely]] return;
  AssumedPeriod(p, r.result());
}

// 273
void ExplicitPeriod(CCobolParser& p) {
  Rule r(p);
  // Only the value word is written: the token and place of $1 stay as the check reads them.
  r.Set(nullptr);
  if (r.is(1, "dot_lex"_sym)) [[unlikely]] ReportAt(p, 1, 8132);
}

// 238
void DeclarativesCutByEndOfInput(CCobolParser& p) {
  Rule r(p);
  ErrorTable->Error(r.at(r.length()), 8084);
}

// 239
void AfterDeclaratives(CCobolParser&) {
  CurSect = new CcobSection("_S1", new CSequence());
  CurPara = new CcobParagraph("_Par_S1", new CSequence());
}

// 240
void DeclarativeSections(CCobolParser& p) {
  Rule r(p);
  CSequence* sections = ToCSequence(r.resultNode());
  const int sectUse = r.sym("sect_use"_sym);
  CcobSection* current = nullptr;
  for (int k = 1; k <= r.length(); ++k) {
    if (r.token(k) != sectUse) continue;
    CNode* n = r.node(k);
    if (n == nullptr) continue;
    if (IsSection(n)) {
      current = ToCcobSection(n);
      Append(sections, current);
    } else if (current == nullptr) {
      ErrorTable->Error(n, 8076);
    } else {
      Append(current->GetParagraphs(), n);
      current->End = n->End;
    }
  }
}

// 256
void DeclarativeSection(CCobolParser& p) {
  Rule r(p);
  auto* section = new CcobSection(r.text(1), new CSequence());
  section->Declarative = 1;
  CurSect = section;
  r.Set(section);
}

// 257
void DeclarativeSectionInError(CCobolParser& p) { Rule(p).Set(new CcobSection("", new CSequence())); }

// 258
void DeclarativeUse(CCobolParser& p) {
  Rule r(p);
  if (CcobSection* section = ToCcobSection(r.resultNode())) section->SetUseStmt(r.lastNode());
}

// 259
void DeclarativeSectionSentences(CCobolParser& p) {
  Rule r(p);
  const int sentence = r.sym("sentence"_sym);
  if (r.last().token != sentence) return;
  CcobSection* section = ToCcobSection(r.resultNode());
  CcobParagraph* paragraph = GetImplicitPara(r.text(1), nullptr);
  paragraph->SectionRef = new NodeRef(CurSect);
  paragraph->Declarative = 1;
  int first = r.length();
  while (first > 1 && r.token(first - 1) == sentence) --first;
  for (int k = first; k <= r.length(); ++k) Append(paragraph->GetBody(), r.node(k));
  if (section != nullptr) Append(section->GetParagraphs(), paragraph);
}

// 260
void DeclarativeParagraph(CCobolParser& p) {
  Rule r(p);
  auto* paragraph = new CcobParagraph(r.text(1), new CSequence());
  paragraph->SectionRef = new NodeRef(CurSect);
  paragraph->Declarative = 1;
  CurPara = paragraph;
  r.Set(paragraph);
}

// 261
void DeclarativeParagraphSentence(CCobolParser& p) {
  Rule r(p);
  if (CcobParagraph* paragraph = ToCcobParagraph(r.resultNode())) Append(paragraph->GetBody(), r.lastNode());
}

// 266
void UseAfterError(CCobolParser& p) {
  Rule r(p);
  auto* use = new CcobUse(r.is(2, "GLOBAL"_sym));
  use->ErrorWord = r.lastIs("EXCEPTION"_sym) ? 0 : 1;
  r.Set(use);
}

// 267
void UseOnFile(CCobolParser& p) {
  Rule r(p);
  CcobUse* use = ToCcobUse(r.resultNode());
  if (use == nullptr) return;
  use->OpenMode = 4;
  if (use->GetFiles() == nullptr) use->SetFiles(new CSequence());
  use->GetFiles()->AddNext(r.lastNode());
}

namespace {
void UseOpenMode(CCobolParser& p, int mode) {
  if (CcobUse* use = ToCcobUse(Rule(p).resultNode())) use->OpenMode = mode;
}
}  // namespace

void UseOnInput(CCobolParser& p) { UseOpenMode(p, 0); }   // 268
void UseOnOutput(CCobolParser& p) { UseOpenMode(p, 1); }  // 269
void UseOnInputOutput(CCobolParser& p) { UseOpenMode(p, 2); }  // 270
void UseOnExtend(CCobolParser& p) { UseOpenMode(p, 3); }  // 271

// 265
void UseForDebugging(CCobolParser& p) {
  Rule r(p);
  // The phrase report's result word is an int: the node is stored here rather than passed
  // through it, which would cut a pointer to 32 bits.
  auto* use = new CcobUse();
  p.ReportPhraseError(0, "USE FOR DEBUGGING", 1);
  r.Set(use);
}

// 242
void ExtensionStatement(CCobolParser& p) {
  Rule r(p);
  CNode* held = r.node(1);
  if (held == nullptr || !held->IsKindOf(McobExtension())) {
    r.Set(nullptr);
    return;
  }
  CcobExtension* extension = ToCcobExtension(held);
  FinalizeExtension(extension);
  r.Set(extension->GetNode());
}

// 243: the text after the language word goes to the embedded-language reader; the scanner then
// goes on after END-EXEC.
void ExecBlock(CCobolParser& p) {
  Rule r(p);
  const String word = r.text(2);
  auto* exec = new CcobExec(new CSequence(), word.Upper());
  auto [start, end] = r.span(1, 2);
  SetNodeConnection(exec, start, end);
  exec->SourceWord = word;
  CobolEmbedment embedment(word);
  exec->EmbedmentType = embedment.GetEmbedmentType();
  CCobolLexer* lexer = p.Lexer();
  if (lexer != nullptr && lexer->TokenText() != nullptr) {
    const char* text = lexer->TokenText() + lexer->TokenLength();
    const char* bufferEnd = lexer->BufferEnd();
    if (text < bufferEnd) {
      const auto length = static_cast<unsigned>(bufferEnd - text);
      const core::FileCoordinate from(exec->Start.File(), exec->Start.Line() + 1, exec->Start.Column() + 1);
      EmbedmentResult result = embedment.Parse(text, length, from, exec->End);
      if (result.Body != nullptr && !(result.End == exec->End)) {
        exec->SetBody(result.Body);
        exec->End = result.End;
        exec->ExplicitEnd = 1;
        p.SkipToCoordinate(result.End);
        ProcessHostVariables();
        HostVarsToProcess.Clear();
      }
    }
  }
  CoordinateMode = 1;
  CSequence* list = embedment.PostProcess(exec);
  if (list != nullptr) {
    list->Start = exec->Start;
    list->End = exec->End;
  }
  r.Set(list);
}

}  // namespace d85

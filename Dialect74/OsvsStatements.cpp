// The COBOL-74 statements of data movement, file input-output, sorting and tables, the USE
// declaratives for label and error procedures, and the OSVS statements NOTE, EXHIBIT and
// TRANSFORM: the actions of OsvsStatements.grammar that no other rule set has. The rest of its
// productions run the shared actions of Dialect85/, DialectShared/Inspect and DialectShared/Examine.
#include <cstdint>

#include "Dialect85/RuleAccess.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Connections.h"
#include "dialectcore/ExceptionHandlers.h"
#include "dialectcore/ScannerState.h"
#include "dialectcore/Statements.h"
#include "frame/lexer/CCobolLexer.h"
#include "frame/lexer/LexerText.h"
#include "frame/nodes/NodeCasts.h"
#include "frame/parser/CCobolParser.h"

namespace osvs {
namespace {

using d85::Rule;
using d85::operator""_sym;

constexpr CcobOpenFile::AccessType kInput = 0, kOutput = 1, kInputOutput = 2, kExtend = 3;
// The option word of a file entry of OPEN before any option is written, and the options.
constexpr std::int32_t kNoOption = 18, kReversed = 2, kNoRewind = 3, kLock = 4;
constexpr std::uint8_t kAfter = 1;

CSequence* ListIn(TokenValue& v) { return ToCSequence(v.Node()); }

// The exception phrase in $last goes to one pair of handler links of the statement in $1, which
// stays the value of the conditional statement.
template <class Statement>
void AttachPhrase(CCobolParser& p, Statement* (*cast)(CNode*), NodeRefSlot Statement::*first,
                  NodeRefSlot Statement::*second) {
  Rule r(p);
  r.SetValueOf(r[1]);
  if (Statement* s = cast(r.resultNode())) SetHandlers(r.lastNode(), s->*first, s->*second);
}

// The pattern kept in the value slot of $1 of the REPLACING phrase while its phrases are read.
void ReplacingCharactersPart(CCobolParser& p, void (CcobPattern::*set)(CNode*)) {
  Rule r(p);
  if (CcobPattern* pattern = ToCcobPattern(r.node(1))) (pattern->*set)(r.lastNode());
}

void OpenFileEntry(CCobolParser& p, CcobOpenFile::AccessType access) {
  Rule r(p);
  r.Set(new CcobFileOption(NewCcobOpenFile(r.lastNode(), access), kNoOption));
}

void OpenFileOption(CCobolParser& p, std::int32_t option) {
  if (CcobFileOption* entry = ToCcobFileOption(Rule(p).resultNode())) entry->Option = option;
}

// A position in the node form (lines two below the scanner's), one column on.
core::FileCoordinate ColumnAfter(const TokenLocation& at) {
  return core::FileCoordinate(at.file, at.line - 2, at.column + 1);
}

core::FileCoordinate WithColumn(const core::FileCoordinate& c, int column) {
  return core::FileCoordinate(c.File(), c.Line(), column);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// INSPECT ... REPLACING: one flat rule; $1 holds the position of the current ALL, LEADING or
// FIRST group (or the item of a CHARACTERS group), $2 the item of the current pair.
// ---------------------------------------------------------------------------------------------

// 368: CHARACTERS BY id_lit.
void ReplacingCharactersBy(CCobolParser& p) {
  Rule r(p);
  auto* item = new CcobIReplacing(CcobPattern::Characters, nullptr, r.lastNode(), nullptr, nullptr);
  r[1].SetNode(item);
  if (CSequence* list = ListIn(r.result())) list->AddNext(item);
}
// 369, 370
void ReplacingCharactersBefore(CCobolParser& p) { ReplacingCharactersPart(p, &CcobPattern::SetBefore); }
void ReplacingCharactersAfter(CCobolParser& p) { ReplacingCharactersPart(p, &CcobPattern::SetAfter); }

// 374: operand BY id_lit, at the position of the group the pair belongs to.
void ReplacingPair(CCobolParser& p) {
  Rule r(p);
  const auto position = static_cast<std::int32_t>(r[1].value);
  auto* item = new CcobIReplacing(position, r.lastNode(2), r.lastNode(), nullptr, nullptr);
  r[2].SetNode(item);
  if (CSequence* list = ListIn(r.result())) list->AddNext(item);
}

// ---------------------------------------------------------------------------------------------
// Exception phrases of the file statements, handed to the statement's own pair of links.
// ---------------------------------------------------------------------------------------------

// 320: AT END or INVALID KEY.
void ReadWithPhrase(CCobolParser& p) {
  Rule r(p);
  if (r.is(2, "at_end"_sym))
    AttachPhrase(p, ToCcobRead, &CcobRead::AtEndRef, &CcobRead::NotAtEndRef);
  else if (r.is(2, "invalid_key"_sym))
    AttachPhrase(p, ToCcobRead, &CcobRead::InvalidKeyRef, &CcobRead::NotInvalidKeyRef);
  else
    r.SetValueOf(r[1]);
}

// 334: INVALID KEY or END-OF-PAGE.
void WriteWithPhrase(CCobolParser& p) {
  Rule r(p);
  if (r.lastIs("invalid_key"_sym))
    AttachPhrase(p, ToCcobWrite, &CcobWrite::InvalidKeyRef, &CcobWrite::NotInvalidKeyRef);
  else
    AttachPhrase(p, ToCcobWrite, &CcobWrite::EndOfPageRef, &CcobWrite::NotEndOfPageRef);
}

// 323, 329: INVALID KEY.
void RewriteWithPhrase(CCobolParser& p) {
  AttachPhrase(p, ToCcobRewrite, &CcobRewrite::InvalidKeyRef, &CcobRewrite::NotInvalidKeyRef);
}
void StartWithPhrase(CCobolParser& p) {
  AttachPhrase(p, ToCcobStart, &CcobStart::InvalidKeyRef, &CcobStart::NotInvalidKeyRef);
}

// 304: INVALID KEY, after 303 has passed the statement into $$.
void DeleteWithPhrase(CCobolParser& p) {
  Rule r(p);
  if (CcobDelete* d = ToCcobDelete(r.resultNode())) SetHandlers(r.lastNode(), d->InvalidKeyRef, d->NotInvalidKeyRef);
}

// 452: AT END.
void ReturnWithPhrase(CCobolParser& p) {
  AttachPhrase(p, ToCcobReturn, &CcobReturn::AtEndRef, &CcobReturn::NotAtEndRef);
}

// ---------------------------------------------------------------------------------------------
// WRITE ... ADVANCING
// ---------------------------------------------------------------------------------------------

// 333
void WriteAdvancing(CCobolParser& p) {
  Rule r(p);
  if (CcobWrite* w = ToCcobWrite(r.resultNode())) w->SetAdvancing(r.lastNode());
}

// 571: AFTER POSITIONING n, read and reported; the count goes in with the phrase.
void AdvancingAfterPositioning(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobAdvancing(kAfter, ToCcobExpression(r.lastNode())));
  p.ReportPhraseError(0, "AFTER POSITIONING", 1);
}

// ---------------------------------------------------------------------------------------------
// OPEN: each file of a phrase is an entry with the phrase's access and its own option.
// ---------------------------------------------------------------------------------------------

// 599, 601, 605, 606
void OpenExtendEntry(CCobolParser& p) { OpenFileEntry(p, kExtend); }
void OpenInputEntry(CCobolParser& p) { OpenFileEntry(p, kInput); }
void OpenInputOutputEntry(CCobolParser& p) { OpenFileEntry(p, kInputOutput); }
void OpenOutputEntry(CCobolParser& p) { OpenFileEntry(p, kOutput); }
// 602; 603 and 607; 600 and 604
void OpenReversed(CCobolParser& p) { OpenFileOption(p, kReversed); }
void OpenNoRewind(CCobolParser& p) { OpenFileOption(p, kNoRewind); }
void OpenLock(CCobolParser& p) { OpenFileOption(p, kLock); }

// ---------------------------------------------------------------------------------------------
// SET, SEARCH
// ---------------------------------------------------------------------------------------------

// 413: SET ... TO is always the basic form in COBOL-74.
void SetToValue(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobSetBasic(r.node(2), r.lastNode()));
}

// 618: the one statement part of SEARCH ALL, after its last key condition.
void SearchAllStatements(CCobolParser& p) {
  Rule r(p);
  if (CcobSearchBinary* s = ToCcobSearchBinary(r.resultNode())) s->SetThen(ListIn(r.last()));
}

// 620: WHEN condition statements.
void SearchWhenStatements(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobSSWhen(r.node(2), r.lastNode()));
}

// ---------------------------------------------------------------------------------------------
// EXHIBIT, TRANSFORM
// ---------------------------------------------------------------------------------------------

// 582 to 585
void ExhibitStatement(CCobolParser& p) { Rule(p).Set(new CcobExhibit(new CSequence())); }
void ExhibitChanged(CCobolParser& p) {
  if (CcobExhibit* e = ToCcobExhibit(Rule(p).resultNode())) e->Changed = 1;
}
void ExhibitNamed(CCobolParser& p) {
  if (CcobExhibit* e = ToCcobExhibit(Rule(p).resultNode())) e->Named = 1;
}
void ExhibitArgument(CCobolParser& p) {
  Rule r(p);
  if (CcobExhibit* e = ToCcobExhibit(r.resultNode())) e->GetArguments()->AddNext(r.lastNode());
}

// 622 to 625
void TransformStatement(CCobolParser& p) {
  Rule r(p);
  auto* t = new CcobTransform();
  t->SetWhat_(r.lastNode());
  r.Set(t);
}
void TransformCharacters(CCobolParser& p) {
  if (CcobTransform* t = ToCcobTransform(Rule(p).resultNode())) t->Characters = 1;
}
void TransformFrom(CCobolParser& p) {
  Rule r(p);
  if (CcobTransform* t = ToCcobTransform(r.resultNode())) t->SetFrom(r.lastNode());
}
void TransformTo(CCobolParser& p) {
  Rule r(p);
  if (CcobTransform* t = ToCcobTransform(r.resultNode())) t->SetTo(r.lastNode());
}

// ---------------------------------------------------------------------------------------------
// NOTE
// ---------------------------------------------------------------------------------------------

// 592: the comment runs from behind NOTE to the next period, which stays the next token. The
// action runs while NOTE is the scanner's current token: the scanner is moved past the comment
// before it reads a word of it. Until that period every word is read as a plain name, so that a
// comment without one still reaches the parser as names only.
void NoteStatement(CCobolParser& p) {
  Rule r(p);
  auto* note = new CcobNote();
  r.Set(note);
  DynamicDisableKeywords = true;
  auto* text = new CcobText(String(""), true);
  const core::FileCoordinate start = ColumnAfter(r[1].end);
  text->Start = start;
  CCobolLexer* lexer = p.Lexer();
  if (lexer == nullptr || lexer->TokenText() == nullptr) return;
  const char* c = lexer->TokenText() + lexer->TokenLength();
  const char* const end = lexer->BufferEnd();
  core::FileCoordinate at = start;
  lexer_text::CharacterWalk walk;
  bool period = false;
  while (c < end) {
    if (*c == '.') {
      period = true;
      break;
    }
    if (*c == '\n')
      at = core::FileCoordinate(at.File(), at.Line() + 1, static_cast<int>(AreaAStart));
    else
      at = WithColumn(at, at.Column() + 1);
    c += walk.Step(c, end);
  }
  if (!period || at == start) return;
  at = WithColumn(at, at.Column() - 1);
  p.SkipToCoordinate(at);
  text->End = at;
  if (CcobNote* n = ToCcobNote(r.resultNode())) n->SetWhat(text);
}

}  // namespace osvs

// Statements MERGE to REWRITE, NEXT SENTENCE and the PERFORM phrases.
#include "Dialect85/RuleAccess.h"
#include "Dialect85/StatementsAD.h"
#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Connections.h"
#include "dialectcore/RunState.h"
#include "dialectcore/Statements.h"
#include "frame/nodes/NodeCasts.h"
#include "frame/parser/ReduceStep.h"

namespace d85 {
namespace {

constexpr CcobOpenFile::AccessType kInput = 0, kOutput = 1, kInputOutput = 2, kExtend = 3;

CSequence* ListIn(TokenValue& v) { return ToCSequence(v.Node()); }

void AppendOpenFile(CCobolParser& p, CcobOpenFile::AccessType access) {
  Rule r(p);
  if (CSequence* group = ListIn(r.result())) group->AddNext(NewCcobOpenFile(r.lastNode(), access));
}

}  // namespace

// 378 to 383
void MergeStatement(CCobolParser& p) {
  Rule r(p);
  auto* merge = new CcobMerge(r.lastNode(), new CSequence(), new CSequence(), new CSequence());
  SetRecordName(merge->RecordNameRef, r.lastNode());
  r.Set(merge);
}
void MergeKeys(CCobolParser& p) {
  Rule r(p);
  if (CcobMerge* m = ToCcobMerge(r.resultNode())) m->GetKeys()->AddNext(r.lastNode());
}
void MergeCollatingSequence(CCobolParser& p) { p.ReportPhraseError(0, "COLLATING SEQUENCE", 1); }
void MergeUsing(CCobolParser& p) {
  Rule r(p);
  if (CcobMerge* m = ToCcobMerge(r.resultNode())) m->SetUsing(ListIn(r.last()));
}
void MergeOutputProcedure(CCobolParser& p) {
  Rule r(p);
  if (CcobMerge* m = ToCcobMerge(r.resultNode())) m->SetOutputProcedure(r.lastNode());
}
void MergeGiving(CCobolParser& p) {
  Rule r(p);
  if (CcobMerge* m = ToCcobMerge(r.resultNode())) m->SetGiving(ListIn(r.last()));
}

// 384: MOVE, the sending item, TO and the receiving items, each of them a value.
void MoveStatement(CCobolParser& p) {
  Rule r(p);
  auto* move = new CcobMoveTo(r.node(2), new CSequence());
  const int length = r.length();
  for (int k = 4; k <= length; ++k) move->GetTo()->AddNext(r.node(k));
  r.Set(move);
}

// 386 to 388
void MoveCorrespondingStatement(CCobolParser& p) { Rule(p).Set(new CcobMoveCorresponding()); }
void MoveCorrespondingFrom(CCobolParser& p) {
  Rule r(p);
  if (CcobMoveCorresponding* m = ToCcobMoveCorresponding(r.resultNode())) m->SetFrom(r.lastNode());
}
void MoveCorrespondingTo(CCobolParser& p) {
  Rule r(p);
  if (CcobMoveCorresponding* m = ToCcobMoveCorresponding(r.resultNode())) m->SetTo(new CSequence(r.lastNode()));
}

// 389, 390
void MultiplyStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobMultiply(r.node(2), r.lastNode(), nullptr, nullptr, nullptr));
}
void MultiplyGivingStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobMultiply(r.node(2), new CSequence(r.node(4)), r.lastNode(), nullptr, nullptr));
}

// 391
void MultiplyStatementEnd(CCobolParser& p) { CloseScope(p, "END_MULTIPLY"_sym); }

// 392: the statement refers to the sentence being read, made here when no statement before it
// needed it; the sentence rule takes that object when its period arrives.
void NextSentence(CCobolParser& p) {
  Rule r(p);
  if (curSentence == nullptr) curSentence = new CcobSentence();
  auto* statement = new CcobNextSentence(new NodeRef(curSentence));
  auto [start, end] = r.span(1, 2);
  SetNodeConnection(statement, start, end);
  r.Set(new CSequence(statement));
}

// 393 to 396
void OpenExtendFile(CCobolParser& p) { AppendOpenFile(p, kExtend); }
void OpenInputFile(CCobolParser& p) { AppendOpenFile(p, kInput); }
void OpenInputOutputFile(CCobolParser& p) { AppendOpenFile(p, kInputOutput); }
void OpenOutputFile(CCobolParser& p) { AppendOpenFile(p, kOutput); }

// 397: the file just appended is replaced by the same file with its NO REWIND option.
void OpenOutputNoRewind(CCobolParser& p) {
  Rule r(p);
  CSequence* group = ListIn(r.result());
  if (group == nullptr) return;
  if (group->Last() != nullptr) group->KillItem(group->Last());
  const int k = r.lastIs("WITH"_sym, 2) ? r.length() - 3 : r.length() - 2;
  group->AddNext(new CcobFileOption(NewCcobOpenFile(r.node(k), kOutput), CcobFileOption::NoRewind));
}

// 398
void OpenStatement(CCobolParser& p) {
  Rule r(p);
  r.Set(new CcobOpen(r.node(2)));
}

namespace {

// An out-of-line PERFORM keeps its statements empty: it starts with the shared empty list.
CcobPerform* NewPerform() {
  return new CcobPerform(nullptr, nullptr, CSequence::SharedEmpty(), nullptr, nullptr, 0, nullptr, 0);
}

// The position the assertion of the shared perform_stmt names.
constexpr const char* kPerformSource = "../Dialect85/Statements/perform_stmt";
constexpr int kPerformLine = 58;

// The phrases may stand in any order the productions allow; each goes where its kind says, the
// kinds tested from the most written (the procedure range, then the statements of an inline
// PERFORM). A phrase of no kind the productions give is reported at the grammar's perform_stmt
// (file, line).
void AssemblePerform(Rule& r, CcobPerform* perform, const char* file, int line) {
  for (int k = 2; k <= r.length(); ++k) {
    CNode* value = r.node(k);
    const int t = r.token(k);
    if (t == r.sym("proc_through"_sym)) {
      if (CcobProcThrough* range = ToCcobProcThrough(value)) {
        perform->SetFrom(range->GetFrom());
        if (range->GetTo() != nullptr) perform->SetTo(range->GetTo());
        // The statement holds the names, not the range: its only other holder is this
        // production's value, which the reduction drops, so its room goes to the next node.
        delete range;
      }
    } else if (t == r.sym("imp"_sym)) {
      perform->SetStatements(CSequence::Unshared(perform->GetStatements()));
      perform->GetStatements()->AddNext(value);
    } else if (t == r.sym("until_phrase"_sym)) {
      if (!IsEmptyNode(value)) perform->SetUntil(value);
      else perform->EmptyUntil = 1;
    } else if (t == r.sym("perform_times"_sym)) {
      perform->SetTimes(value);
    } else if (t == r.sym("varying_phrase"_sym)) {
      perform->SetVarying(new CSequence(value));
    } else if (t == r.sym("after_phrase"_sym)) {
      // AFTER follows VARYING in every production; a list is made only if that changes.
      if (perform->GetVarying() == nullptr) perform->SetVarying(new CSequence());
      ToCSequence(perform->GetVarying())->AddNext(value);
    } else if (t == r.sym("with_test_phrase"_sym)) {
      if (CcobInt* test = ToCcobInt(value)) perform->Test = test->Value;
    } else if (t == r.sym("END_PERFORM"_sym)) {
      perform->ExplicitEnd = 1;
    } else if (!DoDebug()) {
      _CL_ASSERT(file, line, "false");
    }
  }
}

}  // namespace

// 400
void PerformStatement(CCobolParser& p) { PerformStatementAt(p, kPerformSource, kPerformLine); }

void PerformStatementAt(CCobolParser& p, const char* file, int line) {
  Rule r(p);
  CcobPerform* perform = NewPerform();
  AssemblePerform(r, perform, file, line);
  r.Set(perform);
}

// 401: the node keeps the span of the count alone, the value that of the count and TIMES.
void PerformTimes(CCobolParser& p) {
  Rule r(p);
  r.SetValueOf(r[1]);
  auto [start, end] = r.span(1, 1);
  SetNodeConnection(r.resultNode(), start, end);
  CoordinateMode = 2;
}

// 402
void ProcedureRange(CCobolParser& p) {
  Rule r(p);
  auto* range = new CcobProcThrough();
  range->SetFrom(r.node(1));
  if (r.length() >= 3 && (r.is(2, "THRU"_sym) || r.is(2, "THROUGH"_sym))) range->SetTo(r.node(3));
  r.Set(range);
}

// 403 to 406
void ReadStatement(CCobolParser& p) {
  Rule r(p);
  auto* read = new CcobRead(r.lastNode(), nullptr, nullptr, nullptr);
  SetRecordName(read->RecordNameRef, r.lastNode());
  r.Set(read);
}
void ReadNext(CCobolParser& p) {
  if (CcobRead* read = ToCcobRead(Rule(p).resultNode())) read->ReadMode = 0;
}
void ReadInto(CCobolParser& p) {
  Rule r(p);
  if (CcobRead* read = ToCcobRead(r.resultNode())) read->SetInto(r.lastNode());
}
void ReadKey(CCobolParser& p) {
  Rule r(p);
  if (CcobRead* read = ToCcobRead(r.resultNode())) read->SetKey(r.lastNode());
}

// 407
void ReadStatementEnd(CCobolParser& p) { CloseScope(p, "END_READ"_sym); }

// 408 to 410
void ReleaseStatement(CCobolParser& p) { Rule(p).Set(new CcobRelease()); }
void ReleaseRecord(CCobolParser& p) {
  Rule r(p);
  CcobRelease* release = ToCcobRelease(r.resultNode());
  if (release == nullptr) return;
  release->SetRecord(r.lastNode());
  SetFileName(release->FileNameRef, r.lastNode());
}
void ReleaseFrom(CCobolParser& p) {
  Rule r(p);
  CcobRelease* release = ToCcobRelease(r.resultNode());
  if (release == nullptr) return;
  release->SetFrom(r.lastNode());
  SetAuxRecord(release->AuxRecordRef, release->GetRecord());
}

// 411 to 413
void ReturnStatement(CCobolParser& p) { Rule(p).Set(new CcobReturn()); }
void ReturnFile(CCobolParser& p) {
  Rule r(p);
  CcobReturn* ret = ToCcobReturn(r.resultNode());
  if (ret == nullptr) return;
  ret->SetFile(r.lastNode());
  SetRecordName(ret->RecordNameRef, r.lastNode());
}
void ReturnInto(CCobolParser& p) {
  Rule r(p);
  if (CcobReturn* ret = ToCcobReturn(r.resultNode())) ret->SetInto(r.lastNode());
}

// 414
void ReturnStatementEnd(CCobolParser& p) { CloseScope(p, "END_RETURN"_sym); }

// 415, 416
void RewriteStatement(CCobolParser& p) {
  Rule r(p);
  auto* rewrite = new CcobRewrite(r.lastNode(), nullptr);
  SetFileName(rewrite->FileNameRef, r.lastNode());
  r.Set(rewrite);
}
void RewriteFrom(CCobolParser& p) {
  Rule r(p);
  CcobRewrite* rewrite = ToCcobRewrite(r.resultNode());
  if (rewrite == nullptr) return;
  rewrite->SetFrom(r.lastNode());
  SetAuxRecord(rewrite->AuxRecordRef, rewrite->GetRecord());
}

// 417
void RewriteStatementEnd(CCobolParser& p) { CloseScope(p, "END_REWRITE"_sym); }

}  // namespace d85

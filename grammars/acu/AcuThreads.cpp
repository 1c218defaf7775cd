// The ACU thread statements (LOCK THREAD, RECEIVE, SEND, WAIT) and the SET forms of the
// environment, handles, windows, thread priorities and exception values.
#include "Dialect85/RuleAccess.h"
#include "Dialect85/StatementsAD.h"
#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/ExceptionHandlers.h"
#include "frame/nodes/NodeCasts.h"
#include "grammars/acu/AcuParser.h"

namespace acu {
namespace {

using d85::Rule;
using d85::operator""_sym;

// Where a thread statement's partner is: the last thread, any thread, all threads.
constexpr int kLastThread = 1, kAnyThread = 2, kAllThreads = 2;
// SET ... WINDOW directions and SET EXCEPTION VALUE actions.
constexpr int kInput = 1, kOutput = 2, kInputOutput = 3, kIo = 4;
// The node keeps just this number, so each value must stay distinct. The numbers don't follow the
// order of the functions below: the cut action comes second there but is 3, while the help cursor
// comes third and is 2. Match by name, not by position.
constexpr int kItemHelp = 1, kHelpCursor = 2, kCutSelection = 3, kPasteSelection = 4, kCopySelection = 5, kUndo = 6,
              kDeleteSelection = 7, kSelectAllSelection = 8;

// These three fetch the node that the current rule already has as its result and cast it to the
// statement class. The phrase actions test the pointer and leave the tree unchanged when it is
// null.
CcobACUReceive* Receive(Rule& r) { return ToCcobACUReceive(r.resultNode()); }
CcobACUSend* Send(Rule& r) { return ToCcobACUSend(r.resultNode()); }
CcobACUWait* Wait(Rule& r) { return ToCcobACUWait(r.resultNode()); }

// With a null list the node is dropped without any error posted.
void AppendTo(CSequence* list, CNode* node) {
  if (list != nullptr) list->AddNext(node);
}

// Adds the last symbol's node to the list of a SET that already exists. It serves both the
// environment and the exception value forms, because both start as a CcobSetSeq with an empty
// sequence.
void SetSeqAppend(CCobolParser& p) {
  Rule r(p);
  if (CcobSetSeq* set = ToCcobSetSeq(r.resultNode())) AppendTo(set->GetWhat(), r.lastNode());
}

// Shared by the eight action rules. It changes the result node in place, so a CcobExceptionSet, as
// ExceptionPhrase builds it, must already be there; otherwise the action is not recorded.
void SetExceptionAction(CCobolParser& p, int action) {
  if (CcobExceptionSet* set = ToCcobExceptionSet(Rule(p).resultNode())) set->Action = action;
}

}  // namespace

// 862
void LockThread(AcuParser& p) {
  auto* lock = new CcobLock();
  lock->Thread = 1;
  Rule(p).Set(lock);
}

// ---------------------------------------------------------------------------------------------
// RECEIVE
// ---------------------------------------------------------------------------------------------

// 921
void ReceiveStatement(AcuParser& p) {
  // Only the operand is known at this point. The source thread, timeout and receiving items are
  // filled in on this same node by the phrase actions that follow.
  Rule r(p);
  r.Set(new CcobACUReceive(r.lastNode()));
}
// 922-926
void ReceiveFromThread(AcuParser& p) {
  Rule r(p);
  // A named thread is kept as a node, while the LAST and ANY forms store only a number in
  // FromKind.
  if (CcobACUReceive* receive = Receive(r)) receive->SetFromThread(r.lastNode());
}
void ReceiveFromLastThread(AcuParser& p) {
  Rule r(p);
  if (CcobACUReceive* receive = Receive(r)) receive->FromKind = kLastThread;
}
void ReceiveFromAnyThread(AcuParser& p) {
  Rule r(p);
  if (CcobACUReceive* receive = Receive(r)) receive->FromKind = kAnyThread;
}
void ReceiveTimeOut(AcuParser& p) {
  Rule r(p);
  if (CcobACUReceive* receive = Receive(r)) receive->SetTimeOut(r.lastNode());
}
void ReceiveNoWait(AcuParser& p) {
  Rule r(p);
  // Sets a flag only; a timeout already stored on the node is left as it is.
  if (CcobACUReceive* receive = Receive(r)) receive->NoWait = 1;
}
// 927: SIZE, STATUS or THREAD [IN] id_lit.
void ReceiveInto(AcuParser& p) {
  Rule r(p);
  CcobACUReceive* receive = Receive(r);
  if (receive == nullptr) return;
  // Offsets count back from the last symbol, which is the receiving item. In SIZE IN X, IN is 1
  // back and SIZE is 2 back; in SIZE X, SIZE itself is 1 back. Without this step the optional IN
  // would hide the keyword.
  const int keyword = r.lastIs("IN"_sym, 1) ? 2 : 1;
  if (r.lastIs("SIZE"_sym, keyword))
    receive->SetSize(r.lastNode());
  else if (r.lastIs("STATUS"_sym, keyword))
    receive->SetStatus(r.lastNode());
  else if (r.lastIs("THREAD"_sym, keyword))
    receive->SetThread(r.lastNode());
  else if (!DoDebug())
    _CL_ASSERT("Statements/receive_stmt", 22, "false");
}
// 928: the exception phrases of RECEIVE (and WAIT) placed on the statement.
void ThreadStatementHandlers(AcuParser& p) {
  Rule r(p);
  // The statement has to become this rule's result first, since resultNode() below is what the
  // handler gets placed on.
  r.SetValueOf(r[1]);
  // The phrases arrive in a CcobArithmetic node. They must be made current before
  // TryToPlaceHandler runs, which is given only the statement.
  ExceptionHandlersInfo.SetCurrentHandler(ToCcobArithmetic(r.lastNode()));
  ExceptionHandlersInfo.TryToPlaceHandler(r.resultNode());
}
// 929
void ReceiveStatementEnd(AcuParser& p) { d85::CloseScope(p, "END_RECEIVE"_sym); }

// ---------------------------------------------------------------------------------------------
// SEND
// ---------------------------------------------------------------------------------------------

// 1029
void SendStatement(AcuParser& p) {
  Rule r(p);
  // The new sequence starts empty and collects the threads named by SendToThread, so one SEND can
  // hold several targets, unlike the single source of a RECEIVE.
  r.Set(new CcobACUSend(r.lastNode(), new CSequence()));
}
// 1030-1032
void SendToThread(AcuParser& p) {
  Rule r(p);
  if (CcobACUSend* send = Send(r)) AppendTo(send->GetToThread(), r.lastNode());
}
void SendToLastThread(AcuParser& p) {
  Rule r(p);
  if (CcobACUSend* send = Send(r)) send->ToKind = kLastThread;
}
void SendToAllThreads(AcuParser& p) {
  Rule r(p);
  // This is the same number as kAnyThread; the field tells them apart, ToKind on a SEND and
  // FromKind on a RECEIVE or WAIT.
  if (CcobACUSend* send = Send(r)) send->ToKind = kAllThreads;
}

// ---------------------------------------------------------------------------------------------
// SET
// ---------------------------------------------------------------------------------------------

// 1039, 1047
void SetEnvironmentNames(AcuParser& p) { Rule(p).Set(new CcobSetSeq(new CSequence(), false)); }
// The flag is what separates the two lists: true for exception values, false for environment
// names.
void SetExceptionValues(AcuParser& p) { Rule(p).Set(new CcobSetSeq(new CSequence(), true)); }
// 1040, 1048
void SetEnvironmentName(AcuParser& p) { SetSeqAppend(p); }
void SetExceptionValue(AcuParser& p) { SetSeqAppend(p); }
// 1041
void EnvironmentNamePair(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobEnvironmentSet(r.node(1), r.lastNode()));
}
// 1043
void SetHandle(AcuParser& p) {
  Rule r(p);
  auto* set = new CcobSetHandle(r.node(2));
  // The grammar symbol of the last operand, not its node class, picks the field. If it is neither
  // of the two, the node keeps only the handle from symbol 2.
  if (r.lastIs("id_lit"_sym))
    set->SetID(r.lastNode());
  else if (r.lastIs("identifier"_sym))
    set->SetScreen(r.lastNode());
  r.Set(set);
}
// 1044
void SetWindow(AcuParser& p) {
  Rule r(p);
  r.Set(new CcobWindowSet(r.lastNode()));
}
// 1045
void SetWindowDirection(AcuParser& p) {
  Rule r(p);
  // Works on the node SetWindow made, and leaves it alone if the result is of another class.
  CcobWindowSet* set = ToCcobWindowSet(r.resultNode());
  if (set == nullptr) return;
  // The direction word is symbol 2. INPUT_OUTPUT and I_O are recorded as different values, 3 and
  // 4, so code that reads Direction has to handle both.
  if (r.is(2, "INPUT"_sym))
    set->Direction = kInput;
  else if (r.is(2, "OUTPUT"_sym))
    set->Direction = kOutput;
  else if (r.is(2, "INPUT_OUTPUT"_sym))
    set->Direction = kInputOutput;
  else if (r.is(2, "I_O"_sym))
    set->Direction = kIo;
  else if (!DoDebug())
    _CL_ASSERT("Statements/set_window", 19, "false");
}
// 1046
void SetThreadPriority(AcuParser& p) {
  Rule r(p);
  // Symbol 3 is an id_lit only when the statement names a thread; otherwise the thread is passed
  // as null. The last symbol gives the priority in both forms.
  r.Set(new CcobThreadSet(r.is(3, "id_lit"_sym) ? r.node(3) : nullptr, r.lastNode()));
}
// 1049
void ExceptionPhrase(AcuParser& p) {
  Rule r(p);
  // Holds just the value for now; SetExceptionAction fills in Action later.
  r.Set(new CcobExceptionSet(r.lastNode()));
}
// 1050-1057
void ExceptionItemHelp(AcuParser& p) { SetExceptionAction(p, kItemHelp); }
void ExceptionCutSelection(AcuParser& p) { SetExceptionAction(p, kCutSelection); }
void ExceptionHelpCursor(AcuParser& p) { SetExceptionAction(p, kHelpCursor); }
void ExceptionCopySelection(AcuParser& p) { SetExceptionAction(p, kCopySelection); }
void ExceptionPasteSelection(AcuParser& p) { SetExceptionAction(p, kPasteSelection); }
void ExceptionDeleteSelection(AcuParser& p) { SetExceptionAction(p, kDeleteSelection); }
void ExceptionUndo(AcuParser& p) { SetExceptionAction(p, kUndo); }
void ExceptionSelectAllSelection(AcuParser& p) { SetExceptionAction(p, kSelectAllSelection); }

// ---------------------------------------------------------------------------------------------
// WAIT
// ---------------------------------------------------------------------------------------------

// 1091
void WaitStatement(AcuParser& p) { Rule(p).Set(new CcobACUWait()); }
// 1092-1099
void WaitForThread(AcuParser& p) {
  Rule r(p);
  // On a WAIT, SetThread takes the thread waited for. On a RECEIVE the method of that name takes
  // the item after INTO-style THREAD, and the source goes to SetFromThread.
  if (CcobACUWait* wait = Wait(r)) wait->SetThread(r.lastNode());
}
void WaitForLastThread(AcuParser& p) {
  Rule r(p);
  if (CcobACUWait* wait = Wait(r)) wait->FromKind = kLastThread;
}
void WaitForAnyThread(AcuParser& p) {
  Rule r(p);
  if (CcobACUWait* wait = Wait(r)) wait->FromKind = kAnyThread;
}
void WaitTimeOut(AcuParser& p) {
  Rule r(p);
  if (CcobACUWait* wait = Wait(r)) wait->SetTimeOut(r.lastNode());
}
void WaitTestOnly(AcuParser& p) {
  Rule r(p);
  if (CcobACUWait* wait = Wait(r)) wait->TestOnly = 1;
}
void WaitThreadInto(AcuParser& p) {
  Rule r(p);
  // The receiving item goes to SetThread2, because SetThread already holds the awaited thread and
  // would be overwritten.
  if (CcobACUWait* wait = Wait(r)) wait->SetThread2(r.lastNode());
}
void WaitSizeInto(AcuParser& p) {
  Rule r(p);
  // WAIT has a separate action for each receiving item, so no keyword lookup like the one in
  // ReceiveInto is needed.
  if (CcobACUWait* wait = Wait(r)) wait->SetSize(r.lastNode());
}
void WaitStatusInto(AcuParser& p) {
  Rule r(p);
  if (CcobACUWait* wait = Wait(r)) wait->SetStatus(r.lastNode());
}
// 1100
void WaitStatementEnd(AcuParser& p) { d85::CloseScope(p, "END_WAIT"_sym); }

}  // namespace acu

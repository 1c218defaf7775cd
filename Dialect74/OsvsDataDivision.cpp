// The data division actions that COBOL-74 has of its own: the COMMUNICATION SECTION with its CD
// entries and their FOR INPUT and FOR OUTPUT clauses, the REPORT clause kept as a list of names,
// LABEL RECORDS with user label names, JUSTIFIED accepted silently and REDEFINES given once.
#include <cstddef>
#include <vector>

#include "Dialect85/RuleAccess.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Connections.h"
#include "dialectcore/DeclarationState.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/RunState.h"
#include "frame/nodes/NodeCasts.h"

namespace osvs {
namespace {

using d85::Rule;
using d85::operator""_sym;

constexpr int kNotAllowedHere = 8000;
constexpr int kClauseTwice = 8048;
constexpr CcobConst::ConstType kAlphanumeric = 0;

// The name constant of $last: a constant of the name's text, without a span. A name read as a
// data name (FOR OUTPUT) is taken from the name it was parsed into, since the value of that
// symbol is a node and not a word.
CcobConst* NameConstant(Rule& r) {
  if (r.lastIs("identifier_lex"_sym)) return new CcobConst(r.lastText(), kAlphanumeric);
  CcobIdentifierInfo* info = ToCcobIdentifierInfo(r.lastNode());
  return new CcobConst(info != nullptr && info->Names.GetSize() > 0 ? info->Names[0] : String(), kAlphanumeric);
}

// Appends x to the list a node keeps in one of its members, making the list on the first use.
template <class Get, class Set>
void AppendToMember(CNode* x, Get get, Set set) {
  CNode* list = get();
  if (list == nullptr || (list->IsKindOf(MSequence()) && static_cast<CSequence*>(list)->IsEmpty()))
    set(new CSequence());
  if (CSequence* l = ToCSequence(get())) l->AddNext(x);
}

CcobCommInput* Input(Rule& r) { return ToCcobCommInput(r.resultNode()); }
CcobCommOutput* Output(Rule& r) { return ToCcobCommOutput(r.resultNode()); }

core::FileCoordinate AtCurrentToken(CCobolParser& p) {
  return core::FileCoordinate(p.GetTokenFile(), p.GetTokenLine(), p.GetTokenColumn());
}

// The members of the clauses from the one of that rank on, in the order the entry writes them.
using Clauses = std::vector<CNode*>;
Clauses InputClausesFrom(const CcobCommInput& in, std::size_t rank) {
  Clauses all = {in.GetSymbolicQueue(), in.GetSymbolicQueue1(), in.GetSymbolicQueue2(), in.GetSymbolicQueue3(),
                 in.GetMessData(),      in.GetMessTime(),       in.GetSumbolicSource(),  in.GetTextLength(),
                 in.GetEndKey(),        in.GetStatusKey(),      in.GetMessageCount()};
  return Clauses(all.begin() + static_cast<std::ptrdiff_t>(rank), all.end());
}
Clauses OutputClausesFrom(const CcobCommOutput& out, std::size_t rank) {
  Clauses all = {out.GetDestinationCount(), out.GetTextLength(), out.GetStatusKey(),
                 out.GetDescriptionTable(), out.GetErrorKey(),   out.GetSymbolicDestination()};
  return Clauses(all.begin() + static_cast<std::ptrdiff_t>(rank), all.end());
}

// A clause is in its place while neither it nor a clause after it has been given.
bool InPlace(Rule& r, const Clauses& fromThisOn) {
  for (CNode* given : fromThisOn)
    if (given != nullptr) {
      ErrorTable->Error(r.at(r.length()), kNotAllowedHere);
      return false;
    }
  return true;
}

}  // namespace

// --- COMMUNICATION SECTION --------------------------------------------------------------------

void CommSectionStart(CCobolParser& p) { Rule(p).Set(new CcobCommSection()); }

void CommSectionEntry(CCobolParser& p) {
  Rule r(p);
  CcobCommSection* section = ToCcobCommSection(r.resultNode());
  if (section == nullptr) return;
  if (section->GetCommDescriptionEntries() == nullptr) section->SetCommDescriptionEntries(new CSequence());
  section->GetCommDescriptionEntries()->AddNext(r.lastNode());
}

// The records of the CD are collected afresh; an entry without a FOR part keeps an empty input
// description.
void CdStart(CCobolParser& p) {
  Rule r(p);
  InitDeclStack();
  auto* entry = new CcobCommDescriptionEntry(r.lastText(), new CSequence());
  entry->SetCommDesc(new CcobCommInput());
  r.Set(entry);
}

void CdDescription(CCobolParser& p) {
  Rule r(p);
  if (auto* entry = ToCcobCommDescriptionEntry(r.resultNode())) entry->SetCommDesc(r.lastNode());
}

// The section lists the declaration of the CD; the entry is its type.
void CdEnd(CCobolParser& p) {
  Rule r(p);
  auto* entry = ToCcobCommDescriptionEntry(r.resultNode());
  if (entry != nullptr) {
    if (CSequence* records = ToCSequence(entry->GetRecordDescription())) records->AddNext(DeclStack->Result());
    auto s = r.span(1, r.length());
    SetNodeConnection(entry, s.first, s.second);
  }
  auto* d = new CcobDeclare(entry);
  d->SetStrNameAndLegacyName(r.text(2));
  AddInDeclarationTable(d);
  r.Set(d);
}

void InputStart(CCobolParser& p) { Rule(p).Set(new CcobCommInput()); }

// Each clause has its place in the order the entry writes them; one that stands after a later
// clause, or again, is reported at its data name and left out.
#define OSVS_INPUT_CLAUSE(Action, Setter, Rank)                                 \
  void Action(CCobolParser& p) {                                                \
    Rule r(p);                                                                  \
    CcobCommInput* input = Input(r);                                            \
    if (input != nullptr && InPlace(r, InputClausesFrom(*input, Rank)))         \
      input->Setter(NameConstant(r));                                           \
  }
OSVS_INPUT_CLAUSE(InputQueue, SetSymbolicQueue, 0)
OSVS_INPUT_CLAUSE(InputSubQueue1, SetSymbolicQueue1, 1)
OSVS_INPUT_CLAUSE(InputSubQueue2, SetSymbolicQueue2, 2)
OSVS_INPUT_CLAUSE(InputSubQueue3, SetSymbolicQueue3, 3)
OSVS_INPUT_CLAUSE(InputMessageDate, SetMessData, 4)
OSVS_INPUT_CLAUSE(InputMessageTime, SetMessTime, 5)
OSVS_INPUT_CLAUSE(InputSource, SetSumbolicSource, 6)
OSVS_INPUT_CLAUSE(InputTextLength, SetTextLength, 7)
OSVS_INPUT_CLAUSE(InputEndKey, SetEndKey, 8)
OSVS_INPUT_CLAUSE(InputStatusKey, SetStatusKey, 9)
OSVS_INPUT_CLAUSE(InputMessageCount, SetMessageCount, 10)
#undef OSVS_INPUT_CLAUSE

void InputDataName(CCobolParser& p) {
  Rule r(p);
  if (CcobCommInput* input = Input(r))
    AppendToMember(NameConstant(r), [&] { return input->GetData(); }, [&](CNode* l) { input->SetData(l); });
}

void OutputStart(CCobolParser& p) { Rule(p).Set(new CcobCommOutput()); }

#define OSVS_OUTPUT_CLAUSE(Action, Setter, Rank)                                \
  void Action(CCobolParser& p) {                                                \
    Rule r(p);                                                                  \
    CcobCommOutput* output = Output(r);                                         \
    if (output != nullptr && InPlace(r, OutputClausesFrom(*output, Rank)))      \
      output->Setter(NameConstant(r));                                          \
  }
OSVS_OUTPUT_CLAUSE(OutputDestinationCount, SetDestinationCount, 0)
OSVS_OUTPUT_CLAUSE(OutputTextLength, SetTextLength, 1)
OSVS_OUTPUT_CLAUSE(OutputStatusKey, SetStatusKey, 2)
OSVS_OUTPUT_CLAUSE(OutputErrorKey, SetErrorKey, 4)
OSVS_OUTPUT_CLAUSE(OutputSymbolicDestination, SetSymbolicDestination, 5)
#undef OSVS_OUTPUT_CLAUSE

void OutputDestinationTable(CCobolParser& p) {
  Rule r(p);
  CcobCommOutput* output = Output(r);
  if (output == nullptr || !InPlace(r, OutputClausesFrom(*output, 3))) return;
  output->SetDescriptionTable(new CcobDestinationTable());
  if (auto* table = ToCcobDestinationTable(output->GetDescriptionTable())) table->SetOccursTime(r.lastNode());
}

void OutputTableIndex(CCobolParser& p) {
  Rule r(p);
  CcobCommOutput* output = Output(r);
  auto* table = output != nullptr ? ToCcobDestinationTable(output->GetDescriptionTable()) : nullptr;
  if (table != nullptr)
    AppendToMember(NameConstant(r), [&] { return table->GetIndexedBy(); }, [&](CNode* l) { table->SetIndexedBy(l); });
}

// --- FD clauses -------------------------------------------------------------------------------

// The report names are kept, each spanning its word.
void ReportName(CCobolParser& p) {
  Rule r(p);
  auto s = r.span(r.length(), r.length());
  CNode* name = SetNodeConnection(new CcobConst(r.lastText(), kAlphanumeric), s.first, s.second);
  if (CSequence* names = ToCSequence(r.resultNode())) names->AddNext(name);
}

void FileReports(CCobolParser& p) {
  Rule r(p);
  if (auto* fd = ToCcobFileDescriptionEntry(r.resultNode())) fd->SetReports(r.lastNode());
}

void UserLabelName(CCobolParser& p) {
  Rule r(p);
  CcobFDLabel* label = ToCcobFDLabel(r.resultNode());
  if (label == nullptr) return;
  if (label->GetUserLabel() == nullptr) label->SetUserLabel(new CSequence());
  label->GetUserLabel()->AddNext(r.lastNode());
}

// --- Data description clauses -----------------------------------------------------------------

void JustifiedAccepted(CCobolParser& p) {
  if (ddInfo->Justified == 0) ddInfo->Justified = 1;
  Rule(p).Set(nullptr);
}

// A second REDEFINES in one entry is reported at the name it names; the first one stays.
void RedefinesOnce(CCobolParser& p) {
  Rule r(p);
  if (ddInfo->Redefines != nullptr)
    ErrorTable->Error(AtCurrentToken(p), kClauseTwice, p.GetTokenText(), "REDEFINES");
  else
    ddInfo->Redefines = new NodeRef(r.lastNode());
  r.Set(nullptr);
}

}  // namespace osvs

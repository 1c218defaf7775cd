// The error productions of the ACU FILE-CONTROL entry (545, 546) and of the FD and SD entries
// (33): each waits for the separator period, and the entries after it parse as usual.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AcuFilesParse.h"
#include "dialectcore/RunState.h"
#include "frame/nodes/NodeCasts.h"

namespace acufiles {
namespace {

using Lines = std::vector<std::string>;

// The entries of FILE-CONTROL: a SELECT entry by its file name, an entry left by the error
// production 546 as "[]"; after a name, "+" when the entry kept its ASSIGN names.
std::string FileControlShape(const Analysis& a) {
  CcobEnvironmentDivision* env = ToCcobEnvironmentDivision(EnvironmentDivision(a));
  CcobIOSection* io = env != nullptr ? ToCcobIOSection(env->GetIOSection()) : nullptr;
  CSequence* entries = io != nullptr ? ToCSequence(io->GetFileControl()) : nullptr;
  if (entries == nullptr) return "-";
  std::string shape;
  for (NodeRef* e = entries->First(); e != nullptr; e = e->Next()) {
    if (!shape.empty()) shape += " ";
    CNode* n = e->GetNode();
    if (n != nullptr && n->IsKindOf(McobFileControl())) {
      auto* f = ToCcobFileControl(n);
      shape += f->FileName.str() + (f->GetSystemNames() != nullptr ? "+" : "");
    } else {
      shape += n != nullptr && n->IsKindOf(MSequence()) ? "[]" : "?";
    }
  }
  return shape;
}

// The entries of the FILE SECTION: a file by its name and the number of its records, an entry
// left by the error production 33 as "[]".
std::string FileSectionShape(const Analysis& a) {
  CSequence* sections = ToCSequence(DataDivision(a));
  CcobFileSection* fs = sections != nullptr && sections->First() != nullptr ? ToCcobFileSection(sections->First()->GetNode()) : nullptr;
  if (fs == nullptr || fs->GetFileDescription() == nullptr) return "-";
  std::string shape;
  for (NodeRef* e = fs->GetFileDescription()->First(); e != nullptr; e = e->Next()) {
    if (!shape.empty()) shape += " ";
    CNode* n = e->GetNode();
    if (n == nullptr || !n->IsKindOf(McobDeclare())) {
      shape += n != nullptr && n->IsKindOf(MSequence()) ? "[]" : "?";
      continue;
    }
    auto* d = ToCcobDeclare(n);
    auto* fd = ToCcobFileDescriptionEntry(d->GetVarType());
    int records = 0;
    if (fd != nullptr && fd->GetDataDescription() != nullptr && fd->GetDataDescription()->First() != nullptr)
      if (CSequence* r = ToCSequence(fd->GetDataDescription()->First()->GetNode()))
        for (NodeRef* x = r->First(); x != nullptr; x = x->Next()) ++records;
    shape += d->GetStrName().str() + "/" + std::to_string(records);
  }
  return shape;
}

std::string Codes(const Analysis& a) {
  std::string codes;
  for (const ErrorEntry& e : a.errors) codes += (codes.empty() ? "" : " ") + std::to_string(e.code);
  return codes;
}

struct RecoveryCase {
  const char* name;
  Lines environment;
  Lines data;
  const char* codes;
  const char* fileControl;
  const char* fileSection;
};

const Lines kControl = {"INPUT-OUTPUT SECTION.", "FILE-CONTROL."};

Lines With(Lines head, const Lines& more) {
  head.insert(head.end(), more.begin(), more.end());
  return head;
}

// Codes: 7050 is the syntax error; 8137 the period found missing where the recovery ended the
// entry that stood before the error.
const RecoveryCase kRecoveries[] = {
    // 545: a clause the entry cannot take right after the file name; the entry keeps its name,
    // and the next entry is whole.
    {"clause_after_name", With(kControl, {"    SELECT F1 ORGANISATION INDEXED.", "    SELECT F2 ASSIGN TO \"f2\"."}),
     {"FILE SECTION.", "FD F1.", "FD F2."}, "7050", "F1 F2+", "F1/0 F2/0"},
    // After a clause the entry took, the entry ends there with what it read, and the error is an
    // entry of its own (546) up to the period.
    {"clause_after_assign", With(kControl, {"    SELECT F1 ASSIGN TO \"f1\" RECORD KEY 5.", "    SELECT F2 ASSIGN TO \"f2\"."}),
     {"FILE SECTION.", "FD F1.", "FD F2."}, "7050 8137", "F1+ [] F2+", "F1/0 F2/0"},
    // 546: no file name after SELECT; the entry is an empty list and the next one is whole.
    {"select_without_name", With(kControl, {"    SELECT ASSIGN TO \"x\".", "    SELECT F2 ASSIGN TO \"f2\"."}),
     {"FILE SECTION.", "FD F2."}, "7050", "[] F2+", "F2/0"},
    // 33: no file name after FD; the entry is an empty list, its records go with it, the next FD
    // is whole.
    {"fd_without_name", With(kControl, {"    SELECT F1 ASSIGN TO \"f1\".", "    SELECT F2 ASSIGN TO \"f2\"."}),
     {"FILE SECTION.", "FD 5.", "01 R1 PIC X.", "FD F2.", "01 R2 PIC X."}, "7050", "F1+ F2+", "[] F2/1"},
    // A misspelled FD clause: the FD has no recovery in place of its clauses, so the error is
    // an erroneous data entry of the file up to the period, and the records follow.
    {"fd_clause_misspelled", With(kControl, {"    SELECT F1 ASSIGN TO \"f1\"."}),
     {"FILE SECTION.", "FD F1 BLOCK CONTAINZ 2.", "01 R1 PIC X."}, "7050 8137", "F1+", "F1/1"},
    // 33 after SD: no file name.
    {"sd_without_name", With(kControl, {"    SELECT S1 ASSIGN TO \"s1\"."}), {"FILE SECTION.", "SD 5.", "SD S1.", "01 R PIC X."},
     "7050", "S1+", "[] S1/1"},
    // The SD's own recovery in place of its clauses keeps the entry and its records.
    {"sd_clause_misspelled", With(kControl, {"    SELECT S1 ASSIGN TO \"s1\"."}),
     {"FILE SECTION.", "SD S1 RECORD CONTAINZ 5.", "01 R PIC X."}, "7050 8137", "S1+", "S1/1"},
};

TEST(AcuFilesRecovery, ErrorEntriesWaitForThePeriod) {
  for (const RecoveryCase& c : kRecoveries) {
    SCOPED_TRACE(c.name);
    Lines lines = {"IDENTIFICATION DIVISION.", "PROGRAM-ID. T.", "ENVIRONMENT DIVISION."};
    lines.insert(lines.end(), c.environment.begin(), c.environment.end());
    lines.push_back("DATA DIVISION.");
    lines.insert(lines.end(), c.data.begin(), c.data.end());
    lines.insert(lines.end(), {"PROCEDURE DIVISION.", "    STOP RUN."});
    const Analysis a = Analyse(c.name, lines);
    EXPECT_EQ(Codes(a), c.codes) << Diagnostics(a);
    EXPECT_EQ(FileControlShape(a), c.fileControl);
    EXPECT_EQ(FileSectionShape(a), c.fileSection);
    // The SELECT entry is no longer current once its entry, erroneous or not, is over.
    EXPECT_EQ(N, nullptr);
    NodeHeap::ReleaseAll();
  }
}

}  // namespace
}  // namespace acufiles

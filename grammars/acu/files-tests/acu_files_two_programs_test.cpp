// Two programs analysed one after the other in one process: the split keys and property names
// of the first are gone when the second is read, so the second's tree is the one it has alone,
// and the first's key declarations keep the owner its own FD gave them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AcuFilesParse.h"
#include "frame/nodes/NodeCasts.h"

namespace acufiles {
namespace {

using Lines = std::vector<std::string>;

// Both programs name the file F and the key K; the second names K again in an ALTERNATE KEY,
// which would take the first program's declaration if the file's keys outlived its analysis,
// and its FD would then give that declaration a new owner.
const Lines kFirst = {
    "IDENTIFICATION DIVISION.", "PROGRAM-ID. PROG-A.", "ENVIRONMENT DIVISION.",
    "CONFIGURATION SECTION.", "SPECIAL-NAMES.", "    OBJECT @O CLASS @C PROPERTY-GET 1 @Caption.",
    "INPUT-OUTPUT SECTION.", "FILE-CONTROL.",
    "    SELECT F ASSIGN TO \"f\" RECORD KEY K = R-A.",
    "DATA DIVISION.", "FILE SECTION.", "FD F.", "01 R.", "    05 R-A PIC X.",
    "PROCEDURE DIVISION.", "    READ F KEY K.", "    STOP RUN."};
const Lines kSecond = {
    "IDENTIFICATION DIVISION.", "PROGRAM-ID. PROG-B.", "ENVIRONMENT DIVISION.",
    "INPUT-OUTPUT SECTION.", "FILE-CONTROL.",
    "    SELECT F ASSIGN TO \"g\" ALTERNATE KEY K = S-A.",
    "DATA DIVISION.", "FILE SECTION.", "FD F.", "01 S.", "    05 S-A PIC X.",
    "PROCEDURE DIVISION.", "    READ F KEY K.", "    STOP RUN."};

std::string Tree(const Analysis& a) { return Diagnostics(a) + Dump(a.program); }

// The declaration of the first program's split key, as its SELECT entry holds it.
CcobDeclare* FirstKey(const Analysis& a) {
  auto* env = ToCcobEnvironmentDivision(EnvironmentDivision(a));
  auto* io = ToCcobIOSection(env->GetIOSection());
  auto* select = ToCcobFileControl(ToCSequence(io->GetFileControl())->First()->GetNode());
  CSequence* keys = select->GetKeyDecls();
  return keys != nullptr && keys->First() != nullptr ? ToCcobDeclare(keys->First()->GetNode()) : nullptr;
}

TEST(AcuFilesTwoPrograms, TheSecondSeesNothingOfTheFirst) {
  const std::string secondAlone = Tree(Analyse("second", kSecond));
  NodeHeap::ReleaseAll();

  const Analysis first = Analyse("first", kFirst);
  const std::string firstTree = Tree(first);
  ASSERT_EQ(Diagnostics(first), "error 8056 at 6.31 \"PROPERTY-GET\"\nerror 8056 at 9.35 \"SPLIT RECORD KEY\"\n");
  CcobDeclare* key = FirstKey(first);
  ASSERT_NE(key, nullptr);
  ASSERT_NE(key->OwnerRef, nullptr);
  CNode* owner = key->OwnerRef->GetNode();
  ASSERT_NE(owner, nullptr);

  const Analysis second = Analyse("second", kSecond);
  EXPECT_EQ(Tree(second), secondAlone);
  // The second program declared its key anew (ALTERNATE KEY found no declaration of K for F).
  auto* env = ToCcobEnvironmentDivision(EnvironmentDivision(second));
  auto* select = ToCcobFileControl(ToCSequence(ToCcobIOSection(env->GetIOSection())->GetFileControl())->First()->GetNode());
  auto* alternate = ToCcobAlternateKey(select->GetAlternateKeys()->First()->GetNode());
  ASSERT_NE(alternate->GetDecls(), nullptr);
  EXPECT_NE(alternate->GetDecls()->First()->GetNode(), key);

  EXPECT_EQ(key->OwnerRef->GetNode(), owner);
  EXPECT_EQ(Tree(first), firstTree);
  NodeHeap::ReleaseAll();
}

}  // namespace
}  // namespace acufiles

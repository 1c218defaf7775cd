#include <gtest/gtest.h>

#include "dialectcore/Statements.h"

namespace {

// A file statement's reference points at the declaration its name was resolved to, and stays
// empty for a name without one (or for no name at all).
TEST(StatementReferences, FollowTheDeclarationOfAResolvedName) {
  auto* declaration = new CcobInt(1);
  auto* resolved = new CcobVar(new NodeRef(declaration));
  auto* unresolved = new CcobVar(new NodeRef(nullptr));
  NodeRef record, file, aux;
  SetRecordName(record, resolved);
  SetFileName(file, resolved);
  SetAuxRecord(aux, unresolved);
  EXPECT_EQ(record.GetNode(), declaration);
  EXPECT_EQ(file.GetNode(), declaration);
  EXPECT_EQ(aux.GetNode(), nullptr);
  SetRecordName(record, nullptr);
  EXPECT_EQ(record.GetNode(), nullptr);
  SetFileName(file, declaration);  // not a name: nothing to follow
  EXPECT_EQ(file.GetNode(), nullptr);
}

TEST(StatementReferences, OpenFileCarriesItsAccessType) {
  auto* name = new CcobVar(new NodeRef(nullptr));
  CcobOpenFile* open = NewCcobOpenFile(name, 2);
  EXPECT_EQ(open->GetFile(), name);
  EXPECT_EQ(open->Access, 2);
}

TEST(StatementReferences, EmptyIsNullOrAListWithoutElements) {
  EXPECT_TRUE(IsEmptyNode(nullptr));
  auto* list = new CSequence();
  EXPECT_TRUE(IsEmptyNode(list));
  list->AddNext(nullptr);
  EXPECT_FALSE(IsEmptyNode(list));
  EXPECT_FALSE(IsEmptyNode(new CcobInt(0)));
}

}  // namespace

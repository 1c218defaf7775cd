/*
 * Tests EmbedmentWrapper::Parse and the statement it builds, without a scanner or a second parse.
 * A Recording subclass catches the registration hook, and the texts are parsed as if they followed
 * a word ending at kWordEnd, so expected columns are 19 plus the text index on the first line and
 * restart at column 7 after a line end. Nodes and errors live in shared global tables, which some
 * tests release or clear themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corelib/ErrorTable.h"
#include "embedkit/Embedment.h"

namespace {

class Recording : public EmbedmentWrapper {
 public:
  using EmbedmentWrapper::EmbedmentWrapper;
  // Pairs in the order of the calls; the pointers refer into the parsed statement and are of no
  // use after NodeHeap::ReleaseAll.
  std::vector<std::pair<NodeRef*, HostVarInfo*>> registered;

 protected:
  void RegisterHostVariable(NodeRef* link, HostVarInfo* info) override { registered.push_back({link, info}); }
};

core::FileCoordinate At(int line, int column) { return core::FileCoordinate(3, line, column); }

// "EXEC SQL" with the word SQL ending at node line 10, column 18: the text starts at column 19.
const core::FileCoordinate kWordEnd = At(10, 18);

TEST(EmbeddedStatement, EndsAtTheLastCharacterOfEndExec) {
  struct Case {
    std::string text;
    core::FileCoordinate end;
  };
  // In the first case the E of END-EXEC is at index 8, so column 27, and its last C at 34. In the
  // third, the second line starts at column 7, the E stands at 15 and the C at 22; the quoted
  // END-EXEC must not end it earlier.
  const Case cases[] = {
      {" COMMIT END-EXEC.", At(10, 34)},
      {" COMMIT end-exec", At(10, 34)},
      {" SELECT 'END-EXEC' INTO :A\n FROM T END-EXEC", At(11, 22)},  // line start column 7
      {" X\n{comment:END-EXEC}\n END-EXEC", At(12, 15)},             // directive lines skipped
  };
  for (const Case& c : cases) {
    // The lower-case word shows that GetLanguage returns the upper-case form.
    Recording r("sql");
    r.SetLineStartColumn(7);
    // Parse ignores its third argument, so At(10, 8) has no effect on the results; positions come
    // from kWordEnd alone.
    EmbedmentResult res = r.Parse(c.text.data(), static_cast<unsigned>(c.text.size()), At(10, 8), kWordEnd);
    ASSERT_NE(res.Body, nullptr) << c.text;
    EXPECT_EQ(res.End, c.end) << c.text;
    EXPECT_EQ(res.Body->End, c.end);
    EXPECT_EQ(res.Body->GetLanguage(), String("SQL"));
    EXPECT_EQ(res.Body->GetText().str().find("{comment"), std::string::npos);
  }
}

TEST(EmbeddedStatement, TextRunsFromTheFirstToTheLastWordWhateverTheLinesAround) {
  // Only the outer blanks, tabs and line ends go: the indentation before FROM stays, and a text of
  // nothing else becomes empty instead of failing.
  const std::pair<std::string, std::string> cases[] = {
      {" COMMIT   END-EXEC", "COMMIT"},
      {"\n     SELECT A\n     FROM T\n     END-EXEC", "SELECT A\n     FROM T"},
      {" \t\n END-EXEC", ""},
  };
  for (const auto& [text, want] : cases) {
    Recording r("SQL");
    EmbedmentResult res = r.Parse(text.data(), static_cast<unsigned>(text.size()), At(10, 8), kWordEnd);
    ASSERT_NE(res.Body, nullptr) << text;
    EXPECT_EQ(res.Body->GetText().str(), want);
  }
  NodeHeap::ReleaseAll();
}

// Every node of a statement is an allocation of the node heap of its own: releasing the
// analysis frees each once (the sanitizer build checks each free), the copies too.
TEST(EmbeddedStatement, StatementAndItsCopyAreReleasedWithTheAnalysis) {
  const std::string text = " SELECT C INTO :A, :B FROM T END-EXEC";
  Recording r("SQL");
  EmbedmentResult res = r.Parse(text.data(), static_cast<unsigned>(text.size()), At(10, 8), kWordEnd);
  ASSERT_NE(res.Body, nullptr);
  CSequence* list = r.PostProcess(res.Body);
  auto* copy = static_cast<CEmbeddedStatement*>(NodeCopier::Copy(res.Body, 1, nullptr, nullptr));
  ASSERT_NE(copy, nullptr);
  // Both the list and its elements must differ, as a shared one would tie the copy to the original
  // and be reached from two statements.
  EXPECT_NE(copy->GetHostVariables(), res.Body->GetHostVariables());
  ASSERT_EQ(copy->GetHostVariables()->GetCount(), 2);
  EXPECT_NE(copy->GetHostVariables()->At(0), res.Body->GetHostVariables()->At(0));
  std::vector<CNode*> subNodes;
  res.Body->ForEachSubNode([&](CNode* n) { subNodes.push_back(n); });
  // The visit hands over the list itself and not the host variables in it.
  EXPECT_EQ(subNodes, std::vector<CNode*>{res.Body->GetHostVariables()});
  EXPECT_EQ(list->At(0), res.Body);
  NodeHeap::ReleaseAll();
  // Zero holds only if the statement, its list, the wrapping list and the copy are all gone, so
  // every check that reads a node has to come before the release.
  EXPECT_EQ(NodeHeap::LiveCount(), 0u);
}

TEST(EmbeddedStatement, HostVariablesAreFoundWithTheirSpansAndRegistered) {
  const std::string text = " SELECT C INTO :WS-A, :B.FLD:IND\n FROM T WHERE X = ':NOTVAR' END-EXEC";
  Recording r("SQL");
  r.SetLineStartColumn(7);
  EmbedmentResult res = r.Parse(text.data(), static_cast<unsigned>(text.size()), At(10, 8), kWordEnd);
  ASSERT_NE(res.Body, nullptr);
  const auto& infos = res.Body->HostVarInfos();
  // Three, because :IND directly after B.FLD is a variable of its own, while :NOTVAR stands in a
  // literal and is skipped.
  ASSERT_EQ(infos.size(), 3u);
  EXPECT_EQ(infos[0].Text, String("WS-A"));
  EXPECT_EQ(infos[0].Start, At(10, 35));  // text column 16 -> 19 + 16
  EXPECT_EQ(infos[0].End, At(10, 38));
  EXPECT_EQ(infos[1].Text, String("B.FLD"));
  EXPECT_EQ(infos[2].Text, String("IND"));
  ASSERT_EQ(r.registered.size(), 3u);
  CSequence* nodes = res.Body->GetHostVariables();
  for (std::size_t i = 0; i < 3; ++i) {
    // Addresses are compared, not contents: the hook must receive the info stored in the
    // statement, and a link whose node is the list element at the same index.
    EXPECT_EQ(r.registered[i].second, &infos[i]);
    EXPECT_EQ(r.registered[i].first->GetNode(), nodes->At(static_cast<int>(i)));
    EXPECT_EQ(nodes->At(static_cast<int>(i))->Start, infos[i].Start);
  }
  EXPECT_EQ(r.PostProcess(res.Body)->At(0), res.Body);
}

TEST(EmbeddedStatement, WithoutEndExecNothingIsParsedAndItIsReported) {
  // The table is shared, so entries left by earlier tests would spoil the count of one below.
  ErrorTable->Clear();
  const std::string text = " SELECT :A FROM T.\n MOVE 1 TO B.";
  Recording r("SQL");
  EmbedmentResult res = r.Parse(text.data(), static_cast<unsigned>(text.size()), At(10, 8), kWordEnd);
  EXPECT_EQ(res.Body, nullptr);
  EXPECT_TRUE(res.End.IsDefault());
  // :A was read before the end of the text was reached, yet it must not be registered, because
  // registration waits until END-EXEC is found.
  EXPECT_TRUE(r.registered.empty());
  ASSERT_EQ(ErrorTable->Entries().size(), 1u);
  EXPECT_EQ(ErrorTable->Entries()[0].code, kEmbeddedWithoutEnd);
  // Null text of length zero returns an empty result before any scanning.
  EXPECT_EQ(r.Parse(nullptr, 0, At(0, 0), kWordEnd).Body, nullptr);
}

}  // namespace

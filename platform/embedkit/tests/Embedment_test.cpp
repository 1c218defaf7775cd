#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corelib/ErrorTable.h"
#include "embedkit/Embedment.h"

namespace {

class Recording : public EmbedmentWrapper {
 public:
  using EmbedmentWrapper::EmbedmentWrapper;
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
  const Case cases[] = {
      {" COMMIT END-EXEC.", At(10, 34)},
      {" COMMIT end-exec", At(10, 34)},
      {" SELECT 'END-EXEC' INTO :A\n FROM T END-EXEC", At(11, 22)},  // line start column 7
      {" X\n{comment:END-EXEC}\n END-EXEC", At(12, 15)},             // directive lines skipped
  };
  for (const Case& c : cases) {
    Recording r("sql");
    r.SetLineStartColumn(7);
    EmbedmentResult res = r.Parse(c.text.data(), static_cast<unsigned>(c.text.size()), At(10, 8), kWordEnd);
    ASSERT_NE(res.Body, nullptr) << c.text;
    EXPECT_EQ(res.End, c.end) << c.text;
    EXPECT_EQ(res.Body->End, c.end);
    EXPECT_EQ(res.Body->GetLanguage(), String("SQL"));
    EXPECT_EQ(res.Body->GetText().str().find("{comment"), std::string::npos);
  }
}

TEST(EmbeddedStatement, HostVariablesAreFoundWithTheirSpansAndRegistered) {
  const std::string text = " SELECT C INTO :WS-A, :B.FLD:IND\n FROM T WHERE X = ':NOTVAR' END-EXEC";
  Recording r("SQL");
  r.SetLineStartColumn(7);
  EmbedmentResult res = r.Parse(text.data(), static_cast<unsigned>(text.size()), At(10, 8), kWordEnd);
  ASSERT_NE(res.Body, nullptr);
  const auto& infos = res.Body->HostVarInfos();
  ASSERT_EQ(infos.size(), 3u);
  EXPECT_EQ(infos[0].Text, String("WS-A"));
  EXPECT_EQ(infos[0].Start, At(10, 35));  // text column 16 -> 19 + 16
  EXPECT_EQ(infos[0].End, At(10, 38));
  EXPECT_EQ(infos[1].Text, String("B.FLD"));
  EXPECT_EQ(infos[2].Text, String("IND"));
  ASSERT_EQ(r.registered.size(), 3u);
  CSequence* nodes = res.Body->GetHostVariables();
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(r.registered[i].second, &infos[i]);
    EXPECT_EQ(r.registered[i].first->GetNode(), nodes->At(static_cast<int>(i)));
    EXPECT_EQ(nodes->At(static_cast<int>(i))->Start, infos[i].Start);
  }
  EXPECT_EQ(r.PostProcess(res.Body)->At(0), res.Body);
}

TEST(EmbeddedStatement, WithoutEndExecNothingIsParsedAndItIsReported) {
  ErrorTable->Clear();
  const std::string text = " SELECT :A FROM T.\n MOVE 1 TO B.";
  Recording r("SQL");
  EmbedmentResult res = r.Parse(text.data(), static_cast<unsigned>(text.size()), At(10, 8), kWordEnd);
  EXPECT_EQ(res.Body, nullptr);
  EXPECT_TRUE(res.End.IsDefault());
  EXPECT_TRUE(r.registered.empty());
  ASSERT_EQ(ErrorTable->Entries().size(), 1u);
  EXPECT_EQ(ErrorTable->Entries()[0].code, kEmbeddedWithoutEnd);
  EXPECT_EQ(r.Parse(nullptr, 0, At(0, 0), kWordEnd).Body, nullptr);
}

}  // namespace
